/*
 * Tests how IControl turns value changes into parameter edits and actions, using ProbeControl
 * instances attached to a GraphicsBench whose delegate records each edit as text such as "perform
 * 0 0.25" and hands them out through Take. The parameter index given to ProbeControl binds the
 * control, with -1 leaving it unbound, and a pointer held on a control makes values coming from
 * the parameter wait. Geometry, blend, highlight and prompt settings are checked on a detached
 * control, and popup menus are checked both on their own and as the source of a control's value.
 * The VST3 block checks host reference counting and double-click gestures.
 */
#include "GraphicsBench.h"
#include "IPopupMenu.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace iplug::igraphics;
using namespace iplug::igraphics::test;

TEST(ControlTest, OneValueControlsActOnValueZeroAndSetDirtyClamps)
{
  GraphicsBench bench;
  int actions = 0;
  auto* bound = new ProbeControl(Rect{0, 0, 10, 10}, 0);
  auto* unbound = new ProbeControl(Rect{0, 0, 10, 10}, -1);
  bound->SetActionFunction([&](IControl*) { actions++; });
  unbound->SetActionFunction([&](IControl*) { actions++; });
  bench.g.AttachControl(bound);
  bench.g.AttachControl(unbound);

  // SetValue clamps 1.5 to 1.0; SetDirty with false only marks the control, so no edit reaches the
  // delegate and the action function does not run.
  bound->SetValue(1.5);
  bound->SetDirty(false, 5);
  EXPECT_EQ(bound->GetValue(), 1.0);
  EXPECT_TRUE(bench.delegate.edits.empty());
  EXPECT_EQ(actions, 0);

  bound->SetValue(0.25);
  // With true, the bound control sends its value to parameter 0 and runs its action once.
  bound->SetDirty(true, 5);
  EXPECT_EQ(bench.delegate.Take(), std::vector<std::string>{"perform 0 0.25"});
  // An unbound control still runs its action but has no parameter to edit, bringing the count to
  // 2.
  unbound->SetDirty(true, -1);
  EXPECT_TRUE(bench.delegate.edits.empty());
  EXPECT_EQ(actions, 2);

  // Repeating the current value 0.25 from the user produces neither an edit nor an action.
  bound->SetValueFromUser(0.25, 0);
  EXPECT_TRUE(bench.delegate.edits.empty());
  EXPECT_EQ(actions, 2);

  bound->SetValue(0.0);
  // The default here is 1.0, so resetting from 0.0 both sets 1.0 and sends one perform with it.
  bound->ResetToDefault(7);
  EXPECT_EQ(bound->GetValue(), 1.0);
  EXPECT_EQ(bench.delegate.Take(), std::vector<std::string>{"perform 0 1"});
}

TEST(ControlTest, ValuesFromTheParameterWaitWhileAPointerHoldsTheControl)
{
  GraphicsBench bench;
  auto* control = new ProbeControl(Rect{0, 0, 10, 10}, 0);
  bench.g.AttachControl(control);
  bench.g.OnMouseDown({GraphicsBench::Point(5, 5)});
  // While the press lasts, a value from the parameter leaves the control at 0; after the release
  // the same call applies 0.75.
  control->SetValueFromParameter(0.75, 0);
  EXPECT_EQ(control->GetValue(), 0.0);
  bench.g.OnMouseUp({GraphicsBench::Point(5, 5)});
  control->SetValueFromParameter(0.75, 0);
  EXPECT_EQ(control->GetValue(), 0.75);
}

TEST(ControlTest, GeometryAndFlags)
{
  ProbeControl control(Rect{10, 10, 30, 20});
  control.SetTargetRECT(Rect{12, 12, 28, 18});
  // MoveTo clamps x to 0, and the target rectangle moves by the same offset: 10 to 0 is -10, so
  // 12..28 becomes 2..18, while y stays at 10.
  control.MoveTo(-5, 10);
  EXPECT_EQ(control.GetRECT(), (Rect{0, 10, 20, 20}));
  EXPECT_EQ(control.GetTargetRECT(), (Rect{2, 12, 18, 18}));
  // The negative width is clamped to 0 while the height of 4 is kept, and resizing makes the
  // target rectangle equal to the control rectangle again.
  control.SetSize(-3, 4);
  EXPECT_EQ(control.GetRECT(), (Rect{0, 10, 0, 14}));
  EXPECT_EQ(control.GetTargetRECT(), control.GetRECT());

  control.SetBlend(BlendSpec{kBlendAdd, 0.6f});
  // While disabled, the control reports a blend weight of 0.25 instead of the 0.6 it was given.
  control.SetDisabled(true);
  EXPECT_EQ(control.GetBlend().weight, 0.25f);
  control.SetDisabled(false);
  EXPECT_EQ(control.GetBlend().weight, 1.0f);
  // A fresh control reports a text entry length of 7, its prompt disabled and a red highlight
  // colour.
  EXPECT_EQ(control.GetTextEntryLength(), 7);
  EXPECT_TRUE(control.GetPromptDisabled());
  EXPECT_EQ(control.GetHighlightColour(), COLOR_RED);
  control.SetHighlight(true, 2);
  EXPECT_EQ(control.GetHighlightColour(), COLOR_GREEN);
  // Index 9 leaves the green set for index 2 in place.
  control.SetHighlight(true, 9);
  EXPECT_EQ(control.GetHighlightColour(), COLOR_GREEN);

  // The animation bookkeeping starts empty and keeps what is stored, all 64 bits of it.
  EXPECT_EQ(control.GetAnimationState(), 0);
  // 1 << 40 needs more than 32 bits, so a store that truncated to 32 bits would read back as 0.
  control.SetAnimationState(int64_t{1} << 40);
  EXPECT_EQ(control.GetAnimationState(), int64_t{1} << 40);
}

TEST(ControlTest, ValueFromPoint)
{
  GraphicsBench bench;
  auto* control = new ProbeControl(Rect{0, 0, 10, 100}, 0);
  bench.g.AttachControl(control);
  const Rect bounds = control->GetRECT();
  const struct
  {
    float y;
    double value;
  } cases[] = {{0, 1.0}, {100, 0.0}, {75, 0.25}, {33.3f, 0.667}, {-20, 1.0}};
  for (const auto& c : cases)
  {
    control->SetValueFromPoint(5, c.y, 0, bounds, 0);
    EXPECT_DOUBLE_EQ(control->GetValue(), c.value) << c.y;
  }
  bench.delegate.Take();
  // A flat rectangle gives no value: nothing reaches the parameter.
  control->SetValueFromPoint(5, 50, 0, Rect{0, 50, 10, 50}, 0);
  EXPECT_TRUE(bench.delegate.edits.empty());
  EXPECT_FALSE(std::isnan(control->GetValue()));
}

TEST(ControlTest, PromptRectangleDependsOnDisplayTexts)
{
  GraphicsBench bench;
  auto* gain = new ProbeControl(Rect{100, 100, 140, 180}, 0);
  auto* mode = new ProbeControl(Rect{200, 100, 240, 180}, 1);
  auto* silent = new ProbeControl(Rect{300, 100, 340, 180}, 0);
  bench.g.AttachControl(gain);
  bench.g.AttachControl(mode);
  bench.g.AttachControl(silent);
  gain->SetPromptDisabled(false);
  mode->SetPromptDisabled(false);
  // Gain, bound to parameter 0, gets a text entry box as wide as its rectangle and 16 units tall,
  // centred on y 140 (132 to 148), with length 7 and then 0.0. Mode, bound to parameter 1 with
  // display texts, gets a popup menu over its whole rectangle listing them. Silent's prompt is
  // still disabled, so it shows neither.
  gain->PromptUserInput(0);
  mode->PromptUserInput(0);
  silent->PromptUserInput(0);
  EXPECT_EQ(bench.g.Matching("CreateTextEntryWindow"),
            std::vector<std::string>{"CreateTextEntryWindow 0 {100,132,140,148} 7 0.0"});
  EXPECT_EQ(bench.g.Matching("ShowPopupMenu"),
            std::vector<std::string>{"ShowPopupMenu {200,100,240,180} \"Mode\" Clip* Off Limit"});
}

TEST(ControlTest, PopupMenuTree)
{
  IPopupMenu menu("Title");
  auto* sub = new IPopupMenu("Sub");
  sub->AddItem("inner");
  menu.AddItem(new IPopupMenu::Item("outer", sub));
  menu.AddSeparator();
  menu.AddItem("ticked", IPopupMenu::Item::kChecked, 3);
  // The separator counts as an item, so there are three; an item added without a tag has tag -1.
  EXPECT_EQ(menu.NItems(), 3);
  EXPECT_EQ(menu.GetItem(0)->GetSubmenu(), sub);
  EXPECT_TRUE(menu.GetItem(1)->GetIsSeparator());
  EXPECT_TRUE(menu.GetItem(2)->GetChecked());
  EXPECT_EQ(menu.GetItem(2)->GetTag(), 3);
  EXPECT_EQ(menu.GetItem(0)->GetTag(), -1);
  menu.SetChosenItemIdx(2);
  menu.SetPrefix(2);
  // Clear(false) drops the items but keeps the chosen index; Clear(true) also resets the chosen
  // index to -1 and the prefix to 0.
  menu.Clear(false);
  EXPECT_EQ(menu.NItems(), 0);
  EXPECT_EQ(menu.GetChosenItemIdx(), 2);
  menu.Clear(true);
  EXPECT_EQ(menu.GetChosenItemIdx(), -1);
  EXPECT_EQ(menu.GetPrefix(), 0);
}

TEST(ControlTest, MenuChoiceBecomesThePlainValue)
{
  GraphicsBench bench;
  auto* mode = new ProbeControl(Rect{0, 0, 10, 10}, 1);
  bench.g.AttachControl(mode);
  mode->SetPromptDisabled(false);
  IPopupMenu menu;
  menu.AddItem("Clip");
  menu.AddItem("Off");
  menu.AddItem("Limit");
  menu.SetChosenItemIdx(2);
  // Choosing the last of three entries sets the control to 1.0.
  mode->OnPopupMenuChoice(&menu, 0);
  EXPECT_EQ(mode->GetValue(), 1.0);
  // A null menu and a negative index are both ignored, so the delegate sees only the one perform
  // from the valid choice.
  mode->OnPopupMenuChoice(nullptr, 0);
  mode->OnPopupMenuChoice(&menu, -1);
  EXPECT_EQ(bench.delegate.Take(), std::vector<std::string>{"perform 1 1"});
}

#if VARNOOK_VST3
TEST(ControlTest, ControlsAreHostMenuTargetsReleasedByReference)
{
  GraphicsBench bench;
  auto* control = new ProbeControl(Rect{0, 0, 10, 10}, 0, "held");
  bench.g.AttachControl(control);
  Steinberg::Vst::IContextMenuTarget* target = nullptr;
  // The control itself answers for IContextMenuTarget, so the pointer returned is the control.
  ASSERT_EQ(control->queryInterface(Steinberg::Vst::IContextMenuTarget::iid, reinterpret_cast<void**>(&target)),
            Steinberg::kResultOk);
  EXPECT_EQ(target, control);
  EXPECT_TRUE(control->isA("IControl"));
  EXPECT_TRUE(control->isTypeOf("FObject", true));

  // The host still holds the control when the editor removes its controls.
  bench.g.RemoveAllControls();
  // The reference taken by queryInterface keeps the control alive after RemoveAllControls, so the
  // menu item still reaches it; release then drops that last reference.
  EXPECT_EQ(target->executeMenuItem(4), Steinberg::kResultOk);
  EXPECT_EQ(ProbeControl::events, std::vector<std::string>{"held context 4"});
  target->release();
}

TEST(ControlTest, DoubleClickResetsToTheDefaultInsideAGesture)
{
  GraphicsBench bench;
  auto* control = new ProbeControl(Rect{0, 0, 10, 10}, 0);
  bench.g.AttachControl(control);
  control->SetValue(0.5);
  // The reset runs as one gesture: begin, a single perform with the default 1, then end.
  EXPECT_TRUE(bench.g.OnMouseDoubleClick(5, 5, {}));
  EXPECT_EQ(control->GetValue(), 1.0);
  EXPECT_EQ(bench.delegate.Take(), (std::vector<std::string>{"begin 0", "perform 0 1", "end 0"}));
}
#endif
