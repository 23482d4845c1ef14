#pragma once

#include "SvgNumbers.h"
#include "SvgStyle.h"
#include "SvgTransform.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace nsvg {

// One stop as written, its colour already combined with its stop-opacity.
struct GradientStop
{
  unsigned int colour = 0xFF000000u; // 0xAABBGGRR
  float offset = 0.0f;               // 0..1, never below the previous stop's
};

// A linearGradient or radialGradient element: only what it sets itself; the rest comes from the
// gradient its href names, then from the defaults.
struct GradientDefinition
{
  std::string id;                      // its id
  bool radial = false;                 // radialGradient
  std::string href;                    // the referenced gradient's id, without '#'
  std::optional<Length> coordinates[5]; // linear: x1 y1 x2 y2; radial: cx cy r fx fy
  std::optional<bool> userSpace;       // gradientUnits = userSpaceOnUse
  std::optional<Affine> transform;     // gradientTransform
  std::optional<int> spread;           // spreadMethod as NSVGspreadType
  std::vector<GradientStop> stops;     // its own stops
};

// A gradient placed in the drawing.
struct PlacedGradient
{
  bool radial = false;             // radial rather than linear
  Affine unitToUser;               // the gradient's unit space -> document user space
  float fx = 0.0f, fy = 0.0f;      // radial focal point in unit space
  int spread = 0;                  // NSVGspreadType
  std::vector<GradientStop> stops; // two or more
};

// What a gradient reference comes to.
enum class GradientOutcome
{
  Missing,  // no gradient has that id
  Nothing,  // nothing is painted (no stops, or a bounding box without area)
  Solid,    // one colour (a single stop, or a gradient without extent: its last stop)
  Gradient  // a real gradient
};

// The document's gradient definitions, resolved against the shapes that use them once the whole
// document has been read (a gradient may be defined after its first use).
class GradientStore
{
public:
  // Adds a definition; with an id used before, the first definition keeps it.
  void Add(GradientDefinition definition);
  // Appends a stop to the most recently added definition.
  void AddStop(unsigned int colour, float offset);

  // Resolves the gradient id for a shape whose own user space has the bounds localBounds and
  // maps to the document by shapeTransform. Sets placed for Gradient, colour for Solid.
  GradientOutcome Resolve(const std::string& id, const double (&localBounds)[4],
                          const Affine& shapeTransform, const LengthContext& context,
                          PlacedGradient& placed, unsigned int& colour) const;

private:
  const GradientDefinition* Find(const std::string& id) const;

  std::vector<GradientDefinition> definitions;
  std::unordered_map<std::string, size_t> byId;
};

} // namespace nsvg
