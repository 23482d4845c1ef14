/*
 * Tests the text-entry control on the recording bench: how it measures one character as the width
 * of the pair with its previous character less the previous one, how SetText and CharacterWidths
 * cache widths, how SelectAll marks it dirty, and how the editor sends prompts to an attached
 * entry control instead of a native window. ProbeEntry counts resizes and writes its drags into
 * the same ProbeControl::events log as the other probes, so a test can see which control got the
 * pointer. Each test builds a fresh GraphicsBench and hands controls made with new to its
 * graphics.
 */
#include "GraphicsBench.h"
#include "TextEntryControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace iplug::igraphics;
using namespace iplug::igraphics::test;

namespace
{

// A text entry that records its resizes and drags and lets a test move the cursor.
class ProbeEntry : public TextEntryControl
{
public:
  // Counted so the CreateTextEntry test can check that laying the entry over new bounds resizes it
  // exactly once.
  void OnResize() override { resizes++; }
  void OnMouseDrag(float, float, float dX, float dY, const MouseModifiers&) override
  {
    // Written to the shared ProbeControl::events log, so a test can tell that the entry, and not
    // the control under it, received the drag.
    ProbeControl::events.push_back("entry drag " + Num(dX) + " " + Num(dY));
  }
  // Writes the edit state directly, giving a non-zero cursor that CreateTextEntry must then reset.
  void MoveCursor(int32_t position) { mEditState.cursor = position; }
  int resizes = 0;
};

} // namespace

// The bench measures 7 units per UTF-8 byte at size 14.
TEST(TextEntryControlTest, CharWidthIsThePairLessThePreviousCharacter)
{
  // Each width is measure(previous + c) minus measure(previous), or measure(c) alone when previous
  // is 0; e.g. 'a' after 'é' is 21 − 14 = 7, while the emoji's 4 UTF-8 bytes give 28.
  const struct
  {
    char32_t c;
    char32_t previous;
    float width;
    std::vector<std::string> measured;
  } cases[] = {
    {U'a', 0, 7, {"MeasureText a"}},
    {U'b', U'a', 7, {"MeasureText ab", "MeasureText a"}},
    {U'\u00e9', 0, 14, {"MeasureText \u00e9"}},
    {U'\u00e9', U'a', 14, {"MeasureText a\u00e9", "MeasureText a"}},
    {U'a', U'\u00e9', 7, {"MeasureText \u00e9a", "MeasureText \u00e9"}},
    {U'\U0001F600', U'a', 28, {"MeasureText a\U0001F600", "MeasureText a"}},
  };
  for (const auto& c : cases)
  {
    // A fresh bench per case keeps each case's recorded measurements apart.
    GraphicsBench bench;
    auto* entry = new TextEntryControl();
    bench.g.AttachTextEntryControl(entry);
    // Drops the calls recorded while attaching, so the comparison below sees only what CharWidth
    // measured.
    bench.g.Take();
    EXPECT_EQ(entry->CharWidth(c.c, c.previous), c.width) << static_cast<uint32_t>(c.c);
    EXPECT_EQ(bench.g.Take(), c.measured) << static_cast<uint32_t>(c.c);
  }

  // A detached entry has no graphics to measure with and answers 0.
  TextEntryControl detached;
  EXPECT_EQ(detached.CharWidth(U'a', 0), 0.0f);
}

TEST(TextEntryControlTest, SetTextForgetsTheWidthsAndCharacterWidthsMeasuresOnce)
{
  GraphicsBench bench;
  auto* entry = new TextEntryControl();
  bench.g.AttachTextEntryControl(entry);

  // The UTF-8 text is stored as UTF-16, and the emoji becomes a surrogate pair, so the text has 5
  // units.
  entry->SetText("a\u00e9\U0001F600b");
  EXPECT_EQ(entry->GetText(), u"a\u00e9\U0001F600b");
  EXPECT_TRUE(entry->GetCharWidths().empty());
  entry->CharacterWidths();
  // One width per UTF-16 unit; the pair's second unit adds nothing.
  EXPECT_EQ(entry->GetCharWidths(), (std::vector<int32_t>{7, 14, 28, 0, 7}));
  // With the widths cached, a second CharacterWidths call records no measurement.
  bench.g.Take();
  entry->CharacterWidths();
  EXPECT_TRUE(bench.g.calls.empty());

  entry->SetText("xy");
  EXPECT_EQ(entry->GetText(), u"xy");
  EXPECT_TRUE(entry->GetCharWidths().empty());
  // A null text leaves the entry empty.
  entry->SetText(nullptr);
  EXPECT_EQ(entry->GetText(), u"");
}

TEST(TextEntryControlTest, SelectAllDirtiesOnlyWhenTheSelectionChanges)
{
  GraphicsBench bench;
  auto* entry = new TextEntryControl();
  bench.g.AttachTextEntryControl(entry);
  entry->SetText("abc");
  entry->ClearDirty();
  entry->SelectAll();
  // For three characters the selection ends at 3, the text's length.
  EXPECT_EQ(entry->GetEditState(), (TextEntryControl::EditState{0, 0, 3}));
  EXPECT_TRUE(entry->IsDirty());

  entry->ClearDirty();
  // Selecting all again changes nothing, so the entry stays clean.
  entry->SelectAll();
  EXPECT_FALSE(entry->IsDirty());

  // The emoji takes two UTF-16 units, so the selection ends at 5 and not 4.
  entry->SetText("\U0001F600bcd");
  entry->SelectAll();
  EXPECT_EQ(entry->GetEditState().selectEnd, 5);
  EXPECT_TRUE(entry->IsDirty());
}

TEST(TextEntryControlTest, CreateTextEntryOpensOverTheBoundsWithAllSelected)
{
  GraphicsBench bench;
  int actions = 0;
  auto* entry = new ProbeEntry();
  entry->SetActionFunction([&](IControl*) { actions++; });
  bench.g.AttachTextEntryControl(entry);
  // Mouse-over, a moved cursor, old measured text, a clean state and a zero resize count are set
  // first, so each check after CreateTextEntry shows a change that it made.
  entry->OnMouseOver(0, 0, {});
  entry->MoveCursor(2);
  entry->SetText("old");
  entry->CharacterWidths();
  entry->ClearDirty();
  entry->resizes = 0;

  TextStyle style;
  style.size = 20.0f;
  style.colour = COLOR_RED;
  // The entry draws in entryForeground; the check at 412 sees it as the entry's colour.
  style.entryForeground = COLOR_BLUE;
  entry->CreateTextEntry(0, style, Rect{10, 20, 50, 36}, 7, "-12.5");
  EXPECT_EQ(Str(entry->GetRECT()), "{10,20,50,36}");
  EXPECT_EQ(Str(entry->GetTargetRECT()), "{10,20,50,36}");
  // Opening clears the mouse-over set at 395.
  EXPECT_FALSE(entry->GetMouseIsOver());
  EXPECT_EQ(entry->resizes, 1);
  EXPECT_EQ(entry->GetTextStyle().size, 20.0f);
  EXPECT_EQ(entry->GetTextStyle().colour, COLOR_BLUE);
  EXPECT_EQ(entry->GetText(), u"-12.5");
  EXPECT_EQ(entry->GetEditState(), (TextEntryControl::EditState{0, 0, 5}));
  // Measured in the new style: 10 per byte.
  EXPECT_EQ(entry->GetCharWidths(), (std::vector<int32_t>{10, 10, 10, 10, 10}));
  EXPECT_TRUE(entry->IsDirty());
  EXPECT_TRUE(entry->IsEditing());
  // Opening calls the action function once.
  EXPECT_EQ(actions, 1);
}

TEST(TextEntryControlTest, TheEditorHandsTextEntriesToAnInstalledControl)
{
  GraphicsBench bench;
  auto* entry = new ProbeEntry();
  auto* gain = new ProbeControl(Rect{100, 100, 140, 120}, 0, "gain");
  auto* other = new ProbeControl(Rect{300, 300, 340, 320}, -1, "other");
  bench.g.AttachControl(gain);
  bench.g.AttachControl(other);
  ASSERT_TRUE(bench.g.AttachTextEntryControl(entry));
  EXPECT_EQ(entry->GetUI(), &bench.g);
  auto* spare = new TextEntryControl();
  // Only one entry control can be attached; the rejected one is not taken, so the test destroys
  // it.
  EXPECT_FALSE(bench.g.AttachTextEntryControl(spare));
  IControl::Destroy(spare);
  EXPECT_EQ(bench.g.HitTest(310, 310, false), other);

  gain->SetPromptDisabled(false);
  // With an entry control attached, the prompt opens it over the rectangle, and no native window
  // is created.
  gain->PromptUserInputInRect(Rect{100, 100, 140, 116}, 0);
  EXPECT_TRUE(bench.g.Matching("CreateTextEntryWindow").empty());
  EXPECT_EQ(bench.g.GetTextEntryOwner(), gain);
  EXPECT_EQ(Str(entry->GetRECT()), "{100,100,140,116}");
  EXPECT_TRUE(entry->IsEditing());
  EXPECT_EQ(entry->GetEditState().selectEnd, static_cast<int32_t>(entry->GetText().size()));

  // While it edits, the entry takes the pointer first and alone receives drags.
  EXPECT_EQ(bench.g.HitTest(310, 310, false), entry);
  bench.g.OnMouseDown({GraphicsBench::Point(110, 105, false, 0, 0, 1)});
  bench.g.OnMouseDrag({GraphicsBench::Point(120, 105, false, 10, 0, 1)});
  EXPECT_EQ(ProbeControl::events, std::vector<std::string>{"entry drag 10 0"});

  std::vector<IControl*> visited;
  bench.g.ForAllControls([&](IControl& c) { visited.push_back(&c); });
  // The entry is visited after the editor's own controls, which come in the order they were
  // attached.
  EXPECT_EQ(visited, (std::vector<IControl*>{gain, other, entry}));

  // Completing hands the text to the owner's parameter and clears the owner.
  bench.g.OnTextEntryCompleted("-5");
  EXPECT_EQ(bench.g.GetTextEntryOwner(), nullptr);
  EXPECT_EQ(gain->GetValue(), 0.75);

  bench.g.RemoveAllControls();
  // Removing all controls removes the entry control too.
  EXPECT_EQ(bench.g.GetTextEntryControl(), nullptr);
}

TEST(TextEntryControlTest, WithoutAControlTextEntriesAreNative)
{
  GraphicsBench bench;
  auto* loose = new ProbeControl(Rect{0, 0, 50, 50}, -1, "loose");
  bench.g.AttachControl(loose);
  // Without an entry control, the backend's native window is used; the loose control has no
  // parameter, hence -1 in the record.
  bench.g.CreateTextEntry(*loose, DEFAULT_TEXT, Rect{0, 0, 40, 16}, "abc", 0);
  EXPECT_EQ(bench.g.Matching("CreateTextEntryWindow"),
            std::vector<std::string>{"CreateTextEntryWindow -1 {0,0,40,16} 7 abc"});
  // The native window takes no part in hit testing.
  EXPECT_EQ(bench.g.HitTest(10, 10, false), loose);
}

TEST(TextEntryControlTest, AnEndedEntryReturnsTheControlToIdleAndTheNextPromptOpensIt)
{
  // The entry over "gain" (parameter 0) holds "-5" once typed; only a commit sets the value.
  const struct
  {
    const char* how;
    int key;                 // 0: no key
    bool clickOutside, wheel;
    std::vector<std::string> edits;
  } endings[] = {
    {"Enter", 0x0D, false, false, {"begin 0", "perform 0 0.75", "end 0"}},
    {"Escape", 0x1B, false, false, {}},
    {"a click outside the entry", 0, true, false, {}},
    {"the wheel", 0, false, true, {}},
  };
  for (const auto& ending : endings)
  {
    SCOPED_TRACE(ending.how);
    GraphicsBench bench;
    auto* entry = new ProbeEntry();
    auto* gain = new ProbeControl(Rect{100, 100, 140, 120}, 0, "gain");
    auto* other = new ProbeControl(Rect{300, 300, 340, 320}, -1, "other");
    bench.g.AttachControl(gain);
    bench.g.AttachControl(other);
    ASSERT_TRUE(bench.g.AttachTextEntryControl(entry));
    gain->SetPromptDisabled(false);
    // A second round shows that an ended entry opens again on the next prompt.
    for (int round = 0; round < 2; ++round)
    {
      SCOPED_TRACE(round);
      gain->PromptUserInputInRect(Rect{100, 100, 140, 116}, 0);
      ASSERT_TRUE(entry->IsEditing());
      EXPECT_EQ(bench.g.GetTextEntryOwner(), gain);
      entry->SetText("-5");
      // Clears the delegate's earlier records, so only the ending's edits are compared.
      bench.delegate.Take();
      if (ending.key)
        EXPECT_TRUE(bench.g.OnKeyDown(110, 105, iplug::KeyInput("", ending.key)));
      else if (ending.clickOutside)
        bench.Click(310, 310);
      else
        bench.g.OnMouseWheel(110, 105, {}, 1.0f);
      EXPECT_EQ(bench.delegate.Take(), ending.edits);
      EXPECT_FALSE(entry->IsEditing());
      EXPECT_EQ(bench.g.GetTextEntryOwner(), nullptr);
      // Idle, the entry leaves the pointer and the keys to the editor's controls.
      EXPECT_EQ(bench.g.HitTest(310, 310, false), other);
      ProbeControl::events.clear();
      // With the entry idle, the key goes to the control under the pointer.
      EXPECT_TRUE(bench.g.OnKeyDown(310, 310, iplug::KeyInput("x", 'X')));
      EXPECT_EQ(ProbeControl::events, std::vector<std::string>{"other key x"});
      // Resets gain so that the second round starts from the same value as the first.
      gain->SetValue(0.0);
    }
  }
}
