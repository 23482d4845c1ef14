#include "IControls.h"
#include "SkiaTestGraphics.h"

#include "PixelProbe.h"

#include <gtest/gtest.h>

using namespace iplug::igraphics;
using namespace iplug::igraphics::test;
using skiatest::Premul;

namespace
{

// A control filling its bounds with one colour.
class SwatchControl : public IControl
{
public:
  SwatchControl(const Rect& bounds, const Colour& colour) : IControl(bounds), mColour(colour) {}
  void Draw(IGraphics& g) override { g.FillRect(mColour, mRECT); }
  Colour mColour;
};

} // namespace

// The draw pass through the backend: only the dirty controls' areas are repainted, at the backing scale.
TEST(SkiaDrawPassTest, DirtyControlsArePaintedIntoTheBuffer)
{
  SkiaBench bench(600, 350, 1.0f, 2.0f);
  SkPixmap pixels = bench.g.Pixels();
  skiatest::DumpOnFailure dump(pixels);
  auto* background = new SwatchControl(Rect{0, 0, 600, 350}, COLOR_GRAY_70);
  auto* swatch = new SwatchControl(Rect{100, 100, 150, 120}, COLOR_RED);
  bench.g.AttachControl(background);
  bench.g.AttachControl(swatch);
  const std::vector<uint8_t> roboto = RobotoBytes();
  ASSERT_TRUE(bench.g.LoadFontBytes("Roboto-Regular", roboto.data(), static_cast<int>(roboto.size())));
  bench.g.AttachControl(new ITextControl(Rect{300, 20, 500, 60}, "Varnook"));

  RectList rects;
  ASSERT_TRUE(bench.g.IsDirty(rects));
  bench.g.Draw(rects);
  bench.g.SetAllControlsClean();
  EXPECT_EQ(skiatest::PixelAt(pixels, 10, 10), (Premul{255, 70, 70, 70}));
  EXPECT_EQ(skiatest::PixelAt(pixels, 250, 220), (Premul{255, 255, 0, 0}));
  EXPECT_EQ(skiatest::PixelAt(pixels, 301, 241), (Premul{255, 70, 70, 70}));
  SkPixmap textArea(pixels.info().makeWH(400, 80), pixels.addr(600, 40), pixels.rowBytes());
  const SkIRect ink = skiatest::InkBounds(textArea, 0);
  int darkest = 255;
  for (int y = 0; y < 80; y++)
    for (int x = 0; x < 400; x++)
      darkest = std::min(darkest, skiatest::PixelAt(textArea, x, y).r);
  EXPECT_LT(darkest, 20); // black text over the grey
  EXPECT_FALSE(ink.isEmpty());

  // Only the swatch is dirty: a colour change elsewhere in the buffer survives the next pass.
  bench.g.PathTransformReset();
  bench.g.SetClipRect(Rect{0, 0, 600, 350});
  bench.g.FillRect(COLOR_BLUE, Rect{0, 0, 20, 20});
  swatch->mColour = COLOR_GREEN;
  swatch->SetDirty(false);
  rects.Clear();
  ASSERT_TRUE(bench.g.IsDirty(rects));
  bench.g.Draw(rects);
  EXPECT_EQ(skiatest::PixelAt(pixels, 250, 220), (Premul{255, 0, 255, 0}));
  EXPECT_EQ(skiatest::PixelAt(pixels, 10, 10), (Premul{255, 0, 0, 255}));
  // The grown, pixel-aligned region around the swatch is repainted from the background.
  EXPECT_EQ(skiatest::PixelAt(pixels, 199, 220), (Premul{255, 70, 70, 70}));
}
