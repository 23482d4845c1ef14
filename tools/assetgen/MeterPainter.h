// The meter strip: 70 frames of a horizontal segmented bar whose lit length
// grows by two units a frame, from -60 dB (nothing lit) to 0 dB (all lit).
#pragma once

#include "Canvas.h"

namespace varnook_assetgen
{

// Draws the meter frames.
class MeterPainter
{
public:
  // Where a level in dB lies along the bar, in units from the frame's left edge.
  static double DbToX(double db);
  // The colour of the bar at a level in dB.
  static Rgba ZoneColour(double db);

  // Draws every frame into a canvas one frame wide and 70 frames high.
  void Paint(Canvas& canvas) const;

private:
  void PaintFrame(Canvas& canvas, double top, int frame) const;
};

} // namespace varnook_assetgen
