/*
 * Draws the meter sheet: 70 frames stacked vertically, each as tall as the meter's bounds. Each
 * frame fills the bar's well, then draws every segment faintly in its zone colour and lights
 * segments with a lens gradient up to a right edge that grows 2 units per frame. DbToX maps
 * decibels linearly onto the bar and is also used to place the background's scale marks.
 */
#include "MeterPainter.h"

#include "DrawingGeometry.h"

namespace varnook_assetgen
{

namespace
{

// The bar is drawn as segments of 6 units with a 1-unit gap (three frames each).
constexpr double kSegmentPitch = 6.0;
// (146 - 8) / 6 = 23 segments exactly.
constexpr int kSegments = static_cast<int>((kMeterBarRight - kMeterBarLeft) / kSegmentPitch);

} // namespace

double MeterPainter::DbToX(double db)
{
  // -60 dB maps to 8 and 0 dB to 146; -18 dB gives 8 + 138 x 42 / 60 = 104.6.
  return kMeterBarLeft + (kMeterBarRight - kMeterBarLeft) * (db - kMeterFloorDb) / (kMeterTopDb - kMeterFloorDb);
}

Rgba MeterPainter::ZoneColour(double db)
{
  // Below -18 dB is low, -18 up to -6 is mid, and -6 or more is high.
  if (db < -18.0)
    return kMeterLow;
  if (db < -6.0)
    return kMeterMid;
  return kMeterHigh;
}

void MeterPainter::Paint(Canvas& canvas) const
{
  const double frameHeight = kInputMeter.Height();
  for (int frame = 0; frame < kMeterFrames; ++frame)
    PaintFrame(canvas, frame * frameHeight, frame);
}

void MeterPainter::PaintFrame(Canvas& canvas, double top, int frame) const
{
  cairo_t* cr = canvas.Context();
  const double barTop = top + kMeterBarTop;
  const double barBottom = top + kMeterBarBottom;
  // Frame 0 gives 8, which lights nothing, since the first segment needs litRight > 8; frame 69
  // reaches the right end at 146.
  const double litRight = kMeterBarLeft + 2.0 * frame;

  cairo_rectangle(cr, kMeterBarLeft, barTop, kMeterBarRight - kMeterBarLeft, barBottom - barTop);
  SetColour(cr, kWell);
  cairo_fill(cr);

  for (int i = 0; i < kSegments; ++i)
  {
    const double left = kMeterBarLeft + i * kSegmentPitch;
    const double right = left + kSegmentPitch - 1.0;
    // The level at the segment's centre: segment 0's centre is 11, so (3 / 138) x 60 - 60 = -58.7
    // dB.
    const double db = kMeterFloorDb + (left + kSegmentPitch / 2.0 - kMeterBarLeft) /
                                        (kMeterBarRight - kMeterBarLeft) * (kMeterTopDb - kMeterFloorDb);
    const Rgba colour = ZoneColour(db);

    // Unlit: the zone colour faintly, so the scale's zones read at rest.
    cairo_rectangle(cr, left, barTop + 1.0, right - left, barBottom - barTop - 2.0);
    SetColour(cr, {colour.r, colour.g, colour.b, 0.14});
    cairo_fill(cr);

    // Lit part, with a brighter upper half as on a lens.
    if (litRight > left)
    {
      // The lit part can end inside a segment: frame 10 gives litRight 28, so the segment from 26
      // to 31 lights only to 28.
      const double litEnd = litRight < right ? litRight : right;
      cairo_pattern_t* lens = cairo_pattern_create_linear(0, barTop + 1.0, 0, barBottom - 1.0);
      AddStop(lens, 0.0, Mix(colour, {1, 1, 1, 1}, 0.35));
      AddStop(lens, 0.45, colour);
      AddStop(lens, 1.0, Mix(colour, {0, 0, 0, 1}, 0.25));
      cairo_rectangle(cr, left, barTop + 1.0, litEnd - left, barBottom - barTop - 2.0);
      cairo_set_source(cr, lens);
      cairo_fill(cr);
      cairo_pattern_destroy(lens);
    }
  }
}

} // namespace varnook_assetgen
