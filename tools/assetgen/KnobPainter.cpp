#include "KnobPainter.h"

#include "DrawingGeometry.h"
#include "Shadow.h"

#include <cmath>

namespace varnook_assetgen
{

namespace
{

// Radii of the knob's parts, in editor units.
constexpr double kTrackRadius = 32.0;
constexpr double kTrackWidth = 3.2;
constexpr double kSkirtRadius = 25.5;
constexpr double kCapRadius = 20.5;
constexpr double kPointerInner = 7.5;
constexpr double kPointerOuter = 18.0;

// A knob angle (clockwise from twelve o'clock, degrees) as Cairo's angle.
double CairoAngle(double degrees)
{
  return (degrees - 90.0) * M_PI / 180.0;
}

// A linear gradient across a circle along the light, from its top left to its bottom right.
cairo_pattern_t* LightGradient(double cx, double cy, double radius, const Rgba& lit, const Rgba& shaded)
{
  const double d = radius * 0.7071;
  cairo_pattern_t* pattern = cairo_pattern_create_linear(cx - d, cy - d, cx + d, cy + d);
  AddStop(pattern, 0.0, lit);
  AddStop(pattern, 1.0, shaded);
  return pattern;
}

void StrokeCircle(cairo_t* cr, double cx, double cy, double radius, cairo_pattern_t* pattern, double width)
{
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, radius, 0.0, 2.0 * M_PI);
  cairo_set_source(cr, pattern);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
  cairo_pattern_destroy(pattern);
}

void FillCircle(cairo_t* cr, double cx, double cy, double radius, cairo_pattern_t* pattern)
{
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, radius, 0.0, 2.0 * M_PI);
  cairo_set_source(cr, pattern);
  cairo_fill(cr);
  cairo_pattern_destroy(pattern);
}

} // namespace

double KnobPainter::Angle(int frame)
{
  return kKnobStartAngle + (kKnobEndAngle - kKnobStartAngle) * frame / (kKnobFrames - 1);
}

double KnobPainter::CentreInCell()
{
  // The cell is centred in the knob's bounds; the knob sits on the hit square.
  return kKnobHitOffsetX + kKnobHitSize / 2.0 - (kThresholdKnob.bounds.Width() - kKnobCell) / 2.0;
}

void KnobPainter::Paint(Canvas& canvas) const
{
  cairo_t* cr = canvas.Context();
  const double c = CentreInCell();
  const Shadow shadow(
    {0, 0, kKnobCell, kKnobCell}, canvas.Scale(),
    [c](cairo_t* m) { cairo_arc(m, c, c, kSkirtRadius, 0.0, 2.0 * M_PI); }, 1.5, 3.0, 7.0);
  for (int frame = 0; frame < kKnobFrames; ++frame)
  {
    const double x = kKnobCell * (frame % kKnobColumns);
    const double y = kKnobCell * (frame / kKnobColumns);
    cairo_save(cr);
    cairo_rectangle(cr, x, y, kKnobCell, kKnobCell);
    cairo_clip(cr);
    shadow.Paint(cr, {0, 0, 0, 0.62}, x, y);
    PaintFrame(cr, x + c, y + c, Angle(frame));
    cairo_restore(cr);
  }
}

void KnobPainter::PaintFrame(cairo_t* cr, double cx, double cy, double angle) const
{
  // The value track: a groove over the sweep, lit from the start to the value.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, kTrackRadius, CairoAngle(kKnobStartAngle), CairoAngle(kKnobEndAngle));
  SetColour(cr, kKnobTrack);
  cairo_set_line_width(cr, kTrackWidth + 1.0);
  cairo_stroke(cr);
  if (angle > kKnobStartAngle)
  {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, kTrackRadius, CairoAngle(kKnobStartAngle), CairoAngle(angle));
    SetColour(cr, {kAccent.r, kAccent.g, kAccent.b, 0.22});
    cairo_set_line_width(cr, kTrackWidth + 3.0);
    cairo_stroke_preserve(cr);
    SetColour(cr, kAccent);
    cairo_set_line_width(cr, kTrackWidth - 0.6);
    cairo_stroke(cr);
    // A brighter tip where the arc meets the value.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, kTrackRadius, CairoAngle(angle) - 0.06, CairoAngle(angle));
    SetColour(cr, kAccentBright);
    cairo_stroke(cr);
  }

  // The skirt: a bevelled ring lit from the top left.
  FillCircle(cr, cx, cy, kSkirtRadius, LightGradient(cx, cy, kSkirtRadius, kKnobSkirtLight, kKnobSkirtDark));
  StrokeCircle(cr, cx, cy, kSkirtRadius - 0.5,
               LightGradient(cx, cy, kSkirtRadius, {1, 1, 1, 0.30}, {0, 0, 0, 0.35}), 1.0);

  // Fine grooves on the skirt that turn with the knob.
  cairo_set_line_width(cr, 0.7);
  for (int i = 0; i < 40; ++i)
  {
    const double a = CairoAngle(angle + i * 9.0);
    cairo_move_to(cr, cx + std::cos(a) * (kCapRadius + 1.4), cy + std::sin(a) * (kCapRadius + 1.4));
    cairo_line_to(cr, cx + std::cos(a) * (kSkirtRadius - 1.2), cy + std::sin(a) * (kSkirtRadius - 1.2));
  }
  SetColour(cr, {0, 0, 0, 0.22});
  cairo_stroke(cr);

  // The cap: a raised disc with a soft sheen where the light falls.
  cairo_pattern_t* capShadow = cairo_pattern_create_radial(cx + 0.8, cy + 1.2, kCapRadius - 1.0, cx + 0.8,
                                                           cy + 1.2, kCapRadius + 2.2);
  AddStop(capShadow, 0.0, {0, 0, 0, 0.45});
  AddStop(capShadow, 1.0, {0, 0, 0, 0.0});
  FillCircle(cr, cx + 0.8, cy + 1.2, kCapRadius + 2.2, capShadow);
  FillCircle(cr, cx, cy, kCapRadius, LightGradient(cx, cy, kCapRadius, kKnobCapLight, kKnobCapDark));
  cairo_pattern_t* sheen = cairo_pattern_create_radial(cx - 7, cy - 9, 0.0, cx - 7, cy - 9, kCapRadius);
  AddStop(sheen, 0.0, {1, 1, 1, 0.10});
  AddStop(sheen, 1.0, {1, 1, 1, 0.0});
  FillCircle(cr, cx, cy, kCapRadius, sheen);
  StrokeCircle(cr, cx, cy, kCapRadius - 0.5,
               LightGradient(cx, cy, kCapRadius, {1, 1, 1, 0.20}, {0, 0, 0, 0.30}), 1.0);

  // The pointer, with a faint shade on its lower right.
  const double a = CairoAngle(angle);
  const double ux = std::cos(a), uy = std::sin(a);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 2.6);
  cairo_new_path(cr);
  cairo_move_to(cr, cx + ux * kPointerInner + 0.5, cy + uy * kPointerInner + 0.7);
  cairo_line_to(cr, cx + ux * kPointerOuter + 0.5, cy + uy * kPointerOuter + 0.7);
  SetColour(cr, {0, 0, 0, 0.45});
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, cx + ux * kPointerInner, cy + uy * kPointerInner);
  cairo_line_to(cr, cx + ux * kPointerOuter, cy + uy * kPointerOuter);
  SetColour(cr, kKnobPointer);
  cairo_stroke(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

} // namespace varnook_assetgen
