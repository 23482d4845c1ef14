// A TrueType font opened with FreeType and handed to Cairo, so text is drawn
// from that file and never from whatever fontconfig would pick.
#pragma once

#include <cairo.h>

#include <string>

namespace varnook_assetgen
{

// Where a text's anchor point lies along the line.
enum class Align
{
  Left,
  Centre,
  Right
};

// One font file, usable by any number of Cairo contexts. It must outlive every
// Cairo object drawn with it: its destructor resets Cairo's static caches.
class Typeface
{
public:
  // Opens the font file; Valid() tells whether that worked.
  explicit Typeface(const std::string& path);
  ~Typeface();
  Typeface(const Typeface&) = delete;
  Typeface& operator=(const Typeface&) = delete;

  // True when the file was opened as a font.
  bool Valid() const { return mFace != nullptr; }

  // The width of a text at a size with extra space after each character but the last.
  double Measure(cairo_t* cr, const std::string& text, double size, double tracking = 0.0) const;

  // Draws a text on the baseline y, anchored at x as aligned, in the current source.
  void Draw(cairo_t* cr, const std::string& text, double size, double x, double y, Align align,
            double tracking = 0.0) const;

private:
  void Select(cairo_t* cr, double size) const;

  void* mLibrary = nullptr;               // FT_Library
  void* mFtFace = nullptr;                // FT_Face
  cairo_font_face_t* mFace = nullptr;     // Cairo's face over the FreeType face
};

} // namespace varnook_assetgen
