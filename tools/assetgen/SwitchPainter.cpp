#include "SwitchPainter.h"

#include "DrawingGeometry.h"
#include "Shadow.h"

#include <cmath>

namespace varnook_assetgen
{

namespace
{

// The face of a switch within its frame: its hit rectangle.
Box FaceIn(const Box& bounds, const Box& hit, double frameTop)
{
  return {hit.left - bounds.left, frameTop + hit.top - bounds.top, hit.right - bounds.left,
          frameTop + hit.bottom - bounds.top};
}

// The recessed bezel a switch's buttons sit in.
void PaintBezel(cairo_t* cr, const Box& face)
{
  RoundedRect(cr, face.left, face.top, face.right, face.bottom, 4.0);
  SetColour(cr, {0.031, 0.035, 0.039, 1.0});
  cairo_fill(cr);
  RoundedRect(cr, face.left + 0.5, face.top + 0.5, face.right - 0.5, face.bottom - 0.5, 3.5);
  StrokeRecessedEdge(cr, face.top, face.bottom, 0.6, 0.10);
}

// A raised button face, lighter when pressed in (selected).
void PaintButton(cairo_t* cr, const Box& b, bool selected)
{
  const Rgba top = selected ? Rgba{0.235, 0.243, 0.263, 1} : Rgba{0.200, 0.208, 0.227, 1};
  const Rgba bottom = selected ? Rgba{0.165, 0.173, 0.188, 1} : Rgba{0.133, 0.137, 0.149, 1};
  RoundedRect(cr, b.left, b.top, b.right, b.bottom, 2.0);
  cairo_pattern_t* face = cairo_pattern_create_linear(0, b.top, 0, b.bottom);
  AddStop(face, 0.0, top);
  AddStop(face, 1.0, bottom);
  cairo_set_source(cr, face);
  cairo_fill(cr);
  cairo_pattern_destroy(face);
  // Light catches the upper edge.
  cairo_move_to(cr, b.left + 2.0, b.top + 0.5);
  cairo_line_to(cr, b.right - 2.0, b.top + 0.5);
  SetColour(cr, {1, 1, 1, selected ? 0.16 : 0.10});
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
}

// A lamp, glowing when lit; `shape` is its outline.
void PaintLamp(cairo_t* cr, int scale, const Box& glowArea, const std::function<void(cairo_t*)>& shape, bool lit)
{
  if (lit)
  {
    const Shadow glow(glowArea, scale, shape, 0.0, 0.0, 6.0);
    glow.Paint(cr, {kAccent.r, kAccent.g, kAccent.b, 0.75});
  }
  shape(cr);
  SetColour(cr, lit ? kAccent : Rgba{0.227, 0.180, 0.141, 1.0});
  cairo_fill_preserve(cr);
  SetColour(cr, lit ? Rgba{kAccentBright.r, kAccentBright.g, kAccentBright.b, 0.8} : Rgba{0, 0, 0, 0.5});
  cairo_set_line_width(cr, 0.5);
  cairo_stroke(cr);
}

} // namespace

void SwitchPainter::PaintMode(Canvas& canvas) const
{
  cairo_t* cr = canvas.Context();
  for (int frame = 0; frame < kModeFrames; ++frame)
  {
    const Box face = FaceIn(kModeSwitch.bounds, kModeSwitch.hit, frame * kModeSwitch.bounds.Height());
    PaintBezel(cr, face);
    // One button: every click steps to the next position.
    const Box button{face.left + 2.0, face.top + 2.0, face.right - 2.0, face.bottom - 2.0};
    PaintButton(cr, button, false);
    // A recessed track with a lamp for each position, Clip left, Off centre, Limit right; the lit lamp is the
    // mode. Lamps 9 units wide on centres 13 apart, on whole units so their edges stay sharp at 1x.
    const double cx = button.CentreX();
    const double cy = button.CentreY() + 0.5;
    RoundedRect(cr, cx - 19.5, cy - 3.5, cx + 19.5, cy + 3.5, 3.0);
    SetColour(cr, kWell);
    cairo_fill(cr);
    RoundedRect(cr, cx - 19.0, cy - 3.0, cx + 19.0, cy + 3.0, 2.5);
    StrokeRecessedEdge(cr, cy - 3.5, cy + 3.5, 0.6, 0.12);
    for (int position = 0; position < kModeFrames; ++position)
    {
      const double lx = cx + (position - 1) * 13.0;
      PaintLamp(
        cr, canvas.Scale(), {lx - 10, cy - 8, lx + 10, cy + 8},
        [lx, cy](cairo_t* c) { RoundedRect(c, lx - 4.5, cy - 1.5, lx + 4.5, cy + 1.5, 1.0); }, position == frame);
    }
  }
}

void SwitchPainter::PaintOversample(Canvas& canvas) const
{
  cairo_t* cr = canvas.Context();
  for (int frame = 0; frame < kOversampleFrames; ++frame)
  {
    const bool on = frame == 1;
    const Box face = FaceIn(kOversampleSwitch.bounds, kOversampleSwitch.hit, frame * kOversampleSwitch.bounds.Height());
    PaintBezel(cr, face);
    const Box button{face.left + 2.0, face.top + 2.0, face.right - 2.0, face.bottom - 2.0};
    PaintButton(cr, button, on);
    const double lx = button.left + 9.0;
    const double ly = button.CentreY() + 0.5;
    PaintLamp(
      cr, canvas.Scale(), {lx - 10, ly - 10, lx + 10, ly + 10},
      [lx, ly](cairo_t* c) { cairo_arc(c, lx, ly, 2.5, 0.0, 2.0 * M_PI); }, on);
    SetColour(cr, on ? kCaptionText : kLabelText);
    mFont.Draw(cr, on ? "ON" : "OFF", 10.0, button.left + 27.5, ly + 3.6, Align::Centre, 0.8);
  }
}

} // namespace varnook_assetgen
