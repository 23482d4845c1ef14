/*
 * Turns gradient definitions into gradients placed for one particular shape. Add keeps the
 * definitions in document order with an id index. AddStop attaches stops to whichever definition
 * was added last, so stops must arrive right after their gradient element. Resolve looks the id up
 * and merges in what the href chain supplies. It then decides between nothing, a solid colour and
 * a real gradient, and for a real gradient maps the unit space into document user space through
 * the gradient transform, the shape's bounding box and the shape's transform.
 */
#include "SvgGradients.h"

#include "nanosvg.h"

#include <algorithm>
#include <cmath>

namespace nsvg {

namespace {

// Which reference length a coordinate's percentages are of.
enum class Axis
{
  X,
  Y,
  Diagonal
};

// A definition merged with the gradients its href chain names.
GradientDefinition Merge(const GradientDefinition& first,
                         const std::unordered_map<std::string, size_t>& byId,
                         const std::vector<GradientDefinition>& definitions)
{
  GradientDefinition merged = first;
  const GradientDefinition* current = &first;
  // A chain visits each definition at most once, so a loop of references ends.
  for (size_t hop = 0; hop < definitions.size() && !current->href.empty(); ++hop)
  {
    const auto it = byId.find(current->href);
    if (it == byId.end())
      break;
    current = &definitions[it->second];
    if (!merged.userSpace)
      merged.userSpace = current->userSpace;
    if (!merged.transform)
      merged.transform = current->transform;
    if (!merged.spread)
      merged.spread = current->spread;
    // Coordinates only carry across gradients of the same kind, since the five slots mean x1 y1 x2
    // y2 for one kind and cx cy r fx fy for the other.
    if (current->radial == merged.radial)
    {
      for (int i = 0; i < 5; ++i)
      {
        if (!merged.coordinates[i])
          merged.coordinates[i] = current->coordinates[i];
      }
    }
    // Stops come whole from the first definition in the chain that has any; they are never mixed
    // from several definitions.
    if (merged.stops.empty())
      merged.stops = current->stops;
  }
  return merged;
}

} // namespace

void GradientStore::Add(GradientDefinition definition)
{
  // emplace leaves an existing key alone, so a later duplicate id is stored in the vector but
  // never found through the index.
  if (!definition.id.empty())
    byId.emplace(definition.id, definitions.size());
  definitions.push_back(std::move(definition));
}

void GradientStore::AddStop(unsigned int colour, float offset)
{
  // A stop with no gradient before it is dropped.
  if (definitions.empty())
    return;
  std::vector<GradientStop>& stops = definitions.back().stops;
  offset = std::clamp(offset, 0.0f, 1.0f);
  // Offsets are clamped to 0..1 and kept non-decreasing: 0.6 then 0.3 stores 0.6 twice.
  if (!stops.empty())
    offset = std::max(offset, stops.back().offset);
  stops.push_back({colour, offset});
}

const GradientDefinition* GradientStore::Find(const std::string& id) const
{
  const auto it = byId.find(id);
  return it == byId.end() ? nullptr : &definitions[it->second];
}

GradientOutcome GradientStore::Resolve(const std::string& id, const double (&localBounds)[4],
                                       const Affine& shapeTransform,
                                       const LengthContext& context, PlacedGradient& placed,
                                       unsigned int& colour) const
{
  const GradientDefinition* definition = Find(id);
  if (definition == nullptr)
    return GradientOutcome::Missing;
  const GradientDefinition g = Merge(*definition, byId, definitions);
  if (g.stops.empty())
    return GradientOutcome::Nothing;
  // Set before the outcome is known, so both Solid results (one stop, or a gradient without
  // extent) report the last stop.
  colour = g.stops.back().colour;
  if (g.stops.size() == 1)
    return GradientOutcome::Solid;

  const bool userSpace = g.userSpace.value_or(false);
  Affine space;
  if (!userSpace)
  {
    // Fractions of the bounding box, which needs an area.
    const double w = localBounds[2] - localBounds[0];
    const double h = localBounds[3] - localBounds[1];
    // Written as !(w > 0) so that a NaN width also counts as having no area.
    if (!(w > 0.0) || !(h > 0.0))
      return GradientOutcome::Nothing;
    // Maps the unit square onto the bounds: bounds 10,20 to 110,70 give w 100 and h 50, so 0.5,0.5
    // lands at 60,45.
    space = {w, 0.0, 0.0, h, localBounds[0], localBounds[1]};
  }
  auto value = [&](int index, float fallbackPercent, Axis axis) -> double {
    const Length length = g.coordinates[index].value_or(Length{fallbackPercent, LengthUnit::Percent});
    // In bounding-box units 50% becomes 0.5 and a plain number is used as it is; no other unit is
    // converted on this branch.
    if (!userSpace)
      return length.unit == LengthUnit::Percent ? length.value / 100.0 : length.value;
    // In user space, percentages are of the viewport width, height or diagonal, with 16 as the em
    // size.
    const float reference = axis == Axis::X   ? context.viewportWidth
                            : axis == Axis::Y ? context.viewportHeight
                                              : context.Diagonal();
    return LengthToPixels(length, context.dpi, reference, 16.0f);
  };

  Affine unit;
  placed = PlacedGradient();
  if (!g.radial)
  {
    const double x1 = value(0, 0.0f, Axis::X);
    const double y1 = value(1, 0.0f, Axis::Y);
    const double x2 = value(2, 100.0f, Axis::X);
    const double y2 = value(3, 0.0f, Axis::Y);
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    if (dx == 0.0 && dy == 0.0)
      return GradientOutcome::Solid;
    // (0, 0) -> (x1, y1), (0, 1) -> (x2, y2), x perpendicular to the gradient.
    unit = {dy, -dx, dx, dy, x1, y1};
  }
  else
  {
    const double cx = value(0, 50.0f, Axis::X);
    const double cy = value(1, 50.0f, Axis::Y);
    const double r = value(2, 50.0f, Axis::Diagonal);
    if (!(r > 0.0))
      return GradientOutcome::Solid;
    const double fx = g.coordinates[3] ? value(3, 50.0f, Axis::X) : cx;
    const double fy = g.coordinates[4] ? value(4, 50.0f, Axis::Y) : cy;
    unit = {r, 0.0, 0.0, r, cx, cy};
    // A focal point outside the circle moves onto it.
    double ux = (fx - cx) / r;
    double uy = (fy - cy) / r;
    const double distance = std::hypot(ux, uy);
    if (distance > 1.0)
    {
      ux /= distance;
      uy /= distance;
    }
    placed.fx = static_cast<float>(ux);
    placed.fy = static_cast<float>(uy);
  }
  placed.radial = g.radial;
  // Chains the unit space through the gradientTransform, the bounding-box space (left
  // default-constructed for userSpaceOnUse) and the shape's transform into document user space.
  placed.unitToUser = shapeTransform * space * g.transform.value_or(Affine()) * unit;
  placed.spread = g.spread.value_or(NSVG_SPREAD_PAD);
  placed.stops = g.stops;
  return GradientOutcome::Gradient;
}

} // namespace nsvg
