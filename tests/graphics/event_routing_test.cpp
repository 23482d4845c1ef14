/*
 * Checks how the graphics layer routes pointer, wheel, key, menu and text-entry input to controls,
 * and how that input becomes parameter gestures on the delegate. GraphicsBench supplies a graphics
 * object g and a delegate that logs begin, perform and end calls. ProbeControl appends whatever
 * reaches it to the shared ProbeControl::events list. Most tests attach controls, feed input in a
 * fixed order and compare both logs, expecting every begin to be paired with an end whatever
 * interrupts the gesture. AAX builds add checks that the host view container is offered clicks
 * first and can highlight bound controls.
 */
#include "GraphicsBench.h"
#include "IControls.h"

#include <gtest/gtest.h>

#include <limits>

using namespace iplug::igraphics;
using namespace iplug::igraphics::test;

namespace
{

// Draws nothing, so only the input handling of IKnobControlBase is exercised.
class Knob : public IKnobControlBase
{
public:
  using IKnobControlBase::IKnobControlBase;
  void Draw(IGraphics&) override {}
};

} // namespace

TEST(EventRoutingTest, PressDragReleaseIsOneGesture)
{
  GraphicsBench bench;
  auto* knob = new Knob(Rect{0, 0, 50, 100}, 0);
  bench.g.AttachControl(knob);
  // The press begins the gesture for parameter 0; the zero-delta drag that follows changes nothing
  // and is expected to send no perform.
  bench.g.OnMouseDown({GraphicsBench::Point(10, 50)});
  bench.g.OnMouseDrag({GraphicsBench::Point(10, 50, false, 0, 0)});
  // Ten pixels up gives 0.025 normalized, the only perform in the log.
  bench.g.OnMouseDrag({GraphicsBench::Point(10, 40, false, 0, -10)});
  bench.g.OnMouseUp({GraphicsBench::Point(10, 40)});
  EXPECT_EQ(bench.delegate.Take(), (std::vector<std::string>{"begin 0", "perform 0 0.025", "end 0"}));
}

TEST(EventRoutingTest, RightClickOnAParameterControlOpensOnlyTheContextMenu)
{
  GraphicsBench bench;
  auto* bound = new ProbeControl(Rect{0, 0, 50, 50}, 0, "bound");
  auto* loose = new ProbeControl(Rect{100, 0, 150, 50}, -1, "loose");
  bench.g.AttachControl(bound);
  bench.g.AttachControl(loose);
  // For right clicks, the bound control is expected to get neither down nor up, while the loose
  // one gets both.
  bench.Click(10, 10, true);
  bench.Click(110, 10, true);
  EXPECT_EQ(ProbeControl::events, (std::vector<std::string>{"loose down", "loose up"}));
  EXPECT_TRUE(bench.g.Matching("ShowPopupMenu").empty());
  EXPECT_TRUE(bench.delegate.edits.empty());

#if VARNOOK_AAX
  // With context items set, menuChoices {1} picks the second item, which is reported back to the
  // control as index 1.
  bound->contextItems = {"Learn", "Forget"};
  bench.g.menuChoices = {1};
  bench.Click(10, 10, true);
  EXPECT_EQ(bench.g.Matching("ShowPopupMenu"), std::vector<std::string>{"ShowPopupMenu {10,10,10,10} \"\" Learn Forget"});
  EXPECT_EQ(ProbeControl::events.back(), "bound context 1");
#endif
}

TEST(EventRoutingTest, MenuChoicesTextEntriesWheelAndDoubleClicksAreBalancedGestures)
{
  GraphicsBench bench;
  auto* mode = new ProbeControl(Rect{0, 0, 50, 50}, 1, "mode");
  auto* gain = new Knob(Rect{100, 0, 150, 50}, 0);
  bench.g.AttachControl(mode);
  bench.g.AttachControl(gain);
  mode->SetPromptDisabled(false);
  gain->SetPromptDisabled(false);

  // The two prompts on Mode use up the choices in order: 2 is taken, and -1 closes the menu with
  // nothing chosen.
  bench.g.menuChoices = {2, -1};
  mode->PromptUserInput(0);
  mode->PromptUserInput(0);
  // What a double click on Mode does depends on the API, as the two expected lists below show.
  bench.g.OnMouseDoubleClick(10, 10, {});
  gain->PromptUserInput(0);
  // The text "-5" is expected to give 0.75 for Gain.
  bench.g.OnTextEntryCompleted("-5");
  // Each wheel step of 1.0 adds 0.01, whether or not a press is held, giving 0.76 and then 0.77.
  bench.g.OnMouseWheel(110, 10, {}, 1.0f);
  bench.g.OnMouseDown({GraphicsBench::Point(110, 10)});
  bench.g.OnMouseWheel(110, 10, {}, 1.0f);
  bench.g.OnMouseUp({GraphicsBench::Point(110, 10)});
  // Balanced means every begin had a matching end; it is checked before the performs are filtered
  // out.
  EXPECT_TRUE(bench.delegate.Balanced());
  // Keeps only the perform entries, since the pairing of begin and end is already covered by
  // Balanced.
  const std::vector<std::string> performs = [&] {
    std::vector<std::string> out;
    for (const std::string& e : bench.delegate.edits)
      if (e.rfind("perform", 0) == 0)
        out.push_back(e);
    return out;
  }();
#if VARNOOK_VST3
  // The double click resets Mode to its default.
  EXPECT_EQ(performs,
            (std::vector<std::string>{"perform 1 1", "perform 1 0", "perform 0 0.75", "perform 0 0.76", "perform 0 0.77"}));
#else
  // The double click prompts again; the menu closes without a choice.
  EXPECT_EQ(performs, (std::vector<std::string>{"perform 1 1", "perform 0 0.75", "perform 0 0.76", "perform 0 0.77"}));
#endif
}

TEST(EventRoutingTest, NonFiniteTextIsACancelledEntry)
{
  GraphicsBench bench;
  auto* gain = new Knob(Rect{0, 0, 50, 50}, 0);
  bench.g.AttachControl(gain);
  gain->SetPromptDisabled(false);
  // Starting at 0.5 makes any accepted text show up as a change.
  gain->SetValue(0.5);
  // Each string parses, if at all, to NaN or infinity, including the overflowing 1e999 and one
  // with a unit suffix; each must leave the value alone and send nothing.
  for (const char* text : {"nan", " -inf", "+Infinity", "NaN dB", "1e999"})
  {
    gain->PromptUserInput(0);
    bench.g.OnTextEntryCompleted(text);
    EXPECT_EQ(gain->GetValue(), 0.5) << text;
    // The entry is closed after each text, so the next prompt starts fresh.
    EXPECT_EQ(bench.g.GetTextEntryOwner(), nullptr);
  }
  EXPECT_TRUE(bench.delegate.edits.empty());
}

TEST(EventRoutingTest, TextEntryForAValueWithoutParameterGoesToTheControl)
{
  GraphicsBench bench;
  auto* loose = new ProbeControl(Rect{0, 0, 50, 50}, -1, "loose");
  bench.g.AttachControl(loose);
  // A control bound to no parameter still gets a text-entry window, with index -1 in its log line.
  bench.g.CreateTextEntry(*loose, DEFAULT_TEXT, Rect{0, 0, 40, 16}, "abc", 0);
  EXPECT_EQ(bench.g.Matching("CreateTextEntryWindow"), std::vector<std::string>{"CreateTextEntryWindow -1 {0,0,40,16} 7 abc"});
  // The finished text goes back to the control, with value index 0, instead of to any parameter.
  bench.g.OnTextEntryCompleted("xyz");
  EXPECT_EQ(ProbeControl::events, std::vector<std::string>{"loose text xyz 0"});
}

TEST(EventRoutingTest, PointersCaptureTheirOwnControls)
{
  GraphicsBench bench;
  auto* left = new ProbeControl(Rect{0, 0, 50, 50}, -1, "left");
  auto* right = new ProbeControl(Rect{100, 0, 150, 50}, -1, "right");
  bench.g.AttachControl(left);
  bench.g.AttachControl(right);
  // Touch 1 presses left and touch 2 presses right, and each pointer captures the control under
  // it.
  bench.g.OnMouseDown({GraphicsBench::Point(10, 10, false, 0, 0, 1), GraphicsBench::Point(110, 10, false, 0, 0, 2)});
  // Both pointers move outside every control; left still receives its own drag with deltas 3 and
  // 4, and the zero-delta move of touch 2 logs nothing.
  bench.g.OnMouseDrag({GraphicsBench::Point(200, 200, false, 3, 4, 1), GraphicsBench::Point(200, 200, false, 0, 0, 2)});
  // Releasing touch 2 ends only right's capture, and left stays captured.
  bench.g.OnMouseUp({GraphicsBench::Point(200, 200, false, 0, 0, 2)});
  EXPECT_EQ(ProbeControl::events, (std::vector<std::string>{"left down", "right down", "left drag 3 4", "right up"}));
  EXPECT_TRUE(bench.g.IsCaptured(left));

  bench.g.EnableMultiTouch(true);
  // With multi-touch on, touch 3 hits nothing until the control asks for multi-touch.
  EXPECT_EQ(bench.g.HitTest(10, 10, true, false, 3), nullptr);
  left->SetWantsMultiTouch(true);
  EXPECT_EQ(bench.g.HitTest(10, 10, true, false, 3), left);
}

TEST(EventRoutingTest, TheBackgroundNeverTakesKeysOrMouseOver)
{
  GraphicsBench bench;
  bench.g.EnableMouseOver(true);
  // The test treats this first control, which spans the full 600 by 350 area, as the background.
  auto* background = new ProbeControl(Rect{0, 0, 600, 350}, -1, "background");
  bench.g.AttachControl(background);
  bool handled = false;
  bench.g.SetKeyHandlerFunc([&](const iplug::KeyInput&, bool) { return handled = true; });
  // The key goes to the handler set on the graphics, which reports it handled; the background logs
  // nothing.
  EXPECT_TRUE(bench.g.OnKeyDown(10, 10, iplug::KeyInput("a", 65)));
  EXPECT_TRUE(handled);
  EXPECT_FALSE(bench.g.OnMouseOver(10, 10, {}));
  EXPECT_TRUE(ProbeControl::events.empty());

  auto* disabled = new ProbeControl(Rect{0, 0, 50, 50}, -1, "disabled");
  bench.g.AttachControl(disabled);
  disabled->SetDisabled(true);
  // Hit testing skips a disabled control, so the background below answers until mouse events are
  // allowed while disabled.
  EXPECT_EQ(bench.g.HitTest(10, 10, false), background);
  disabled->SetMouseEventsWhenDisabled(true);
  EXPECT_EQ(bench.g.HitTest(10, 10, false), disabled);
}

TEST(EventRoutingTest, DoubleClickAsClickBeginsLikeAPress)
{
  GraphicsBench bench;
  auto* control = new ProbeControl(Rect{0, 0, 50, 50}, 0, "switch");
  control->SetDblAsSingleClick(true);
  bench.g.AttachControl(control);
  // A double click away from every control returns false and starts nothing.
  EXPECT_FALSE(bench.g.OnMouseDoubleClick(300, 300, {}));
  // With double-click-as-single-click set, the double click acts as a press: it begins the gesture
  // and sends down.
  EXPECT_TRUE(bench.g.OnMouseDoubleClick(10, 10, {}));
  EXPECT_EQ(bench.delegate.Take(), std::vector<std::string>{"begin 0"});
  EXPECT_EQ(ProbeControl::events, std::vector<std::string>{"switch down"});
}

TEST(EventRoutingTest, ReleasingCaptureClosesTheGesture)
{
  GraphicsBench bench;
  auto* knob = new Knob(Rect{0, 0, 50, 100}, 0);
  bench.g.AttachControl(knob);
  bench.g.OnMouseDown({GraphicsBench::Point(10, 50)});
  // Showing a message box ends the open gesture.
  bench.g.ShowMessageBox("Sure?", "", 0, nullptr);
  bench.g.OnMouseDown({GraphicsBench::Point(10, 50)});
  // Resizing during the second press ends that gesture before the resize is recorded, and the
  // release then adds nothing.
  bench.g.Resize(700, 400, 1.0f);
  bench.g.OnMouseUp({GraphicsBench::Point(10, 50)});
  EXPECT_EQ(bench.delegate.Take(), (std::vector<std::string>{"begin 0", "end 0", "begin 0", "end 0", "resize 700 400"}));
}

#if VARNOOK_AAX
namespace
{

class HostContainer : public iplug::IPlugAAXViewContainer
{
public:
  // Writes a marker value into modifiers and returns modifiersResult, so a test can choose whether
  // the host's modifiers get used.
  int32_t GetModifiers(uint32_t* modifiers) override
  {
    *modifiers = 0xDEAD;
    return modifiersResult;
  }
  // Logs the parameter id and the modifiers, then returns answer; 0 tells the graphics that the
  // host handled the click.
  int32_t HandleParameterMouseDown(const char* paramID, uint32_t modifiers) override
  {
    requests.push_back(std::string(paramID) + " " + std::to_string(modifiers));
    return answer;
  }
  int32_t RequestViewSize(float, float) override { return 0; }
  int32_t modifiersResult = -20001;
  int32_t answer = 0;
  std::vector<std::string> requests;
};

} // namespace

TEST(EventRoutingTest, TheAaxHostIsOfferedClicksFirst)
{
  GraphicsBench bench;
  HostContainer host;
  bench.g.SetViewContainer(&host);
  // The control is bound to parameter index 2, which the host sees as id 3.
  auto* control = new ProbeControl(Rect{0, 0, 50, 50}, 3 - 1, "steps");
  bench.g.AttachControl(control);
  MouseInput point = GraphicsBench::Point(10, 10, true);
  point.ms.S = true;
  bench.g.OnMouseDown({point});
  // GetModifiers failed, so the press's own modifiers are sent; the host took the click, so the
  // control sees nothing and is not captured.
  EXPECT_EQ(host.requests, std::vector<std::string>{"3 17"});
  EXPECT_TRUE(ProbeControl::events.empty());
  EXPECT_FALSE(bench.g.IsCaptured(control));

  host.answer = -1;
  // Now the host declines the click, and the modifiers it writes are forwarded unchanged.
  host.modifiersResult = 0;
  bench.g.OnMouseDown({GraphicsBench::Point(10, 10)});
  EXPECT_EQ(host.requests.back(), "3 " + std::to_string(0xDEAD));
  EXPECT_EQ(ProbeControl::events, std::vector<std::string>{"steps down"});
}

TEST(EventRoutingTest, HostHighlightsReachBoundControls)
{
  GraphicsBench bench;
  auto* bound = new ProbeControl(Rect{0, 0, 50, 50}, 2);
  auto* loose = new ProbeControl(Rect{100, 0, 150, 50}, -1);
  bench.g.AttachControl(bound);
  bench.g.AttachControl(loose);
  // Index -1 highlights nothing.
  bench.g.SetParameterHighlight(-1, true, 1);
  EXPECT_FALSE(loose->GetHighlight());
  // Colour index 1 is expected to give COLOR_BLUE.
  bench.g.SetParameterHighlight(2, true, 1);
  EXPECT_TRUE(bound->GetHighlight());
  EXPECT_EQ(bound->GetHighlightColour(), COLOR_BLUE);
}
#endif

namespace
{

// A knob that asks for its value on a shift press, as the effect's knobs do.
class ShiftPromptKnob : public Knob
{
public:
  ShiftPromptKnob(const Rect& bounds, int paramIdx) : Knob(bounds, paramIdx) { SetPromptDisabled(false); }
  void OnMouseDown(float x, float y, const MouseModifiers& mod) override
  {
    // A shift press opens a value prompt instead of the knob's usual press handling.
    if (mod.S)
      PromptUserInput(0);
    else
      Knob::OnMouseDown(x, y, mod);
  }
};

// A control that sets its value from where the pointer is, as a slider does.
class PointSlider : public IControl
{
public:
  PointSlider(const Rect& bounds, int paramIdx) : IControl(bounds, paramIdx) {}
  void Draw(IGraphics&) override {}
  void OnMouseDrag(float x, float y, float, float, const MouseModifiers&) override
  {
    // The value follows the pointer's position within the control's bounds, so a non-finite x or y
    // reaches SetValueFromPoint directly.
    SetValueFromPoint(x, y, 0, mRECT);
  }
};

} // namespace

TEST(EventRoutingTest, AParametersGestureEndsWhenItsLastHolderLetsGo)
{
  GraphicsBench bench;
  bench.g.EnableMultiTouch(true);
  // Two knobs share parameter 0, and multi-touch lets each one hold it with its own pointer.
  bench.g.AttachControl(new Knob(Rect{0, 0, 50, 100}, 0));
  bench.g.AttachControl(new Knob(Rect{100, 0, 150, 100}, 0));
  bench.g.OnMouseDown({GraphicsBench::Point(10, 50, false, 0, 0, 1), GraphicsBench::Point(110, 50, false, 0, 0, 2)});
  // Releasing touch 1 leaves touch 2 still holding the parameter, so no end is sent yet.
  bench.g.OnMouseUp({GraphicsBench::Point(10, 50, false, 0, 0, 1)});
  EXPECT_EQ(bench.delegate.Take(), std::vector<std::string>{"begin 0"}) << "the second pointer still holds it";
  bench.g.OnMouseDrag({GraphicsBench::Point(110, 40, false, 0, -10, 2)});
  // The wheel adds 0.01 on top of the drag's 0.025, giving 0.035, inside the same gesture.
  bench.g.OnMouseWheel(110, 40, {}, 1.0f);
  bench.g.OnMouseUp({GraphicsBench::Point(110, 40, false, 0, 0, 2)});
  EXPECT_EQ(bench.delegate.Take(), (std::vector<std::string>{"perform 0 0.025", "perform 0 0.035", "end 0"}));
}

TEST(EventRoutingTest, ANonFinitePointSetsNoValue)
{
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct
  {
    float x, y;
  } points[] = {{10, nan}, {nan, 50}, {10, inf}, {-inf, 50}, {nan, nan}};
  for (const auto& p : points)
  {
    GraphicsBench bench;
    auto* slider = bench.g.AttachControl(new PointSlider(Rect{0, 0, 50, 100}, 0));
    // Starting at 0.5 makes any value taken from the bad point show up as a change.
    slider->SetValue(0.5);
    bench.g.OnMouseDown({GraphicsBench::Point(10, 50)});
    bench.g.OnMouseDrag({GraphicsBench::Point(p.x, p.y, false, 0, -1)});
    bench.g.OnMouseUp({GraphicsBench::Point(10, 50)});
    EXPECT_EQ(slider->GetValue(), 0.5) << p.x << " " << p.y;
    // The gesture still begins and ends, with no perform in between.
    EXPECT_EQ(bench.delegate.Take(), (std::vector<std::string>{"begin 0", "end 0"})) << p.x << " " << p.y;
  }
}

TEST(EventRoutingTest, ATextEntryOpenedByAPressEndsThatPressesGesture)
{
  GraphicsBench bench;
  bench.g.AttachControl(new ShiftPromptKnob(Rect{0, 0, 50, 100}, 0));
  MouseInput press = GraphicsBench::Point(10, 50);
  press.ms.S = true;
  bench.g.OnMouseDown({press});
  // Opening the prompt from the press ends that press's gesture at once.
  EXPECT_EQ(bench.delegate.Take(), (std::vector<std::string>{"begin 0", "end 0"}));
  bench.g.OnTextEntryCompleted("-5");
  // The completed entry forms its own gesture, and -5 gives 0.75.
  EXPECT_EQ(bench.delegate.Take(), (std::vector<std::string>{"begin 0", "perform 0 0.75", "end 0"}));
  // The button is still held: moving and turning the wheel afterwards.
  bench.g.OnMouseDrag({GraphicsBench::Point(10, 40, false, 0, -10)});
  bench.g.OnMouseWheel(10, 40, {}, 1.0f);
  bench.g.OnMouseUp({GraphicsBench::Point(10, 40)});
  // After the entry the drag moves nothing; only the wheel's 0.01 is sent, in a new gesture that
  // the release closes.
  EXPECT_EQ(bench.delegate.Take(), (std::vector<std::string>{"begin 0", "perform 0 0.76", "end 0"}));
}
