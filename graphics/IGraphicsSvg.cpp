/*
 * Loads SVG documents into a name-keyed cache and draws them through the editor's path API.
 * LoadSvg and LoadSvgFromData look up SvgCache under its guard before reading or parsing, and each
 * parsed image is kept by an SVGHolder that the cache holds. DrawSvg and DrawRotatedSvg set up a
 * transform around DrawSvgShapes, which rebuilds each visible shape as cubic paths and fills and
 * strokes it with paints converted by PatternFromPaint. Without the SVG parser header every entry
 * point returns an empty ISVG or draws nothing, so callers see a document of zero size.
 */
#include "GraphicsCaches.h"
#include "IGraphics.h"
#include "ModuleResources.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#if __has_include("nanosvg.h")
#include "nanosvg.h"
#define VARNOOK_HAS_SVG_PARSER 1
#endif

namespace iplug::igraphics
{

#if VARNOOK_HAS_SVG_PARSER

SVGHolder::~SVGHolder()
{
  // The holder owns the parsed image and releases it here, so an ISVG handed out from the cache
  // stays usable only while its holder lives.
  nsvgDelete(mImage);
}

float ISVG::W() const
{
  // A missing image reports zero size, which DrawSvg treats as nothing to draw.
  return image ? image->width : 0.0f;
}

float ISVG::H() const
{
  return image ? image->height : 0.0f;
}

namespace
{

// The Pattern of an SVG paint drawn at an opacity.
Pattern PatternFromPaint(const NSVGpaint& paint, float opacity)
{
  // Opacity maps onto 0 to 255 with rounding and clamping, so 0.5 gives round(127.5) = 128 and
  // values outside 0 to 1 stop at the ends.
  const int alpha = std::clamp(static_cast<int>(std::round(opacity * 255.0f)), 0, 255);
  auto colourOf = [](unsigned int packed, int a) {
    // Alpha comes first, then the packed value's bytes from lowest to highest.
    return Colour{a, static_cast<int>(packed & 0xFF), static_cast<int>((packed >> 8) & 0xFF),
                  static_cast<int>((packed >> 16) & 0xFF)};
  };
  if (paint.type == NSVG_PAINT_COLOR)
    return Pattern(colourOf(paint.color, alpha));
  if ((paint.type == NSVG_PAINT_LINEAR_GRADIENT || paint.type == NSVG_PAINT_RADIAL_GRADIENT) && paint.gradient)
  {
    const NSVGgradient& g = *paint.gradient;
    const EPatternExtend extend = g.spread == NSVG_SPREAD_REFLECT  ? kExtendReflect
                                  : g.spread == NSVG_SPREAD_REPEAT ? kExtendRepeat
                                                                   : kExtendPad;
    Pattern pattern(paint.type == NSVG_PAINT_LINEAR_GRADIENT ? kLinearPattern : kRadialPattern, extend);
    // Stops beyond Pattern::kMaxStops are dropped, and each stop keeps full alpha whatever the
    // shape's opacity.
    for (int i = 0; i < g.nstops && i < Pattern::kMaxStops; i++)
      pattern.AddStop(colourOf(g.stops[i].color, 255), g.stops[i].offset);
    pattern.transform = {g.xform[0], g.xform[1], g.xform[2], g.xform[3], g.xform[4], g.xform[5]};
    return pattern;
  }
  // An unknown paint type, or a gradient type without gradient data, falls back to black at the
  // paint's alpha.
  return Pattern(Colour{alpha, 0, 0, 0});
}

} // namespace

void IGraphics::DrawSvgShapes(const ISVG& svg, const BlendSpec* blend, const Colour* strokeColour,
                              const Colour* fillColour)
{
  if (!svg.image)
    return;
  for (NSVGshape* shape = svg.image->shapes; shape; shape = shape->next)
  {
    if (!(shape->flags & NSVG_FLAGS_VISIBLE))
      continue;
    // Each shape starts from an empty path so that its subpaths are filled and stroked together
    // and never mix with the previous shape.
    PathClear();
    for (NSVGpath* path = shape->paths; path; path = path->next)
    {
      if (path->npts < 1 || !path->pts)
        continue;
      PathMoveTo(path->pts[0], path->pts[1]);
      // The points are one start point followed by groups of three (two controls and an end), so
      // with npts = 7 cubics are issued for i = 1 and i = 4.
      for (int i = 1; i + 2 < path->npts; i += 3)
      {
        const float* p = &path->pts[i * 2];
        PathCubicTo(p[0], p[1], p[2], p[3], p[4], p[5]);
      }
      if (path->closed)
        PathClose();

      // The crossing count of a ray from this path's first point against the shape's other paths.
      const float sx = path->pts[0], sy = path->pts[1];
      // The ray runs from the subpath's start to a point one unit above and to the left of its
      // bounds, which lies outside the subpath.
      const float rx = path->bounds[0] - 1.0f, ry = path->bounds[1] - 1.0f;
      int crossings = 0;
      for (NSVGpath* other = shape->paths; other; other = other->next)
      {
        // Paths with three points or fewer hold no complete cubic and are not tested; each tested
        // segment is the chord between consecutive cubic end points, and the last one wraps back
        // to point 0.
        if (other == path || other->npts <= 3 || !other->pts)
          continue;
        for (int i = 0; i < other->npts; i += 3)
        {
          const int j = i + 3 < other->npts ? i + 3 : 0;
          const float ax = other->pts[i * 2], ay = other->pts[i * 2 + 1];
          const float bx = other->pts[j * 2], by = other->pts[j * 2 + 1];
          const float s1 = SegmentIntersection(sx, sy, rx, ry, ax, ay, bx, by);
          const float s2 = SegmentIntersection(ax, ay, bx, by, sx, sy, rx, ry);
          if (s1 >= 0.0f && s1 < 1.0f && s2 >= 0.0f)
            crossings++;
        }
      }
      // An odd count means the start point lies inside an odd number of the shape's other
      // subpaths.
      PathSetWindingParity(crossings % 2 == 1);
    }

    if (shape->fill.type != NSVG_PAINT_NONE)
    {
      FillOptions options;
      // Any nonzero rule selects even-odd filling.
      options.fillRule = 2;
      // When a stroke follows, the path is kept after filling so the stroke reuses it.
      options.preserve = shape->stroke.type != NSVG_PAINT_NONE;
      // A caller's fill colour replaces the shape's paint and any gradient with a solid colour.
      PathFill(fillColour ? Pattern(*fillColour) : PatternFromPaint(shape->fill, shape->opacity), options, blend);
    }
    if (shape->stroke.type != NSVG_PAINT_NONE)
    {
      StrokeOptions options;
      options.miterLimit = shape->miterLimit;
      options.cap = shape->strokeLineCap;
      options.join = shape->strokeLineJoin;
      // SetDash keeps at most 8 dash lengths.
      options.dash.SetDash(shape->strokeDashArray, shape->strokeDashOffset, shape->strokeDashCount);
      PathStroke(strokeColour ? Pattern(*strokeColour) : PatternFromPaint(shape->stroke, shape->opacity),
                 shape->strokeWidth, options, blend);
    }
  }
}

ISVG IGraphics::LoadSvgFromData(const char* name, const void* data, int dataSize, const char* units, float dpi)
{
  if (!name)
    return {};
  // The guard is held from the lookup through Add, so the lookup and the insertion happen under
  // one lock.
  ResourceCache<SVGHolder>::Guard lock(SvgCache());
  // A cached document returns at once, and the data passed in is then not read.
  if (SVGHolder* cached = SvgCache().Find(name, 1.0))
    return ISVG{cached->Image()};
  // Without a size there is no bound to read within: nothing is parsed.
  if (!data || dataSize < 1)
    return {};
  const char* bytes = static_cast<const char*>(data);
  // The text ends at the first zero byte or at dataSize, whichever comes first, so an unterminated
  // buffer is never read past its size.
  const void* terminator = std::memchr(bytes, 0, static_cast<size_t>(dataSize));
  const size_t length = terminator ? static_cast<size_t>(static_cast<const char*>(terminator) - bytes)
                                   : static_cast<size_t>(dataSize);
  // The parser takes a mutable, zero-terminated string, so the bytes are copied and terminated
  // here and the caller's buffer is left as it was.
  std::vector<char> text(bytes, bytes + length);
  text.push_back('\0');
  // Units default to pixels when none are given.
  NSVGimage* image = nsvgParse(text.data(), units ? units : "px", dpi);
  if (!image)
    return {};
  SVGHolder* holder = new SVGHolder(image);
  if (!SvgCache().Add(holder, name, 1.0))
    return {};
  // The returned handle points at the image that the cached holder now owns.
  return ISVG{image};
}

#else

SVGHolder::~SVGHolder() = default;

float ISVG::W() const
{
  return 0.0f;
}

float ISVG::H() const
{
  return 0.0f;
}

void IGraphics::DrawSvgShapes(const ISVG&, const BlendSpec*, const Colour*, const Colour*) {}

ISVG IGraphics::LoadSvgFromData(const char*, const void*, int, const char*, float)
{
  return {};
}

#endif

ISVG IGraphics::LoadSvg(const char* name, const char* units, float dpi)
{
  if (!name)
    return {};
  ResourceCache<SVGHolder>::Guard lock(SvgCache());
  // The cache is checked before any file or resource is read, so a repeat load costs no I/O.
  if (SVGHolder* cached = SvgCache().Find(name, 1.0))
    return ISVG{cached->Image()};
  HeapBuffer data;
  ReadSvgData(name, "svg", data);
  // An empty buffer means the resource was not found or could not be read.
  if (data.GetSize() == 0)
    return {};
  return LoadSvgFromData(name, data.Get(), data.GetSize(), units, dpi);
}

void IGraphics::ReadSvgData(const char* name, const char* type, HeapBuffer& data)
{
  // The buffer is emptied first, so every failure path leaves it at size zero, which is what
  // LoadSvg tests.
  data.Resize(0);
  HeapString path;
  const int found = FindResourceOrFile(name, type, path, static_cast<HMODULE>(GetInstanceHandle()));
  if (found == kAbsolutePath)
  {
    FILE* file = std::fopen(path.Get(), "rb");
    if (!file)
      return;
    long size = -1;
    // The size is found by seeking to the end; a failed seek or ftell leaves it at -1, and the
    // file is then left unread.
    if (std::fseek(file, 0, SEEK_END) == 0)
      size = std::ftell(file);
    // The upper bound keeps the size within the int32_t that Resize takes.
    if (size > 0 && size < 0x7FFFFFFF && std::fseek(file, 0, SEEK_SET) == 0 && data.Resize(static_cast<int32_t>(size)))
    {
      if (std::fread(data.Get(), 1, static_cast<size_t>(size), file) != static_cast<size_t>(size))
        data.Resize(0);
    }
    std::fclose(file);
  }
  else if (found == kWinBinary)
  {
    int size = 0;
    const void* bytes = LoadModuleResource(path.Get(), type, static_cast<HMODULE>(GetInstanceHandle()), size);
    // Any other lookup result leaves the buffer empty.
    if (bytes && size > 7 && data.Resize(size))
      std::memcpy(data.Get(), bytes, static_cast<size_t>(size));
  }
}

void IGraphics::DrawSvg(const ISVG& svg, const Rect& bounds, const BlendSpec* blend, const Colour* strokeColour,
                        const Colour* fillColour)
{
  const float w = svg.W();
  const float h = svg.H();
  // A document without width or height has no scale to fit.
  if (!svg.IsValid() || !(w > 0.0f) || !(h > 0.0f))
    return;
  PathTransformSave();
  PathTransformTranslate(bounds.L, bounds.T);
  // The smaller ratio keeps the aspect ratio and anchors the drawing at the bounds' top-left:
  // bounds of 100 by 50 with a 20 by 20 document give scale min(5, 2.5) = 2.5, drawing 50 by 50 at
  // the left edge.
  const float scale = std::min(bounds.W() / w, bounds.H() / h);
  PathTransformScale(scale, scale);
  DrawSvgShapes(svg, blend, strokeColour, fillColour);
  // Save and restore bracket the translate and scale so the caller's transform is unchanged
  // afterwards.
  PathTransformRestore();
}

void IGraphics::DrawRotatedSvg(const ISVG& svg, float cx, float cy, float width, float height, double angle,
                               const BlendSpec* blend)
{
  PathTransformSave();
  PathTransformTranslate(cx, cy);
  PathTransformRotate(static_cast<float>(angle));
  // The rect is centred on the translated origin, so the rotation turns the drawing about (cx,
  // cy); because DrawSvg aligns to the rect's top-left, the content is centred only when its
  // aspect matches width by height.
  DrawSvg(svg, Rect{-width / 2.0f, -height / 2.0f, width / 2.0f, height / 2.0f}, blend);
  PathTransformRestore();
}

} // namespace iplug::igraphics
