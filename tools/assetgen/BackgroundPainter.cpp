/*
 * Draws the editor's static background in one pass, so that the knob, switch and meter images the
 * editor lays on top line up with it. Paint calls the steps in a fixed order, and each later fill
 * covers the earlier ones: panel and bevel, then header, knob wells and scales, switch legends,
 * and meter wells with their dB scales. Every position comes from the shared geometry constants.
 * The meter scale places its marks through MeterPainter::DbToX, so each mark falls where the
 * meter's bar lights at that level.
 */
#include "BackgroundPainter.h"

#include "KnobPainter.h"
#include "MeterPainter.h"
#include "Shadow.h"

#include <charconv>
#include <cmath>

namespace varnook_assetgen
{

namespace
{

// The header band fills 0 to 54; its groove rules sit on rows 54 and 55.
constexpr double kHeaderBottom = 54.0;
constexpr double kCaptionSize = 11.0;
constexpr double kCaptionTracking = 1.6;
constexpr double kLabelSize = 10.0;

// Cairo measures radians clockwise from three o'clock on a y-down surface, so 90 degrees are taken
// off: 0 becomes -pi/2 (straight up), and -135 becomes -225 degrees, the lower left.
double CairoAngle(double degrees)
{
  return (degrees - 90.0) * M_PI / 180.0;
}

// to_chars writes no terminator, so result.ptr marks the end; 16 chars is more than any int needs,
// and -60 gives "-60".
std::string IntegerText(int value)
{
  char text[16];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// A horizontal line one unit thick, on whole pixels at every scale.
void HorizontalRule(Canvas& canvas, double left, double right, double y, const Rgba& colour)
{
  cairo_t* cr = canvas.Context();
  // With y = 54, the line sits at 54.5 and covers 54 to 55, which at scale 2 is device rows 108
  // and 109.
  const double line = canvas.SnapLine(y);
  cairo_move_to(cr, left, line);
  cairo_line_to(cr, right, line);
  SetColour(cr, colour);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
}

} // namespace

// Order matters: the panel fill would cover anything drawn before it.
void BackgroundPainter::Paint(Canvas& canvas) const
{
  PaintPanel(canvas);
  PaintHeader(canvas);
  PaintKnobScale(canvas, kThresholdKnob.bounds, "THRESHOLD", "-20", "0");
  PaintKnobScale(canvas, kCeilingKnob.bounds, "CEILING", "-20", "0");
  PaintKnobScale(canvas, kSoftClipKnob.bounds, "SOFT CLIP", "0", "6");
  PaintSwitchLegends(canvas);
  PaintMeterScale(canvas, kInputMeter, "INPUT");
  PaintMeterScale(canvas, kOutputMeter, "OUTPUT");
}

void BackgroundPainter::PaintPanel(Canvas& canvas) const
{
  cairo_t* cr = canvas.Context();
  // A vertical gradient over the editor's full height, from kPanelTop at y 0 to kPanelBottom at
  // the bottom.
  cairo_pattern_t* body = cairo_pattern_create_linear(0, 0, 0, kEditorHeight);
  AddStop(body, 0.0, kPanelTop);
  AddStop(body, 1.0, kPanelBottom);
  cairo_rectangle(cr, 0, 0, kEditorWidth, kEditorHeight);
  cairo_set_source(cr, body);
  cairo_fill(cr);
  cairo_pattern_destroy(body);

  // Light from the top left, falling off across the panel.
  cairo_pattern_t* light = cairo_pattern_create_radial(90, 40, 0, 90, 40, 560);
  // The gradient runs from radius 0 to 560 around (90, 40); beyond 560 the last, fully clear stop
  // holds, so the far corner gets no light.
  AddStop(light, 0.0, {1, 1, 1, 0.06});
  AddStop(light, 1.0, {1, 1, 1, 0.0});
  cairo_rectangle(cr, 0, 0, kEditorWidth, kEditorHeight);
  cairo_set_source(cr, light);
  cairo_fill(cr);
  cairo_pattern_destroy(light);

  // A bevel round the panel: lit on the top and left, shaded on the bottom and right.
  cairo_set_line_width(cr, 1.0);
  // Half-unit coordinates put each one-unit stroke on a single pixel column or row along the
  // panel's edge.
  cairo_move_to(cr, 0.5, kEditorHeight);
  cairo_line_to(cr, 0.5, 0.5);
  cairo_line_to(cr, kEditorWidth, 0.5);
  SetColour(cr, {1, 1, 1, 0.08});
  cairo_stroke(cr);
  cairo_move_to(cr, kEditorWidth - 0.5, 0);
  cairo_line_to(cr, kEditorWidth - 0.5, kEditorHeight - 0.5);
  cairo_line_to(cr, 0, kEditorHeight - 0.5);
  SetColour(cr, {0, 0, 0, 0.5});
  cairo_stroke(cr);

  // A groove between the knob row and the meters and switches.
  HorizontalRule(canvas, 20, 234, 221, kGroove);
  // A light rule one unit below the dark one makes the groove read as cut in; both rules leave the
  // span from 234 to 366 clear.
  HorizontalRule(canvas, 20, 234, 222, kEdgeLight);
  HorizontalRule(canvas, 366, 580, 221, kGroove);
  HorizontalRule(canvas, 366, 580, 222, kEdgeLight);
}

void BackgroundPainter::PaintHeader(Canvas& canvas) const
{
  cairo_t* cr = canvas.Context();
  cairo_pattern_t* band = cairo_pattern_create_linear(0, 0, 0, kHeaderBottom);
  AddStop(band, 0.0, kHeaderTopColour);
  AddStop(band, 1.0, kHeaderBottomColour);
  cairo_rectangle(cr, 0, 0, kEditorWidth, kHeaderBottom);
  cairo_set_source(cr, band);
  cairo_fill(cr);
  cairo_pattern_destroy(band);
  HorizontalRule(canvas, 0, kEditorWidth, kHeaderBottom, kGroove);
  // Same dark-then-light pair as the panel groove, under the header band.
  HorizontalRule(canvas, 0, kEditorWidth, kHeaderBottom + 1.0, kEdgeLight);

  // The mark: a sine whose peaks are clipped flat.
  cairo_new_path(cr);
  // markMid is the sine's axis; y is subtracted from it, so positive values rise on the y-down
  // canvas.
  const double markLeft = 24.0, markWidth = 24.0, markMid = 27.0, amplitude = 9.0, clip = 5.5;
  // 49 points over one full period, x stepping 0.5: at i = 12, sin is 1, y is 9, clamped to 5.5,
  // and drawn at 27 - 5.5 = 21.5.
  for (int i = 0; i <= 48; ++i)
  {
    const double x = markLeft + markWidth * i / 48.0;
    double y = amplitude * std::sin(2.0 * M_PI * i / 48.0);
    y = std::fmax(-clip, std::fmin(clip, y));
    if (i == 0)
      cairo_move_to(cr, x, markMid - y);
    else
      cairo_line_to(cr, x, markMid - y);
  }
  cairo_set_line_width(cr, 2.2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColour(cr, kAccent);
  cairo_stroke(cr);
  // Reset so the rules below, and later painters, get square ends.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  // Faint guides 3 units above the upper clip level and 2 below the lower one: 18.5 and 34.5, both
  // already on half units.
  HorizontalRule(canvas, markLeft - 2, markLeft + markWidth + 2, markMid - clip - 3.0, {1, 1, 1, 0.18});
  HorizontalRule(canvas, markLeft - 2, markLeft + markWidth + 2, markMid + clip + 2.0, {1, 1, 1, 0.18});

  SetColour(cr, kTitleText);
  mFont.Draw(cr, "Varnook", 26.0, 58.0, 36.0, Align::Left, 0.6);
  // The subtitle starts 14 units past the measured title, at the same size and tracking, so it
  // follows the text whatever the font's widths.
  const double titleEnd = 58.0 + mFont.Measure(cr, "Varnook", 26.0, 0.6);
  SetColour(cr, kLabelText);
  mFont.Draw(cr, "PEAK CLIPPER / LIMITER", kLabelSize, titleEnd + 14.0, 35.0, Align::Left, 1.4);

  // The maker's name sits above the version text, which the editor draws itself.
  SetColour(cr, kLabelText);
  // Right-aligned to the version area's right edge, so it ends flush with the version text below.
  mFont.Draw(cr, "MARLPIT AUDIO", kLabelSize, kVersionText.right, 22.0, Align::Right, 2.0);
}

void BackgroundPainter::PaintKnobScale(Canvas& canvas, const Box& bounds, const std::string& name,
                                       const std::string& low, const std::string& high) const
{
  cairo_t* cr = canvas.Context();
  // The knob's centre is the centre of its hit square, offset inside the knob's bounds.
  const double cx = bounds.left + kKnobHitOffsetX + kKnobHitSize / 2.0;
  const double cy = bounds.top + kKnobHitOffsetY + kKnobHitSize / 2.0;

  // A soft well under the knob, as if it were set into the panel.
  cairo_pattern_t* well = cairo_pattern_create_radial(cx, cy, 30.0, cx, cy, 44.0);
  // Solid up to radius 30 at 28% black, fading to clear at 44; the circle is filled only to 44.
  AddStop(well, 0.0, {0, 0, 0, 0.28});
  AddStop(well, 1.0, {0, 0, 0, 0.0});
  cairo_arc(cr, cx, cy, 44.0, 0.0, 2.0 * M_PI);
  cairo_set_source(cr, well);
  cairo_fill(cr);
  cairo_pattern_destroy(well);

  // Eleven marks over the sweep; the ends and the centre a little longer.
  cairo_set_line_width(cr, 1.0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Eleven marks 27 degrees apart over the 270-degree sweep; i = 5 lands at 0 degrees, straight
  // up.
  for (int i = 0; i <= 10; ++i)
  {
    const double degrees = kKnobStartAngle + (kKnobEndAngle - kKnobStartAngle) * i / 10.0;
    const double a = CairoAngle(degrees);
    const bool major = i == 0 || i == 5 || i == 10;
    // Marks start at 38.5; majors reach 42.5 and minors 40.5.
    const double inner = 38.5, outer = major ? 42.5 : 40.5;
    cairo_move_to(cr, cx + std::cos(a) * inner, cy + std::sin(a) * inner);
    cairo_line_to(cr, cx + std::cos(a) * outer, cy + std::sin(a) * outer);
    SetColour(cr, major ? kLabelText : kTickMark);
    cairo_stroke(cr);
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);

  SetColour(cr, kLabelText);
  // The low and high values sit 33 units either side of centre and 44 below it, under the ends of
  // the sweep.
  mFont.Draw(cr, low, kLabelSize, cx - 33.0, cy + 44.0, Align::Centre);
  mFont.Draw(cr, high, kLabelSize, cx + 33.0, cy + 44.0, Align::Centre);
  SetColour(cr, kCaptionText);
  mFont.Draw(cr, name, kCaptionSize, cx, cy + 58.0, Align::Centre, kCaptionTracking);
}

void BackgroundPainter::PaintSwitchLegends(Canvas& canvas) const
{
  cairo_t* cr = canvas.Context();
  const Box& mode = kModeSwitch.hit;
  const double cx = mode.CentreX();

  // "MODE" between two rules, high enough above the switch that the centre position's caption has a line of
  // its own; the other two positions are named beside the button, level with their lamps.
  SetColour(cr, kCaptionText);
  mFont.Draw(cr, "MODE", kCaptionSize, cx, 236.0, Align::Centre, kCaptionTracking);
  // Half the caption's measured width, so each rule stops 7 units short of the text.
  const double half = mFont.Measure(cr, "MODE", kCaptionSize, kCaptionTracking) / 2.0;
  HorizontalRule(canvas, mode.left - 18.0, cx - half - 7.0, 232.0, kTickMark);
  HorizontalRule(canvas, cx + half + 7.0, mode.right + 18.0, 232.0, kTickMark);

  const double row = mode.CentreY() + 3.6;
  SetColour(cr, kLabelText);
  mFont.Draw(cr, "CLIP", kLabelSize, mode.left - 6.0, row, Align::Right, 0.8);
  mFont.Draw(cr, "OFF", kLabelSize, cx, mode.top - 7.0, Align::Centre, 0.8);
  mFont.Draw(cr, "LIMIT", kLabelSize, mode.right + 6.0, row, Align::Left, 0.8);

  const Box& oversample = kOversampleSwitch.hit;
  SetColour(cr, kCaptionText);
  // Centred on the mode switch's x, so both switch captions share one column.
  mFont.Draw(cr, "OVERSAMPLE", kCaptionSize, cx, oversample.bottom + 15.0, Align::Centre, kCaptionTracking);
  SetColour(cr, kLabelText);
  mFont.Draw(cr, "4x", kLabelSize, oversample.right + 6.0, oversample.CentreY() + 3.6, Align::Left, 0.4);
}

void BackgroundPainter::PaintMeterScale(Canvas& canvas, const Box& bounds, const std::string& caption) const
{
  cairo_t* cr = canvas.Context();
  const double x0 = bounds.left;
  const double y0 = bounds.top;

  SetColour(cr, kCaptionText);
  // The caption and "dB" share one row, their ends flush with the bar's two ends.
  mFont.Draw(cr, caption, kCaptionSize, x0 + kMeterBarLeft, y0 + 13.0, Align::Left, kCaptionTracking);
  SetColour(cr, kLabelText);
  mFont.Draw(cr, "dB", kLabelSize, x0 + kMeterBarRight, y0 + 13.0, Align::Right);

  // The well the bar sits in, recessed: shaded above, lit along its lower edge.
  const Box well{x0 + kMeterBarLeft - 4.0, y0 + kMeterBarTop - 4.0, x0 + kMeterBarRight + 4.0,
                 y0 + kMeterBarBottom + 4.0};
  // The well is 4 units larger than the bar on each side; the edge path is inset 0.5 with radius
  // 2.5, so the one-unit stroke stays inside the fill.
  RoundedRect(cr, well.left, well.top, well.right, well.bottom, 3.0);
  SetColour(cr, kWell);
  cairo_fill(cr);
  RoundedRect(cr, well.left + 0.5, well.top + 0.5, well.right - 0.5, well.bottom - 0.5, 2.5);
  StrokeRecessedEdge(cr, well.top, well.bottom, 0.7, 0.10);

  // Marks every 5 dB, labelled every 10 dB, where the bar's lit end stands at that level.
  const double tickTop = y0 + kMeterBarBottom + 6.0;
  // Thirteen marks from -60 to 0 dB; even steps are majors with labels, so step 3 is -45 dB, a
  // minor 3 units tall.
  for (int step = 0; step <= 12; ++step)
  {
    const double db = kMeterFloorDb + 5.0 * step;
    const bool major = step % 2 == 0;
    // For -30 dB this gives 8 + 138 x 0.5 = 77 past the meter's left edge.
    const double x = x0 + MeterPainter::DbToX(db);
    // Puts the one-unit tick's left edge on a device-pixel boundary: at scale 2, x = 77 gives
    // 76.5.
    const double left = canvas.SnapEdge(x - 0.5);
    cairo_rectangle(cr, left, tickTop, 1.0, major ? 5.0 : 3.0);
    SetColour(cr, major ? kLabelText : kTickMark);
    cairo_fill(cr);
    if (major)
      mFont.Draw(cr, IntegerText(static_cast<int>(db)), kLabelSize, x, tickTop + 15.0, Align::Centre);
  }
}

} // namespace varnook_assetgen
