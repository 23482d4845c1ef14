#pragma once

// How the inside of a path is decided.
enum class SkPathFillType
{
  kWinding,       // inside where the winding number is not zero
  kEvenOdd,       // inside where the winding number is odd
};

// The direction in which closed shapes are added to a path (y down: clockwise on screen).
enum class SkPathDirection
{
  kCW,
  kCCW,
};
