#include "Typeface.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace varnook_assetgen
{

Typeface::Typeface(const std::string& path)
{
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0)
    return;
  mLibrary = library;
  FT_Face face = nullptr;
  if (FT_New_Face(library, path.c_str(), 0, &face) != 0)
    return;
  mFtFace = face;
  cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
  if (cairo_font_face_status(cairoFace) != CAIRO_STATUS_SUCCESS)
  {
    cairo_font_face_destroy(cairoFace);
    return;
  }
  mFace = cairoFace;
}

Typeface::~Typeface()
{
  // Cairo's face holds the FreeType face until its glyph caches let go, so it
  // is released first and the library kept until Cairo has been reset.
  if (mFace)
    cairo_font_face_destroy(mFace);
  cairo_debug_reset_static_data();
  if (mFtFace)
    FT_Done_Face(static_cast<FT_Face>(mFtFace));
  if (mLibrary)
    FT_Done_FreeType(static_cast<FT_Library>(mLibrary));
}

void Typeface::Select(cairo_t* cr, double size) const
{
  cairo_set_font_face(cr, mFace);
  cairo_set_font_size(cr, size);
  // Unhinted outlines with fractional advances: the same glyphs at every scale.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

double Typeface::Measure(cairo_t* cr, const std::string& text, double size, double tracking) const
{
  if (!mFace || text.empty())
    return 0.0;
  Select(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  return extents.x_advance + tracking * static_cast<double>(text.size() - 1);
}

void Typeface::Draw(cairo_t* cr, const std::string& text, double size, double x, double y, Align align,
                    double tracking) const
{
  if (!mFace || text.empty())
    return;
  const double width = Measure(cr, text, size, tracking);
  double pen = align == Align::Left ? x : align == Align::Centre ? x - width / 2.0 : x - width;
  Select(cr, size);
  if (tracking == 0.0)
  {
    cairo_move_to(cr, pen, y);
    cairo_show_text(cr, text.c_str());
    return;
  }
  // Letter-spaced text goes one character at a time (the texts are ASCII).
  for (char c : text)
  {
    const char one[2] = {c, 0};
    cairo_text_extents_t extents;
    cairo_text_extents(cr, one, &extents);
    cairo_move_to(cr, pen, y);
    cairo_show_text(cr, one);
    pen += extents.x_advance + tracking;
  }
}

} // namespace varnook_assetgen
