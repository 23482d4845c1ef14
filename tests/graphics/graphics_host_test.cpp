/*
 * Checks the editor host that a GraphicsBench wraps: resize and scale limits, tag registration
 * when controls attach, where the background goes, and how RemoveAllControls and corner-drag
 * resizing treat hovered, captured and owning controls. Each test builds a fresh bench. It then
 * reads back the editor's state and the edits recorded by the bench's delegate.
 */
#include "AllocationCounter.h"
#include "GraphicsBench.h"
#include "IControls.h"
#include "PopupMenuControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace iplug::igraphics;
using namespace iplug::igraphics::test;

TEST(GraphicsHostTest, ResizeClampsTheScaleAndSkipsUnchangedSizes)
{
  GraphicsBench bench;
  // Resizing to the size and scale already in use changes nothing, so no edit and no backend call
  // are recorded.
  bench.g.Resize(600, 350, 1.0f, true);
  EXPECT_TRUE(bench.delegate.edits.empty());
  EXPECT_TRUE(bench.g.calls.empty());

  const struct
  {
    float requested;
    float applied;
  } cases[] = {{10.0f, 4.0f}, {0.1f, 0.5f}, {std::numeric_limits<float>::quiet_NaN(), 0.5f}, {1.5f, 1.5f}};
  for (const auto& c : cases)
  {
    bench.g.Resize(600, 350, c.requested, true);
    EXPECT_EQ(bench.g.GetDrawScale(), c.applied) << c.requested;
  }
  // Each dimension is expected to be pinned to the same range, relative to the 600 by 350 base. A
  // width of 100 rises to 0.5 × 600 = 300 and a height of 5000 falls to 4 × 350 = 1400. The
  // delegate is told the pinned size.
  bench.g.Resize(100, 5000, 1.0f, true);
  EXPECT_EQ(bench.g.Width(), 300);
  EXPECT_EQ(bench.g.Height(), 1400);
  EXPECT_EQ(bench.delegate.edits.back(), "resize 300 1400");
}

TEST(GraphicsHostTest, ScreenScaleWithoutAValueCountsAsOne)
{
  GraphicsBench bench;
  // Zero, negative, infinite and NaN screen scales carry no usable value, so each one reads back
  // as 1.
  for (float scale : {0.0f, -2.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
  {
    bench.g.SetScreenScale(scale);
    EXPECT_EQ(bench.g.ScreenScale(), 1.0f) << scale;
  }
  bench.g.SetScreenScale(2.0f);
  // A valid screen scale becomes the backing scale as well.
  EXPECT_EQ(bench.g.GetBackingScale(), 2.0f);
}

TEST(GraphicsHostTest, TagsAreRegisteredOnlyForAttachedControls)
{
  GraphicsBench bench;
  auto* first = new ProbeControl(Rect{0, 0, 10, 10});
  auto* second = new ProbeControl(Rect{0, 0, 10, 10});
  // The control list cannot grow: the refused control leaves no tag behind, and the tag stays free.
  {
    // While this guard is alive allocations fail, so the attach is refused and must leave no tag
    // registered.
    varnook::testing::FailingCAllocations outOfMemory;
    EXPECT_EQ(bench.g.AttachControl(first, 5), nullptr);
  }
  EXPECT_EQ(bench.g.NControls(), 0);
  EXPECT_EQ(bench.g.GetControlWithTag(5), nullptr);

  EXPECT_EQ(bench.g.AttachControl(first, 5), first);
  // A duplicate tag is refused. The refused control is never given the editor, so the caller must
  // still free it, and the tag keeps pointing at the first control.
  EXPECT_EQ(bench.g.AttachControl(second, 5), nullptr);
  EXPECT_EQ(bench.g.GetControlWithTag(5), first);
  EXPECT_EQ(bench.g.NControls(), 1);
  EXPECT_EQ(second->GetUI(), nullptr);
  IControl::Destroy(second);
  // A null control is refused without claiming its tag.
  EXPECT_EQ(bench.g.AttachControl(nullptr, 6), nullptr);
  EXPECT_EQ(bench.g.GetControlWithTag(6), nullptr);
}

TEST(GraphicsHostTest, BackgroundGoesFirst)
{
  GraphicsBench bench;
  // The instance handle is set before the background image is loaded.
  bench.g.SetInstanceHandle(GetModuleHandleW(nullptr));
  auto* knob = new ProbeControl(Rect{0, 0, 10, 10});
  bench.g.AttachControl(knob, 3);
  // The background is inserted at index 0 even though the knob was attached first. The knob moves
  // to index 1, and its tag still finds it.
  bench.g.AttachBackground("vn_bg.png");
  ASSERT_EQ(bench.g.NControls(), 2);
  EXPECT_EQ(bench.g.GetControl(1), knob);
  EXPECT_EQ(bench.g.GetControlWithTag(3), knob);
  EXPECT_EQ(bench.g.GetControl(0)->GetRECT(), (Rect{0, 0, 60, 35}));
  // An image that cannot be loaded adds no control.
  bench.g.AttachBackground("missing.png");
  EXPECT_EQ(bench.g.NControls(), 2);
}

TEST(GraphicsHostTest, RemovingAllControlsClearsEveryPointerToThem)
{
  GraphicsBench bench;
  bench.g.EnableMouseOver(true);
  // A menu drawn in the editor stays open, so its owner is still set when the controls go.
  ASSERT_TRUE(bench.g.AttachPopupMenuControl(new PopupMenuControl()));
  auto* hover = new ProbeControl(Rect{0, 0, 100, 100}, 0);
  auto* entry = new ProbeControl(Rect{100, 0, 200, 100}, 0);
  auto* menuOwner = new ProbeControl(Rect{200, 0, 300, 100}, 1);
  bench.g.AttachControl(new ProbeControl(Rect{0, 0, 600, 350}));
  bench.g.AttachControl(hover, 1);
  bench.g.AttachControl(entry, 2);
  bench.g.AttachControl(menuOwner, 3);
  // The pointer comes first: an open drawn menu takes it.
  bench.g.OnMouseOver(50, 50, {});
  bench.g.GetPromptMenu().AddItem("one");
  bench.g.CreatePopupMenu(*menuOwner, bench.g.GetPromptMenu(), menuOwner->GetRECT(), 0);
  bench.g.CreateTextEntry(*entry, DEFAULT_TEXT, Rect{}, "x", 0);
  ASSERT_EQ(bench.g.GetMouseOver(), hover);
  ASSERT_EQ(bench.g.GetTextEntryOwner(), entry);
  ASSERT_EQ(bench.g.GetPopupOwner(), menuOwner);

  bench.g.RemoveAllControls();
  EXPECT_EQ(bench.g.NControls(), 0);
  EXPECT_EQ(bench.g.GetMouseOver(), nullptr);
  EXPECT_EQ(bench.g.GetMouseOverIdx(), -1);
  EXPECT_EQ(bench.g.GetTextEntryOwner(), nullptr);
  EXPECT_EQ(bench.g.GetPopupOwner(), nullptr);
  EXPECT_EQ(bench.g.GetPopupMenuControl(), nullptr);
  EXPECT_EQ(bench.g.GetControlWithTag(1), nullptr);
  // With the owner cleared, a late text-entry completion reaches no control, so no edit is
  // recorded.
  bench.g.OnTextEntryCompleted("-3");
  EXPECT_TRUE(bench.delegate.edits.empty());
}

TEST(GraphicsHostTest, RemovingAllControlsReleasesTheCaptureAndEndsItsGesture)
{
  GraphicsBench bench;
  auto* pressed = new ProbeControl(Rect{0, 0, 100, 100}, 0);
  bench.g.AttachControl(new ProbeControl(Rect{0, 0, 600, 350}));
  bench.g.AttachControl(pressed, 1);
  bench.g.OnMouseDown({GraphicsBench::Point(50, 50)});
  ASSERT_TRUE(bench.g.IsCaptured(pressed));

  bench.g.RemoveAllControls();
  EXPECT_FALSE(bench.g.IsCaptured(pressed));
  // The gesture the press opened is closed with the capture.
  EXPECT_EQ(bench.delegate.Take(), (std::vector<std::string>{"begin 0", "end 0"}));
  // The release after removal finds no captured control and records nothing.
  bench.g.OnMouseUp({GraphicsBench::Point(50, 50)});
  EXPECT_TRUE(bench.delegate.edits.empty());
}

TEST(GraphicsHostTest, CornerDragScalesTheEditor)
{
  GraphicsBench bench;
  auto* corner = new ProbeControl(Rect{580, 330, 600, 350});
  bench.g.AttachControl(corner);
  bench.g.OnMouseDown({GraphicsBench::Point(590, 340)});
  bench.g.StartResizeGesture();
  // The drag goes to (885, 680), with deltas (295, 340) from the press at (590, 340). The expected
  // 1.5 equals 885 / 590, while 680 / 340 alone would give 2.
  bench.g.OnMouseDrag({GraphicsBench::Point(885, 680, false, 295, 340)});
  EXPECT_FLOAT_EQ(bench.g.GetDrawScale(), 1.5f);
  EXPECT_TRUE(bench.g.IsCaptured(corner));
  // A pending scale set during the gesture is what the release applies, replacing the 1.5 reached
  // by dragging.
  bench.g.SetPendingScale(2.0f);
  bench.g.OnMouseUp({GraphicsBench::Point(885, 680)});
  EXPECT_EQ(bench.g.GetDrawScale(), 2.0f);
  EXPECT_FALSE(bench.g.GetResizingInProcess());
  EXPECT_FALSE(bench.g.IsCaptured(corner));
  bench.delegate.Take();
  // This second release comes after the capture and the gesture have ended, so it records no edit.
  bench.g.OnMouseUp({GraphicsBench::Point(885, 680)});
  EXPECT_TRUE(bench.delegate.edits.empty());
}

TEST(GraphicsHostTest, CornerDragFromAnUndefinedPointKeepsTheScale)
{
  GraphicsBench bench;
  // With no press there is no point to scale from, so the drag leaves the scale at 1.
  bench.g.StartResizeGesture();
  bench.g.OnMouseDrag({GraphicsBench::Point(300, 200, false, 5, 5)});
  EXPECT_EQ(bench.g.GetDrawScale(), 1.0f);
  // A press at the origin is the second undefined start, and the drag again keeps scale 1.
  bench.g.OnMouseDown({GraphicsBench::Point(0, 0)});
  bench.g.StartResizeGesture();
  bench.g.OnMouseDrag({GraphicsBench::Point(300, 200, false, 5, 5)});
  EXPECT_EQ(bench.g.GetDrawScale(), 1.0f);
}
