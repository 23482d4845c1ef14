// The two switch strips: the Mode button with its three-position lamp track
// (Clip, Off, Limit) and the Oversample button (Off, On). Each frame is the size
// of the switch's bounds; the switch face fills its hit rectangle and the rest
// stays clear.
#pragma once

#include "Canvas.h"
#include "Typeface.h"

namespace varnook_assetgen
{

// Draws the switch frames.
class SwitchPainter
{
public:
  // Draws with the given font.
  explicit SwitchPainter(const Typeface& font)
    : mFont(font)
  {
  }

  // Draws the three Mode frames, one button whose lamp at the selected position
  // is lit, into a canvas one frame wide and three high.
  void PaintMode(Canvas& canvas) const;
  // Draws the two Oversample frames, Off and On, into a canvas one frame wide and two high.
  void PaintOversample(Canvas& canvas) const;

private:
  const Typeface& mFont;
};

} // namespace varnook_assetgen
