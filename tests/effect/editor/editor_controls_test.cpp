/*
 * Drives the editor's controls through the recording graphics: the knob's grid-cell drawing and
 * its value label, where the value prompt opens in each deliverable, and the resize corner's
 * snapping, pixel size, snap label, reset, cursor and remembered scale. Each test gets a new
 * plugin whose editor opens in SetUp, with TemporaryAppData holding the scale file. G reaches the
 * recording graphics. The tests call Take before a draw, then read the recorded calls with
 * Matching. Corner relies on the resize corner being the last control attached.
 */
#include "EditorFixture.h"
#include "EditorGeometry.h"

#include "IBGridMarlpitKnobControl.h"
#include "IBMarlpitSwitchControl.h"
#include "IRasterScaleCornerDragControl.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace iplug::igraphics;
using varnook::testing::EditorOf;
using varnook::testing::MakeEditorPlugin;
using varnook::testing::TemporaryAppData;

namespace
{

// Builds a left-button press with zero deltas. shift sets the S modifier, which the corner treats
// as keeping the free scale and the VST3 knob as a prompt request.
MouseInput Pointer(float x, float y, bool shift = false)
{
  MouseInput point{x, y, 0.0f, 0.0f, {}};
  point.ms.L = true;
  point.ms.S = shift;
  return point;
}

// A corner placed in the 600 by 350 editor with the given snap steps. The colours and text don't
// affect NearestStep.
IRasterScaleCornerDragControl MakeCorner(std::vector<float> steps)
{
  return IRasterScaleCornerDragControl(Rect{0, 0, 600, 350}, 20.0f, std::move(steps), COLOR_BLACK, COLOR_BLACK,
                                       COLOR_BLACK, DEFAULT_TEXT);
}

class EditorControlsTest : public ::testing::Test
{
protected:
  TemporaryAppData appData;
  std::unique_ptr<Varnook> plugin = MakeEditorPlugin();

  void SetUp() override { varnook::testing::OpenEditor(*plugin); }
  test::RecordingGraphics& G() { return *EditorOf(*plugin); }
  IRasterScaleCornerDragControl& Corner()
  {
    // Index NControls - 1 works because the layout attaches the corner after every other control.
    return dynamic_cast<IRasterScaleCornerDragControl&>(*G().GetControl(G().NControls() - 1));
  }

  // Drags the corner from its middle to where the editor reaches scale, then releases it.
  void DragCornerTo(float scale, bool shift, bool release = true)
  {
    // 590, 340 lies inside the corner's active area at scale 1. The pointer moves to x times scale
    // and y times scale so the editor grows by that factor. For 1.37 it ends near 808.3, 465.8,
    // and the deltas carry the same move, about 218.3 and 125.8.
    const float x = 590.0f, y = 340.0f;
    G().OnMouseDown({Pointer(x, y)});
    MouseInput to = Pointer(x * scale, y * scale, shift);
    to.dX = to.x - x;
    to.dY = to.y - y;
    G().OnMouseDrag({to});
    if (release)
      G().OnMouseUp({to});
  }
};

} // namespace

TEST_F(EditorControlsTest, TheKnobDrawsTheGridCellOfItsValue)
{
  // The shipped image: frame f is the cell at column f mod 10, row f div 10, drawn centred in the knob's bounds.
  namespace geometry = varnook::editor;
  const geometry::Box& bounds = geometry::kThresholdKnob.bounds;
  const int cell = geometry::kKnobCell;
  const int left = static_cast<int>(bounds.CentreX()) - cell / 2;
  const int top = static_cast<int>(bounds.CentreY()) - cell / 2;
  char drawn[64];
  std::snprintf(drawn, sizeof drawn, "{%d,%d,%d,%d}", left, top, left + cell, top + cell);
  const struct
  {
    double value;
    int frame;
  } rows[] = {{0.0, 0}, {1.0, 127}, {0.5, 64}, {0.1, 13}, {1.5, 127}, {-1.0, 0}};
  auto& knob = dynamic_cast<IBGridMarlpitKnobControl&>(*G().GetControlWithTag(kCtrlTagThresholdKnob));
  for (const auto& row : rows)
  {
    knob.SetValue(row.value);
    G().Take();
    knob.Draw(G());
    char expected[128];
    std::snprintf(expected, sizeof expected, "DrawBitmap vn_knob_128.png %s %d %d blend 1", drawn,
                  row.frame % geometry::kKnobColumns * cell, row.frame / geometry::kKnobColumns * cell);
    EXPECT_EQ(G().Matching("DrawBitmap"), std::vector<std::string>{expected}) << row.value;
  }
}

TEST_F(EditorControlsTest, AKnobWithItsLabelShowsTheValueOnlyWhileAdjusting)
{
  // A second knob is attached with its own bounds and tag 40, reusing the shipped knob image so
  // that its label can be checked.
  auto* knob = new IBGridMarlpitKnobControl(Rect{62, 61, 226, 185}, dynamic_cast<IBitmapBase&>(
                                              *G().GetControlWithTag(kCtrlTagThresholdKnob)).GetBitmap(),
                                            kThreshold, 128, 10, 0, 4.0);
  ASSERT_NE(G().AttachControl(knob, 40), nullptr);
  const auto drawnTexts = [&] {
    G().Take();
    knob->Draw(G());
    return G().Matching("DrawText");
  };
  // The label appears only while the button is down, showing the threshold's starting value in a
  // box inside the knob, and disappears again on release.
  EXPECT_TRUE(drawnTexts().empty());
  G().OnMouseDown({Pointer(144, 123)});
  EXPECT_TRUE(knob->IsAdjusting());
  EXPECT_EQ(drawnTexts(), std::vector<std::string>{"DrawText 0.0 {104,111,184,135}"});
  G().OnMouseUp({Pointer(144, 123)});
  EXPECT_FALSE(knob->IsAdjusting());
  EXPECT_TRUE(drawnTexts().empty());
}

TEST_F(EditorControlsTest, TheValueEntryOpensAtTheEntryOrigin)
{
  G().Take();
#if VARNOOK_VST3
  // A shift click prompts; a double click resets to the default.
  G().OnMouseDown({Pointer(129, 108, true)});
  G().OnMouseUp({Pointer(129, 108, true)});
  // The prompt is 40 by 16 units at the threshold knob's entry origin.
  EXPECT_EQ(G().Matching("CreateTextEntryWindow 0 {111,102,151,118}").size(), 1u);
  // The value is set away from the default and pushed to the editor, so that the reset to 0 is
  // visible.
  plugin->GetParam(kThreshold)->SetValue(-5.0);
  plugin->PushParamValueToEditor(kThreshold, -5.0, false);
  G().OnMouseDoubleClick(129, 108, {});
  EXPECT_EQ(plugin->GetParam(kThreshold)->Value(), 0.0);
#else
  G().OnMouseDoubleClick(129, 108, {});
  EXPECT_EQ(G().Matching("CreateTextEntryWindow 0 {111,102,151,118}").size(), 1u);
  // The switch counts a double click as a further click.
  const double mode = plugin->GetParam(kMode)->Value();
  // The point lands on a switch, and a double click must change its value.
  G().OnMouseDoubleClick(300, 270, {});
  EXPECT_NE(plugin->GetParam(kMode)->Value(), mode);
#endif
}

TEST_F(EditorControlsTest, TheCornerSnapsToTheNearestStepWithTiesToTheSmaller)
{
  const struct
  {
    std::vector<float> steps;
    float scale, nearest;
  } rows[] = {
    {{1, 1.25f, 1.5f, 1.75f, 2}, 1.37f, 1.25f}, {{1, 1.25f, 1.5f, 1.75f, 2}, 1.375f, 1.25f},
    {{2, 1.75f, 1.5f, 1.25f, 1}, 1.375f, 1.25f}, {{1, 1.25f, 1.5f, 1.75f, 2}, 1.6f, 1.5f},
    {{1, 1.25f, 1.5f, 1.75f, 2}, 0.7f, 1.0f},    {{1, 1.25f, 1.5f, 1.75f, 2}, 3.0f, 2.0f},
    {{}, 1.37f, 1.37f},
  };
  for (const auto& row : rows)
    EXPECT_EQ(MakeCorner(row.steps).NearestStep(row.scale), row.nearest) << row.scale;
}

TEST_F(EditorControlsTest, TheCornerKeepsItsPixelSizeAtEveryScale)
{
  const struct
  {
    float scale;
    Rect active, bounds, handle;
  } rows[] = {
    {1.0f, {561, 311, 599, 349}, {489, 239, 599, 349}, {581, 331, 599, 349}},
    {2.0f, {581, 331, 599, 349}, {545, 295, 599, 349}, {591, 341, 599, 349}},
    {0.5f, {521, 271, 599, 349}, {377, 127, 599, 349}, {561, 311, 599, 349}},
  };
  // A corner that has never been laid out takes no hits.
  IRasterScaleCornerDragControl unplaced = MakeCorner({1});
  EXPECT_FALSE(unplaced.IsHit(590, 340));
  for (const auto& row : rows)
  {
    // A host window of 600 by 350 times the scale puts the editor at that draw scale.
    plugin->OnHostWindowResized(static_cast<int>(600 * row.scale), static_cast<int>(350 * row.scale));
    // In units the areas shrink as the scale grows, so they stay near the same size on screen. The
    // active area is 38 units wide at 1, 18 at 2 and 78 at 0.5.
    EXPECT_EQ(Corner().ActiveArea(), row.active) << row.scale;
    EXPECT_EQ(Corner().GetRECT(), row.bounds) << row.scale;
    EXPECT_EQ(Corner().Handle(), row.handle) << row.scale;
    // The active area's top-left point is a hit, and one unit to its left is not.
    EXPECT_TRUE(Corner().IsHit(row.active.L, row.active.T));
    EXPECT_FALSE(Corner().IsHit(row.active.L - 1, row.active.T));
  }
}

TEST_F(EditorControlsTest, ACornerDragSnapsAndTheScaleIsRememberedWhenTheEditorCloses)
{
  // 1.37 snaps to the nearer step, 1.25, and resizing ends with the release. Closing the editor
  // writes the file, and a new instance opens at the stored scale.
  DragCornerTo(1.37f, false);
  EXPECT_FLOAT_EQ(G().GetDrawScale(), 1.25f);
  EXPECT_FALSE(G().GetResizingInProcess());
  plugin->CloseEditor();
  EXPECT_EQ(appData.ReadScaleFile(), "1.2500\n");

  auto next = MakeEditorPlugin();
  varnook::testing::OpenEditor(*next);
  EXPECT_FLOAT_EQ(next->GetGraphics()->GetDrawScale(), 1.25f);
}

TEST_F(EditorControlsTest, ShiftKeepsTheFreeScale)
{
  // With shift held, the drag keeps 1.37 without snapping.
  DragCornerTo(1.37f, true);
  EXPECT_NEAR(G().GetDrawScale(), 1.37f, 1e-5f);
}

TEST_F(EditorControlsTest, TheLabelShowsTheStepADragWouldSnapTo)
{
  // The button stays down so the label is drawn mid-drag: 1.6 would snap to 1.5, shown as 150%.
  DragCornerTo(1.6f, false, false);
  G().Take();
  Corner().Draw(G());
  const std::vector<std::string> texts = G().Matching("DrawText");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].substr(0, 14), "DrawText 150% ");

  // A shift drag keeps the free scale, so there is no step to announce and the label goes away.
  G().OnMouseDrag({[] {
    MouseInput shifted = Pointer(590.0f * 1.6f, 340.0f * 1.6f, true);
    shifted.dX = 1.0f;
    return shifted;
  }()});
  G().Take();
  Corner().Draw(G());
  EXPECT_TRUE(G().Matching("DrawText").empty());
}

TEST_F(EditorControlsTest, ADoubleClickOnTheCornerGoesBackToScaleOne)
{
  // 1200 by 700 is twice 600 by 350, so the draw scale is 2. A double click on the handle resets
  // it to 1.
  plugin->OnHostWindowResized(1200, 700);
  ASSERT_EQ(G().GetDrawScale(), 2.0f);
  G().OnMouseDoubleClick(595, 345, {});
  EXPECT_EQ(G().GetDrawScale(), 1.0f);
  EXPECT_FALSE(G().GetResizingInProcess());
}

TEST_F(EditorControlsTest, TheCornerShowsTheResizeCursorWhileThePointerIsOverIt)
{
  // The pointer over the corner shows the diagonal resize cursor, and anywhere else shows the
  // arrow.
  G().OnMouseOver(590, 340, {});
  EXPECT_EQ(G().GetCursor(), SIZENWSE);
  G().OnMouseOver(100, 100, {});
  EXPECT_EQ(G().GetCursor(), ARROW);
}
