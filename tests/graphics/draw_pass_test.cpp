/*
 * Tests the editor's draw pass against a recording backend: which frames and clip rectangles Draw
 * records for a list of dirty rectangles, how dirty controls grow their bounds, the order in which
 * controls are visited, and the frame timing kept for one performance display. Each case builds a
 * fresh GraphicsBench; Take empties the recorded calls and Matching filters them by name, so each
 * check compares only the calls its own step produced.
 */
#include "GraphicsBench.h"
#include "IControls.h"
#include "PopupMenuControl.h"
#include "TextEntryControl.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

using namespace iplug::igraphics;
using namespace iplug::igraphics::test;

TEST(DrawPassTest, AnEmptyListDrawsNoFrame)
{
  GraphicsBench bench;
  bench.g.AttachControl(new ProbeControl(Rect{0, 0, 10, 10}));
  RectList none;
  // Draw with no rectangles records nothing at all, not even BeginFrame and EndFrame.
  bench.g.Draw(none);
  EXPECT_TRUE(bench.g.calls.empty());
}

TEST(DrawPassTest, FramesAreTimedOnlyForAPerformanceDisplay)
{
  GraphicsBench bench;
  bench.g.BeginFrame();
  // Without a performance display, frames are not timed and the last frame time stays 0.
  EXPECT_EQ(bench.g.GetLastFrameTime(), 0.0);

  auto* display = new PerformanceDisplayControl(Rect{0, 0, 100, 50});
  ASSERT_TRUE(bench.g.AttachPerformanceDisplay(display));
  auto* other = new PerformanceDisplayControl(Rect{0, 0, 100, 50});
  // Only one performance display may be attached; the refused one stays with the caller, which
  // destroys it.
  EXPECT_FALSE(bench.g.AttachPerformanceDisplay(other));
  IControl::Destroy(other);

  // Sleeps in 1 ms steps until at least the given time has passed, so the next frame starts at
  // least that much later.
  const auto waitFor = [](double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  bench.g.BeginFrame();
  const double first = bench.g.GetLastFrameTime();
  // The first duration is measured from the last frame time, 0 until then.
  EXPECT_EQ(display->GetRingIndex(), 1);
  EXPECT_EQ(display->GetFrameTime(1), static_cast<float>(first));
  waitFor(0.02);
  bench.g.BeginFrame();
  const double second = bench.g.GetLastFrameTime();
  EXPECT_EQ(display->GetRingIndex(), 2);
  EXPECT_EQ(display->GetFrameTime(2), static_cast<float>(second - first));
  EXPECT_GE(second - first, 0.02);
  EXPECT_LT(second - first, 5.0);

  // The ring wraps after 100 frames.
  for (int i = 0; i < 98; i++)
    bench.g.BeginFrame();
  // Frames 3 to 100 move the index from 2 round to 0, so the ring holds 100 entries.
  EXPECT_EQ(display->GetRingIndex(), 0);
  EXPECT_GE(display->GetFrameTime(0), 0.0f);
}

TEST(DrawPassTest, EveryControlIsVisitedInListThenSlotOrder)
{
  GraphicsBench bench;
  auto* display = new PerformanceDisplayControl(Rect{0, 0, 10, 10});
  auto* popup = new PopupMenuControl();
  auto* entry = new TextEntryControl();
  ASSERT_TRUE(bench.g.AttachPopupMenuControl(popup));
  ASSERT_TRUE(bench.g.AttachTextEntryControl(entry));
  ASSERT_TRUE(bench.g.AttachPerformanceDisplay(display));
  auto* first = new ProbeControl(Rect{0, 0, 10, 10}, 0);
  auto* second = new ProbeControl(Rect{0, 0, 10, 10}, 1);
  bench.g.AttachControl(first);
  bench.g.AttachControl(second);

  std::vector<IControl*> visited;
  bench.g.ForAllControls([&](IControl& c) { visited.push_back(&c); });
  // Ordinary controls come first in attach order, then the performance display, the text entry and
  // the popup menu, whatever order those were attached in.
  EXPECT_EQ(visited, (std::vector<IControl*>{first, second, display, entry, popup}));
  visited.clear();
  // ForMatchingControls picks out only the controls bound to parameter 1.
  bench.g.ForMatchingControls(1, [&](IControl& c) { visited.push_back(&c); });
  EXPECT_EQ(visited, std::vector<IControl*>{second});

  // The draw pass reaches the display too.
  RectList all;
  all.Add(Rect{0, 0, 600, 350});
  bench.g.Take();
  bench.g.Draw(all);
  EXPECT_EQ(bench.g.Matching("PathStroke").size(), 1u);
}

TEST(DrawPassTest, DirtyControlsContributeTheirGrownBounds)
{
  GraphicsBench bench;
  auto* parent = new ProbeControl(Rect{0, 0, 100, 100}, -1, "parent");
  auto* plain = new ProbeControl(Rect{10, 10, 20, 20}, -1, "plain");
  auto* child = new ProbeControl(Rect{90, 10, 110, 20}, -1, "child");
  child->SetParent(parent);
  bench.g.AttachControl(parent);
  bench.g.AttachControl(plain);
  bench.g.AttachControl(child);
  // Everything starts clean, so only the two controls marked below report dirty; the unmarked
  // parent adds nothing.
  bench.g.SetAllControlsClean();
  RectList dirty;
  EXPECT_FALSE(bench.g.IsDirty(dirty));
  plain->SetDirty(false);
  child->SetDirty(false);
  EXPECT_TRUE(bench.g.IsDirty(dirty));
  ASSERT_EQ(dirty.Size(), 2);
  // Each dirty rectangle grows by 0.75 on every side: 10..20 becomes 9.25..20.75.
  EXPECT_EQ(dirty.Get(0), (Rect{9.25f, 9.25f, 20.75f, 20.75f}));
  // Same width, moved left so that its right edge is one unit inside the parent's grown right edge.
  EXPECT_EQ(dirty.Get(1), (Rect{78.25f, 9.25f, 99.75f, 20.75f}));
}

TEST(DrawPassTest, ClipRectanglesAtScalesOneAndTwo)
{
  const struct
  {
    float scale;
    std::string clip;
  } cases[] = {{1.0f, "SetClipRect {9,9,22,22}"}, {2.0f, "SetClipRect {9,9,21.5,21.5}"}};
  for (const auto& c : cases)
  {
    GraphicsBench bench;
    bench.g.AttachControl(new ProbeControl(Rect{10.2f, 10.2f, 20.6f, 20.6f}));
    bench.g.SetScreenScale(c.scale);
    bench.g.Take();
    RectList dirty;
    dirty.Add(Rect{0, 0, 100, 100});
    bench.g.Draw(dirty);
    EXPECT_EQ(bench.g.Matching("SetClipRect"), std::vector<std::string>{c.clip}) << c.scale;
    EXPECT_EQ(bench.g.calls.front(), "BeginFrame");
    EXPECT_EQ(bench.g.calls.back(), "EndFrame");
    EXPECT_EQ(bench.g.GetCurrentRegion().R, c.scale == 1.0f ? 22.0f : 21.5f);
  }
}

TEST(DrawPassTest, HiddenControlsAreSkippedExceptTheBackground)
{
  GraphicsBench bench;
  // The background, attached first, is drawn even when hidden, while the hidden second control
  // adds no clip.
  auto* background = new ProbeControl(Rect{0, 0, 600, 350});
  auto* hidden = new ProbeControl(Rect{10, 10, 20, 20});
  bench.g.AttachControl(background);
  bench.g.AttachControl(hidden);
  background->SetHidden(true);
  hidden->SetHidden(true);
  RectList dirty;
  dirty.Add(Rect{0, 0, 600, 350});
  bench.g.Draw(dirty);
  EXPECT_EQ(bench.g.Matching("SetClipRect"), std::vector<std::string>{"SetClipRect {0,0,600,350}"});
}

TEST(DrawPassTest, StrictDrawingMakesOnePassOverTheUnion)
{
  for (bool strict : {false, true})
  {
    GraphicsBench bench;
    bench.g.AttachControl(new ProbeControl(Rect{0, 0, 600, 350}));
    // Without strict drawing each dirty rectangle gets its own clip; with it the two merge into
    // one clip over their union, 0..60.
    bench.g.SetStrictDrawing(strict);
    RectList dirty;
    dirty.Add(Rect{0, 0, 10, 10});
    dirty.Add(Rect{50, 50, 60, 60});
    bench.g.Draw(dirty);
    const std::vector<std::string> expected =
      strict ? std::vector<std::string>{"SetClipRect {0,0,60,60}"}
             : std::vector<std::string>{"SetClipRect {0,0,10,10}", "SetClipRect {50,50,60,60}"};
    EXPECT_EQ(bench.g.Matching("SetClipRect"), expected) << strict;
  }
}

TEST(DrawPassTest, HostHighlightFollowsTheControlOnlyInTheAaxDeliverable)
{
  GraphicsBench bench;
  auto* control = new ProbeControl(Rect{10, 10, 50, 50}, 0);
  bench.g.AttachControl(control);
  control->SetHighlight(true, 3);
  bench.g.Take();
  // Only AAX builds draw the highlight: a yellow circle of radius 2 centred 5 units in from the
  // control's right and top edges, at 45, 15.
  bench.g.DrawControl(control, Rect{0, 0, 100, 100}, 1.0f);
#if VARNOOK_AAX
  EXPECT_EQ(bench.g.Matching("PathArc"), std::vector<std::string>{"PathArc 45 15 2 0 360 0"});
  EXPECT_EQ(bench.g.lastPattern.GetColour(), COLOR_YELLOW);
#else
  EXPECT_TRUE(bench.g.Matching("PathArc").empty());
#endif
}
