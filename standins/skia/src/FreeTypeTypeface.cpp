#include "src/FreeTypeTypeface.h"

#include "src/Utf8.h"

#include FT_BBOX_H
#include FT_OUTLINE_H

#include <climits>
#include <vector>

namespace skstandin {

namespace {

// Collects a FreeType outline (font units, y up) into a path with y down.
struct OutlineSink
{
  SkPath* path;

  static SkScalar x(const FT_Vector* v) { return SkScalar(v->x); }
  static SkScalar y(const FT_Vector* v) { return -SkScalar(v->y); }

  static int moveTo(const FT_Vector* to, void* user)
  {
    SkPath* p = static_cast<OutlineSink*>(user)->path;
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
  if (!data || data->isEmpty() || index < 0 || data->size() > size_t(LONG_MAX))
    return nullptr;
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0)
    return nullptr;
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(library, data->bytes(), FT_Long(data->size()), FT_Long(index), &face) != 0)
  {
    FT_Done_FreeType(library);
    return nullptr;
  }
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
  FT_Done_Face(fFace);
  FT_Done_FreeType(fLibrary);
}

const FreeTypeTypeface::Glyph& FreeTypeTypeface::glyphFor(SkUnichar codePoint) const
{
  const FT_UInt index = FT_Get_Char_Index(fFace, FT_ULong(codePoint));
  auto found = fGlyphs.find(index);
  if (found != fGlyphs.end())
    return found->second;
  Glyph& glyph = fGlyphs[index];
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
  if (FT_Outline_Decompose(&slot->outline, &funcs, &sink) != 0)
  {
    glyph.outline.reset();
    return glyph;
  }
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
  for (size_t i = 0; i < length;)
  {
    const SkUnichar c = nextUtf8(text, length, &i);
    if (c < 0)
      return false;
    codePoints.push_back(c);
  }
  const double scale = double(size) / fUnitsPerEm;
  double pen = 0;
  SkRect ink = SkRect::MakeEmpty();
  std::lock_guard<std::mutex> lock(fLock);
  for (SkUnichar c : codePoints)
  {
    const Glyph& glyph = glyphFor(c);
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

} // namespace skstandin
