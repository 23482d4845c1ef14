// Redraw cost of an editor-like scene through IGraphics and the Skia backend: a 600 x 350
// background bitmap, five knobs from a 60-frame filmstrip, two gradient meters and a text
// line, at draw scales 1, 2 and 4. The scene's images are drawn and encoded as PNG here.
#include "IControls.h"
#include "RecordingDelegate.h"
#include "SkiaTestGraphics.h"

#include "PngDump.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkSurface.h"
#include "include/effects/SkGradientShader.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

using namespace iplug::igraphics;
using namespace iplug::igraphics::test;

namespace
{

// Each knob frame is a 64 × 64 square, and the strip stacks 60 of them vertically, so it is 64 ×
// 3840 pixels.
constexpr int kKnobSize = 64;
constexpr int kKnobFrames = 60;

// Reads the raster surface's pixels and encodes them as PNG, the form that LoadBitmapFromMemory
// takes in Scene.
std::vector<uint8_t> Encode(SkSurface& surface)
{
  SkPixmap pixels;
  surface.peekPixels(&pixels);
  return skiatest::EncodePng(pixels);
}

// A 600 x 350 background: a vertical gradient with panels and grid lines.
std::vector<uint8_t> BackgroundPng()
{
  sk_sp<SkSurface> surface = SkSurfaces::Raster(SkImageInfo::MakeN32Premul(600, 350));
  SkCanvas& canvas = *surface->getCanvas();
  const SkPoint pts[2] = {{0, 0}, {0, 350}};
  const SkColor colours[] = {SkColorSetRGB(46, 50, 58), SkColorSetRGB(22, 24, 28)};
  SkPaint paint;
  paint.setShader(SkGradientShader::MakeLinear(pts, colours, nullptr, 2, SkTileMode::kClamp));
  canvas.drawPaint(paint);
  SkPaint panel(SkColorSetARGB(60, 255, 255, 255));
  panel.setAntiAlias(true);
  // Five rounded panels, 90 × 140, at x = 20, 120, … 420. Each sits behind one of Scene's knobs;
  // for example, the knob at x = 33 spans 33 to 97.
  for (int i = 0; i < 5; i++)
    canvas.drawRRect(SkRRect::MakeRectXY(SkRect::MakeXYWH(20.0f + 100.0f * i, 120, 90, 140), 8, 8), panel);
  SkPaint line(SkColorSetARGB(40, 0, 0, 0));
  for (int x = 0; x < 600; x += 10)
    canvas.drawRect(SkRect::MakeXYWH(static_cast<float>(x), 0, 1, 350), line);
  return Encode(*surface);
}

// A vertical strip of knob frames, the pointer turning from -135 to 135 degrees.
std::vector<uint8_t> KnobStripPng()
{
  sk_sp<SkSurface> surface = SkSurfaces::Raster(SkImageInfo::MakeN32Premul(kKnobSize, kKnobSize * kKnobFrames));
  SkCanvas& canvas = *surface->getCanvas();
  SkPaint body;
  body.setAntiAlias(true);
  SkPaint pointer(SK_ColorWHITE);
  pointer.setAntiAlias(true);
  pointer.setStyle(SkPaint::kStroke_Style);
  pointer.setStrokeWidth(4);
  pointer.setStrokeCap(SkPaint::kRound_Cap);
  for (int f = 0; f < kKnobFrames; f++)
  {
    // Frame f is centred in its own square, so frame 2 has its centre at y = 160.
    const float cy = kKnobSize * (f + 0.5f);
    const float cx = kKnobSize * 0.5f;
    const SkColor colours[] = {SkColorSetRGB(120, 120, 130), SkColorSetRGB(40, 40, 46)};
    body.setShader(SkGradientShader::MakeRadial(SkPoint{cx - 8, cy - 8}, 40, colours, nullptr, 2, SkTileMode::kClamp));
    canvas.drawCircle(cx, cy, 28, body);
    // The pointer's angle in radians spreads over the frames: frame 0 is -135°, frame 59 is 135°,
    // and frame 30 is about 2.3°.
    const double a = (-135.0 + 270.0 * f / (kKnobFrames - 1)) * std::numbers::pi / 180.0;
    SkPath path;
    // Sine on x and minus cosine on y put 0° straight up, because y grows downward. The stroke
    // runs from radius 10 to radius 24.
    path.moveTo(cx + 10 * static_cast<float>(std::sin(a)), cy - 10 * static_cast<float>(std::cos(a)));
    path.lineTo(cx + 24 * static_cast<float>(std::sin(a)), cy - 24 * static_cast<float>(std::cos(a)));
    canvas.drawPath(path, pointer);
  }
  return Encode(*surface);
}

// A level meter of the editor's kind: a dark well and a green-to-red bar up to its value.
class MeterControl : public IControl
{
public:
  explicit MeterControl(const Rect& bounds) : IControl(bounds) {}
  void Draw(IGraphics& g) override
  {
    g.FillRect(Colour{255, 16, 16, 18}, mRECT);
    Pattern bar(kLinearPattern, kExtendPad);
    bar.AddStop(COLOR_GREEN, 0.0f);
    bar.AddStop(COLOR_YELLOW, 0.7f);
    bar.AddStop(COLOR_RED, 1.0f);
    // With the translation applied first, the pattern coordinate is (B - y) / H. For the meter
    // spanning 40..300, y = 300 gives 0 (green), y = 118 gives 0.7 (yellow) and y = 40 gives 1
    // (red).
    bar.transform = Transform2D{1.0, 0.0, 0.0, -1.0 / mRECT.H(), 0.0, 0.0};
    bar.transform.Translate(0.0, -mRECT.B);
    // The bar's top follows the value: 0.8 on the 260-high meter gives 300 - 208 = 92. The bar
    // keeps a 2-pixel inset at the sides and bottom but none at the top.
    const float top = mRECT.B - static_cast<float>(GetValue()) * mRECT.H();
    g.PathClear();
    g.PathRect(Rect{mRECT.L + 2, top, mRECT.R - 2, mRECT.B - 2});
    g.PathFill(bar);
  }
};

// The editor with its scene attached, its surface at the draw scale.
struct Scene
{
  // Members initialize in declaration order, so both PNGs and the delegate exist before g is built
  // and before this body loads them. Moving those members below g would break this.
  explicit Scene(float drawScale) : g(delegate, 600, 350, drawScale)
  {
    g.OpenWindow(nullptr);
    const std::vector<uint8_t> roboto = RobotoBytes();
    g.LoadFontBytes("Roboto-Regular", roboto.data(), static_cast<int>(roboto.size()));
    const BitmapRef bg = g.LoadBitmapFromMemory("bench_bg.png", background.data(), static_cast<int>(background.size()));
    // The strip is loaded with its frame count, so each IBitmapControl using it shows the frame
    // that matches its value.
    const BitmapRef knob =
      g.LoadBitmapFromMemory("bench_knob.png", knobStrip.data(), static_cast<int>(knobStrip.size()), kKnobFrames);
    g.AttachControl(new IBitmapControl(0, 0, bg));
    for (int i = 0; i < 5; i++)
    {
      // Knob i sits over panel i and starts at value 0.2 × i, which runs from 0 to 0.8.
      knobs[i] = g.AttachControl(new IBitmapControl(33.0f + 100.0f * i, 150.0f, knob));
      knobs[i]->SetValue(0.2 * i);
    }
    g.AttachControl(new MeterControl(Rect{540, 40, 560, 300}))->SetValue(0.8);
    g.AttachControl(new MeterControl(Rect{566, 40, 586, 300}))->SetValue(0.6);
    TextStyle style(14.0f, 1);
    style.colour = COLOR_WHITE;
    g.AttachControl(new ITextControl(Rect{20, 20, 500, 44}, "Varnook  Threshold -6.0 dB  Ceiling -0.3 dB", style));
  }

  // Draws whatever is dirty and marks everything clean, as the window's paint does.
  void Redraw()
  {
    rects.Clear();
    // IsDirty collects the dirty regions into rects; nothing is drawn when no region is dirty.
    if (g.IsDirty(rects))
      g.Draw(rects);
    // Cleaning afterwards lets each iteration start from a clean scene.
    g.SetAllControlsClean();
  }

  std::vector<uint8_t> background = BackgroundPng();
  std::vector<uint8_t> knobStrip = KnobStripPng();
  RecordingDelegate delegate;
  SkiaTestGraphics g;
  IControl* knobs[5] = {};
  RectList rects;
};

void BM_FullRedraw(benchmark::State& state)
{
  Scene scene(static_cast<float>(state.range(0)));
  for (auto _ : state)
  {
    scene.g.SetAllControlsDirty();
    scene.Redraw();
    benchmark::DoNotOptimize(scene.g.GetPixelBuffer().Get());
  }
  // Reports the surface's width times height at this draw scale, alongside the timing.
  state.counters["pixels"] = static_cast<double>(scene.g.GetSurface()->width() * scene.g.GetSurface()->height());
}
BENCHMARK(BM_FullRedraw)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_OneKnobRedraw(benchmark::State& state)
{
  Scene scene(static_cast<float>(state.range(0)));
  // An untimed full draw comes first, so the loop measures only the repaint of the one knob.
  scene.g.SetAllControlsDirty();
  scene.Redraw();
  int step = 0;
  for (auto _ : state)
  {
    // Cycles the middle knob through every frame: step 59 gives 59 / 59 = 1, and step 60 wraps
    // back to 0.
    scene.knobs[2]->SetValue((step++ % kKnobFrames) / static_cast<double>(kKnobFrames - 1));
    // Marks the knob dirty without triggering its action, which leaves its bounds as the only
    // dirty region.
    scene.knobs[2]->SetDirty(false);
    scene.Redraw();
    benchmark::DoNotOptimize(scene.g.GetPixelBuffer().Get());
  }
}
BENCHMARK(BM_OneKnobRedraw)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

} // namespace
