/*
 * Tests the behaviour of stock controls on a GraphicsBench: switches and bitmap switches stepping
 * through states, a bitmap control choosing a frame from its value, knob dragging and wheel steps,
 * and text controls fitting and formatting. Knob and Switch give the control bases an empty Draw,
 * so only their value handling runs. Strip fills a BitmapRef by hand, so frame arithmetic can be
 * checked without decoding an image. Controls attached with AttachControl use the bench delegate's
 * parameters (Gain, Mode, Steps); those built with index -1 stand alone. Drawing is checked
 * through the text lines the recording backend logs.
 */
#include "DecimalCommaLocale.h"
#include "GraphicsBench.h"
#include "IControls.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace iplug::igraphics;
using namespace iplug::igraphics::test;

namespace
{

// A knob drawn as nothing, for its behaviour.
class Knob : public IKnobControlBase
{
public:
  using IKnobControlBase::IKnobControlBase;
  void Draw(IGraphics&) override {}
};

// A switch drawn as nothing, for its behaviour.
class Switch : public ISwitchControlBase
{
public:
  using ISwitchControlBase::ISwitchControlBase;
  void Draw(IGraphics&) override {}
};

// A bitmap handle of a strip without an image behind it (frame arithmetic only).
BitmapRef Strip(APIBitmap* bitmap, int width, int height, int frames, bool horizontal = false)
{
  // The name set below is what the recording DrawBitmap prints, so the logged lines read
  // strip.png.
  BitmapRef ref;
  ref.bitmap = bitmap;
  ref.width = width;
  ref.height = height;
  ref.nFrames = frames;
  ref.framesAreHorizontal = horizontal;
  ref.name.Set("strip.png");
  return ref;
}

} // namespace

// Each click moves one state and wraps to 0 after the last. With 3 states the values go 0.5, 1.0,
// 0.0. A start of 0.5 with 2 states counts as the last state, so the first click wraps to 0.0.
// With 1 state the value stays 0.
TEST(StockControlsTest, SwitchesCycleThroughTheirStates)
{
  GraphicsBench bench;
  const MouseModifiers mod;
  const struct
  {
    int states;
    double start;
    std::vector<double> clicks;
  } cases[] = {
    {2, 0.5, {0.0, 1.0, 0.0}},
    {3, 0.0, {0.5, 1.0, 0.0, 0.5}},
    {1, 0.0, {0.0, 0.0}},
  };
  for (const auto& c : cases)
  {
    Switch s(Rect{0, 0, 10, 10}, -1, nullptr, c.states);
    s.SetValue(c.start);
    EXPECT_TRUE(s.GetDblAsSingleClick());
    for (double expected : c.clicks)
    {
      s.OnMouseDown(1, 1, mod);
      EXPECT_EQ(s.GetValue(), expected) << c.states << " states";
    }
  }
}

TEST(StockControlsTest, SwitchTakesItsStatesFromTheParameter)
{
  GraphicsBench bench;
  // Parameter 2 is an int from 0 to 4, so its 5 values override the 2 states passed to the
  // constructor.
  auto* s = new Switch(Rect{0, 0, 10, 10}, 2, nullptr, 2);
  bench.g.AttachControl(s);
  EXPECT_EQ(s->GetNStates(), 5);
}

// The frame count sets the number of states. A single frame still toggles between 1.0 and 0.0.
TEST(StockControlsTest, BitmapSwitchStepsByFrames)
{
  GraphicsBench bench;
  RecordingBitmap image(20, 60, 1.0f, 1.0f, false);
  const MouseModifiers mod;
  const struct
  {
    int frames;
    std::vector<double> clicks;
  } cases[] = {
    {2, {1.0, 0.0}},
    {3, {0.5, 1.0, 0.0}},
    {1, {1.0, 0.0}},
  };
  for (const auto& c : cases)
  {
    IBSwitchControl s(Rect{0, 0, 40, 40}, Strip(&image, 20, 60, c.frames), -1);
    for (double expected : c.clicks)
    {
      s.OnMouseDown(1, 1, mod);
      EXPECT_EQ(s.GetValue(), expected) << c.frames << " frames";
    }
    // A click leaves no press held.
    EXPECT_FALSE(s.IsMouseDown());
  }
  // A vertical 20x60 strip of 3 frames has 20x20 frames, which are centred in the 40x40 rect at
  // {10,10,30,30}.
  IBSwitchControl centred(Rect{0, 0, 40, 40}, Strip(&image, 20, 60, 3), -1);
  EXPECT_EQ(centred.GetRECT(), (Rect{10, 10, 30, 30}));
}

TEST(StockControlsTest, BitmapFrameFollowsTheValue)
{
  GraphicsBench bench;
  RecordingBitmap image(100, 10, 1.0f, 1.0f, false);
  // Ten horizontal frames of a 100x10 strip are 10x10 each, and the control's rect shrinks to one
  // frame.
  IBitmapControl control(0, 0, Strip(&image, 100, 10, 10, true), -1);
  EXPECT_EQ(control.GetRECT(), (Rect{0, 0, 10, 10}));
  const struct
  {
    double value;
    int srcX;
  } cases[] = {{0.0, 0}, {1.0, 90}, {0.05, 0}, {0.06, 10}};
  for (const auto& c : cases)
  {
    control.SetValue(c.value);
    bench.g.Take();
    control.Draw(bench.g);
    EXPECT_EQ(bench.g.Take(), std::vector<std::string>{"DrawBitmap strip.png {0,0,10,10} " + std::to_string(c.srcX) +
                                                       " 0 blend 1"})
      << c.value;
  }
}

// With gearing 4 and a rect 100 high, each pixel dragged up adds 1/(4*100) = 1/400, and Shift
// makes the step ten times finer (1/4000). The cursor is hidden while dragging and shown again on
// mouse up.
TEST(StockControlsTest, KnobDragGearing)
{
  GraphicsBench bench;
  auto* knob = new Knob(Rect{0, 0, 50, 100}, -1, nullptr, 0, 4.0);
  bench.g.AttachControl(knob);
  MouseModifiers plain, shift;
  shift.S = true;
  knob->SetValue(0.5);
  knob->OnMouseDown(10, 50, plain);
  knob->OnMouseDrag(10, 49, 0, -1, plain);
  EXPECT_DOUBLE_EQ(knob->GetValue(), 0.5 + 1.0 / 400.0);
  knob->OnMouseDrag(10, 48, 0, -1, shift);
  EXPECT_DOUBLE_EQ(knob->GetValue(), 0.5 + 1.0 / 400.0 + 1.0 / 4000.0);
  // A drag far past the top clamps at 1.0, and the next drag moves from 1.0 rather than from the
  // unclamped sum.
  knob->OnMouseDrag(10, 0, 0, -1000, plain);
  EXPECT_EQ(knob->GetValue(), 1.0);
  knob->OnMouseDrag(10, 1, 0, 4, plain);
  EXPECT_DOUBLE_EQ(knob->GetValue(), 1.0 - 4.0 / 400.0);
  knob->OnMouseUp(10, 1, plain);
  EXPECT_EQ(bench.g.Matching("HideMouseCursor"), (std::vector<std::string>{"HideMouseCursor hide", "HideMouseCursor show"}));
}

TEST(StockControlsTest, KnobWithoutTravelOrGearingKeepsItsValue)
{
  GraphicsBench bench;
  // This rect has zero height, so the knob has no travel; the next knob has gearing 0.
  auto* flat = new Knob(Rect{0, 10, 50, 10}, 0, nullptr, 0, 4.0);
  auto* ungeared = new Knob(Rect{0, 0, 50, 100}, 0, nullptr, 0, 0.0);
  bench.g.AttachControl(flat);
  bench.g.AttachControl(ungeared);
  for (Knob* knob : {flat, ungeared})
  {
    knob->SetValue(0.25);
    knob->OnMouseDown(1, 1, {});
    knob->OnMouseDrag(1, 1, 3, -7, {});
    EXPECT_EQ(knob->GetValue(), 0.25);
  }
  // Neither knob sends any edit to the delegate, not even a begin on mouse down.
  EXPECT_TRUE(bench.delegate.edits.empty());
}

// On the continuous Gain parameter one wheel unit is 0.01 and Ctrl makes it 0.001: 0.5 goes to
// 0.51, then to 0.509. On the stepped parameter (0 to 4, steps of 0.25) any nonzero wheel moves
// exactly one step whatever the modifier, even -3, and 0 moves nothing.
TEST(StockControlsTest, KnobWheelSteps)
{
  GraphicsBench bench;
  auto* free = new Knob(Rect{0, 0, 50, 50}, 0);
  auto* stepped = new Knob(Rect{0, 0, 50, 50}, 2);
  bench.g.AttachControl(free);
  bench.g.AttachControl(stepped);
  MouseModifiers plain, fine;
  fine.C = true;
  free->SetValue(0.5);
  free->OnMouseWheel(1, 1, plain, 1.0f);
  EXPECT_DOUBLE_EQ(free->GetValue(), 0.51);
  free->OnMouseWheel(1, 1, fine, -1.0f);
  EXPECT_DOUBLE_EQ(free->GetValue(), 0.509);
  stepped->SetValue(0.5);
  stepped->OnMouseWheel(1, 1, fine, 1.0f);
  EXPECT_DOUBLE_EQ(stepped->GetValue(), 0.75);
  stepped->OnMouseWheel(1, 1, plain, 0.0f);
  EXPECT_DOUBLE_EQ(stepped->GetValue(), 0.75);
  stepped->OnMouseWheel(1, 1, plain, -3.0f);
  EXPECT_DOUBLE_EQ(stepped->GetValue(), 0.5);
  // 0.3 snaps to the nearest step of the 0-to-4 parameter, which is 0.25.
  EXPECT_EQ(IKnobControlBase::SnapToStep(*bench.delegate.GetParam(2), 0.3), 0.25);
}

TEST(StockControlsTest, TextControlDrawsAndFits)
{
  GraphicsBench bench;
  auto* text = new ITextControl(Rect{0, 0, 100, 20}, "abc", DEFAULT_TEXT, COLOR_GRAY_200, true);
  bench.g.AttachControl(text);
  EXPECT_TRUE(text->GetIgnoreMouse());
  // The backend measures "abc" as 21 wide and 14 high, and fitting centres that box in the 100x20
  // rect: left (100-21)/2 = 39.5, top (20-14)/2 = 3.
  EXPECT_EQ(text->GetRECT(), (Rect{39.5f, 3, 60.5f, 17}));
  text->ClearDirty();
  text->SetString("abc");
  // Setting the same text again does not mark the control dirty.
  EXPECT_FALSE(text->IsDirty());
  text->SetStringFormatted(3, "%d dB", -12);
  // The formatted "-12 dB" is cut to the 3-character limit.
  EXPECT_STREQ(text->GetString(), "-12");
  EXPECT_TRUE(text->IsDirty());
  bench.g.Take();
  text->Draw(bench.g);
  EXPECT_EQ(bench.g.Matching("DrawText"), std::vector<std::string>{"DrawText -12 {39.5,3,60.5,17}"});
}

TEST(StockControlsTest, FormattedTextFollowsTheFrameworkStringsRules)
{
  DecimalCommaLocale comma;
  ITextControl text(Rect{0, 0, 100, 20}, "abc", DEFAULT_TEXT, COLOR_GRAY_200, false);
  const struct
  {
    int maxLength;
    double value;
    const char* expected;
  } cases[] = {
    {10, -1.25, "-1.25 dB"}, // never the process locale's decimal comma
    {4, -1.25, "-1.2"},      // cut to the length
    {0, 3.5, ""},
  };
  for (const auto& c : cases)
  {
    text.ClearDirty();
    text.SetStringFormatted(c.maxLength, "%.2f dB", c.value);
    EXPECT_STREQ(text.GetString(), c.expected) << c.maxLength;
    // Every formatted set marks the control dirty, even when the result is empty.
    EXPECT_TRUE(text.IsDirty());
  }
  // A negative length keeps the text as it was.
  text.SetString("kept");
  text.SetStringFormatted(-1, "%d", 5);
  EXPECT_STREQ(text.GetString(), "kept");
}
