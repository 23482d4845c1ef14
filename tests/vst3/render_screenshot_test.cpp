// The render host's picture of the editor: the built plug-in's editor view
// attached to a host window, the demo signal playing, the window saved as PNG.
#include "EditorGeometry.h"
#include "RenderHost.h"
#include "RenderToolTest.h"

#include <cairo.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include <unistd.h>

namespace
{

namespace fs = std::filesystem;

// A PNG read back: its size and its pixels (0xAARRGGBB).
struct Picture
{
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; }
};

Picture ReadPng(const std::string& path)
{
  Picture picture;
  cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS)
  {
    picture.width = cairo_image_surface_get_width(surface);
    picture.height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x)
        picture.pixels.push_back(reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride)[x]);
  }
  cairo_surface_destroy(surface);
  return picture;
}

class RenderScreenshotTest : public varnook_test::RenderToolTest
{
};

namespace geometry = varnook::editor;

// The generated image of a resource name at an integer scale.
Picture GeneratedImage(const std::string& name, int scale)
{
  const std::string base = name.substr(0, name.rfind(".png"));
  return ReadPng(std::string(VARNOOK_EDITOR_IMAGE_DIR) + "/" + base + (scale == 1 ? "" : "@2x") + ".png");
}

// How many of an image part's opaque pixels the picture shows unchanged (each channel within 2 levels)
// with the part's top-left corner at (x, y), out of how many opaque pixels the part has.
struct Match
{
  int same = 0;
  int opaque = 0;

  // True when all but a few edge pixels match.
  bool Shown() const { return opaque > 0 && same >= opaque - opaque / 500; }
};

Match Compare(const Picture& picture, int x, int y, const Picture& image, int partX, int partY, int width, int height)
{
  Match match;
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column)
    {
      const uint32_t part = image.At(partX + column, partY + row);
      if ((part >> 24) != 0xFF)
        continue;
      ++match.opaque;
      const uint32_t shown = picture.At(x + column, y + row);
      bool same = true;
      for (int shift : {0, 8, 16})
        same = same && std::abs(static_cast<int>((part >> shift) & 0xFF) - static_cast<int>((shown >> shift) & 0xFF)) <= 2;
      match.same += same ? 1 : 0;
    }
  return match;
}

// A knob's frame as the editor draws it: the grid cell centred in the knob's bounds.
Match CompareKnob(const Picture& picture, const Picture& knob, int scale, const geometry::Place& place, int frame)
{
  const int cell = geometry::kKnobCell * scale;
  const int left = static_cast<int>(place.bounds.CentreX() * scale) - cell / 2;
  const int top = static_cast<int>(place.bounds.CentreY() * scale) - cell / 2;
  return Compare(picture, left, top, knob, frame % geometry::kKnobColumns * cell,
                 frame / geometry::kKnobColumns * cell, cell, cell);
}

// A switch's frame as the editor draws it: the frame of its bounds' size at its bounds.
Match CompareSwitch(const Picture& picture, const Picture& strip, int scale, const geometry::Place& place, int frame)
{
  const int width = static_cast<int>(place.bounds.Width()) * scale;
  const int height = static_cast<int>(place.bounds.Height()) * scale;
  return Compare(picture, static_cast<int>(place.bounds.left) * scale, static_cast<int>(place.bounds.top) * scale,
                 strip, 0, frame * height, width, height);
}

} // namespace

TEST_F(RenderScreenshotTest, TheEditorIsSavedAtItsScaleWithTheMetersShowingTheSignal)
{
  for (const float scale : {1.0f, 2.0f})
  {
    SCOPED_TRACE(scale);
    const std::string path = (folder / ("editor@" + std::to_string(static_cast<int>(scale)) + "x.png")).string();
    ASSERT_EQ(Run({"--screenshot", path, "--scale", std::to_string(scale), "--preset", "Clipper", "--set",
                   "Threshold=-6"}),
              varnook_render::kRenderDone)
      << err.str();
    EXPECT_NE(out.str().find("Wrote " + path), std::string::npos) << out.str();

    const Picture picture = ReadPng(path);
    ASSERT_EQ(picture.width, static_cast<int>(600 * scale));
    ASSERT_EQ(picture.height, static_cast<int>(350 * scale));
    const std::set<uint32_t> colours(picture.pixels.begin(), picture.pixels.end());
    EXPECT_GT(colours.size(), 500u);
    // The first segment of each meter's bar is lit: green well above the unlit segment's.
    for (const int left : {52, 396})
    {
      const uint32_t segment = picture.At(static_cast<int>((left + 10) * scale), static_cast<int>(265 * scale));
      EXPECT_GT((segment >> 8) & 0xFF, 150u) << left << std::hex << " " << segment;
    }
  }
}

TEST_F(RenderScreenshotTest, KnobsAndSwitchesShowTheFramesOfTheirValues)
{
  // The Limiter preset (Ceiling -0.2 dB, Soft Clip 0 dB, Mode Limit, Oversample off) with Threshold -10 dB:
  // knob frame = round(normalised value x 127), switch frame = the value's position.
  const struct
  {
    const char* what;
    const geometry::Place& place;
    int frame;
    int otherFrame; // a frame the control must not show
  } knobs[] = {{"Threshold", geometry::kThresholdKnob, 64, 0},
               {"Ceiling", geometry::kCeilingKnob, 126, 64},
               {"Soft Clip", geometry::kSoftClipKnob, 0, 64}},
    switches[] = {{"Mode", geometry::kModeSwitch, 2, 0}, {"Oversample", geometry::kOversampleSwitch, 0, 1}};
  for (const int scale : {1, 2})
  {
    SCOPED_TRACE(scale);
    const std::string path = (folder / ("limiter@" + std::to_string(scale) + "x.png")).string();
    ASSERT_EQ(Run({"--screenshot", path, "--scale", std::to_string(scale), "--preset", "Limiter", "--set",
                   "Threshold=-10"}),
              varnook_render::kRenderDone)
      << err.str();
    const Picture picture = ReadPng(path);
    ASSERT_EQ(picture.width, geometry::kEditorWidth * scale);
    const Picture knob = GeneratedImage(geometry::kKnobImage, scale);
    const Picture mode = GeneratedImage(geometry::kModeImage, scale);
    const Picture oversample = GeneratedImage(geometry::kOversampleImage, scale);
    ASSERT_GT(knob.width, 0);
    ASSERT_GT(mode.width, 0);
    ASSERT_GT(oversample.width, 0);
    for (const auto& k : knobs)
    {
      SCOPED_TRACE(k.what);
      const Match shown = CompareKnob(picture, knob, scale, k.place, k.frame);
      EXPECT_TRUE(shown.Shown()) << shown.same << " of " << shown.opaque;
      EXPECT_FALSE(CompareKnob(picture, knob, scale, k.place, k.otherFrame).Shown());
    }
    for (const auto& w : switches)
    {
      SCOPED_TRACE(w.what);
      const Picture& strip = &w.place == &geometry::kModeSwitch ? mode : oversample;
      const Match shown = CompareSwitch(picture, strip, scale, w.place, w.frame);
      EXPECT_TRUE(shown.Shown()) << shown.same << " of " << shown.opaque;
      EXPECT_FALSE(CompareSwitch(picture, strip, scale, w.place, w.otherFrame).Shown());
    }
  }
}

TEST_F(RenderScreenshotTest, AScaleOutsideTheEditorsRangeIsRefused)
{
  const std::string path = (folder / "editor.png").string();
  EXPECT_EQ(Run({"--screenshot", path, "--scale", "5"}), varnook_render::kRenderBadCommand);
  EXPECT_EQ(Run({"--screenshot", path, "out.wav"}), varnook_render::kRenderBadCommand);
  EXPECT_FALSE(fs::exists(path));
}
