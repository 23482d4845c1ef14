#include "WindowBench.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace iplug;
using namespace iplug::igraphics;
using namespace iplug::igraphics::test;

namespace
{

class NativeMenuTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Reset before taking the baseline, so menus left by an earlier test neither appear in Shown
    // nor skew the live count.
    win32standin::ResetMenus();
    bench.layout = [](IGraphics* g) {
      g->AttachControl(new ShadeControl(Rect(0, 0, 600, 350)));
      g->AttachControl(new ShadeSwitch(Rect(100, 50, 200, 100), 1, 3))->SetPromptDisabled(false);
    };
    // The baseline that Show compares against: the native menu a show creates must be gone by the
    // time it returns.
    liveMenus = win32standin::LiveMenuCount();
  }
  void TearDown() override { win32standin::ResetMenus(); }

  // Shows the menu at the anchor; the last shown native menu is in Shown().
  IPopupMenu* Show(IPopupMenu& menu, const Rect& anchor = Rect(10, 20, 50, 40))
  {
    bool isAsync = false;
    IPopupMenu* chosen = bench.graphics->ShowPopupMenu(menu, anchor, isAsync);
    // The Windows path must answer on the spot, so the returned menu is the whole result.
    EXPECT_FALSE(isAsync);
    EXPECT_EQ(win32standin::LiveMenuCount(), liveMenus) << "the native menu is destroyed";
    return chosen;
  }
  static win32standin::ShownMenu Shown()
  {
    const auto shown = win32standin::ShownMenus();
    // With nothing tracked yet, a default ShownMenu comes back, so the size assertions fail
    // instead of reading past the end.
    return shown.empty() ? win32standin::ShownMenu{} : shown.back();
  }

  WindowBench bench;
  int liveMenus = 0;
};

TEST_F(NativeMenuTest, SubmenuItemsTakeIdsAfterTheirParentsAndAChoiceAnswersTheirMenu)
{
  ASSERT_NE(bench.Open(), nullptr);
  IPopupMenu root;
  root.AddItem("A");
  auto* sub = new IPopupMenu;
  sub->AddItem("S1");
  sub->AddItem("S2");
  sub->AddItem("S3");
  root.AddItem(new IPopupMenu::Item("Sub", sub));
  root.AddItem("C");
  IPopupMenu* completed = nullptr;
  // Only sub has a completion function, and it must be called with sub itself.
  sub->SetFunction([&](IPopupMenu* m) { completed = m; });

  // Root's items take ids 0 to 2 and sub's then take 3 to 5. So id 4 is S2, index 1 in sub: sub
  // answers, and root keeps -1.
  win32standin::ScriptMenuChoice(4);
  EXPECT_EQ(Show(root), sub);
  EXPECT_EQ(sub->GetChosenItemIdx(), 1);
  EXPECT_EQ(root.GetChosenItemIdx(), -1);
  EXPECT_EQ(completed, sub);

  const win32standin::ShownMenu shown = Shown();
  ASSERT_EQ(shown.items.size(), 3u);
  EXPECT_EQ(shown.items[0].id, 0u);
  EXPECT_EQ(shown.items[1].flags & MF_POPUP, static_cast<UINT>(MF_POPUP));
  EXPECT_EQ(shown.items[1].text, u"Sub");
  EXPECT_EQ(shown.items[2].id, 2u);
  ASSERT_EQ(shown.items[1].submenu.size(), 3u);
  EXPECT_EQ(shown.items[1].submenu[0].id, 3u);
  EXPECT_EQ(shown.items[1].submenu[2].id, 5u);
  EXPECT_EQ(shown.owner, static_cast<HWND>(bench.graphics->GetWindow()));
  EXPECT_EQ(shown.flags, 0u);
  // The anchor's left and bottom edges on the screen (host at 100, 50).
  EXPECT_EQ(shown.x, 110);
  EXPECT_EQ(shown.y, 90);

  // Id 2 is C in root, so root answers with its own index 2.
  win32standin::ScriptMenuChoice(2);
  EXPECT_EQ(Show(root), &root);
  EXPECT_EQ(root.GetChosenItemIdx(), 2);
}

TEST_F(NativeMenuTest, LabelsAreNumberedAndShowAmpersandsLiterally)
{
  ASSERT_NE(bench.Open(), nullptr);
  struct Case
  {
    int prefix;
    std::vector<std::string> texts;
    std::vector<std::u16string> labels;
  };
  // With prefix 3 the number "001: " takes 5 of the 50 characters, leaving 45 ampersands. Doubling
  // them gives the 90 expected, so the doubling comes after the cut.
  const std::string ampersands(60, '&');
  // Each & is doubled so the native menu shows it rather than taking it as a mnemonic marker. A
  // prefix numbers items from 1, zero-padded to that many digits.
  const Case cases[] = {
    {0, {"Clip", "A&B", ""}, {u"Clip", u"A&&B", u""}},
    {1, {"x", "y"}, {u"1: x", u"2: y"}},
    {2, {"Clip", "Off"}, {u"01: Clip", u"02: Off"}},
    {3, {"R&D"}, {u"001: R&&D"}},
    // Cut to 50 characters with the number, then every ampersand doubled: nothing more is lost.
    {3, {ampersands}, {u"001: " + std::u16string(90, u'&')}},
  };
  for (const Case& c : cases)
  {
    IPopupMenu menu;
    menu.SetPrefix(c.prefix);
    for (const std::string& text : c.texts)
      menu.AddItem(text.c_str());
    // No choice is scripted, so each show answers null and only the labels are checked.
    EXPECT_EQ(Show(menu), nullptr);
    const win32standin::ShownMenu shown = Shown();
    ASSERT_EQ(shown.items.size(), c.labels.size());
    for (size_t i = 0; i < c.labels.size(); i++)
      EXPECT_EQ(shown.items[i].text, c.labels[i]) << "prefix " << c.prefix << " item " << i;
  }
}

TEST_F(NativeMenuTest, ItemFlagsAndColumnBreaks)
{
  ASSERT_NE(bench.Open(), nullptr);
  IPopupMenu menu;
  menu.AddItem("greyed", IPopupMenu::Item::kDisabled);
  menu.AddItem("title", IPopupMenu::Item::kTitle);
  menu.AddSeparator();
  menu.AddItem("ticked", IPopupMenu::Item::kChecked);
  for (int i = 4; i < 8; i++)
    menu.AddItem("more");
  // With three per column, items 3 and 6 open new columns, so the break joins item 3's check flag.
  // The title shows as MF_DISABLED, while the greyed item shows as MF_GRAYED.
  menu.SetItemsPerColumn(3);
  Show(menu);
  win32standin::ShownMenu shown = Shown();
  ASSERT_EQ(shown.items.size(), 8u);
  const std::vector<UINT> flags = {MF_GRAYED,  MF_DISABLED, MF_SEPARATOR, MF_CHECKED | MF_MENUBARBREAK,
                                   MF_STRING, MF_STRING,   MF_MENUBARBREAK, MF_STRING};
  for (size_t i = 0; i < flags.size(); i++)
    EXPECT_EQ(shown.items[i].flags, flags[i]) << "item " << i;

  IPopupMenu big;
  for (int i = 0; i < 200; i++)
    big.AddItem("item");
  // Ten per column over 200 items would make 20 columns, yet the expectation is one column with no
  // break anywhere.
  big.SetItemsPerColumn(10);
  Show(big);
  shown = Shown();
  ASSERT_EQ(shown.items.size(), 200u);
  for (const auto& item : shown.items)
    EXPECT_EQ(item.flags & MF_MENUBARBREAK, 0u);
}

TEST_F(NativeMenuTest, ADismissedMenuOrAChoiceThatCannotBeMadeAnswersNullWithoutCompletion)
{
  ASSERT_NE(bench.Open(), nullptr);
  IPopupMenu menu;
  menu.AddItem("greyed", IPopupMenu::Item::kDisabled);
  menu.AddItem("fine");
  int completions = 0;
  menu.SetFunction([&](IPopupMenu*) { completions++; });
  // Three scripts in turn: none, a dismissal, and id 0, the greyed first item. The unary plus
  // turns each captureless lambda into a plain function pointer, so all three share one type in
  // the list.
  for (auto script : {+[] {}, +[] { win32standin::ScriptMenuDismiss(); }, +[] { win32standin::ScriptMenuChoice(0); }})
  {
    script();
    EXPECT_EQ(Show(menu), nullptr);
  }
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(menu.GetChosenItemIdx(), -1);
}

TEST_F(NativeMenuTest, AParameterPromptMenuSetsTheValueAndEndsTheEdit)
{
  ASSERT_NE(bench.Open(), nullptr);
  // Clears the edits recorded while opening, so only the prompt's remain.
  bench.delegate.Take();
  win32standin::ScriptMenuChoice(2);
  bench.graphics->PromptUserInput(*bench.graphics->GetControl(1), Rect(120, 60, 160, 76), 0);
  const win32standin::ShownMenu shown = Shown();
  ASSERT_EQ(shown.items.size(), 3u);
  EXPECT_EQ(shown.items[0].text, u"Clip");
  // The entry of the switch's current state is ticked.
  EXPECT_EQ(shown.items[0].flags, static_cast<UINT>(MF_CHECKED));
  EXPECT_EQ(shown.items[2].text, u"Limit");
  EXPECT_EQ(bench.delegate.GetParam(1)->Value(), 2.0);
  const std::vector<std::string> edits = bench.delegate.Take();
  // The perform carries 1, the normalised form of the chosen state 2, between a begin and an end.
  EXPECT_EQ(edits, (std::vector<std::string>{"begin 1", "perform 1 1", "end 1"}));
}

} // namespace
