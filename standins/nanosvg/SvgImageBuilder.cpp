/*
 * Assembles the NSVGimage that the parser returns and owns it until Release. AddShape appends each
 * shape to the image's linked list, maps its points into document user space and scales its stroke
 * measures. Gradient paints are left as pending entries that point at the shape's fill or stroke.
 * Once the whole document is read, ResolveGradients turns those entries into colours or gradients
 * and keeps each gradient's unit-space matrix. Place then maps everything by the viewport
 * placement, inverts those matrices and drops paths and shapes that leave the finite range. The
 * calls must come in that order, with Release last.
 */
#include "SvgImageBuilder.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

namespace nsvg {

namespace {

// A double as a float; values beyond the float range become infinite (never undefined).
float ToFloat(double v)
{
  // Casting a double beyond the float range is undefined, so such values become infinity first;
  // NaN fails both tests and passes through as NaN.
  if (v > FLT_MAX)
    return std::numeric_limits<float>::infinity();
  if (v < -FLT_MAX)
    return -std::numeric_limits<float>::infinity();
  return static_cast<float>(v);
}

// The colour with its alpha multiplied by opacity.
unsigned int WithOpacity(unsigned int colour, float opacity)
{
  // Scales only the top byte: alpha 128 at opacity 0.5 gives 64, while the colour bits stay
  // unchanged.
  const double alpha = static_cast<double>(colour >> 24) * std::clamp(opacity, 0.0f, 1.0f);
  return (colour & 0x00FFFFFFu) | (static_cast<unsigned int>(std::lround(alpha)) << 24);
}

void SetColour(NSVGpaint& paint, unsigned int colour)
{
  paint.type = NSVG_PAINT_COLOR;
  paint.color = colour;
}

// Frees a paint's gradient, if any, and leaves it painting nothing.
void ClearPaint(NSVGpaint& paint)
{
  // Only gradient paints own a gradient, so the pointer of a colour paint is never touched.
  if (paint.type == NSVG_PAINT_LINEAR_GRADIENT || paint.type == NSVG_PAINT_RADIAL_GRADIENT)
  {
    if (paint.gradient != nullptr)
      delete[] paint.gradient->stops;
    delete paint.gradient;
  }
  paint.type = NSVG_PAINT_NONE;
  paint.color = 0;
}

// The first call copies, so the bounds start from real values rather than from zeros.
void UniteBounds(float (&into)[4], const float (&other)[4], bool first)
{
  if (first)
  {
    std::copy(other, other + 4, into);
    return;
  }
  into[0] = std::min(into[0], other[0]);
  into[1] = std::min(into[1], other[1]);
  into[2] = std::max(into[2], other[2]);
  into[3] = std::max(into[3], other[3]);
}

// Maps a path's points and answers whether they all stay finite; sets its tight bounds.
bool PlacePath(NSVGpath& path, const Affine& placement)
{
  // CurveBounds reads doubles, so the mapped float values are copied here as well.
  std::vector<double> points(static_cast<size_t>(path.npts) * 2);
  for (int i = 0; i < path.npts; ++i)
  {
    double x = path.pts[2 * i];
    double y = path.pts[2 * i + 1];
    placement.Apply(x, y);
    path.pts[2 * i] = ToFloat(x);
    path.pts[2 * i + 1] = ToFloat(y);
    // Stops at the first non-finite point; the rest of the path is left unmapped, and the caller
    // then deletes the path.
    if (!std::isfinite(path.pts[2 * i]) || !std::isfinite(path.pts[2 * i + 1]))
      return false;
    points[2 * i] = path.pts[2 * i];
    points[2 * i + 1] = path.pts[2 * i + 1];
  }
  double bounds[4];
  CurveBounds(points.data(), path.npts, bounds);
  for (int i = 0; i < 4; ++i)
    path.bounds[i] = static_cast<float>(bounds[i]);
  return true;
}

} // namespace

ImageBuilder::ImageBuilder() : image(new NSVGimage())
{
}

ImageBuilder::~ImageBuilder()
{
  nsvgDelete(image);
}

void ImageBuilder::AddShape(const Style& style, std::string_view id, std::vector<Subpath> subpaths)
{
  if (subpaths.empty())
    return;
  // Computed in the element's own space before any transform, because objectBoundingBox gradients
  // are measured there.
  double localBounds[4] = {};
  for (size_t i = 0; i < subpaths.size(); ++i)
  {
    const Subpath& s = subpaths[i];
    double b[4];
    CurveBounds(s.points.data(), static_cast<int>(s.points.size() / 2), b);
    // The first subpath seeds the bounds; the min and max that follow leave them unchanged for
    // that subpath.
    if (i == 0)
      std::copy(b, b + 4, localBounds);
    localBounds[0] = std::min(localBounds[0], b[0]);
    localBounds[1] = std::min(localBounds[1], b[1]);
    localBounds[2] = std::max(localBounds[2], b[2]);
    localBounds[3] = std::max(localBounds[3], b[3]);
  }

  NSVGshape* shape = new NSVGshape();
  // The id is cut to fit the fixed array, keeping one byte for the terminator.
  const size_t idLength = std::min(id.size(), sizeof(shape->id) - 1);
  std::memcpy(shape->id, id.data(), idLength);
  shape->id[idLength] = '\0';
  // last keeps appends constant-time and preserves drawing order.
  if (last == nullptr)
    image->shapes = shape;
  else
    last->next = shape;
  last = shape;

  NSVGpath** tail = &shape->paths;
  for (const Subpath& s : subpaths)
  {
    NSVGpath* path = new NSVGpath();
    path->npts = static_cast<int>(s.points.size() / 2);
    path->pts = new float[s.points.size()];
    for (int i = 0; i < path->npts; ++i)
    {
      double x = s.points[2 * i];
      double y = s.points[2 * i + 1];
      // Points go into document user space now; the viewport placement is applied later by Place.
      style.transform.Apply(x, y);
      path->pts[2 * i] = ToFloat(x);
      path->pts[2 * i + 1] = ToFloat(y);
    }
    path->closed = s.closed ? 1 : 0;
    *tail = path;
    tail = &path->next;
  }

  // Stroke width and dashes follow the transform's average scale: a width of 3 under a scale of 2
  // becomes 6.
  const float scale = ToFloat(style.transform.AverageScale());
  shape->opacity = std::clamp(style.opacity, 0.0f, 1.0f);
  shape->strokeWidth = style.strokeWidth * scale;
  shape->strokeDashOffset = style.dashOffset * scale;
  shape->strokeDashCount = static_cast<char>(style.dashCount);
  for (int i = 0; i < style.dashCount; ++i)
    shape->strokeDashArray[i] = style.dashes[i] * scale;
  shape->strokeLineJoin = static_cast<char>(style.lineJoin);
  shape->strokeLineCap = static_cast<char>(style.lineCap);
  shape->miterLimit = style.miterLimit;
  shape->fillRule = static_cast<char>(style.fillRule);
  // Only a shape that is both visible and displayed gets the flag; hidden shapes are still kept in
  // the list.
  shape->flags = style.visible && style.displayed ? NSVG_FLAGS_VISIBLE : 0;
  SetPaint(shape->fill, style.fill, style.fillOpacity, style.currentColour, localBounds,
           style.transform);
  // With no positive width, the stroke stays as the value-initialised paint of the new shape.
  if (shape->strokeWidth > 0.0f)
    SetPaint(shape->stroke, style.stroke, style.strokeOpacity, style.currentColour, localBounds,
             style.transform);
}

void ImageBuilder::SetPaint(NSVGpaint& paint, const PaintSpec& spec, float opacity,
                            unsigned int currentColour, const double (&localBounds)[4],
                            const Affine& transform)
{
  // Reset first, so paint kinds other than colour, currentColor and gradient leave the paint at
  // none.
  paint.type = NSVG_PAINT_NONE;
  paint.color = 0;
  if (spec.kind == PaintSpec::Kind::Colour)
    SetColour(paint, WithOpacity(spec.colour, opacity));
  else if (spec.kind == PaintSpec::Kind::CurrentColour)
    SetColour(paint, WithOpacity(currentColour, opacity));
  else if (spec.kind == PaintSpec::Kind::Gradient)
  {
    // The paint lives inside the heap-allocated shape, so this pointer stays valid while the
    // vector grows.
    PendingGradient p{&paint, spec, opacity, {}, transform};
    std::copy(localBounds, localBounds + 4, p.localBounds);
    pending.push_back(std::move(p));
  }
}

void ImageBuilder::ResolveGradients(const GradientStore& gradients, const LengthContext& context)
{
  for (const PendingGradient& p : pending)
  {
    PlacedGradient g;
    unsigned int colour = 0;
    // Resolved only now because a gradient may be defined after the shape that uses it.
    switch (gradients.Resolve(p.spec.gradientId, p.localBounds, p.transform, context, g, colour))
    {
    case GradientOutcome::Missing:
      // An unknown id falls back to the colour given with the reference; without one, the paint
      // stays none.
      if (p.spec.hasFallback)
        SetColour(*p.paint, WithOpacity(p.spec.colour, p.opacity));
      break;
    case GradientOutcome::Nothing:
      break;
    case GradientOutcome::Solid:
      SetColour(*p.paint, WithOpacity(colour, p.opacity));
      break;
    case GradientOutcome::Gradient:
    {
      NSVGgradient* gradient = new NSVGgradient();
      gradient->spread = static_cast<char>(g.spread);
      gradient->fx = g.fx;
      gradient->fy = g.fy;
      gradient->nstops = static_cast<int>(g.stops.size());
      gradient->stops = new NSVGgradientStop[g.stops.size()];
      for (size_t i = 0; i < g.stops.size(); ++i)
        gradient->stops[i] = {WithOpacity(g.stops[i].colour, p.opacity), g.stops[i].offset};
      p.paint->type = g.radial ? NSVG_PAINT_RADIAL_GRADIENT : NSVG_PAINT_LINEAR_GRADIENT;
      p.paint->gradient = gradient;
      // Its matrix is kept until Place knows the placement.
      placed.push_back({p.paint, g.unitToUser});
      break;
    }
    }
  }
  pending.clear();
}

bool ImageBuilder::UserBounds(double (&bounds)[4]) const
{
  bool any = false;
  for (const NSVGshape* shape = image->shapes; shape != nullptr; shape = shape->next)
  {
    for (const NSVGpath* path = shape->paths; path != nullptr; path = path->next)
    {
      // Points are already in document user space here, so calling this before Place gives the
      // extent the viewport is fitted to; paths with non-finite bounds are skipped.
      std::vector<double> points(path->pts, path->pts + 2 * path->npts);
      double b[4];
      CurveBounds(points.data(), path->npts, b);
      if (!std::isfinite(b[0]) || !std::isfinite(b[1]) || !std::isfinite(b[2]) ||
          !std::isfinite(b[3]))
        continue;
      if (!any)
        std::copy(b, b + 4, bounds);
      bounds[0] = std::min(bounds[0], b[0]);
      bounds[1] = std::min(bounds[1], b[1]);
      bounds[2] = std::max(bounds[2], b[2]);
      bounds[3] = std::max(bounds[3], b[3]);
      any = true;
    }
  }
  return any;
}

void ImageBuilder::Place(const Affine& placement)
{
  // Gradients: unit space -> result units, then inverted into the form the drawing reads.
  for (const PlacedPaint& p : placed)
  {
    Affine inverse;
    // placement * unitToUser takes the unit space to result units; its inverse is what
    // gradient->xform receives.
    const bool invertible = (placement * p.unitToUser).Inverse(inverse);
    const float xform[6] = {ToFloat(inverse.a), ToFloat(inverse.b), ToFloat(inverse.c),
                            ToFloat(inverse.d), ToFloat(inverse.e), ToFloat(inverse.f)};
    const bool finite = std::all_of(xform, xform + 6, [](float v) { return std::isfinite(v); });
    NSVGgradient* gradient = p.paint->gradient;
    if (invertible && finite)
      std::copy(xform, xform + 6, gradient->xform);
    else
    {
      // A gradient squeezed to nothing shows its last colour.
      const unsigned int colour = gradient->stops[gradient->nstops - 1].color;
      ClearPaint(*p.paint);
      SetColour(*p.paint, colour);
    }
  }
  placed.clear();

  const float scale = ToFloat(placement.AverageScale());
  NSVGshape** link = &image->shapes;
  // last is rebuilt to the new tail, so a later AddShape would append after the surviving shapes.
  last = nullptr;
  while (NSVGshape* shape = *link)
  {
    NSVGpath** pathLink = &shape->paths;
    bool first = true;
    while (NSVGpath* path = *pathLink)
    {
      if (PlacePath(*path, placement))
      {
        UniteBounds(shape->bounds, path->bounds, first);
        first = false;
        pathLink = &path->next;
        continue;
      }
      *pathLink = path->next;
      delete[] path->pts;
      delete path;
    }
    // A shape left without paths is removed entirely, together with its paints.
    if (shape->paths == nullptr)
    {
      *link = shape->next;
      DeleteShape(shape);
      continue;
    }
    // Stroke measures get the placement's average scale on top of the scale applied in AddShape.
    shape->strokeWidth *= scale;
    shape->strokeDashOffset *= scale;
    for (int i = 0; i < shape->strokeDashCount; ++i)
      shape->strokeDashArray[i] *= scale;
    // A stroke that overflowed is dropped rather than drawn with infinite width; the fill stays.
    if (!std::isfinite(shape->strokeWidth) || !std::isfinite(shape->strokeDashOffset) ||
        !std::all_of(shape->strokeDashArray, shape->strokeDashArray + shape->strokeDashCount,
                     [](float v) { return std::isfinite(v); }))
    {
      ClearPaint(shape->stroke);
      shape->strokeWidth = 0.0f;
      shape->strokeDashOffset = 0.0f;
      shape->strokeDashCount = 0;
    }
    last = shape;
    link = &shape->next;
  }
}

NSVGimage* ImageBuilder::Release(float width, float height)
{
  NSVGimage* result = image;
  result->width = std::isfinite(width) ? width : 0.0f;
  result->height = std::isfinite(height) ? height : 0.0f;
  // image is set to null so the destructor no longer frees what the caller now owns.
  image = nullptr;
  last = nullptr;
  pending.clear();
  placed.clear();
  return result;
}

void DeleteShape(NSVGshape* shape)
{
  // Frees the paths first, then any gradients of fill and stroke, then the shape itself.
  NSVGpath* path = shape->paths;
  while (path != nullptr)
  {
    NSVGpath* next = path->next;
    delete[] path->pts;
    delete path;
    path = next;
  }
  ClearPaint(shape->fill);
  ClearPaint(shape->stroke);
  delete shape;
}

} // namespace nsvg
