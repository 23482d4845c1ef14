// The knob sheet: 128 frames of one knob turning from its lowest to its
// highest value, in a grid of 10 columns.
#pragma once

#include "Canvas.h"

namespace varnook_assetgen
{

// Draws the knob frames.
class KnobPainter
{
public:
  // The pointer angle of a frame, in degrees clockwise from twelve o'clock:
  // linear in the frame index over the knob's sweep.
  static double Angle(int frame);
  // The knob's centre within its cell, in editor units.
  static double CentreInCell();

  // Draws every frame into a canvas of 10 x 13 cells.
  void Paint(Canvas& canvas) const;

private:
  void PaintFrame(cairo_t* cr, double cx, double cy, double angle) const;
};

} // namespace varnook_assetgen
