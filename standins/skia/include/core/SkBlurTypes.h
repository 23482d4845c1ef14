#pragma once

// How a blur mask filter combines the blurred shape with the shape itself.
enum SkBlurStyle
{
  kNormal_SkBlurStyle, // the blurred shape, inside and outside
  kSolid_SkBlurStyle,  // the shape opaque inside, blurred outside
};
