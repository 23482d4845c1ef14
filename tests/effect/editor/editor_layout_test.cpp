#include "EditorFixture.h"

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

  IGraphics& Open()
  {
    return varnook::testing::OpenEditor(*plugin);
  }
};

// One attached control, in attachment order: what it is, its tag, parameter, bounds and hit rectangle.
struct Placed
{
  const char* what;
  int tag;
  int param;
  Rect bounds;
  Rect hit;
};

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

} // namespace

TEST_F(EditorLayoutTest, ControlsAreAttachedInTheDesignsOrderWithTheirBoundsTagsAndHitRectangles)
{
  // Knobs draw one 138 x 98 grid cell centred in their given bounds, switches one 112 x 56 frame;
  // the corner reacts in its 40-pixel corner widened by 72 units for its label.
  const std::vector<Placed> expected = {
    {"background", -1, -1, {0, 0, 600, 350}, {0, 0, 600, 350}},
    {"text", -1, -1, {492, 31, 578, 44}, {492, 31, 578, 44}},
    {"switch", 5, kMode, {255, 259, 367, 315}, {276, 260, 325, 284}},
    {"switch", 6, kOversample, {255, 285, 367, 341}, {276, 286, 325, 310}},
    {"knob", 2, kThreshold, {75, 74, 213, 172}, {93, 72, 166, 145}},
    {"knob", 3, kCeiling, {245, 117, 383, 215}, {263, 115, 336, 188}},
    {"knob", 4, kSoftClip, {412, 74, 550, 172}, {430, 72, 503, 145}},
    {"meter", 0, -1, {52, 233, 206, 311}, {52, 233, 206, 311}},
    {"meter", 1, -1, {396, 233, 550, 311}, {396, 233, 550, 311}},
    {"corner", -1, -1, {489, 239, 599, 349}, {489, 239, 599, 349}},
  };
  IGraphics& g = Open();
  ASSERT_EQ(g.NControls(), static_cast<int>(expected.size()));
  for (int i = 0; i < g.NControls(); ++i)
  {
    const Placed& row = expected[static_cast<size_t>(i)];
    IControl* control = g.GetControl(i);
    SCOPED_TRACE(std::to_string(i) + " " + row.what);
    EXPECT_TRUE(IsA(row.what, control));
    if (row.tag >= 0)
    {
      EXPECT_EQ(g.GetControlWithTag(row.tag), control);
    }
    EXPECT_EQ(control->GetParamIndex(0), row.param);
    EXPECT_EQ(control->GetRECT(), row.bounds);
    EXPECT_EQ(control->GetTargetRECT(), row.hit);
  }
  for (int tag = 7; tag < 10; ++tag)
    EXPECT_EQ(g.GetControlWithTag(tag), nullptr);
}

TEST_F(EditorLayoutTest, VersionTextStylesAndEntryPlacesFollowTheDesign)
{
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

  const struct
  {
    int tag;
    Rect entry;
  } entries[] = {{2, {111, 102, 151, 118}}, {3, {281, 145, 321, 161}}, {4, {448, 102, 488, 118}},
                 {5, {255, 259, 295, 275}}, {6, {255, 285, 295, 301}}};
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
  for (int block = 0; block < 6; ++block)
    plugin->ProcessBlock(channels, 2, channels, 2, 512);
  plugin->Tick();
  IGraphics& g = Open();
  auto* input = static_cast<IBitmapMeterControl*>(g.GetControlWithTag(kCtrlTagInputMeter));
  EXPECT_EQ(input->GetValue(), 0.0);
  plugin->Tick();
  EXPECT_GT(input->GetValue(), 0.0);
}
