/*
 * Implements SkCanvas over a pixmap with Cairo. State keeps its own copy of the matrix with a
 * stack of saved matrices that moves in step with cairo_save and cairo_restore, while the clip
 * lives only in Cairo's state. Every drawing call ends in State::draw, which picks a source with
 * setSource (colour, linear pattern, per-pixel radial or sweep image, or raster image) and then
 * fills or strokes directly with Cairo or, for blurs and the modes Cairo applies outside the
 * shape, renders a coverage mask and blends it in through compositeMask. Text is drawn from
 * FreeType coverage masks through drawCoverage or as glyph outlines through drawPath.
 */
#include "include/core/SkCanvas.h"

#include "include/core/SkBitmap.h"
#include "include/core/SkFont.h"

#include "src/BlurMaskFilter.h"
#include "src/DashPathEffect.h"
#include "src/FreeTypeTypeface.h"
#include "src/GradientRaster.h"
#include "src/GradientShader.h"
#include "src/RasterImage.h"
#include "src/SkCanvasPriv.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

using skstandin::GradientShader;

namespace {

// Cairo keeps pools of freed objects and pixman allocates its tables when it loads; neither is
// ever freed. A plug-in that a host unloads would take both libraries with it and lose that
// memory on every load, so once drawing code is in a module they stay loaded for the process.
const bool kCairoPinned = dlopen("libcairo.so.2", RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE) != nullptr &&
                          dlopen("libpixman-1.so.0", RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE) != nullptr;

// Cairo takes the affine terms in column order: xx, yx, xy, yy, then the translation.
cairo_matrix_t toCairo(const SkMatrix& m)
{
  cairo_matrix_t c;
  cairo_matrix_init(&c, m.getScaleX(), m.getSkewY(), m.getSkewX(), m.getScaleY(), m.getTranslateX(),
                    m.getTranslateY());
  return c;
}

// Modes without a case here are drawn as source-over.
cairo_operator_t toCairo(SkBlendMode mode)
{
  switch (mode)
  {
  case SkBlendMode::kClear: return CAIRO_OPERATOR_CLEAR;
  case SkBlendMode::kSrc: return CAIRO_OPERATOR_SOURCE;
  case SkBlendMode::kDst: return CAIRO_OPERATOR_DEST;
  case SkBlendMode::kSrcOver: return CAIRO_OPERATOR_OVER;
  case SkBlendMode::kDstOver: return CAIRO_OPERATOR_DEST_OVER;
  case SkBlendMode::kSrcIn: return CAIRO_OPERATOR_IN;
  case SkBlendMode::kDstIn: return CAIRO_OPERATOR_DEST_IN;
  case SkBlendMode::kSrcOut: return CAIRO_OPERATOR_OUT;
  case SkBlendMode::kDstOut: return CAIRO_OPERATOR_DEST_OUT;
  case SkBlendMode::kSrcATop: return CAIRO_OPERATOR_ATOP;
  case SkBlendMode::kDstATop: return CAIRO_OPERATOR_DEST_ATOP;
  case SkBlendMode::kXor: return CAIRO_OPERATOR_XOR;
  case SkBlendMode::kPlus: return CAIRO_OPERATOR_ADD;
  }
  return CAIRO_OPERATOR_OVER;
}

// Cairo applies these operators outside the drawn shape too (clearing or changing pixels the
// shape does not cover); they are composited through a coverage mask instead.
bool isUnboundedInCairo(SkBlendMode mode)
{
  return mode == SkBlendMode::kSrcIn || mode == SkBlendMode::kDstIn || mode == SkBlendMode::kSrcOut ||
         mode == SkBlendMode::kDstATop;
}

cairo_extend_t toCairo(SkTileMode mode)
{
  switch (mode)
  {
  // Clamp extends the edge colours, which is Cairo's pad.
  case SkTileMode::kClamp: return CAIRO_EXTEND_PAD;
  case SkTileMode::kRepeat: return CAIRO_EXTEND_REPEAT;
  case SkTileMode::kMirror: return CAIRO_EXTEND_REFLECT;
  case SkTileMode::kDecal: return CAIRO_EXTEND_NONE;
  }
  return CAIRO_EXTEND_PAD;
}

// Emits path into cr's current path, its points mapped through premap first when given.
void emitPath(cairo_t* cr, const SkPath& path, const SkMatrix* premap)
{
  // Each verb consumes its points in order, so p always indexes the next unread point.
  const std::vector<SkPath::Verb>& verbs = path.verbs();
  const std::vector<SkPoint>& pts = path.points();
  // premap is given for hairlines, whose points are put into device space so that a width of 1
  // means one device pixel.
  auto pt = [&](size_t i) { return premap ? premap->mapXY(pts[i].fX, pts[i].fY) : pts[i]; };
  size_t p = 0;
  // The current point, needed to convert quadratics; it starts at the origin as Cairo's would.
  SkPoint last{0, 0};
  for (SkPath::Verb verb : verbs)
  {
    switch (verb)
    {
    case SkPath::kMove_Verb:
      last = pt(p++);
      cairo_move_to(cr, last.fX, last.fY);
      break;
    case SkPath::kLine_Verb:
      last = pt(p++);
      cairo_line_to(cr, last.fX, last.fY);
      break;
    case SkPath::kQuad_Verb:
    {
      const SkPoint c = pt(p), e = pt(p + 1);
      p += 2;
      // The quadratic as the equivalent cubic.
      const double c1x = last.fX + 2.0 / 3.0 * (c.fX - last.fX), c1y = last.fY + 2.0 / 3.0 * (c.fY - last.fY);
      const double c2x = e.fX + 2.0 / 3.0 * (c.fX - e.fX), c2y = e.fY + 2.0 / 3.0 * (c.fY - e.fY);
      cairo_curve_to(cr, c1x, c1y, c2x, c2y, e.fX, e.fY);
      last = e;
      break;
    }
    case SkPath::kCubic_Verb:
    {
      const SkPoint a = pt(p), b = pt(p + 1), e = pt(p + 2);
      p += 3;
      cairo_curve_to(cr, a.fX, a.fY, b.fX, b.fY, e.fX, e.fY);
      last = e;
      break;
    }
    case SkPath::kClose_Verb:
      cairo_close_path(cr);
      break;
    }
  }
}

// Points of a path must be finite for Cairo; a path with others draws nothing.
bool isFinitePath(const SkPath& path)
{
  for (const SkPoint& p : path.points())
    if (!p.isFinite())
      return false;
  return true;
}

// What a draw call covers and how.
struct Geometry
{
  const SkPath* path = nullptr; // null: the whole clip
  bool stroke = false;
  bool hairline = false;
};

// A raster source drawn by drawImage.
struct RasterSource
{
  cairo_surface_t* surface = nullptr;
  SkScalar x = 0;
  SkScalar y = 0;
  SkFilterMode filter = SkFilterMode::kNearest;
};

} // namespace

struct SkCanvas::State
{
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  // The target's pixels, read back by readPixels and bounding every clip.
  SkPixmap pixels;
  SkMatrix matrix;
  // One entry per save, so its size plus one is the save count.
  std::vector<SkMatrix> saved;

  // True when the matrix can map drawing to the device (finite and invertible).
  bool usableMatrix() const { return matrix.invert(nullptr); }
  void clipNothing();
  SkIRect clipBounds();
  void applyStroke(cairo_t* target, const SkPaint& paint, const Geometry& geometry) const;
  void addGeometry(cairo_t* target, const Geometry& geometry) const;
  bool deviceBounds(const Geometry& geometry, const SkPaint& paint, double blurSigma, SkIRect* bounds);
  bool setSource(const SkPaint& paint, const RasterSource* raster, const SkIRect* bounds);
  cairo_surface_t* renderCoverage(const Geometry& geometry, const SkPaint& paint, const SkIRect& bounds) const;
  void compositeMask(cairo_surface_t* mask, const SkIRect& bounds, SkBlendMode mode);
  void draw(const Geometry& geometry, const SkPaint& paint, const RasterSource* raster);
  void drawCoverage(const skstandin::FreeTypeTypeface::TextMask& coverage, const SkPaint& paint);
};

void SkCanvas::State::clipNothing()
{
  // An empty rectangle clips everything; the empty clip lasts until a restore, and later draws
  // find no bounds and return.
  cairo_identity_matrix(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 0, 0, 0);
  cairo_clip(cr);
}

SkIRect SkCanvas::State::clipBounds()
{
  // Leaves cr's matrix at identity; each later step sets the matrix it needs.
  cairo_identity_matrix(cr);
  double x1, y1, x2, y2;
  cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
  // Rounded outwards to whole device pixels and cut to the pixmap; an empty rectangle when no
  // pixel remains.
  SkIRect r{int32_t(std::floor(x1)), int32_t(std::floor(y1)), int32_t(std::ceil(x2)), int32_t(std::ceil(y2))};
  if (!r.intersect(pixels.info().bounds()))
    return {};
  return r;
}

void SkCanvas::State::applyStroke(cairo_t* target, const SkPaint& paint, const Geometry& geometry) const
{
  // Indexed by the paint's cap and join values, whose order these tables follow.
  static constexpr cairo_line_cap_t kCaps[] = {CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_ROUND, CAIRO_LINE_CAP_SQUARE};
  static constexpr cairo_line_join_t kJoins[] = {CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_ROUND, CAIRO_LINE_JOIN_BEVEL};
  cairo_set_line_cap(target, kCaps[paint.getStrokeCap()]);
  cairo_set_line_join(target, kJoins[paint.getStrokeJoin()]);
  cairo_set_miter_limit(target, paint.getStrokeMiter());
  // A hairline is one device pixel wide whatever the matrix; its dashes scale with the matrix.
  cairo_set_line_width(target, geometry.hairline ? 1.0 : paint.getStrokeWidth());
  const auto* dash = static_cast<const skstandin::DashPathEffect*>(paint.getPathEffect());
  if (!dash)
  {
    cairo_set_dash(target, nullptr, 0, 0);
    return;
  }
  // The hairline is stroked in device space while its dashes are in local units, so they are
  // scaled by the matrix: dash 4 under scale 2 becomes 8 pixels.
  const double scale = geometry.hairline ? matrix.mapRadius(1) : 1.0;
  std::vector<double> lengths(dash->fIntervals);
  for (double& l : lengths)
    l *= scale;
  cairo_set_dash(target, lengths.data(), int(lengths.size()), dash->fPhase * scale);
}

void SkCanvas::State::addGeometry(cairo_t* target, const Geometry& geometry) const
{
  cairo_new_path(target);
  // Hairline points are premapped to device space; other paths are emitted in local space under a
  // matrix set by the caller.
  emitPath(target, *geometry.path, geometry.hairline ? &matrix : nullptr);
}

bool SkCanvas::State::deviceBounds(const Geometry& geometry, const SkPaint& paint, double blurSigma, SkIRect* bounds)
{
  const SkIRect clip = clipBounds();
  if (clip.isEmpty())
    return false;
  // Without a path the draw covers the whole clip.
  if (!geometry.path)
  {
    *bounds = clip;
    return true;
  }
  SkRect r = matrix.mapRect(geometry.path->getBounds());
  // Room for strokes (miters and square caps reach furthest), anti-aliasing and the blur.
  double outset = 1;
  if (geometry.hairline)
    outset += 1;
  else if (geometry.stroke)
  {
    const double reach = paint.getStrokeJoin() == SkPaint::kMiter_Join ? std::max<double>(paint.getStrokeMiter(), 1.5) : 1.5;
    const double scale = std::max(std::fabs(matrix.getScaleX()) + std::fabs(matrix.getSkewX()),
                                  std::fabs(matrix.getSkewY()) + std::fabs(matrix.getScaleY()));
    // Example: width 4 with a miter join at limit 4 under scale 1 gives an outset of 1 + 4 × 0.5 ×
    // 4 = 9 pixels.
    outset += paint.getStrokeWidth() * 0.5 * reach * scale;
  }
  if (blurSigma > 0)
    outset += skstandin::blurMargin(blurSigma);
  r.outset(SkScalar(outset), SkScalar(outset));
  // Bounds that overflow fall back to the clip rather than failing the draw.
  if (!r.isFinite())
  {
    *bounds = clip;
    return true;
  }
  // Clamped before rounding so the rectangle fits in int32 pixel coordinates.
  SkIRect b = SkRect::MakeLTRB(std::max(r.fLeft, -1e8f), std::max(r.fTop, -1e8f), std::min(r.fRight, 1e8f),
                               std::min(r.fBottom, 1e8f))
                .roundOut();
  // A blur carries coverage from outside the clip into it: the mask reaches beyond the clip.
  const int reach = blurSigma > 0 ? skstandin::blurMargin(blurSigma) : 0;
  if (!b.intersect(SkIRect::MakeLTRB(clip.fLeft - reach, clip.fTop - reach, clip.fRight + reach, clip.fBottom + reach)))
    return false;
  *bounds = b;
  return true;
}

// Sets the paint's source on cr and leaves cr's matrix at the canvas matrix, so sources are placed
// in local coordinates. False when nothing should be drawn. bounds is needed only for radial and
// sweep shaders.
bool SkCanvas::State::setSource(const SkPaint& paint, const RasterSource* raster, const SkIRect* bounds)
{
  const cairo_matrix_t ctm = toCairo(matrix);
  cairo_set_matrix(cr, &ctm);
  if (raster)
  {
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(raster->surface);
    cairo_matrix_t m;
    // Local point (x, y) reads the image's pixel (0, 0); beyond the image's edges its edge pixels
    // extend.
    cairo_matrix_init_translate(&m, -raster->x, -raster->y);
    cairo_pattern_set_matrix(pattern, &m);
    cairo_pattern_set_filter(pattern, raster->filter == SkFilterMode::kLinear ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
    return true;
  }
  const auto* shader = static_cast<const GradientShader*>(paint.getShader());
  const double alpha = paint.getAlphaf();
  if (!shader)
  {
    const SkColor c = paint.getColor();
    // A plain colour takes the paint's alpha in place of its own.
    cairo_set_source_rgba(cr, SkColorGetR(c) / 255.0, SkColorGetG(c) / 255.0, SkColorGetB(c) / 255.0, alpha);
    return true;
  }
  switch (shader->fKind)
  {
  case GradientShader::Kind::kEmpty:
    // A degenerate gradient that draws nothing stops the draw.
    return false;
  case GradientShader::Kind::kColor:
  {
    const SkColor c = shader->fColors[0];
    cairo_set_source_rgba(cr, SkColorGetR(c) / 255.0, SkColorGetG(c) / 255.0, SkColorGetB(c) / 255.0,
                          SkColorGetA(c) / 255.0 * alpha);
    return true;
  }
  case GradientShader::Kind::kLinear:
  {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(shader->fP0.fX, shader->fP0.fY, shader->fP1.fX, shader->fP1.fY);
    // Cairo (pixman) interpolates stops unpremultiplied, as Skia does.
    for (size_t i = 0; i < shader->fColors.size(); ++i)
    {
      const SkColor c = shader->fColors[i];
      cairo_pattern_add_color_stop_rgba(pattern, shader->fPositions[i], SkColorGetR(c) / 255.0, SkColorGetG(c) / 255.0,
                                        SkColorGetB(c) / 255.0, SkColorGetA(c) / 255.0 * alpha);
    }
    SkMatrix inverse;
    if (!shader->fLocalMatrix.invert(&inverse))
    {
      cairo_pattern_destroy(pattern);
      return false;
    }
    // Cairo's pattern matrix maps user (local) space to pattern space, the inverse of the shader's
    // local matrix.
    const cairo_matrix_t m = toCairo(inverse);
    cairo_pattern_set_matrix(pattern, &m);
    cairo_pattern_set_extend(pattern, toCairo(shader->fTileMode));
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
    return true;
  }
  case GradientShader::Kind::kRadial:
  case GradientShader::Kind::kSweep:
    break;
  }
  // Sweeps (which Cairo lacks) and radial gradients are computed per device pixel over the
  // draw's bounds, from a table of the gradient's colours.
  SkMatrix toGradient;
  // The per-pixel image needs the draw's bounds and a device-to-gradient map, the inverse of
  // matrix then local matrix.
  if (!bounds || !SkMatrix::Concat(matrix, shader->fLocalMatrix).invert(&toGradient))
    return false;
  cairo_surface_t* image = skstandin::renderGradient(*shader, toGradient, *bounds, alpha);
  if (!image)
    return false;
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image);
  // The pattern holds its own reference to the image, so it is released here.
  cairo_surface_destroy(image);
  // The pattern maps local coordinates to the image: through the matrix, then to its origin.
  const cairo_matrix_t m = toCairo(SkMatrix::Translate(-SkScalar(bounds->fLeft), -SkScalar(bounds->fTop)) * matrix);
  cairo_pattern_set_matrix(pattern, &m);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
  cairo_set_source(cr, pattern);
  cairo_pattern_destroy(pattern);
  return true;
}

// Renders the shape's coverage as an A8 surface over bounds (device pixels). Cairo gives an error
// surface when creation fails, so callers check its status.
cairo_surface_t* SkCanvas::State::renderCoverage(const Geometry& geometry, const SkPaint& paint, const SkIRect& bounds) const
{
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, bounds.width(), bounds.height());
  cairo_t* mcr = cairo_create(mask);
  // The mask's pixel (0, 0) is the device pixel at the bounds' corner.
  cairo_translate(mcr, -bounds.fLeft, -bounds.fTop);
  if (!geometry.hairline)
  {
    const cairo_matrix_t ctm = toCairo(matrix);
    cairo_transform(mcr, &ctm);
  }
  cairo_set_antialias(mcr, paint.isAntiAlias() ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  cairo_set_source_rgba(mcr, 0, 0, 0, 1);
  addGeometry(mcr, geometry);
  if (geometry.stroke)
  {
    applyStroke(mcr, paint, geometry);
    cairo_stroke(mcr);
  }
  else
  {
    cairo_set_fill_rule(mcr, geometry.path->getFillType() == SkPathFillType::kEvenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                                                      : CAIRO_FILL_RULE_WINDING);
    cairo_fill(mcr);
  }
  cairo_destroy(mcr);
  cairo_surface_flush(mask);
  return mask;
}

void SkCanvas::State::compositeMask(cairo_surface_t* mask, const SkIRect& bounds, SkBlendMode mode)
{
  // The source was set under the matrix; the mask is placed in device pixels.
  cairo_identity_matrix(cr);
  cairo_set_operator(cr, toCairo(mode));
  if (!isUnboundedInCairo(mode))
  {
    // For bounded modes Cairo weights the operator by the mask, giving the blend only where
    // coverage is.
    cairo_mask_surface(cr, mask, bounds.fLeft, bounds.fTop);
    return;
  }
  // The mode's result over the bounds, then blended in by coverage: dst' = lerp(dst, result, m).
  cairo_pattern_t* source = cairo_pattern_reference(cairo_get_source(cr));
  cairo_save(cr);
  cairo_rectangle(cr, bounds.fLeft, bounds.fTop, bounds.width(), bounds.height());
  cairo_clip(cr);
  cairo_push_group(cr);
  // The group starts as a copy of the destination over the bounds, so the mode then works on the
  // real pixels.
  cairo_set_source_surface(cr, surface, 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  // The source is bound to the user space current when it is set: the matrix's.
  const cairo_matrix_t ctm = toCairo(matrix);
  cairo_set_matrix(cr, &ctm);
  cairo_set_source(cr, source);
  cairo_set_operator(cr, toCairo(mode));
  cairo_paint(cr);
  cairo_identity_matrix(cr);
  cairo_pop_group_to_source(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  // Source through the mask replaces the destination by the mode's result in proportion to
  // coverage, and leaves pixels outside the mask unchanged.
  cairo_mask_surface(cr, mask, bounds.fLeft, bounds.fTop);
  cairo_restore(cr);
  cairo_pattern_destroy(source);
}

void SkCanvas::State::drawCoverage(const skstandin::FreeTypeTypeface::TextMask& coverage, const SkPaint& paint)
{
  const SkBlendMode mode = paint.getBlendMode_or(SkBlendMode::kSrcOver);
  SkIRect bounds = coverage.bounds;
  // The visible part is what setSource renders gradients over; the mask itself stays placed at the
  // coverage's own bounds.
  if (mode == SkBlendMode::kDst || bounds.isEmpty() || !bounds.intersect(clipBounds()))
    return;
  if (!setSource(paint, nullptr, &bounds))
    return;
  // Cairo only borrows the coverage bytes, whose stride is a multiple of 4 as Cairo's A8 format
  // needs; the surface is destroyed before coverage can go.
  cairo_surface_t* mask = cairo_image_surface_create_for_data(const_cast<unsigned char*>(coverage.alpha.data()),
                                                              CAIRO_FORMAT_A8, coverage.bounds.width(),
                                                              coverage.bounds.height(), int(coverage.stride));
  if (cairo_surface_status(mask) == CAIRO_STATUS_SUCCESS)
    compositeMask(mask, coverage.bounds, mode);
  cairo_surface_destroy(mask);
}

void SkCanvas::State::draw(const Geometry& geometry, const SkPaint& paint, const RasterSource* raster)
{
  const SkBlendMode mode = paint.getBlendMode_or(SkBlendMode::kSrcOver);
  // Dst changes nothing, and a matrix that cannot be inverted or points that are not finite draw
  // nothing.
  if (mode == SkBlendMode::kDst || !usableMatrix() || (geometry.path && !isFinitePath(*geometry.path)))
    return;
  // Mask filters apply only to paths, so drawPaint ignores them.
  const auto* blur = geometry.path ? static_cast<const skstandin::BlurMaskFilter*>(paint.getMaskFilter()) : nullptr;
  // A blur that respects the matrix is measured in local units: sigma 3 under a uniform scale of 2
  // becomes 6 pixels, and any blur is capped at kMaxBlurSigma.
  const double sigma = !blur ? 0.0
                       : std::min(blur->fRespectCTM ? double(matrix.mapRadius(blur->fSigma)) : double(blur->fSigma),
                                  skstandin::kMaxBlurSigma);
  const bool unbounded = isUnboundedInCairo(mode);
  const auto* shader = raster ? nullptr : static_cast<const GradientShader*>(paint.getShader());
  // Images take the paint's alpha on top of their own pixels. For most modes scaling the
  // coverage by it gives the same result; source and the modes done through a mask need the
  // source itself scaled.
  double rasterAlpha = raster && mode != SkBlendMode::kClear ? paint.getAlphaf() : 1.0;
  const bool scaleSource = rasterAlpha < 1.0 && (mode == SkBlendMode::kSrc || unbounded);
  // Bounds are needed for masks, for scaling the source over an area and for the per-pixel
  // gradients.
  const bool needsBounds = sigma > 0 || (unbounded && geometry.path) || scaleSource ||
                           (shader && (shader->fKind == GradientShader::Kind::kSweep ||
                                       shader->fKind == GradientShader::Kind::kRadial));
  SkIRect bounds;
  if (needsBounds && !deviceBounds(geometry, paint, sigma, &bounds))
    return;
  if (!setSource(paint, raster, needsBounds ? &bounds : nullptr))
    return;
  if (scaleSource)
  {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, bounds.fLeft, bounds.fTop, bounds.width(), bounds.height());
    cairo_clip(cr);
    const cairo_matrix_t ctm = toCairo(matrix);
    cairo_set_matrix(cr, &ctm);
    cairo_push_group(cr);
    cairo_paint_with_alpha(cr, rasterAlpha);
    cairo_pattern_t* scaled = cairo_pop_group(cr);
    cairo_restore(cr);
    cairo_set_source(cr, scaled);
    cairo_pattern_destroy(scaled);
    rasterAlpha = 1.0;
  }
  cairo_set_antialias(cr, paint.isAntiAlias() ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  cairo_set_operator(cr, toCairo(mode));
  if (!geometry.path)
  {
    // No path: the whole clip is painted.
    cairo_paint_with_alpha(cr, rasterAlpha);
    return;
  }
  if (sigma <= 0 && !unbounded)
  {
    // Hairline points are in device space, so the matrix setSource left on cr is reset first.
    if (geometry.hairline)
      cairo_identity_matrix(cr);
    addGeometry(cr, geometry);
    if (geometry.stroke)
    {
      applyStroke(cr, paint, geometry);
      cairo_stroke(cr);
      return;
    }
    cairo_set_fill_rule(cr, geometry.path->getFillType() == SkPathFillType::kEvenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                                                     : CAIRO_FILL_RULE_WINDING);
    if (rasterAlpha >= 1.0)
    {
      cairo_fill(cr);
      return;
    }
    // cairo_fill takes no alpha, so the path becomes a clip and the source is painted through it
    // with the image alpha.
    cairo_save(cr);
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, rasterAlpha);
    cairo_restore(cr);
    return;
  }
  // Coverage mask: the shape's coverage, blurred when asked, scaled by the image alpha.
  cairo_surface_t* mask = renderCoverage(geometry, paint, bounds);
  if (cairo_surface_status(mask) == CAIRO_STATUS_SUCCESS)
  {
    unsigned char* m = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    if (sigma > 0)
    {
      std::vector<uint8_t> shape;
      // The solid style keeps the shape fully covered inside and blurred only outside it, by
      // taking the larger of the two coverages per pixel.
      if (blur->fStyle == kSolid_SkBlurStyle)
        shape.assign(m, m + size_t(stride) * size_t(bounds.height()));
      skstandin::blurMask(m, bounds.width(), bounds.height(), size_t(stride), sigma);
      for (size_t i = 0; i < shape.size(); ++i)
        m[i] = std::max(m[i], shape[i]);
    }
    if (rasterAlpha < 1.0)
      for (size_t i = 0, n = size_t(stride) * size_t(bounds.height()); i < n; ++i)
        m[i] = uint8_t(std::lround(m[i] * rasterAlpha));
    cairo_surface_mark_dirty(mask);
    compositeMask(mask, bounds, mode);
  }
  cairo_surface_destroy(mask);
}

SkCanvas::SkCanvas(const SkPixmap& pixels) : fState(std::make_unique<State>())
{
  fState->pixels = pixels;
  // Cairo draws straight into the pixmap's pixels, which must be drawable for makeCairoSurface.
  fState->surface = skstandin::makeCairoSurface(pixels);
  fState->cr = cairo_create(fState->surface);
}

SkCanvas::~SkCanvas()
{
  // The context refers to the surface, so it goes first.
  cairo_destroy(fState->cr);
  cairo_surface_destroy(fState->surface);
}

int SkCanvas::save()
{
  // The count before this save, for restoreToCount to come back to.
  const int count = getSaveCount();
  fState->saved.push_back(fState->matrix);
  cairo_save(fState->cr);
  return count;
}

void SkCanvas::restore()
{
  // Restoring past the first level does nothing, which keeps the matrix stack and Cairo's stack in
  // step.
  if (fState->saved.empty())
    return;
  fState->matrix = fState->saved.back();
  fState->saved.pop_back();
  cairo_restore(fState->cr);
}

int SkCanvas::getSaveCount() const { return int(fState->saved.size()) + 1; }

void SkCanvas::restoreToCount(int saveCount)
{
  // Counts below 1 are treated as 1, the state with nothing saved.
  while (getSaveCount() > std::max(saveCount, 1))
    restore();
}

// Each change applies to local coordinates before the existing matrix; clips already made keep
// their device positions.
void SkCanvas::translate(SkScalar dx, SkScalar dy) { fState->matrix.preTranslate(dx, dy); }
void SkCanvas::scale(SkScalar sx, SkScalar sy) { fState->matrix.preScale(sx, sy); }
void SkCanvas::rotate(SkScalar degrees) { fState->matrix.preRotate(degrees); }
void SkCanvas::concat(const SkMatrix& matrix) { fState->matrix.preConcat(matrix); }
void SkCanvas::setMatrix(const SkMatrix& matrix) { fState->matrix = matrix; }
void SkCanvas::resetMatrix() { fState->matrix.setIdentity(); }
SkMatrix SkCanvas::getTotalMatrix() const { return fState->matrix; }

// cairo_clip intersects with the existing clip, so every call narrows it, whatever op is passed.
void SkCanvas::clipRect(const SkRect& rect, SkClipOp, bool doAntiAlias)
{
  State& s = *fState;
  if (!s.usableMatrix() || !rect.isFinite())
  {
    s.clipNothing();
    return;
  }
  SkRect sorted = rect;
  sorted.sort();
  // Only rectangles that stay axis-aligned take this route; rotated or skewed ones go through
  // clipPath.
  if (s.matrix.rectStaysRect())
  {
    // Axis-aligned in device space: without anti-aliasing, pixels whose centres are inside.
    SkRect device = s.matrix.mapRect(sorted);
    // Limited to a range Cairo's fixed-point coordinates hold; a rectangle wholly outside it clips
    // everything.
    if (!device.intersect(SkRect::MakeLTRB(-1e7f, -1e7f, 1e7f, 1e7f)))
    {
      s.clipNothing();
      return;
    }
    cairo_identity_matrix(s.cr);
    cairo_new_path(s.cr);
    if (doAntiAlias)
      cairo_rectangle(s.cr, device.fLeft, device.fTop, device.width(), device.height());
    else
    {
      const SkIRect r = device.round();
      cairo_rectangle(s.cr, r.fLeft, r.fTop, std::max(0, r.width()), std::max(0, r.height()));
    }
    cairo_set_antialias(s.cr, doAntiAlias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    cairo_clip(s.cr);
    return;
  }
  SkPath path;
  path.addRect(sorted);
  clipPath(path, SkClipOp::kIntersect, doAntiAlias);
}

void SkCanvas::clipPath(const SkPath& path, SkClipOp, bool doAntiAlias)
{
  State& s = *fState;
  if (!s.usableMatrix() || !isFinitePath(path))
  {
    s.clipNothing();
    return;
  }
  // The path is clipped in local space under the matrix, which stays set on cr afterwards.
  const cairo_matrix_t ctm = toCairo(s.matrix);
  cairo_set_matrix(s.cr, &ctm);
  cairo_new_path(s.cr);
  emitPath(s.cr, path, nullptr);
  cairo_set_fill_rule(s.cr, path.getFillType() == SkPathFillType::kEvenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                                          : CAIRO_FILL_RULE_WINDING);
  cairo_set_antialias(s.cr, doAntiAlias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  cairo_clip(s.cr);
}

SkIRect SkCanvas::getDeviceClipBounds() const { return fState->clipBounds(); }

void SkCanvas::drawColor(SkColor color, SkBlendMode mode)
{
  // Covers the whole clip, through drawPaint.
  SkPaint paint(color);
  paint.setBlendMode(mode);
  drawPaint(paint);
}

void SkCanvas::drawPaint(const SkPaint& paint) { fState->draw(Geometry{}, paint, nullptr); }

void SkCanvas::drawRect(const SkRect& rect, const SkPaint& paint)
{
  SkPath path;
  path.addRect(rect);
  drawPath(path, paint);
}

void SkCanvas::drawRRect(const SkRRect& rrect, const SkPaint& paint)
{
  SkPath path;
  path.addRRect(rrect);
  drawPath(path, paint);
}

void SkCanvas::drawOval(const SkRect& oval, const SkPaint& paint)
{
  SkPath path;
  path.addOval(oval);
  drawPath(path, paint);
}

void SkCanvas::drawCircle(SkScalar cx, SkScalar cy, SkScalar radius, const SkPaint& paint)
{
  SkPath path;
  path.addCircle(cx, cy, radius);
  drawPath(path, paint);
}

void SkCanvas::drawPath(const SkPath& path, const SkPaint& paint)
{
  Geometry geometry;
  geometry.path = &path;
  geometry.stroke = paint.getStyle() == SkPaint::kStroke_Style;
  // A stroke of width 0 is a hairline, one device pixel wide.
  geometry.hairline = geometry.stroke && paint.getStrokeWidth() == 0;
  if (path.isEmpty())
    return;
  fState->draw(geometry, paint, nullptr);
}

void SkCanvas::drawImage(const SkImage* image, SkScalar left, SkScalar top, const SkSamplingOptions& sampling,
                         const SkPaint* paint)
{
  if (!image)
    return;
  // Every image is a RasterImage, whose Cairo surface is the drawing source.
  SkCanvasPriv::drawRaster(*this, static_cast<const skstandin::RasterImage*>(image)->cairoSurface(), image->width(),
                           image->height(), left, top, sampling, paint);
}

void SkCanvas::drawImageRect(const sk_sp<SkImage>& image, const SkRect& src, const SkRect& dst,
                             const SkSamplingOptions& sampling, const SkPaint* paint, SrcRectConstraint constraint)
{
  if (!image || !(src.width() > 0) || !(src.height() > 0) || !(dst.width() > 0) || !(dst.height() > 0))
    return;
  SkRect part = src;
  // The part of src inside the image; nothing is drawn when they do not meet.
  if (!part.intersect(SkRect::MakeWH(SkScalar(image->width()), SkScalar(image->height()))))
    return;
  // Image pixels map to dst: src's corner to dst's, scaled by the ratio of their sizes.
  save();
  translate(dst.fLeft, dst.fTop);
  // Example: src at (0, 0) sized 10 by 10 and dst at (100, 100) sized 20 by 20 give scale 2, so
  // image pixel x lands at 100 + 2x.
  scale(dst.width() / src.width(), dst.height() / src.height());
  translate(-src.fLeft, -src.fTop);
  cairo_surface_t* whole = static_cast<const skstandin::RasterImage*>(image.get())->cairoSurface();
  if (constraint == kStrict_SrcRectConstraint)
  {
    // A view of the source's whole pixels alone: filtering pads from its edges.
    const SkIRect pixels = part.roundOut();
    // The view starts at the rounded-out corner of part, so it is drawn there to keep its pixels
    // where they are in the whole image.
    cairo_surface_t* view = cairo_surface_create_for_rectangle(whole, pixels.fLeft, pixels.fTop, pixels.width(),
                                                               pixels.height());
    SkCanvasPriv::drawRasterArea(*this, view, part, SkScalar(pixels.fLeft), SkScalar(pixels.fTop), sampling, paint);
    cairo_surface_destroy(view);
  }
  else
    SkCanvasPriv::drawRasterArea(*this, whole, part, 0.0f, 0.0f, sampling, paint);
  // Balances the save above, undoing the temporary matrix.
  restore();
}

void SkCanvasPriv::drawRaster(SkCanvas& canvas, cairo_surface_t* source, int width, int height, SkScalar x, SkScalar y,
                              const SkSamplingOptions& sampling, const SkPaint* paint)
{
  // The area is the image's whole rectangle placed at (x, y).
  drawRasterArea(canvas, source, SkRect::MakeXYWH(x, y, SkScalar(width), SkScalar(height)), x, y, sampling, paint);
}

void SkCanvasPriv::drawRasterArea(SkCanvas& canvas, cairo_surface_t* source, const SkRect& area, SkScalar x,
                                  SkScalar y, const SkSamplingOptions& sampling, const SkPaint* paint)
{
  // The image's rectangle is filled from the image (edge pixels extend, so that filtered edges stay
  // solid); the paint's shader, style and path effect do not apply.
  SkPaint imagePaint;
  if (paint)
  {
    imagePaint.setAntiAlias(paint->isAntiAlias());
    imagePaint.setAlpha(paint->getAlpha());
    imagePaint.setBlendMode(paint->getBlendMode_or(SkBlendMode::kSrcOver));
    imagePaint.setMaskFilter(sk_ref_sp(paint->getMaskFilter()));
  }
  SkPath rect;
  rect.addRect(area);
  Geometry geometry;
  geometry.path = &rect;
  // The source's pixel (0, 0) sits at local (x, y), while the area sets what gets filled.
  RasterSource raster{source, x, y, sampling.filter};
  canvas.fState->draw(geometry, imagePaint, &raster);
}

cairo_surface_t* SkCanvasPriv::target(SkCanvas& canvas)
{
  // Flushed so the caller can work on the pixels directly.
  cairo_surface_flush(canvas.fState->surface);
  return canvas.fState->surface;
}

void SkCanvas::drawSimpleText(const void* text, size_t byteLength, SkTextEncoding, SkScalar x, SkScalar y,
                              const SkFont& font, const SkPaint& paint)
{
  const auto* typeface = static_cast<const skstandin::FreeTypeTypeface*>(font.getTypeface());
  // The text is read as UTF-8 whatever encoding is passed.
  if (!typeface || !text || byteLength == 0)
    return;
  const SkMatrix& m = fState->matrix;
  // Filled text under a scale and translation is drawn from FreeType's glyph coverage, rendered
  // once per glyph, scale and quarter-pixel position; anything else as outlines.
  if (paint.getStyle() == SkPaint::kFill_Style && !paint.getPathEffect() && !paint.getMaskFilter() &&
      font.getEdging() != SkFont::Edging::kAlias && m.getSkewX() == 0 && m.getSkewY() == 0 && m.getScaleX() > 0 &&
      m.getScaleY() > 0 && fState->usableMatrix() && std::isfinite(x) && std::isfinite(y))
  {
    // Font units to device pixels on each axis: the font's size over units per em, times the
    // matrix's scale.
    const double scale = double(font.getSize()) / typeface->getUnitsPerEm();
    const SkPoint origin = m.mapXY(x, y);
    skstandin::FreeTypeTypeface::TextMask coverage;
    if (typeface->renderMask(static_cast<const char*>(text), byteLength, scale * m.getScaleX(), scale * m.getScaleY(),
                             origin.fX, origin.fY, &coverage))
      fState->drawCoverage(coverage, paint);
    // The coverage route ends here whether it succeeded or not; invalid UTF-8 draws nothing.
    return;
  }
  SkPath outlines;
  // Outlines are laid out at the font size in local space, and drawPath puts them through the
  // matrix.
  if (!typeface->layout(static_cast<const char*>(text), byteLength, font.getSize(), x, y, &outlines, nullptr, nullptr))
    return;
  // Glyph edges follow the font's edging, not the paint's anti-aliasing.
  SkPaint glyphPaint(paint);
  glyphPaint.setAntiAlias(font.getEdging() != SkFont::Edging::kAlias);
  drawPath(outlines, glyphPaint);
}

bool SkCanvas::readPixels(const SkPixmap& dst, int srcX, int srcY)
{
  // Pending Cairo drawing is flushed into the pixmap before it is copied.
  cairo_surface_flush(fState->surface);
  return fState->pixels.readPixels(dst, srcX, srcY);
}

bool SkCanvas::readPixels(const SkImageInfo& dstInfo, void* dstPixels, size_t dstRowBytes, int srcX, int srcY)
{
  return readPixels(SkPixmap(dstInfo, dstPixels, dstRowBytes), srcX, srcY);
}

bool SkCanvas::readPixels(const SkBitmap& dst, int srcX, int srcY) { return readPixels(dst.pixmap(), srcX, srcY); }
