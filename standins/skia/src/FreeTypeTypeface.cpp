/*
 * Loads a font face from memory with FreeType and turns UTF-8 text into glyph outlines (layout) or
 * into one combined 8-bit coverage mask in device pixels (renderMask). Both decode the text first,
 * then take the typeface's lock and fetch each glyph through glyphFor, which caches the glyph's
 * unscaled outline, ink bounds and advance by glyph index. renderMask also goes through maskFor,
 * which rasterises a glyph once per scale and quarter-pixel phase and caches the result in fMasks.
 * glyphFor and maskFor use FreeType and the mutable caches, and in this file they are called only
 * with fLock held.
 */
#include "src/FreeTypeTypeface.h"

#include "src/Utf8.h"

#include FT_BBOX_H
#include FT_BITMAP_H
#include FT_OUTLINE_H

#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

namespace skstandin {

namespace {

// Collects a FreeType outline (font units, y up) into a path with y down.
struct OutlineSink
{
  // Destination of the decomposed outline; FreeType hands this struct back as the user pointer to
  // every callback.
  SkPath* path;

  static SkScalar x(const FT_Vector* v) { return SkScalar(v->x); }
  // Font units grow upwards, device rows downwards, so y is negated and a glyph's top gets
  // negative y.
  static SkScalar y(const FT_Vector* v) { return -SkScalar(v->y); }

  static int moveTo(const FT_Vector* to, void* user)
  {
    SkPath* p = static_cast<OutlineSink*>(user)->path;
    // Each new contour first closes the previous one, so every contour of the glyph ends closed.
    p->close();
    p->moveTo(x(to), y(to));
    return 0;
  }
  static int lineTo(const FT_Vector* to, void* user)
  {
    static_cast<OutlineSink*>(user)->path->lineTo(x(to), y(to));
    return 0;
  }
  static int conicTo(const FT_Vector* control, const FT_Vector* to, void* user)
  {
    // FreeType's conic segments are quadratic Béziers, so they map straight onto quadTo.
    static_cast<OutlineSink*>(user)->path->quadTo(x(control), y(control), x(to), y(to));
    return 0;
  }
  static int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user)
  {
    static_cast<OutlineSink*>(user)->path->cubicTo(x(c1), y(c1), x(c2), y(c2), x(to), y(to));
    return 0;
  }
};

} // namespace

sk_sp<FreeTypeTypeface> FreeTypeTypeface::Make(sk_sp<SkData> data, int index)
{
  // FreeType takes the size as an FT_Long, so data larger than LONG_MAX is refused rather than
  // truncated.
  if (!data || data->isEmpty() || index < 0 || data->size() > size_t(LONG_MAX))
    return nullptr;
  FT_Library library = nullptr;
  // Each typeface gets its own FreeType library, so faces from different typefaces share no
  // FreeType state.
  if (FT_Init_FreeType(&library) != 0)
    return nullptr;
  FT_Face face = nullptr;
  // FreeType reads the font straight from these bytes without copying them; the typeface keeps
  // data in fData so they outlive the face.
  if (FT_New_Memory_Face(library, data->bytes(), FT_Long(data->size()), FT_Long(index), &face) != 0)
  {
    FT_Done_FreeType(library);
    return nullptr;
  }
  // Bitmap-only faces have no outlines to scale, and a zero units-per-em would divide by zero in
  // the scale that layout computes.
  if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0)
  {
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return nullptr;
  }
  return sk_sp<FreeTypeTypeface>(new FreeTypeTypeface(std::move(data), library, face));
}

FreeTypeTypeface::FreeTypeTypeface(sk_sp<SkData> data, FT_Library library, FT_Face face)
  : fData(std::move(data)), fLibrary(library), fFace(face), fUnitsPerEm(face->units_per_EM),
    fGlyphCount(int(face->num_glyphs))
{
  fMetrics.ascender = face->ascender;
  fMetrics.descender = face->descender;
  fMetrics.height = face->height;
  fMetrics.yMax = int(face->bbox.yMax);
  fMetrics.yMin = int(face->bbox.yMin);
}

FreeTypeTypeface::~FreeTypeTypeface()
{
  // The face belongs to the library, so it is released first.
  FT_Done_Face(fFace);
  FT_Done_FreeType(fLibrary);
}

const FreeTypeTypeface::Glyph& FreeTypeTypeface::glyphFor(SkUnichar codePoint) const
{
  // Characters the font does not map come back as glyph 0, so they all share one cache entry.
  const FT_UInt index = FT_Get_Char_Index(fFace, FT_ULong(codePoint));
  auto found = fGlyphs.find(index);
  if (found != fGlyphs.end())
    return found->second;
  // The entry is created before loading, so a glyph that fails to load stays cached with no
  // outline and a zero advance and is never retried.
  Glyph& glyph = fGlyphs[index];
  glyph.index = index;
  // Loaded unscaled and unhinted: advance and outline stay in font units, and layout scales them.
  if (FT_Load_Glyph(fFace, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
    return glyph;
  FT_GlyphSlot slot = fFace->glyph;
  glyph.advance = int(slot->metrics.horiAdvance);
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE)
    return glyph;
  OutlineSink sink{&glyph.outline};
  FT_Outline_Funcs funcs{};
  funcs.move_to = OutlineSink::moveTo;
  funcs.line_to = OutlineSink::lineTo;
  funcs.conic_to = OutlineSink::conicTo;
  funcs.cubic_to = OutlineSink::cubicTo;
  // A failed decomposition could leave a partial outline, which is dropped so the glyph draws
  // nothing.
  if (FT_Outline_Decompose(&slot->outline, &funcs, &sink) != 0)
  {
    glyph.outline.reset();
    return glyph;
  }
  // Closes the last contour, which no later moveTo closed.
  glyph.outline.close();
  FT_BBox box;
  if (slot->outline.n_points > 0 && FT_Outline_Get_BBox(&slot->outline, &box) == 0)
    glyph.bounds = SkRect::MakeLTRB(SkScalar(box.xMin), -SkScalar(box.yMax), SkScalar(box.xMax), -SkScalar(box.yMin));
  return glyph;
}

bool FreeTypeTypeface::layout(const char* text, size_t length, SkScalar size, SkScalar x, SkScalar y, SkPath* outlines,
                              SkScalar* advance, SkRect* bounds) const
{
  std::vector<SkUnichar> codePoints;
  if (!decode(text, length, &codePoints))
    return false;
  // Font units to pixels: size 16 with 2048 units per em gives 0.0078125, so an advance of 1229
  // units moves the pen 9.6 pixels.
  const double scale = double(size) / fUnitsPerEm;
  double pen = 0;
  SkRect ink = SkRect::MakeEmpty();
  std::lock_guard<std::mutex> lock(fLock);
  for (SkUnichar c : codePoints)
  {
    const Glyph& glyph = glyphFor(c);
    // Scales the glyph from font units and places it at the pen position on the baseline (x + pen,
    // y).
    const SkMatrix place = SkMatrix::MakeAll(SkScalar(scale), 0, SkScalar(double(x) + pen), 0, SkScalar(scale), y, 0, 0, 1);
    if (outlines && !glyph.outline.isEmpty())
      outlines->addPath(glyph.outline, place);
    if (bounds && !glyph.bounds.isEmpty())
      ink.join(SkMatrix::MakeAll(SkScalar(scale), 0, SkScalar(pen), 0, SkScalar(scale), 0, 0, 0, 1).mapRect(glyph.bounds));
    pen += glyph.advance * scale;
  }
  if (advance)
    *advance = SkScalar(pen);
  if (bounds)
    *bounds = ink;
  return true;
}

// Stops at the first invalid sequence; callers discard the partial list then. The loop relies on
// nextUtf8 advancing i past every sequence it reads.
bool FreeTypeTypeface::decode(const char* text, size_t length, std::vector<SkUnichar>* codePoints)
{
  for (size_t i = 0; i < length;)
  {
    const SkUnichar c = nextUtf8(text, length, &i);
    if (c < 0)
      return false;
    codePoints->push_back(c);
  }
  return true;
}

size_t FreeTypeTypeface::MaskKeyHash::operator()(const MaskKey& k) const
{
  // The floats' bit patterns are hashed, matching the exact comparison done by the key's equality.
  uint32_t sx, sy;
  std::memcpy(&sx, &k.scaleX, 4);
  std::memcpy(&sy, &k.scaleY, 4);
  // The index, both scales and both phases are shifted to different bit positions so that keys
  // differing only in one field rarely collide.
  return std::hash<uint64_t>()((uint64_t(k.index) << 32) ^ (uint64_t(sx) << 7) ^ sy ^ (uint64_t(k.phaseX) << 56) ^
                               (uint64_t(k.phaseY) << 60));
}

// Rasterises a glyph at one scale and sub-pixel phase. Failures and empty glyphs (such as a space)
// are cached as masks with no alpha, which renderMask skips.
const FreeTypeTypeface::GlyphMask& FreeTypeTypeface::maskFor(const MaskKey& key) const
{
  auto found = fMasks.find(key);
  if (found != fMasks.end())
    return found->second;
  GlyphMask& mask = fMasks[key];
  if (FT_Load_Glyph(fFace, key.index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
      fFace->glyph->format != FT_GLYPH_FORMAT_OUTLINE || fFace->glyph->outline.n_points == 0)
    return mask;
  const FT_Outline& source = fFace->glyph->outline;
  FT_Outline outline;
  // The glyph slot's outline is copied, so the scaling below does not alter the loaded glyph.
  if (FT_Outline_New(fLibrary, FT_UInt(source.n_points), source.n_contours, &outline) != 0)
    return mask;
  FT_Outline_Copy(&source, &outline);
  // Font units (y up) to 26.6 device pixels, the sub-pixel phase added (y up: a phase down subtracts).
  for (short i = 0; i < outline.n_points; ++i)
  {
    // Example: x = 1000 units at scaleX 0.01 is 10 pixels, 640 in 26.6; phase 2 adds 32 (half a
    // pixel), giving 10.5 pixels.
    outline.points[i].x = FT_Pos(std::lround(double(outline.points[i].x) * key.scaleX * 64.0)) + key.phaseX * 16;
    outline.points[i].y = FT_Pos(std::lround(double(outline.points[i].y) * key.scaleY * 64.0)) - key.phaseY * 16;
  }
  FT_BBox box;
  FT_Outline_Get_CBox(&outline, &box);
  // Pixel box around the control points: min floored, max rounded up. In 26.6, xMin -70 gives -2
  // and xMax 650 gives (650 + 63) >> 6 = 11, a width of 13.
  const long left = box.xMin >> 6, bottom = box.yMin >> 6, right = (box.xMax + 63) >> 6, top = (box.yMax + 63) >> 6;
  // Glyphs larger than this are drawn empty rather than allocating without bound.
  constexpr long kMaxSide = 4096;
  if (right > left && top > bottom && right - left <= kMaxSide && top - bottom <= kMaxSide)
  {
    mask.left = int(left);
    // The box's top in y-up pixels becomes a y-down offset from the baseline: top 12 places the
    // first row 12 pixels above it.
    mask.top = -int(top);
    mask.width = int(right - left);
    mask.height = int(top - bottom);
    mask.alpha.assign(size_t(mask.width) * size_t(mask.height), 0);
    // Moves the box's bottom-left corner to (0, 0) so the glyph lands inside the bitmap.
    FT_Outline_Translate(&outline, -left * 64, -bottom * 64);
    FT_Bitmap bitmap;
    FT_Bitmap_Init(&bitmap);
    // FreeType renders straight into mask.alpha, with rows of exactly width bytes from the top row
    // down.
    bitmap.rows = unsigned(mask.height);
    bitmap.width = unsigned(mask.width);
    bitmap.pitch = mask.width;
    bitmap.buffer = mask.alpha.data();
    bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
    bitmap.num_grays = 256;
    if (FT_Outline_Get_Bitmap(fLibrary, &outline, &bitmap) != 0)
      mask = GlyphMask();
  }
  // Reached on every path after FT_Outline_New succeeded, so the scaled copy is always freed.
  FT_Outline_Done(fLibrary, &outline);
  return mask;
}

bool FreeTypeTypeface::renderMask(const char* text, size_t length, double scaleX, double scaleY, double originX,
                                  double originY, TextMask* out) const
{
  *out = TextMask();
  std::vector<SkUnichar> codePoints;
  if (!(scaleX > 0 && scaleY > 0 && std::isfinite(scaleX) && std::isfinite(scaleY)) ||
      !decode(text, length, &codePoints))
    return false;
  // Positions are kept within a range where whole pixels stay exact in an int.
  constexpr double kLimit = 1 << 24;
  // An origin this far away draws nothing but is not an error: true with an empty mask.
  if (!(std::fabs(originX) < kLimit && std::fabs(originY) < kLimit))
    return true;
  struct Placed
  {
    const GlyphMask* mask;
    int x;
    int y;
  };
  // Holds pointers into fMasks; they stay valid because unordered_map keeps element references
  // through insertions and the cache is only cleared before the loop.
  std::vector<Placed> placed;
  std::lock_guard<std::mutex> lock(fLock);
  // The cache is bounded: it starts again once it holds this many glyph masks.
  constexpr size_t kMaxMasks = 4096;
  if (fMasks.size() > kMaxMasks)
    fMasks.clear();
  // Each glyph at a quarter-pixel position: its whole pixel and a phase of 0 to 3.
  auto split = [](double v, int* whole, int* phase) {
    double w = std::floor(v);
    int p = int(std::lround((v - w) * 4));
    if (p == 4)
    {
      p = 0;
      w += 1;
    }
    *whole = int(w);
    *phase = p;
  };
  int baseline, phaseY;
  // All glyphs share the baseline, so the vertical phase is taken once for the whole line.
  split(originY, &baseline, &phaseY);
  double pen = 0;
  SkIRect bounds{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (SkUnichar c : codePoints)
  {
    const Glyph& glyph = glyphFor(c);
    int x, phaseX;
    // The pen is in font units; each glyph's origin is its device position split into pixel and
    // phase.
    split(originX + pen * scaleX, &x, &phaseX);
    pen += glyph.advance;
    // Glyphs beyond the limit are dropped, and the text drawn so far is kept.
    if (std::fabs(pen * scaleX) >= kLimit)
      break;
    // Scales are keyed as floats, so doubles that round to the same float share a mask.
    const GlyphMask& m = maskFor({glyph.index, float(scaleX), float(scaleY), phaseX, phaseY});
    if (m.alpha.empty())
      continue;
    placed.push_back({&m, x + m.left, baseline + m.top});
    bounds.fLeft = std::min(bounds.fLeft, x + m.left);
    bounds.fTop = std::min(bounds.fTop, baseline + m.top);
    bounds.fRight = std::max(bounds.fRight, x + m.left + m.width);
    bounds.fBottom = std::max(bounds.fBottom, baseline + m.top + m.height);
  }
  // No visible glyph: true with an empty mask and bounds left unset.
  if (placed.empty())
    return true;
  out->bounds = bounds;
  // Rows padded to 4 bytes, as Cairo's 8-bit masks need.
  out->stride = (size_t(bounds.width()) + 3) & ~size_t(3);
  out->alpha.assign(out->stride * size_t(bounds.height()), 0);
  for (const Placed& p : placed)
    for (int row = 0; row < p.mask->height; ++row)
    {
      const uint8_t* from = p.mask->alpha.data() + size_t(row) * size_t(p.mask->width);
      // Glyph rows are copied to their place relative to the union's top-left corner.
      uint8_t* to = out->alpha.data() + size_t(p.y - bounds.fTop + row) * out->stride + size_t(p.x - bounds.fLeft);
      for (int col = 0; col < p.mask->width; ++col)
      {
        // Overlapping glyphs combine as coverage does: a + b (1 - a).
        const uint32_t a = to[col], b = from[col];
        // Example: a = b = 128 gives 256 - (16384 + 127) / 255 = 256 - 64 = 192.
        to[col] = uint8_t(a + b - (a * b + 127) / 255);
      }
    }
  return true;
}

} // namespace skstandin
