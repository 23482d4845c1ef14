#include "Preview.h"

#include "Canvas.h"
#include "DrawingGeometry.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace varnook_assetgen
{

namespace
{

struct SurfaceDeleter
{
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// An image at a scale, by the name the editor loads it with ("@2x" added at scale 2).
Surface Load(const std::string& folder, const std::string& name, int scale)
{
  std::string file = name;
  if (scale != 1)
  {
    const std::size_t dot = name.rfind('.');
    file = name.substr(0, dot);
    file += '@';
    file += std::to_string(scale);
    file += 'x';
    file += name.substr(dot);
  }
  cairo_surface_t* s = cairo_image_surface_create_from_png((folder + "/" + file).c_str());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS)
  {
    cairo_surface_destroy(s);
    return nullptr;
  }
  cairo_surface_set_device_scale(s, scale, scale);
  return Surface(s);
}

// Width and height of an image in editor units.
double UnitsWide(cairo_surface_t* s, int scale) { return cairo_image_surface_get_width(s) / scale; }
double UnitsHigh(cairo_surface_t* s, int scale) { return cairo_image_surface_get_height(s) / scale; }

// The frame a value selects among n frames (0-based), as the bitmap controls choose it.
int FrameOf(double value, int frames)
{
  return std::clamp(static_cast<int>(value * (frames - 1) + 0.5) + 1, 1, frames) - 1;
}

// Draws the part (sx, sy, w, h) of an image at (x, y), all in editor units.
void DrawPart(cairo_t* cr, cairo_surface_t* image, double sx, double sy, double w, double h, double x, double y)
{
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  cairo_set_source_surface(cr, image, x - sx, y - sy);
  cairo_paint(cr);
  cairo_restore(cr);
}

// A stacked strip's frame centred in bounds.
void DrawStackedFrame(cairo_t* cr, cairo_surface_t* image, int scale, int frames, int frame, const Box& bounds)
{
  const double w = UnitsWide(image, scale);
  const double h = std::floor(UnitsHigh(image, scale) / frames);
  DrawPart(cr, image, 0, h * frame, w, h, bounds.CentreX() - w / 2.0, bounds.CentreY() - h / 2.0);
}

// A knob's grid cell centred in bounds.
void DrawKnob(cairo_t* cr, cairo_surface_t* image, int scale, double value, const Box& bounds)
{
  const double cw = std::floor(UnitsWide(image, scale) / kKnobColumns);
  const double ch = std::floor(UnitsHigh(image, scale) / kKnobRows);
  const int frame = FrameOf(value, kKnobFrames);
  DrawPart(cr, image, cw * (frame % kKnobColumns), ch * (frame / kKnobColumns), cw, ch, bounds.CentreX() - cw / 2.0,
           bounds.CentreY() - ch / 2.0);
}

double MeterValue(double db)
{
  return std::clamp((db - kMeterFloorDb) / (kMeterTopDb - kMeterFloorDb), 0.0, 1.0);
}

} // namespace

bool Preview::Compose(const PreviewState& state, int scale, const std::string& path) const
{
  const Surface background = Load(mImageFolder, kBackgroundImage, scale);
  const Surface knob = Load(mImageFolder, kKnobImage, scale);
  const Surface mode = Load(mImageFolder, kModeImage, scale);
  const Surface oversample = Load(mImageFolder, kOversampleImage, scale);
  const Surface meter = Load(mImageFolder, kMeterImage, scale);
  if (!background || !knob || !mode || !oversample || !meter)
    return false;

  Canvas canvas(kEditorWidth, kEditorHeight, scale);
  cairo_t* cr = canvas.Context();
  cairo_set_source_surface(cr, background.get(), 0, 0);
  cairo_paint(cr);
  DrawStackedFrame(cr, mode.get(), scale, kModeFrames, FrameOf(state.mode, kModeFrames), kModeSwitch.bounds);
  DrawStackedFrame(cr, oversample.get(), scale, kOversampleFrames, FrameOf(state.oversample, kOversampleFrames),
                   kOversampleSwitch.bounds);
  DrawKnob(cr, knob.get(), scale, state.threshold, kThresholdKnob.bounds);
  DrawKnob(cr, knob.get(), scale, state.ceiling, kCeilingKnob.bounds);
  DrawKnob(cr, knob.get(), scale, state.softClip, kSoftClipKnob.bounds);
  // A meter's frame sits at its bounds' top-left corner.
  const double frameHigh = std::floor(UnitsHigh(meter.get(), scale) / kMeterFrames);
  const double frameWide = UnitsWide(meter.get(), scale);
  const Box input{kInputMeter.left, kInputMeter.top, kInputMeter.left + frameWide,
                  kInputMeter.top + frameHigh};
  const Box output{kOutputMeter.left, kOutputMeter.top, kOutputMeter.left + frameWide,
                   kOutputMeter.top + frameHigh};
  DrawStackedFrame(cr, meter.get(), scale, kMeterFrames, FrameOf(MeterValue(state.inputDb), kMeterFrames), input);
  DrawStackedFrame(cr, meter.get(), scale, kMeterFrames, FrameOf(MeterValue(state.outputDb), kMeterFrames), output);
  // The version text, as the editor draws it: size 13, right-aligned, centred across its box.
  SetColour(cr, {219 / 255.0, 211 / 255.0, 199 / 255.0, 1.0});
  mFont.Draw(cr, mVersion, 13.0, kVersionText.right, kVersionText.CentreY() + 13.0 * 0.36, Align::Right);
  return canvas.WritePng(path);
}

} // namespace varnook_assetgen
