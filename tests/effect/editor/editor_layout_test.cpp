/*
 * Checks the layout the editor builds when it opens against the shared geometry: each control's
 * kind, tag, parameter, drawn and hit rectangles in attachment order; the version text's style and
 * the value entry boxes; the scale chosen from host window sizes and from the remembered scale
 * file; and that meter values wait until the editor is laid out. IsA maps a row's kind name to a
 * dynamic_cast, and KnobCellIn derives a knob's drawn rectangle from the size of the shipped
 * image. Each test gets a new plugin whose editor starts closed, with TemporaryAppData holding the
 * scale file.
 */
#include "EditorFixture.h"
#include "EditorGeometry.h"

#include "IBGridMarlpitKnobControl.h"
#include "IBMarlpitSwitchControl.h"
#include "IBitmapMeterControl.h"
#include "IControls.h"
#include "IRasterScaleCornerDragControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace iplug::igraphics;
using varnook::testing::EditorOf;
using varnook::testing::MakeEditorPlugin;
using varnook::testing::TemporaryAppData;

namespace
{

class EditorLayoutTest : public ::testing::Test
{
protected:
  TemporaryAppData appData;
  std::unique_ptr<Varnook> plugin = MakeEditorPlugin();

  // The editor opens only here, so a test can check the plugin's state before and after opening.
  IGraphics& Open()
  {
    return varnook::testing::OpenEditor(*plugin);
  }
};

namespace geometry = varnook::editor;

// Box edges are integers; they become a float Rect so they can be compared with a control's
// rectangles.
Rect ToRect(const geometry::Box& b)
{
  return Rect{static_cast<float>(b.left), static_cast<float>(b.top), static_cast<float>(b.right),
              static_cast<float>(b.bottom)};
}

// One attached control, in attachment order: what it is, its tag, parameter, bounds and hit rectangle.
struct Placed
{
  const char* what;
  int tag;
  int param;
  Rect bounds;
  Rect hit;
};

// The background check excludes meters so that a meter can't pass as the background. Any kind name
// not listed falls through to the corner check.
bool IsA(const char* what, IControl* control)
{
  const std::string kind(what);
  if (kind == "background" || kind == "meter")
    return kind == "meter" ? dynamic_cast<IBitmapMeterControl*>(control) != nullptr
                           : dynamic_cast<IBitmapControl*>(control) && !dynamic_cast<IBitmapMeterControl*>(control);
  if (kind == "text")
    return dynamic_cast<ITextControl*>(control) != nullptr;
  if (kind == "switch")
    return dynamic_cast<IBMarlpitSwitchControl*>(control) != nullptr;
  if (kind == "knob")
    return dynamic_cast<IBGridMarlpitKnobControl*>(control) != nullptr;
  return dynamic_cast<IRasterScaleCornerDragControl*>(control) != nullptr;
}

// A knob's drawn bounds: one cell of its image's grid centred in the bounds it was given.
Rect KnobCellIn(const geometry::Box& given, const BitmapRef& image)
{
  // The image's width and height are divided in integers before conversion. Since the image is
  // kKnobColumns times kKnobCell wide, w and h both come out as kKnobCell.
  const float w = static_cast<float>(image.width / geometry::kKnobColumns);
  const float h = static_cast<float>(image.height / geometry::kKnobRows);
  const float left = static_cast<float>(given.CentreX()) - w / 2.0f;
  const float top = static_cast<float>(given.CentreY()) - h / 2.0f;
  return Rect{left, top, left + w, top + h};
}

} // namespace

TEST_F(EditorLayoutTest, ControlsAreAttachedInTheDesignsOrderWithTheirBoundsTagsAndHitRectangles)
{
  IGraphics& g = Open();
  // The knobs draw a cell of the shipped knob image, which the build draws in cells of the geometry's size.
  const BitmapRef& knobImage =
    dynamic_cast<IBitmapBase&>(*g.GetControlWithTag(kCtrlTagThresholdKnob)).GetBitmap();
  // These checks tie the image to the geometry, so KnobCellIn returns a square of kKnobCell units.
  EXPECT_EQ(knobImage.width, geometry::kKnobColumns * geometry::kKnobCell);
  EXPECT_EQ(knobImage.height, geometry::kKnobRows * geometry::kKnobCell);
  const Rect threshold = KnobCellIn(geometry::kThresholdKnob.bounds, knobImage);
  const Rect ceiling = KnobCellIn(geometry::kCeilingKnob.bounds, knobImage);
  const Rect softClip = KnobCellIn(geometry::kSoftClipKnob.bounds, knobImage);
  // Switches draw one frame of their bounds' size; the corner reacts in its 40-pixel corner widened by
  // 72 units for its label.
  const std::vector<Placed> expected = {
    {"background", -1, -1, {0, 0, 600, 350}, {0, 0, 600, 350}},
    {"text", -1, -1, ToRect(geometry::kVersionText), ToRect(geometry::kVersionText)},
    {"switch", 5, kMode, ToRect(geometry::kModeSwitch.bounds), ToRect(geometry::kModeSwitch.hit)},
    {"switch", 6, kOversample, ToRect(geometry::kOversampleSwitch.bounds), ToRect(geometry::kOversampleSwitch.hit)},
    {"knob", 2, kThreshold, threshold, ToRect(geometry::kThresholdKnob.hit)},
    {"knob", 3, kCeiling, ceiling, ToRect(geometry::kCeilingKnob.hit)},
    {"knob", 4, kSoftClip, softClip, ToRect(geometry::kSoftClipKnob.hit)},
    {"meter", 0, -1, ToRect(geometry::kInputMeter), ToRect(geometry::kInputMeter)},
    {"meter", 1, -1, ToRect(geometry::kOutputMeter), ToRect(geometry::kOutputMeter)},
    {"corner", -1, -1, {489, 239, 599, 349}, {489, 239, 599, 349}},
  };
  // The count must match before expected is indexed by control position. Any extra or missing
  // control fails here.
  ASSERT_EQ(g.NControls(), static_cast<int>(expected.size()));
  for (int i = 0; i < g.NControls(); ++i)
  {
    const Placed& row = expected[static_cast<size_t>(i)];
    IControl* control = g.GetControl(i);
    SCOPED_TRACE(std::to_string(i) + " " + row.what);
    EXPECT_TRUE(IsA(row.what, control));
    // Untagged rows carry -1 and skip the tag lookup. Tagged rows must find this very control by
    // their tag.
    if (row.tag >= 0)
    {
      EXPECT_EQ(g.GetControlWithTag(row.tag), control);
    }
    // Controls without a parameter are expected to report -1.
    EXPECT_EQ(control->GetParamIndex(0), row.param);
    EXPECT_EQ(control->GetRECT(), row.bounds);
    EXPECT_EQ(control->GetTargetRECT(), row.hit);
    // What takes the pointer lies within what is drawn: a click always lands on the knob or switch it moves.
    const Rect& drawn = control->GetRECT();
    const Rect& hit = control->GetTargetRECT();
    EXPECT_TRUE(hit.L >= drawn.L && hit.T >= drawn.T && hit.R <= drawn.R && hit.B <= drawn.B);
  }
  // Tags past the last one in the table must stay unused.
  for (int tag = 7; tag < 10; ++tag)
    EXPECT_EQ(g.GetControlWithTag(tag), nullptr);
}

TEST_F(EditorLayoutTest, VersionTextStylesAndEntryPlacesFollowTheDesign)
{
  // Before opening, there is no version text and the editor is not ready; opening fills in both.
  EXPECT_EQ(plugin->VersionText(), "");
  EXPECT_FALSE(plugin->EditorReady());
  IGraphics& g = Open();
  EXPECT_EQ(plugin->VersionText(), "4.1.0");
  EXPECT_TRUE(plugin->EditorReady());

  auto* version = dynamic_cast<ITextControl*>(g.GetControl(1));
  ASSERT_NE(version, nullptr);
  EXPECT_STREQ(version->GetString(), "4.1.0");
  const TextStyle& style = version->GetTextStyle();
  EXPECT_STREQ(style.font, "Roboto-Regular");
  EXPECT_EQ(style.size, 13.0f);
  EXPECT_EQ(style.colour, (Colour{255, 219, 211, 199}));
  EXPECT_EQ(style.align, 2);
  EXPECT_EQ(style.valign, 1);

  // An entry box is 40 x 16 units at the control's entry origin.
  const auto entryAt = [](const geometry::Place& place) {
    const float x = static_cast<float>(place.entryX), y = static_cast<float>(place.entryY);
    return Rect{x, y, x + 40.0f, y + 16.0f};
  };
  const struct
  {
    int tag;
    Rect entry;
  } entries[] = {{2, entryAt(geometry::kThresholdKnob)}, {3, entryAt(geometry::kCeilingKnob)},
                 {4, entryAt(geometry::kSoftClipKnob)}, {5, entryAt(geometry::kModeSwitch)},
                 {6, entryAt(geometry::kOversampleSwitch)}};
  // Every knob and switch accepts the value prompt. Knobs must also use gearing 4 and start out
  // not adjusting.
  for (const auto& row : entries)
  {
    IControl* control = g.GetControlWithTag(row.tag);
    SCOPED_TRACE(row.tag);
    EXPECT_FALSE(control->GetPromptDisabled());
    if (auto* knob = dynamic_cast<IBGridMarlpitKnobControl*>(control))
    {
      EXPECT_EQ(knob->EntryBounds(), row.entry);
      EXPECT_EQ(knob->GetGearing(), 4.0);
      EXPECT_FALSE(knob->IsAdjusting());
    }
    else
      EXPECT_EQ(dynamic_cast<IBMarlpitSwitchControl&>(*control).EntryBounds(), row.entry);
  }
}

TEST_F(EditorLayoutTest, TheHostWindowSizePicksTheClosestScale)
{
  const struct
  {
    int width, height;
    float scale;
  } sizes[] = {{900, 525, 1.5f}, {700, 350, 700.0f / 600.0f}, {600, 700, 1.0f}, {100, 60, 0.5f}, {5000, 3000, 4.0f}};
  IGraphics& g = Open();
  for (const auto& size : sizes)
  {
    SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
    plugin->OnHostWindowResized(size.width, size.height);
    EXPECT_FLOAT_EQ(g.GetDrawScale(), size.scale);
    EXPECT_EQ(g.Width(), 600);
    EXPECT_EQ(g.Height(), 350);
  }
}

TEST_F(EditorLayoutTest, TheEditorOpensAtTheRememberedScaleLimitedToItsRange)
{
  const struct
  {
    const char* file;
    float scale;
  } files[] = {{nullptr, 1.0f}, {"1.5000\n", 1.5f}, {"9\n", 4.0f}, {"0.25\n", 0.5f}, {"2.0x\n", 1.0f}, {"-1\n", 1.0f}};
  for (const auto& row : files)
  {
    SCOPED_TRACE(row.file ? row.file : "no file");
    TemporaryAppData folder;
    if (row.file)
      folder.WriteScaleFile(row.file);
    // A new instance per row reads that row's fresh folder, and it is closed before the next row
    // replaces it.
    plugin = MakeEditorPlugin();
    EXPECT_EQ(Open().GetDrawScale(), row.scale);
    plugin->CloseEditor();
  }
}

TEST_F(EditorLayoutTest, MeterFramesWaitUntilAnEditorIsLaidOut)
{
  // Past the 2048-sample latency both meters read the signal.
  std::vector<double> left(512, 0.5), right(512, 0.5);
  double* channels[] = {left.data(), right.data()};
  // Six blocks of 512 samples make 3072, past the 2048-sample latency, so the meters have a signal
  // to read.
  for (int block = 0; block < 6; ++block)
    plugin->ProcessBlock(channels, 2, channels, 2, 512);
  // This tick comes before any editor exists. The input meter still reads 0 right after opening,
  // and only the tick after layout moves it.
  plugin->Tick();
  IGraphics& g = Open();
  auto* input = static_cast<IBitmapMeterControl*>(g.GetControlWithTag(kCtrlTagInputMeter));
  EXPECT_EQ(input->GetValue(), 0.0);
  plugin->Tick();
  EXPECT_GT(input->GetValue(), 0.0);
}
