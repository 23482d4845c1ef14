// The editor's images against the editor's layout: sizes and frame layouts,
// knob frames that turn evenly, meter frames that rise evenly in step with the
// dB scale printed beside them, switch frames whose states read apart.
#include "EditorGeometry.h"
#include "PngImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <string>
#include <utility>
#include <vector>

namespace
{

struct Rect
{
  double l, t, r, b;
  double Cx() const { return (l + r) / 2; }
  double Cy() const { return (t + b) / 2; }
};

namespace geometry = varnook::editor;

constexpr Rect FromBox(const geometry::Box& b)
{
  return {b.left, b.top, b.right, b.bottom};
}

// The editor layout's knob, switch and meter bounds with their hit rectangles.
const Rect kKnobBounds[] = {FromBox(geometry::kThresholdKnob.bounds), FromBox(geometry::kCeilingKnob.bounds),
                            FromBox(geometry::kSoftClipKnob.bounds)};
constexpr double kKnobHitX = geometry::kKnobHitOffsetX, kKnobHitY = geometry::kKnobHitOffsetY,
                 kKnobHitSize = geometry::kKnobHitSize;
const Rect kModeBounds = FromBox(geometry::kModeSwitch.bounds);
const Rect kModeHit = FromBox(geometry::kModeSwitch.hit);
const Rect kOversampleBounds = FromBox(geometry::kOversampleSwitch.bounds);
const Rect kOversampleHit = FromBox(geometry::kOversampleSwitch.hit);
const Rect kMeterBounds[] = {FromBox(geometry::kInputMeter), FromBox(geometry::kOutputMeter)};
constexpr int kMeterFrames = geometry::kMeterFrames;

std::string ImagePath(const std::string& base, int scale)
{
  return std::string(VARNOOK_EDITOR_IMAGE_DIR) + "/" + base + (scale == 1 ? "" : "@2x") + ".png";
}

bool IsAccent(const Pixel& p)
{
  return p.a > 0.9 && p.r > 0.85 && p.g > 0.45 && p.g < 0.8 && p.b < 0.5;
}

bool IsPointer(const Pixel& p)
{
  return p.a > 0.9 && std::min({p.r, p.g, p.b}) > 0.8;
}

bool IsLitBar(const Pixel& p)
{
  return p.a > 0.9 && std::max({p.r, p.g, p.b}) > 0.45;
}

// The frame a bitmap control shows for a value (0-based).
int FrameOf(double value, int frames)
{
  return std::clamp(static_cast<int>(value * (frames - 1) + 0.5) + 1, 1, frames) - 1;
}

TEST(EditorImages, EachImageHasTheSizeAndFrameLayoutTheEditorLoadsItWith)
{
  struct
  {
    const char* base;
    int width, height; // editor units
  } const cases[] = {
    {"vn_bg", geometry::kEditorWidth, geometry::kEditorHeight},
    {"vn_knob_128", geometry::kKnobColumns * geometry::kKnobCell, geometry::kKnobRows * geometry::kKnobCell},
    {"vn_bar_switch", static_cast<int>(kModeBounds.r - kModeBounds.l),
     geometry::kModeFrames * static_cast<int>(kModeBounds.b - kModeBounds.t)},
    {"vn_os_switch", static_cast<int>(kOversampleBounds.r - kOversampleBounds.l),
     geometry::kOversampleFrames * static_cast<int>(kOversampleBounds.b - kOversampleBounds.t)},
    {"vn_vu", static_cast<int>(kMeterBounds[0].r - kMeterBounds[0].l),
     kMeterFrames * static_cast<int>(kMeterBounds[0].b - kMeterBounds[0].t)},
  };
  for (const auto& c : cases)
  {
    for (int scale : {1, 2})
    {
      const PngImage image(ImagePath(c.base, scale), scale);
      ASSERT_TRUE(image.Valid()) << c.base << " at " << scale;
      EXPECT_EQ(image.PixelWidth(), c.width * scale) << c.base << " at " << scale;
      EXPECT_EQ(image.PixelHeight(), c.height * scale) << c.base << " at " << scale;
    }
  }

  // A knob cell, centred in the knob's bounds, covers the knob's hit square.
  const double cell = 110;
  for (const Rect& b : kKnobBounds)
  {
    EXPECT_LE(b.Cx() - cell / 2, b.l + kKnobHitX);
    EXPECT_GE(b.Cx() + cell / 2, b.l + kKnobHitX + kKnobHitSize);
    EXPECT_LE(b.Cy() - cell / 2, b.t + kKnobHitY);
    EXPECT_GE(b.Cy() + cell / 2, b.t + kKnobHitY + kKnobHitSize);
  }
}

TEST(EditorImages, KnobPointerAndValueArcFollowTheFrameIndexOverTheSweep)
{
  for (int scale : {1, 2})
  {
    const PngImage image(ImagePath("vn_knob_128", scale), scale);
    ASSERT_TRUE(image.Valid());
    const double cell = image.PixelWidth() / scale / 10.0;
    // Where the hit square's centre falls in a cell centred in the bounds.
    const Rect& b = kKnobBounds[0];
    const double centre = b.l + kKnobHitX + kKnobHitSize / 2 - (b.Cx() - cell / 2);
    std::vector<int> arcs;
    for (int frame = 0; frame < 128; ++frame)
    {
      const double ox = cell * (frame % 10), oy = cell * (frame / 10);
      double sx = 0, sy = 0, n = 0;
      int arc = 0;
      for (int py = static_cast<int>(oy * scale); py < static_cast<int>((oy + cell) * scale); ++py)
      {
        for (int px = static_cast<int>(ox * scale); px < static_cast<int>((ox + cell) * scale); ++px)
        {
          const double dx = (px + 0.5) / scale - ox - centre, dy = (py + 0.5) / scale - oy - centre;
          const double r = std::hypot(dx, dy);
          const Pixel p = image.At(px, py);
          if (r > 9 && r < 17 && IsPointer(p))
          {
            sx += dx;
            sy += dy;
            ++n;
          }
          if (r > 29 && r < 35 && IsAccent(p))
            ++arc;
        }
      }
      ASSERT_GT(n, 0) << "frame " << frame << " at " << scale;
      const double angle = std::atan2(sx, -sy) * 180.0 / M_PI;
      EXPECT_NEAR(angle, -135.0 + 270.0 * frame / 127.0, 2.0) << "frame " << frame << " at " << scale;
      arcs.push_back(arc);
    }
    // The lit arc grows in proportion to the frame index, from nothing.
    EXPECT_EQ(arcs[0], 0) << "at " << scale;
    for (int frame = 8; frame < 128; frame += 8)
      EXPECT_NEAR(arcs[frame], arcs[127] * frame / 127.0, arcs[127] * 0.04) << "frame " << frame << " at " << scale;
  }
}

// The right end of the lit bar in a meter frame, in units from the frame's
// left edge, along a pixel row; -1 when nothing is lit.
double LitEnd(const PngImage& meter, int frame, int row)
{
  const int frameRows = meter.PixelHeight() / kMeterFrames;
  for (int x = meter.PixelWidth() - 1; x >= 0; --x)
  {
    if (IsLitBar(meter.At(x, frame * frameRows + row)))
      return static_cast<double>(x + 1) / meter.Scale();
  }
  return -1;
}

TEST(EditorImages, MeterFramesRiseTwoUnitsAFrameInStepWithTheBackgroundScale)
{
  for (int scale : {1, 2})
  {
    const PngImage meter(ImagePath("vn_vu", scale), scale);
    const PngImage background(ImagePath("vn_bg", scale), scale);
    ASSERT_TRUE(meter.Valid() && background.Valid());
    const int frameRows = meter.PixelHeight() / kMeterFrames;

    // The bar's row: the one the full-scale frame lights most.
    int row = 0, best = 0;
    for (int y = 0; y < frameRows; ++y)
    {
      int lit = 0;
      for (int x = 0; x < meter.PixelWidth(); ++x)
        lit += IsLitBar(meter.At(x, (kMeterFrames - 1) * frameRows + y)) ? 1 : 0;
      if (lit > best)
        best = lit, row = y;
    }
    ASSERT_GT(best, 100 * scale);

    EXPECT_EQ(LitEnd(meter, 0, row), -1) << "nothing is lit at -60 dB and below";
    const double first = LitEnd(meter, 1, row), last = LitEnd(meter, kMeterFrames - 1, row);
    EXPECT_NEAR((last - first) / (kMeterFrames - 2), 2.0, 0.02);
    for (int frame = 1; frame < kMeterFrames; ++frame)
      EXPECT_NEAR(LitEnd(meter, frame, row), first + 2.0 * (frame - 1), 1.0) << "frame " << frame;

    // The scale below each meter: seven marks, -60 to 0 dB every 10 dB, each
    // where the frame the meter shows for that level ends its lit bar.
    for (const Rect& bounds : kMeterBounds)
    {
      std::vector<double> marks;
      const int barY = static_cast<int>(bounds.t * scale) + row;
      for (int y = barY + 4 * scale; y < static_cast<int>(bounds.b * scale) && marks.size() != 7; ++y)
      {
        marks.clear();
        bool inRun = false;
        int runStart = 0;
        for (int x = static_cast<int>(bounds.l * scale); x <= static_cast<int>(bounds.r * scale); ++x)
        {
          const bool bright = std::max({background.At(x, y).r, background.At(x, y).g, background.At(x, y).b}) > 0.45;
          if (bright && !inRun)
            runStart = x;
          if (!bright && inRun)
            marks.push_back((runStart + x) / 2.0 / scale - bounds.l);
          inRun = bright;
        }
      }
      ASSERT_EQ(marks.size(), 7u) << "at " << scale;
      for (int i = 1; i < 7; ++i)
      {
        const double db = -60.0 + 10.0 * i;
        const int frame = FrameOf((db + 60.0) / 60.0, kMeterFrames);
        EXPECT_NEAR(LitEnd(meter, frame, row), marks[static_cast<std::size_t>(i)], 1.5) << db << " dB at " << scale;
      }
    }
  }
}

// The centre x (editor units) of a frame's accent pixels, drawn centred in
// bounds, and their count; pixels outside `keep` widened by `margin` must be clear.
struct FrameLook
{
  double accentX;
  int accentPixels;
  bool clearOutside;
};

FrameLook LookAt(const PngImage& strip, int frames, int frame, const Rect& bounds, const Rect& keep, double margin)
{
  const int scale = strip.Scale();
  const double w = static_cast<double>(strip.PixelWidth()) / scale;
  const double h = static_cast<double>(strip.PixelHeight()) / scale / frames;
  const double left = bounds.Cx() - w / 2, top = bounds.Cy() - h / 2;
  FrameLook look{0, 0, true};
  double sum = 0;
  for (int py = 0; py < static_cast<int>(h * scale); ++py)
  {
    for (int px = 0; px < strip.PixelWidth(); ++px)
    {
      const Pixel p = strip.At(px, frame * static_cast<int>(h * scale) + py);
      const double x = left + (px + 0.5) / scale, y = top + (py + 0.5) / scale;
      if (IsAccent(p))
      {
        sum += x;
        ++look.accentPixels;
      }
      const bool inside = x > keep.l - margin && x < keep.r + margin && y > keep.t - margin && y < keep.b + margin;
      if (!inside && p.a > 0.02)
        look.clearOutside = false;
    }
  }
  look.accentX = look.accentPixels ? sum / look.accentPixels : 0;
  return look;
}

TEST(EditorImages, TheModeSwitchIsOneButtonWhoseFramesDifferOnlyInTheLampRow)
{
  // Every click steps the mode, so the switch is one button: its frames share the button and differ only in
  // the row through the middle of the face where the lit lamp moves, never at the button's top or bottom edge.
  const double band = 8.0;
  for (int scale : {1, 2})
  {
    const PngImage mode(ImagePath("vn_bar_switch", scale), scale);
    ASSERT_TRUE(mode.Valid());
    const int frameRows = mode.PixelHeight() / 3;
    const double middle = kModeHit.Cy() - kModeBounds.t;
    int differingOutside = 0, differingInside = 0;
    for (int py = 0; py < frameRows; ++py)
    {
      const double y = (py + 0.5) / scale;
      const bool inBand = y > middle - band && y < middle + band;
      for (int px = 0; px < mode.PixelWidth(); ++px)
      {
        const Pixel first = mode.At(px, py);
        for (int frame = 1; frame < 3; ++frame)
        {
          const Pixel other = mode.At(px, frame * frameRows + py);
          const bool differs = std::max({std::fabs(first.r - other.r), std::fabs(first.g - other.g),
                                         std::fabs(first.b - other.b), std::fabs(first.a - other.a)}) > 1.5 / 255.0;
          if (differs)
            ++(inBand ? differingInside : differingOutside);
        }
      }
    }
    EXPECT_EQ(differingOutside, 0) << "at " << scale << "x";
    EXPECT_GT(differingInside, 0) << "at " << scale << "x";
  }
}

TEST(EditorImages, TheModeCaptionAndTheOffCaptionEachHaveALineOfTheirOwnAboveTheSwitch)
{
  // Above the switch's face the background prints two lines, "MODE" and then "OFF" over the centre
  // position; each stands clear of the next by at least 6 units, so neither is cramped.
  for (int scale : {1, 2})
  {
    const PngImage background(ImagePath("vn_bg", scale), scale);
    ASSERT_TRUE(background.Valid());
    const double cx = kModeHit.Cx();
    std::vector<std::pair<double, double>> lines; // top and bottom of each printed line, editor units
    for (int py = static_cast<int>(224 * scale); py < static_cast<int>(kModeHit.t * scale); ++py)
    {
      bool printed = false;
      for (int px = static_cast<int>((cx - 12) * scale); px < static_cast<int>((cx + 12) * scale); ++px)
      {
        const Pixel p = background.At(px, py);
        printed = printed || std::max({p.r, p.g, p.b}) > 0.4;
      }
      const double y = static_cast<double>(py) / scale;
      if (printed && (lines.empty() || y - lines.back().second > 1.0 / scale))
        lines.push_back({y, y + 1.0 / scale});
      else if (printed)
        lines.back().second = y + 1.0 / scale;
    }
    ASSERT_EQ(lines.size(), 2u) << "at " << scale << "x";
    EXPECT_GE(lines[1].first - lines[0].second, 6.0) << "MODE to OFF at " << scale << "x";
    EXPECT_GE(kModeHit.t - lines[1].second, 6.0) << "OFF to the switch at " << scale << "x";
  }
}

TEST(EditorImages, SwitchFramesLightTheirStateOnTheFaceTheyAreClickedOn)
{
  for (int scale : {1, 2})
  {
    const PngImage mode(ImagePath("vn_bar_switch", scale), scale);
    const PngImage oversample(ImagePath("vn_os_switch", scale), scale);
    ASSERT_TRUE(mode.Valid() && oversample.Valid());

    // Clip, Off, Limit: the lit lamp moves from the left third to the right third.
    const double third = (kModeHit.r - kModeHit.l) / 3;
    for (int frame = 0; frame < 3; ++frame)
    {
      const FrameLook look = LookAt(mode, 3, frame, kModeBounds, kModeHit, 6.0);
      EXPECT_GT(look.accentPixels, 10 * scale * scale) << "frame " << frame;
      EXPECT_GT(look.accentX, kModeHit.l + third * frame) << "frame " << frame;
      EXPECT_LT(look.accentX, kModeHit.l + third * (frame + 1)) << "frame " << frame;
      EXPECT_TRUE(look.clearOutside) << "frame " << frame << " draws outside the switch's face";
    }

    const FrameLook off = LookAt(oversample, 2, 0, kOversampleBounds, kOversampleHit, 6.0);
    const FrameLook on = LookAt(oversample, 2, 1, kOversampleBounds, kOversampleHit, 6.0);
    EXPECT_EQ(off.accentPixels, 0);
    EXPECT_GT(on.accentPixels, 10 * scale * scale);
    EXPECT_TRUE(off.clearOutside && on.clearOutside);
  }
}

// Marks the background pixels that one frame covers where it draws anything,
// the frame's top-left corner placed at (left, top) editor units.
void Cover(const PngImage& strip, int frameX, int frameY, int frameW, int frameH, double left, double top,
           const PngImage& background, std::vector<char>& covered)
{
  const int scale = strip.Scale();
  for (int y = 0; y < frameH; ++y)
  {
    for (int x = 0; x < frameW; ++x)
    {
      if (strip.At(frameX + x, frameY + y).a <= 0.05)
        continue;
      const int bx = static_cast<int>(left * scale) + x, by = static_cast<int>(top * scale) + y;
      if (bx >= 0 && by >= 0 && bx < background.PixelWidth() && by < background.PixelHeight())
        covered[static_cast<std::size_t>(by * background.PixelWidth() + bx)] = 1;
    }
  }
}

TEST(EditorImages, ControlsDrawNowhereTheBackgroundCarriesPrint)
{
  for (int scale : {1, 2})
  {
    const PngImage background(ImagePath("vn_bg", scale), scale);
    const PngImage knob(ImagePath("vn_knob_128", scale), scale);
    const PngImage mode(ImagePath("vn_bar_switch", scale), scale);
    const PngImage oversample(ImagePath("vn_os_switch", scale), scale);
    const PngImage meter(ImagePath("vn_vu", scale), scale);
    ASSERT_TRUE(background.Valid() && knob.Valid() && mode.Valid() && oversample.Valid() && meter.Valid());
    std::vector<char> covered(static_cast<std::size_t>(background.PixelWidth() * background.PixelHeight()), 0);

    const int cell = knob.PixelWidth() / 10;
    for (const Rect& b : kKnobBounds)
      for (int f = 0; f < 128; ++f)
        Cover(knob, cell * (f % 10), cell * (f / 10), cell, cell, b.Cx() - cell / 2.0 / scale,
              b.Cy() - cell / 2.0 / scale, background, covered);
    const struct
    {
      const PngImage& strip;
      int frames;
      Rect bounds;
    } switches[] = {{mode, 3, kModeBounds}, {oversample, 2, kOversampleBounds}};
    for (const auto& s : switches)
    {
      const int w = s.strip.PixelWidth(), h = s.strip.PixelHeight() / s.frames;
      for (int f = 0; f < s.frames; ++f)
        Cover(s.strip, 0, f * h, w, h, s.bounds.Cx() - w / 2.0 / scale, s.bounds.Cy() - h / 2.0 / scale, background,
              covered);
    }
    const int meterRows = meter.PixelHeight() / kMeterFrames;
    for (const Rect& b : kMeterBounds)
      for (int f = 0; f < kMeterFrames; ++f)
        Cover(meter, 0, f * meterRows, meter.PixelWidth(), meterRows, b.l, b.t, background, covered);

    // Print: the light text and marks on the dark panel.
    int hidden = 0, print = 0;
    for (int y = 0; y < background.PixelHeight(); ++y)
    {
      for (int x = 0; x < background.PixelWidth(); ++x)
      {
        const Pixel p = background.At(x, y);
        if (std::max({p.r, p.g, p.b}) <= 0.4)
          continue;
        ++print;
        hidden += covered[static_cast<std::size_t>(y * background.PixelWidth() + x)];
      }
    }
    EXPECT_GT(print, 2000 * scale * scale);
    EXPECT_EQ(hidden, 0) << "at " << scale;
  }
}

TEST(EditorImages, TheGeneratorDrawsTheSameBytesEveryTime)
{
  // A folder of this process's own: builds of other trees may run this test at the same time.
  const std::filesystem::path folder =
    std::filesystem::temp_directory_path() / ("varnook_assetgen_test_" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string command =
    std::string("\"") + VARNOOK_ASSETGEN + "\" \"" + VARNOOK_ROBOTO_REGULAR + "\" \"" + folder.string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0);
  int compared = 0;
  for (const auto& entry : std::filesystem::directory_iterator(VARNOOK_EDITOR_IMAGE_DIR))
  {
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(FileBytes((folder / name).string()), FileBytes(entry.path().string())) << name;
    ++compared;
  }
  EXPECT_EQ(compared, 10);
  std::filesystem::remove_all(folder);

  // A font that cannot be opened is refused.
  const std::string missing = std::string("\"") + VARNOOK_ASSETGEN + "\" /nonexistent.ttf \"" + folder.string() + "\"";
  EXPECT_NE(std::system(missing.c_str()), 0);
}

} // namespace
