#pragma once

// What a shader shows outside its defined range.
enum class SkTileMode
{
  kClamp,  // the edge colour continues
  kRepeat, // the range repeats
  kMirror, // the range repeats, every other copy mirrored
  kDecal,  // transparent
};
