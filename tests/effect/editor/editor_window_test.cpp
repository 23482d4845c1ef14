// The deliverables' editor opened for real: the window over the drawing backend,
// in a host's window, with the images and the font from the module's resources.
#include "EditorFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

using varnook::testing::HostWindow;
using varnook::testing::PixelAt;
using varnook::testing::ScreenOf;
using varnook::testing::TemporaryAppData;

namespace
{

// A colour with components 0 to 1.
struct Rgb
{
  double r, g, b;
};

Rgb Mix(const Rgb& from, const Rgb& to, double t)
{
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t};
}

// White at opacity a over a colour.
Rgb Lit(const Rgb& colour, double a)
{
  return {colour.r * (1.0 - a) + a, colour.g * (1.0 - a) + a, colour.b * (1.0 - a) + a};
}

// The background's header band at editor height y: a gradient over its 54 units.
Rgb HeaderAt(double y)
{
  return Mix({0.102, 0.106, 0.118}, {0.137, 0.141, 0.157}, y / 54.0);
}

// The panel at x, y: a gradient over the editor's height, lit by a white glow of opacity 0.06 at
// (90, 40) that fades out over 560 units.
Rgb PanelAt(double x, double y)
{
  const double distance = std::hypot(x - 90.0, y - 40.0);
  return Lit(Mix({0.200, 0.208, 0.224}, {0.118, 0.122, 0.133}, y / 350.0), 0.06 * (1.0 - distance / 560.0));
}

// How far apart a screen pixel and a colour are, in the largest component (0 to 255).
int Distance(uint32_t pixel, const Rgb& colour)
{
  const int channels[] = {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
                          static_cast<int>(pixel & 0xFF)};
  const double expected[] = {colour.r, colour.g, colour.b};
  int worst = 0;
  for (int c = 0; c < 3; ++c)
    worst = std::max(worst, std::abs(channels[c] - static_cast<int>(std::lround(expected[c] * 255.0))));
  return worst;
}

class EditorWindowTest : public ::testing::TestWithParam<float>
{
protected:
  TemporaryAppData appData;
  HostWindow host;
};

} // namespace

TEST_P(EditorWindowTest, TheEditorOpensAtTheRememberedScaleAndPaintsItsBackground)
{
  const float scale = GetParam();
  char line[32];
  std::snprintf(line, sizeof line, "%.4f\n", static_cast<double>(scale));
  appData.WriteScaleFile(line);
  auto plugin = varnook::testing::MakeWindowedPlugin();
  HWND editor = varnook::testing::OpenEditorIn(*plugin, host);
  ASSERT_NE(editor, nullptr);
  ASSERT_NE(plugin->GetGraphics(), nullptr);
  EXPECT_EQ(plugin->GetGraphics()->NControls(), 10);
  EXPECT_TRUE(plugin->EditorReady());

  const win32standin::PixelImage screen = ScreenOf(editor);
  EXPECT_EQ(screen.width, std::lround(600 * scale));
  EXPECT_EQ(screen.height, std::lround(350 * scale));

  // Points of the background that no control covers, with the colour the image generator paints
  // there; a pixel's colour is the one at its centre.
  const auto centre = [&](int unit) { return (std::floor(unit * scale) + 0.5) / scale; };
  const struct
  {
    int x, y;
    Rgb colour;
  } points[] = {{300, 12, HeaderAt(centre(12))},
                {20, 190, PanelAt(centre(20), centre(190))},
                {580, 190, PanelAt(centre(580), centre(190))},
                {300, 200, PanelAt(centre(300), centre(200))}};
  for (const auto& point : points)
  {
    const uint32_t pixel = PixelAt(screen, static_cast<int>(point.x * scale), static_cast<int>(point.y * scale));
    EXPECT_LE(Distance(pixel, point.colour), 3) << point.x << ", " << point.y << ": " << std::hex << pixel;
  }

  // Knobs, meters, switches and text make a picture, not a flat fill.
  const std::set<uint32_t> colours(screen.pixels.begin(), screen.pixels.end());
  EXPECT_GT(colours.size(), 500u);
  plugin->CloseEditor();
  EXPECT_EQ(plugin->GetGraphics(), nullptr);
  EXPECT_FALSE(IsWindow(editor));
}

TEST(EditorWindowRescaleTest, AHostResizeToScaleTwoDrawsTheTwoTimesImagesAsAnEditorOpenedThere)
{
  TemporaryAppData appData;
  HostWindow host;
  auto opened = varnook::testing::MakeWindowedPlugin();
  HWND editor = varnook::testing::OpenEditorIn(*opened, host);
  opened->OnHostWindowResized(1200, 700);
  win32standin::PumpMessages();
  const win32standin::PixelImage rescaled = ScreenOf(editor);
  opened->CloseEditor();

  appData.WriteScaleFile("2.0000\n");
  auto atTwo = varnook::testing::MakeWindowedPlugin();
  const win32standin::PixelImage direct = ScreenOf(varnook::testing::OpenEditorIn(*atTwo, host));
  ASSERT_EQ(rescaled.width, 1200);
  ASSERT_EQ(rescaled.height, 700);
  ASSERT_EQ(direct.width, 1200);
  size_t differing = 0;
  for (size_t i = 0; i < direct.pixels.size() && i < rescaled.pixels.size(); ++i)
    differing += direct.pixels[i] != rescaled.pixels[i] ? 1 : 0;
  EXPECT_EQ(differing, 0u);
}

INSTANTIATE_TEST_SUITE_P(Scales, EditorWindowTest, ::testing::Values(0.5f, 1.0f, 2.0f, 4.0f),
                         [](const ::testing::TestParamInfo<float>& info) {
                           return std::to_string(static_cast<int>(info.param * 100.0f)) + "Percent";
                         });

// Display scale 2 on a window at 400 % (a backing scale of 8), and display scale 4 at 500 % (20):
// knobs, meters and background show as at scale 1, however large their images would become.
TEST(EditorWindowHighScaleTest, KnobsMetersAndBackgroundAreDrawnAtTheHighestScales)
{
  // A knob's value arc and body, a meter segment and the panel, in editor units.
  const std::pair<int, int> points[] = {{126, 76}, {455, 100}, {62, 265}, {300, 200}};
  std::vector<uint32_t> reference;
  {
    TemporaryAppData appData;
    HostWindow host;
    auto plugin = varnook::testing::MakeWindowedPlugin();
    const win32standin::PixelImage screen = ScreenOf(varnook::testing::OpenEditorIn(*plugin, host));
    ASSERT_EQ(screen.width, 600);
    for (auto [x, y] : points)
      reference.push_back(PixelAt(screen, x, y));
    plugin->CloseEditor();
  }
  const struct
  {
    const char* scaleFile;
    UINT dpi;
    int backing;
  } cases[] = {{"2.0000\n", 384, 8}, {"4.0000\n", 480, 20}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.backing);
    TemporaryAppData appData;
    appData.WriteScaleFile(c.scaleFile);
    HostWindow host;
    win32standin::SetWindowDpi(host.Handle(), c.dpi);
    auto plugin = varnook::testing::MakeWindowedPlugin();
    HWND editor = varnook::testing::OpenEditorIn(*plugin, host);
    ASSERT_NE(editor, nullptr);
    const win32standin::PixelImage screen = ScreenOf(editor);
    ASSERT_EQ(screen.width, 600 * c.backing);
    for (size_t i = 0; i < reference.size(); i++)
    {
      const auto [x, y] = points[i];
      // The middle of the unit, as the scale-1 pixel shows it.
      const uint32_t pixel = PixelAt(screen, x * c.backing + c.backing / 2, y * c.backing + c.backing / 2);
      const Rgb expected{((reference[i] >> 16) & 0xFF) / 255.0, ((reference[i] >> 8) & 0xFF) / 255.0,
                         (reference[i] & 0xFF) / 255.0};
      EXPECT_LE(Distance(pixel, expected), 16) << x << ", " << y << ": " << std::hex << pixel << " not "
                                               << reference[i];
    }
    plugin->CloseEditor();
  }
}
