#pragma once

#include "Colour.h"
#include "Transform2D.h"

#include <cstdint>

namespace iplug::igraphics
{

// Compositing methods of a BlendSpec.
enum EBlend : int32_t
{
  kBlendDefault = 0, // source-over
  kBlendSourceIn,
  kBlendSourceOut,
  kBlendSourceAtop,
  kBlendDestOver,
  kBlendDestIn,
  kBlendDestOut,
  kBlendDestAtop,
  kBlendAdd,
  kBlendXOR
};

// A compositing method and a weight that multiplies the alpha of what is drawn.
struct BlendSpec
{
  int32_t method = kBlendDefault; // one of EBlend
  float weight = 1.0f;            // 0 to 1
};

// The kind of a Pattern.
enum EPatternType : int32_t
{
  kSolidPattern = 0,
  kLinearPattern,
  kRadialPattern,
  kSweepPattern
};

// What a gradient does outside its range.
enum EPatternExtend : int32_t
{
  kExtendNone = 0,
  kExtendPad,
  kExtendReflect,
  kExtendRepeat
};

// One gradient stop.
struct ColourStop
{
  Colour colour;        // its colour
  float offset = 0.0f;  // 0 to 1
};

// A fill or stroke paint: a solid colour or a gradient in a unit space that
// the transform maps drawing coordinates into.
struct Pattern
{
  // The most stops a pattern holds.
  static constexpr int kMaxStops = 16;

  // A solid black pattern.
  Pattern() : Pattern(COLOR_BLACK) {}
  // A solid pattern of the colour.
  Pattern(const Colour& colour)
  {
    stops[0].colour = colour;
    nStops = 1;
  }
  // An empty gradient of the kind and extend mode, for AddStop.
  Pattern(EPatternType kind, EPatternExtend extendMode) : type(kind), extend(extendMode), nStops(0) {}

  // Appends a stop; nothing when all 16 are used.
  void AddStop(const Colour& colour, float offset)
  {
    if (nStops < kMaxStops)
      stops[nStops++] = {colour, offset};
  }
  // The first stop's colour.
  const Colour& GetColour() const { return stops[0].colour; }

  int32_t type = kSolidPattern;            // one of EPatternType
  int32_t extend = kExtendPad;             // one of EPatternExtend
  ColourStop stops[kMaxStops];             // colour stops in ascending offset
  int32_t nStops = 1;                      // stops in use
  Transform2D transform;                   // drawing coordinates to unit space
};

} // namespace iplug::igraphics
