#pragma once

#include "include/core/SkData.h"
#include "include/core/SkPath.h"
#include "include/core/SkTypeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>
#include <unordered_map>

namespace skstandin {

// A typeface read by FreeType from bytes kept alive by the typeface. Glyph outlines are loaded
// unscaled and unhinted once and kept; FreeType is only used under the typeface's lock, so one
// typeface may serve several threads.
class FreeTypeTypeface final : public SkTypeface
{
public:
  // Vertical metrics in font units, y up (FreeType's choice of hhea or OS/2 values).
  struct Metrics
  {
    int ascender = 0;
    int descender = 0;
    int height = 0;
    int yMax = 0;
    int yMin = 0;
  };

  // The face at index of data; null when FreeType refuses it or it has no outlines.
  static sk_sp<FreeTypeTypeface> Make(sk_sp<SkData> data, int index);
  ~FreeTypeTypeface() override;

  int getUnitsPerEm() const override { return fUnitsPerEm; }
  int countGlyphs() const override { return fGlyphCount; }
  // Vertical metrics in font units.
  const Metrics& metrics() const { return fMetrics; }

  // Coverage of a line of text in device pixels: alpha rows of stride bytes over bounds.
  struct TextMask
  {
    SkIRect bounds;
    size_t stride = 0;
    std::vector<uint8_t> alpha;
  };

  // Renders UTF-8 text into mask with its origin at device position (originX, originY), font
  // units mapping to scaleX and scaleY device pixels. False, with an empty mask, when the text is
  // not valid UTF-8 or a scale is not positive and finite.
  bool renderMask(const char* text, size_t length, double scaleX, double scaleY, double originX, double originY,
                  TextMask* mask) const;

  // Lays out UTF-8 text at size with its origin at (x, y): appends the glyph outlines to
  // outlines (when not null), and answers the advance width and the ink bounds relative to the
  // origin (when not null). False, with nothing appended, when the text is not valid UTF-8.
  bool layout(const char* text, size_t length, SkScalar size, SkScalar x, SkScalar y, SkPath* outlines,
              SkScalar* advance, SkRect* bounds) const;

private:
  struct Glyph
  {
    FT_UInt index = 0;
    SkPath outline; // font units, y down
    SkRect bounds;  // of the outline
    int advance = 0;
  };

  // A glyph's coverage at one scale and sub-pixel position, placed relative to the whole pixel
  // of its origin (left, top: its top-left pixel).
  struct GlyphMask
  {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;
  };

  struct MaskKey
  {
    FT_UInt index;
    float scaleX;
    float scaleY;
    int phaseX;
    int phaseY;
    bool operator==(const MaskKey&) const = default;
  };

  struct MaskKeyHash
  {
    size_t operator()(const MaskKey& k) const;
  };

  FreeTypeTypeface(sk_sp<SkData> data, FT_Library library, FT_Face face);
  const Glyph& glyphFor(SkUnichar codePoint) const;
  const GlyphMask& maskFor(const MaskKey& key) const;
  static bool decode(const char* text, size_t length, std::vector<SkUnichar>* codePoints);

  sk_sp<SkData> fData;
  FT_Library fLibrary;
  FT_Face fFace;
  int fUnitsPerEm;
  int fGlyphCount;
  Metrics fMetrics;
  mutable std::mutex fLock;
  mutable std::unordered_map<FT_UInt, Glyph> fGlyphs;
  mutable std::unordered_map<MaskKey, GlyphMask, MaskKeyHash> fMasks;
};

} // namespace skstandin
