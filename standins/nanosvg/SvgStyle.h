#pragma once

#include "SvgTransform.h"

#include <string>
#include <string_view>

namespace nsvg {

// What a fill or stroke property asks for.
struct PaintSpec
{
  enum class Kind
  {
    None,     // nothing
    Colour,   // the colour below
    CurrentColour, // the color property where the paint is used
    Gradient  // the gradient named by gradientId; the colour below when it cannot be found and a
              // fallback was given, else nothing
  };
  Kind kind = Kind::None;        // the paint
  unsigned int colour = 0;       // 0xAABBGGRR
  std::string gradientId;        // without the '#'
  bool hasFallback = false;      // a fallback colour follows the gradient reference
};

// Where lengths measure from: the resolution of physical units and the viewport for percentages.
struct LengthContext
{
  float dpi = 96.0f;            // pixels per inch
  float viewportWidth = 0.0f;   // what x percentages are of
  float viewportHeight = 0.0f;  // what y percentages are of

  // What other percentages (radii, widths) are of: the viewport diagonal over the square root of 2.
  float Diagonal() const;
};

// The presentation properties in force at an element: inherited from its parent, then changed by
// its attributes and its style attribute.
struct Style
{
  Affine transform;                        // user space of the element -> document user space
  PaintSpec fill{PaintSpec::Kind::Colour, 0xFF000000u, {}, false}; // default black
  PaintSpec stroke;                        // default none
  float fillOpacity = 1.0f;                // 0..1
  float strokeOpacity = 1.0f;              // 0..1
  float opacity = 1.0f;                    // product of the ancestors' and own opacity
  float ownOpacity = 1.0f;                 // this element's opacity property
  float strokeWidth = 1.0f;                // user units
  float dashOffset = 0.0f;                 // user units
  float dashes[8] = {};                    // dash and gap lengths
  int dashCount = 0;                       // 0 = solid
  int lineJoin = 0;                        // NSVGlineJoin
  int lineCap = 0;                         // NSVGlineCap
  float miterLimit = 4.0f;                 // 1 or more
  int fillRule = 0;                        // NSVGfillRule
  bool visible = true;                     // visibility (inherited, a child may override)
  bool displayed = true;                   // false under display: none, for the whole subtree
  float fontSize = 16.0f;                  // pixels, for em and ex
  unsigned int currentColour = 0xFF000000u; // the color property, for currentColor
  unsigned int stopColour = 0xFF000000u;   // stop-color (not inherited)
  float stopOpacity = 1.0f;                // stop-opacity (not inherited)

  // The style a child element starts from: everything inherited, the per-element properties reset.
  Style ForChild() const;
};

// Applies one presentation property; unknown names and invalid values change nothing.
void ApplyProperty(Style& style, std::string_view name, std::string_view value,
                   const LengthContext& context);

// Applies the declarations of a style attribute ("name: value; ..."), "!important" ignored.
void ApplyStyleAttribute(Style& style, std::string_view declarations,
                         const LengthContext& context);

} // namespace nsvg
