#include "WindowBench.h"

#include <win32_standin_png.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace iplug::igraphics;
using namespace iplug::igraphics::test;

namespace
{

// The grey a value is painted in.
uint32_t Grey(double value)
{
  const uint32_t level = static_cast<uint32_t>(value * 255.0 + 0.5);
  return 0xFF000000u | (level << 16) | (level << 8) | level;
}

// A scene of stock controls: a background, a knob on Gain and a three-state switch on Mode.
void StockScene(IGraphics* g)
{
  g->AttachControl(new ShadeControl(Rect(0, 0, 600, 350)));
  g->AttachControl(new ShadeKnob(Rect(100, 100, 200, 200), 0));
  g->AttachControl(new ShadeSwitch(Rect(300, 100, 350, 150), 1, 3));
}

} // namespace

TEST(EditorWindowTest, InjectedInputMovesControlsParametersAndScreenPixels)
{
  WindowBench bench(false, 192);
  bench.layout = StockScene;
  HWND window = bench.Open();
  ASSERT_NE(window, nullptr);
  bench.Advance(15);
  IControl* knob = bench.graphics->GetControl(1);
  IControl* modeSwitch = bench.graphics->GetControl(2);
  const double knobStart = knob->GetValue();
  // Pixels are at backing scale 2: the knob's centre (150, 150) is pixel (300, 300).
  EXPECT_EQ(bench.Pixel(300, 300), Grey(knobStart));
  EXPECT_EQ(bench.Pixel(650, 250), 0xFF000000u);
  bench.delegate.Take();

  // Drag the knob up by 50 units, then release it.
  win32standin::SendMouseMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, POINT{300, 300});
  win32standin::SendMouseMessage(window, WM_MOUSEMOVE, MK_LBUTTON, POINT{300, 200});
  win32standin::SendMouseMessage(window, WM_LBUTTONUP, 0, POINT{300, 200});
  const double knobDragged = knob->GetValue();
  EXPECT_NEAR(knobDragged - knobStart, 50.0 / 400.0, 1e-9);
  std::vector<std::string> edits = bench.delegate.Take();
  ASSERT_EQ(edits.size(), 3u);
  EXPECT_EQ(edits.front(), "begin 0");
  EXPECT_EQ(edits.back(), "end 0");
  bench.Advance(15);
  EXPECT_EQ(bench.Pixel(300, 300), Grey(knobDragged));

  // Click the switch: Mode steps to its second state.
  win32standin::SendMouseMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, POINT{650, 250});
  win32standin::SendMouseMessage(window, WM_LBUTTONUP, 0, POINT{650, 250});
  EXPECT_EQ(modeSwitch->GetValue(), 0.5);
  edits = bench.delegate.Take();
  ASSERT_EQ(edits.size(), 3u);
  EXPECT_EQ(edits[0], "begin 1");
  EXPECT_EQ(edits[1].rfind("perform 1 0.5", 0), 0u) << edits[1];
  bench.Advance(15);
  EXPECT_EQ(bench.Pixel(650, 250), 0xFF800000u);

  // One wheel notch over the knob.
  win32standin::SendMouseMessage(window, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), POINT{300, 300});
  EXPECT_NEAR(knob->GetValue() - knobDragged, 0.01, 1e-9);
  edits = bench.delegate.Take();
  ASSERT_EQ(edits.size(), 3u);
  EXPECT_EQ(edits.front(), "begin 0");
  EXPECT_EQ(edits.back(), "end 0");
  bench.Advance(15);
  EXPECT_EQ(bench.Pixel(300, 300), Grey(knob->GetValue()));
  EXPECT_TRUE(bench.delegate.Balanced());

  // The screen pixels can be kept as a picture.
  win32standin::PixelImage image;
  ASSERT_TRUE(win32standin::ReadWindowPixels(window, image));
  EXPECT_EQ(image.width, 1200);
  EXPECT_EQ(image.height, 700);
  const std::string path = ::testing::TempDir() + "varnook_editor_window.png";
  ASSERT_TRUE(win32standin::SavePixelsAsPng(image, path.c_str()));
  std::FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  unsigned char signature[8] = {};
  EXPECT_EQ(std::fread(signature, 1, 8, file), 8u);
  std::fclose(file);
  std::remove(path.c_str());
  EXPECT_EQ(signature[1], 'P');
  EXPECT_EQ(signature[2], 'N');
  EXPECT_EQ(signature[3], 'G');
}
