// Drawing speed of the Skia stand-in on an editor-sized surface (600 x 350 units at scale 2):
// a full redraw of a background bitmap, knobs of filled and stroked paths with gradients, meter
// bars and a blurred drop shadow.
#include "include/core/SkCanvas.h"
#include "include/core/SkFont.h"
#include "include/core/SkSurface.h"
#include "include/effects/SkGradientShader.h"
#include "include/ports/SkTypeface_win.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

// The surface size in pixels: 600 × 350 editor units at scale 2.
constexpr int kWidth = 1200, kHeight = 700;

// A 1200 x 700 background with some structure, as a decoded bitmap would be.
sk_sp<SkImage> makeBackground()
{
  sk_sp<SkSurface> surface = SkSurfaces::Raster(SkImageInfo::MakeN32Premul(kWidth, kHeight));
  const SkPoint pts[2] = {{0, 0}, {0, kHeight}};
  const SkColor colors[] = {SkColorSetRGB(40, 44, 52), SkColorSetRGB(20, 22, 26)};
  SkPaint paint;
  paint.setShader(SkGradientShader::MakeLinear(pts, colors, nullptr, 2, SkTileMode::kClamp));
  surface->getCanvas()->drawPaint(paint);
  return surface->makeImageSnapshot();
}

struct Frame
{
  // Four bytes per pixel, with rows of kWidth × 4 bytes. The surface draws into this vector, which
  // is declared first so that it is built before the surface and destroyed after it.
  std::vector<uint8_t> pixels = std::vector<uint8_t>(size_t(kWidth) * kHeight * 4);
  sk_sp<SkSurface> surface =
    SkSurfaces::WrapPixels(SkImageInfo::MakeN32Premul(kWidth, kHeight), pixels.data(), size_t(kWidth) * 4);
  // The background is built once per Frame, outside the timed loops.
  sk_sp<SkImage> background = makeBackground();
};

void drawBackground(SkCanvas& canvas, const SkImage& background)
{
  SkPaint paint;
  paint.setAntiAlias(true);
  canvas.save();
  // The clip is in editor units. Halving the scale under the caller's 2× makes the 1200 × 700
  // image fill the 600 × 350 units at one image pixel per device pixel.
  canvas.clipRect(SkRect::MakeWH(600, 350));
  canvas.scale(0.5f, 0.5f);
  canvas.drawImage(&background, 0, 0, SkSamplingOptions(SkFilterMode::kLinear, SkMipmapMode::kNone), &paint);
  canvas.restore();
}

void drawShadow(SkCanvas& canvas)
{
  SkPaint paint(SkColorSetARGB(128, 0, 0, 0));
  paint.setAntiAlias(true);
  // A solid blur of sigma 5 that follows the canvas matrix, so under the 2× scale it spreads over
  // about 10 device pixels.
  paint.setMaskFilter(SkMaskFilter::MakeBlur(kSolid_SkBlurStyle, 5, true));
  canvas.drawRRect(SkRRect::MakeRectXY(SkRect::MakeXYWH(43, 43, 120, 120), 8, 8), paint);
}

void drawKnob(SkCanvas& canvas, SkScalar cx, SkScalar cy)
{
  SkPaint fill;
  fill.setAntiAlias(true);
  const SkColor colors[] = {SkColorSetRGB(90, 90, 100), SkColorSetRGB(30, 30, 36)};
  const SkPoint centre{cx, cy};
  // The radial gradient's radius matches the 40-unit body, so the body reaches its darker colour
  // at the rim.
  fill.setShader(SkGradientShader::MakeRadial(centre, 40, colors, nullptr, 2, SkTileMode::kClamp));
  SkPath body;
  body.addCircle(cx, cy, 40);
  canvas.drawPath(body, fill);
  SkPaint arc;
  arc.setAntiAlias(true);
  arc.setStyle(SkPaint::kStroke_Style);
  arc.setStrokeWidth(4);
  arc.setStrokeCap(SkPaint::kRound_Cap);
  arc.setColor(SkColorSetRGB(240, 140, 40));
  SkPath track;
  // A 200° arc starting at 135°, running clockwise on screen, on a circle 8 units outside the
  // body. The true flag starts the arc as its own contour.
  track.arcTo(SkRect::MakeLTRB(cx - 48, cy - 48, cx + 48, cy + 48), 135, 200, true);
  canvas.drawPath(track, arc);
}

void drawMeters(SkCanvas& canvas)
{
  SkPaint bar(SkColorSetRGB(80, 200, 120));
  bar.setAntiAlias(true);
  for (int i = 0; i < 2; ++i)
    canvas.drawRect(SkRect::MakeXYWH(520 + 20 * i, 60, 12, 240), bar);
}

void fullRedraw(Frame& frame)
{
  SkCanvas& canvas = *frame.surface->getCanvas();
  canvas.save();
  // Every draw below is in editor units; the 2× scale maps them onto the 1200 × 700 surface.
  canvas.scale(2, 2);
  drawBackground(canvas, *frame.background);
  drawShadow(canvas);
  for (int i = 0; i < 3; ++i)
    drawKnob(canvas, 120 + 130 * i, 200);
  drawMeters(canvas);
  canvas.restore();
}

void BM_FullRedraw(benchmark::State& state)
{
  Frame frame;
  // The surface is not cleared between iterations, so each redraw paints over the previous one.
  for (auto _ : state)
  {
    fullRedraw(frame);
    benchmark::DoNotOptimize(frame.pixels.data());
  }
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond);

void BM_BackgroundBitmap(benchmark::State& state)
{
  Frame frame;
  for (auto _ : state)
  {
    // Each part benchmark repeats fullRedraw's save, 2× scale and restore around that one part
    // alone.
    SkCanvas& canvas = *frame.surface->getCanvas();
    canvas.save();
    canvas.scale(2, 2);
    drawBackground(canvas, *frame.background);
    canvas.restore();
    benchmark::DoNotOptimize(frame.pixels.data());
  }
}
BENCHMARK(BM_BackgroundBitmap)->Unit(benchmark::kMillisecond);

void BM_BlurredShadow(benchmark::State& state)
{
  Frame frame;
  for (auto _ : state)
  {
    SkCanvas& canvas = *frame.surface->getCanvas();
    canvas.save();
    canvas.scale(2, 2);
    drawShadow(canvas);
    canvas.restore();
    benchmark::DoNotOptimize(frame.pixels.data());
  }
}
BENCHMARK(BM_BlurredShadow)->Unit(benchmark::kMicrosecond);

void BM_Knobs(benchmark::State& state)
{
  Frame frame;
  for (auto _ : state)
  {
    SkCanvas& canvas = *frame.surface->getCanvas();
    canvas.save();
    canvas.scale(2, 2);
    for (int i = 0; i < 3; ++i)
      drawKnob(canvas, 120 + 130 * i, 200);
    canvas.restore();
    benchmark::DoNotOptimize(frame.pixels.data());
  }
}
BENCHMARK(BM_Knobs)->Unit(benchmark::kMicrosecond);

// The five labels and values of the editor, as text at 14 units.
void BM_Labels(benchmark::State& state)
{
  Frame frame;
  sk_sp<SkData> bytes = SkData::MakeFromFileName(VARNOOK_ROBOTO_TTF);
  // The font is read through DirectWrite from the file named by VARNOOK_ROBOTO_TTF. The case is
  // skipped when no typeface results.
  sk_sp<SkTypeface> typeface = SkFontMgr_New_DirectWrite()->makeFromData(bytes);
  if (!typeface)
  {
    state.SkipWithError("no font");
    return;
  }
  // The text size is 14 × 2048 / 2400 ≈ 11.95 units.
  SkFont font(typeface, 14 * 2048.0f / 2400.0f);
  font.setEdging(SkFont::Edging::kSubpixelAntiAlias);
  const char* labels[] = {"Threshold", "-6.0 dB", "Ceiling", "-0.3 dB", "Soft Clip", "40 %", "Mode", "Clip",
                          "Oversample", "On"};
  for (auto _ : state)
  {
    SkCanvas& canvas = *frame.surface->getCanvas();
    canvas.save();
    canvas.scale(2, 2);
    for (int i = 0; i < 10; ++i)
      canvas.drawSimpleText(labels[i], std::strlen(labels[i]), SkTextEncoding::kUTF8, 40 + 110 * (i / 2),
                            280 + 16 * (i % 2), font, SkPaint(SK_ColorWHITE));
    canvas.restore();
    benchmark::DoNotOptimize(frame.pixels.data());
  }
}
BENCHMARK(BM_Labels)->Unit(benchmark::kMicrosecond);

} // namespace
