// The render host's picture of the editor: the built plug-in's editor view
// attached to a host window, the demo signal playing, the window saved as PNG.
#include "RenderHost.h"
#include "RenderToolTest.h"

#include <cairo.h>

#include <gtest/gtest.h>

#include <cstdint>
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

TEST_F(RenderScreenshotTest, AScaleOutsideTheEditorsRangeIsRefused)
{
  const std::string path = (folder / "editor.png").string();
  EXPECT_EQ(Run({"--screenshot", path, "--scale", "5"}), varnook_render::kRenderBadCommand);
  EXPECT_EQ(Run({"--screenshot", path, "out.wav"}), varnook_render::kRenderBadCommand);
  EXPECT_FALSE(fs::exists(path));
}
