#pragma once

// Porter-Duff and arithmetic blend modes. Every mode is applied within the drawn shape's coverage
// only: pixels the shape does not touch keep their colour, whatever the mode.
enum class SkBlendMode
{
  kClear,    // r = 0
  kSrc,      // r = s
  kDst,      // r = d
  kSrcOver,  // r = s + (1 - sa) d
  kDstOver,  // r = d + (1 - da) s
  kSrcIn,    // r = s da
  kDstIn,    // r = d sa
  kSrcOut,   // r = s (1 - da)
  kDstOut,   // r = d (1 - sa)
  kSrcATop,  // r = s da + d (1 - sa)
  kDstATop,  // r = d sa + s (1 - da)
  kXor,      // r = s (1 - da) + d (1 - sa)
  kPlus,     // r = min(s + d, 1)
};
