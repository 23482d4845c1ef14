// The editor's background: the panel with the plug-in's name, the captions
// and scales of the knobs, the switch legends and the meters' dB scales.
#pragma once

#include "Canvas.h"
#include "DrawingGeometry.h"
#include "Typeface.h"

#include <string>

namespace varnook_assetgen
{

// Draws the 600 x 350 background.
class BackgroundPainter
{
public:
  // Draws with the given font.
  explicit BackgroundPainter(const Typeface& font)
    : mFont(font)
  {
  }

  // Draws the whole background into a 600 x 350 canvas.
  void Paint(Canvas& canvas) const;

private:
  void PaintPanel(Canvas& canvas) const;
  void PaintHeader(Canvas& canvas) const;
  void PaintKnobScale(Canvas& canvas, const Box& bounds, const std::string& name, const std::string& low,
                      const std::string& high) const;
  void PaintSwitchLegends(Canvas& canvas) const;
  void PaintMeterScale(Canvas& canvas, const Box& bounds, const std::string& caption) const;

  const Typeface& mFont;
};

} // namespace varnook_assetgen
