/*
 * Checks PopupMenuControl's layout and flow. It covers where a panel is placed around the anchor
 * inside the 600 x 350 editor, how cells and panels are measured, how cells form columns or
 * scroll, which area limits a panel, how the editor hands prompt menus to an installed control,
 * and how a closed menu returns to idle. Each test attaches the control to a GraphicsBench with
 * AttachPopupMenuControl, opens it with CreatePopupMenu, and compares geometry as "{L,T,R,B}"
 * strings from Str. The numbers all come from TestSettings and from the bench measuring 7 units
 * per byte at text size 14.
 */
#include "GraphicsBench.h"
#include "IPopupMenu.h"
#include "PopupMenuControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace iplug::igraphics;
using namespace iplug::igraphics::test;

namespace
{

// The menu in the control's style (14, measured 7 per byte by the bench): "Alpha" and "Gamma" are
// 35 wide, so a cell is 35 + 2 x 3 + 4 + 5 = 50 wide and 14 high; a panel is 50 x (3 x 14 + 4 + 3 x 1) = 49.
void FillMenu(IPopupMenu& menu, bool withSubmenu = false)
{
  menu.AddItem("Alpha");
  menu.AddItem("Beta");
  menu.AddSeparator();
  if (withSubmenu)
  {
    auto* sub = new IPopupMenu();
    sub->AddItem("Sub");
    menu.AddItem(new IPopupMenu::Item("Gamma", sub));
  }
  else
    menu.AddItem("Gamma");
}

PopupMenuControl::Settings TestSettings()
{
  // These values set the geometry the tests expect. calloutSize 10 is the callout's side,
  // panelInset 2 grows the cells to the target bounds, and shadowMargin 5 grows those to the
  // shadow bounds, 7 beyond the cells in all. itemSpacing 1 is the gap between cells,
  // separatorHeight 4 is a separator cell's height, and submenuOffset 20 shifts panels of menus
  // that have submenus.
  PopupMenuControl::Settings s;
  s.calloutEnabled = true;
  s.calloutSize = 10.0f;
  s.panelInset = 2.0f;
  s.shadowMargin = 5.0f;
  s.itemSpacing = 1.0f;
  s.separatorHeight = 4.0f;
  s.textMargins[0] = 3.0f;
  s.textMargins[1] = 4.0f;
  s.textMargins[2] = 5.0f;
  s.submenuOffset = 20.0f;
  return s;
}

// A menu control with an expand animation that runs until the test finishes it.
class OpenableMenu : public PopupMenuControl
{
public:
  using PopupMenuControl::PopupMenuControl;
  using PopupMenuControl::FinishExpanding;

protected:
  // With nothing done here the menu stays expanding until the test calls FinishExpanding. The
  // plain control, which has no animation, is expanded as soon as it opens.
  void StartExpanding() override {}
};

std::vector<std::string> CellTexts(const PopupMenuControl::MenuPanel& panel)
{
  // Gives each cell's bounds as a string, in cell order.
  std::vector<std::string> out;
  for (int i = 0; i < panel.NCells(); i++)
    out.push_back(Str(*panel.GetCell(i)));
  return out;
}

} // namespace

// The editor is 600 x 350: limits are top 5..291 and left 5..540 for the 50 x 49 panel.
TEST(PopupMenuControlTest, PanelPlacementAroundTheAnchor)
{
  // A panel beside the anchor starts one callout width, 10, from it. For example,
  // {100,100,120,120} puts the panel's left at 130, with the 10 x 10 callout {120,105,130,115}
  // centred on the anchor's centre, 110. A panel below or above is centred on the anchor's x:
  // centre 110 minus half of 50 gives 85. With submenus the panel moves by the submenu offset, 20,
  // so 85 becomes 65, or 385 becomes 405 on the right half.
  const struct
  {
    const char* what;
    Rect anchor;
    bool preferBelow;
    bool submenus;
    float left, top;
    PopupMenuControl::ECalloutSide side;
    const char* callout;
  } cases[] = {
    {"upper left: right of the anchor, text size above its centre", {100, 100, 120, 120}, false, false, 130, 86,
     PopupMenuControl::kRight, "{120,105,130,115}"},
    {"upper right: left of the anchor", {400, 100, 420, 120}, false, false, 335, 86, PopupMenuControl::kLeft,
     "{390,105,400,115}"},
    {"lower left: bottom near the centre", {100, 250, 120, 270}, false, false, 130, 235, PopupMenuControl::kRight,
     "{120,255,130,265}"},
    {"lower right", {400, 250, 420, 270}, false, false, 335, 235, PopupMenuControl::kLeft, "{390,255,400,265}"},
    {"centre on both centre lines counts as lower right", {290, 165, 310, 185}, false, false, 225, 150,
     PopupMenuControl::kLeft, "{280,170,290,180}"},
    {"only the bottom limit broken: above the anchor", {100, 320, 120, 340}, false, false, 85, 256,
     PopupMenuControl::kAbove, "{105,310,115,320}"},
    {"upper, top limit broken: below the anchor", {100, 0, 120, 20}, false, false, 85, 30, PopupMenuControl::kBelow,
     "{105,20,115,30}"},
    {"upper, below does not fit: beside at the bottom limit, then clamped", {0, 0, 540, 300}, false, false, 540, 291,
     PopupMenuControl::kRight, "{540,145,550,155}"},
    {"upper, below fits but left is clamped", {0, 0, 20, 20}, false, false, 5, 30, PopupMenuControl::kBelow,
     "{5,20,15,30}"},
    {"lower, left broken: above the anchor", {0, 250, 540, 270}, false, false, 245, 186, PopupMenuControl::kAbove,
     "{265,240,275,250}"},
    {"lower, above does not fit: beside at the top limit, then clamped", {0, 60, 540, 340}, false, false, 540, 5,
     PopupMenuControl::kRight, "{540,195,550,205}"},
    {"upper right, left limit broken: below the anchor", {60, 100, 560, 120}, false, false, 285, 130,
     PopupMenuControl::kBelow, "{305,120,315,130}"},
    {"prefer below", {100, 100, 120, 120}, true, false, 85, 130, PopupMenuControl::kBelow, "{105,120,115,130}"},
    {"prefer below without room below", {100, 320, 120, 340}, true, false, 85, 256, PopupMenuControl::kAbove,
     "{105,310,115,320}"},
    {"prefer below, left clamped", {0, 100, 20, 120}, true, false, 5, 130, PopupMenuControl::kBelow,
     "{5,120,15,130}"},
    {"submenus, more room below, left half: shifted left", {100, 100, 120, 120}, false, true, 65, 130,
     PopupMenuControl::kBelow, "{105,120,115,130}"},
    {"submenus, more room above, right half: shifted right", {400, 250, 420, 270}, false, true, 405, 186,
     PopupMenuControl::kAbove, "{405,240,415,250}"},
    {"submenus, on the centre line: shifted left", {290, 100, 310, 120}, false, true, 255, 130,
     PopupMenuControl::kBelow, "{295,120,305,130}"},
    {"submenus, top clamped", {100, 0, 120, 340}, false, true, 65, 291, PopupMenuControl::kBelow, "{105,340,115,350}"},
  };
  for (const auto& c : cases)
  {
    GraphicsBench bench;
    PopupMenuControl::Settings settings = TestSettings();
    // preferBelow puts the panel below the anchor even where the quadrant would put it beside the
    // anchor. If there is no room below, the panel goes above.
    settings.preferBelow = c.preferBelow;
    auto* popup = new PopupMenuControl(settings);
    ASSERT_TRUE(bench.g.AttachPopupMenuControl(popup));
    IPopupMenu menu;
    FillMenu(menu, c.submenus);
    popup->CreatePopupMenu(menu, c.anchor);
    ASSERT_NE(popup->GetActivePanel(), nullptr) << c.what;
    const Rect& cell = popup->GetActivePanel()->GetSingleCellBounds();
    EXPECT_EQ(cell.L, c.left) << c.what;
    EXPECT_EQ(cell.T, c.top) << c.what;
    EXPECT_EQ(popup->GetCalloutSide(), c.side) << c.what;
    EXPECT_EQ(Str(popup->GetCalloutBounds()), c.callout) << c.what;
    EXPECT_EQ(popup->HasSubmenus(), c.submenus) << c.what;
  }
}

TEST(PopupMenuControlTest, ExpandShowsOnePanelAsTheControlsBounds)
{
  GraphicsBench bench;
  int actions = 0;
  auto* popup = new PopupMenuControl(TestSettings());
  popup->SetActionFunction([&](IControl*) { actions++; });
  ASSERT_TRUE(bench.g.AttachPopupMenuControl(popup));
  EXPECT_TRUE(popup->IsHidden());
  IPopupMenu menu;
  FillMenu(menu);

  // The FillMenu panel is 50 x 49, as worked out at FillMenu.
  float w = 0, h = 0;
  popup->PanelSize(menu, w, h);
  EXPECT_EQ(w, 50.0f);
  EXPECT_EQ(h, 49.0f);
  // One cell, 50 wide and 14 high, placed at the given origin.
  EXPECT_EQ(Str(popup->MeasureMenu(menu, 7, 9)), "{7,9,57,23}");

  // Sets mouse-over and clears the dirty flag first, so the checks below show that opening resets
  // the one and sets the other.
  popup->OnMouseOver(0, 0, {});
  popup->ClearDirty();
  popup->CreatePopupMenu(menu, Rect{100, 100, 120, 120});
  EXPECT_FALSE(popup->IsHidden());
  // Without an animation the menu is open at once.
  EXPECT_EQ(popup->GetState(), PopupMenuControl::kExpanded);
  EXPECT_TRUE(popup->IsDirty());
  EXPECT_FALSE(popup->GetMouseIsOver());
  // The action function runs once when the menu opens.
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(Str(popup->GetAnchor()), "{100,100,120,120}");
  ASSERT_EQ(popup->NPanels(), 1);
  const PopupMenuControl::MenuPanel* panel = popup->GetPanel(0);
  EXPECT_EQ(popup->GetActivePanel(), panel);
  EXPECT_EQ(panel->GetMenu(), &menu);
  EXPECT_EQ(panel->GetParentIdx(), -1);
  EXPECT_FALSE(panel->IsScrolling());
  // Cells start 2 below the target's top, 86, and sit 1 apart. The 14-high items and the 4-high
  // separator give 88..102, 103..117, 118..122 and 123..137.
  EXPECT_EQ(CellTexts(*panel), (std::vector<std::string>{"{130,88,180,102}", "{130,103,180,117}", "{130,118,180,122}",
                                                         "{130,123,180,137}"}));
  // The target bounds are the cells grown by the inset 2, and the shadow bounds are grown 5
  // further. These become the control's target rect and rect.
  EXPECT_EQ(Str(panel->GetTargetBounds()), "{128,86,182,139}");
  EXPECT_EQ(Str(panel->GetShadowBounds()), "{123,81,187,144}");
  EXPECT_EQ(popup->GetRECT(), panel->GetShadowBounds());
  EXPECT_EQ(popup->GetTargetRECT(), panel->GetTargetBounds());

  // A request while a menu is open only changes the menu; the open panel stays.
  IPopupMenu other;
  other.AddItem("Other");
  popup->CreatePopupMenu(other, Rect{400, 250, 420, 270});
  EXPECT_EQ(popup->GetMenu(), &other);
  EXPECT_EQ(Str(popup->GetAnchor()), "{100,100,120,120}");
  EXPECT_EQ(popup->NPanels(), 1);

  // Clearing the panels leaves no active panel.
  popup->ClearPanels();
  EXPECT_EQ(popup->NPanels(), 0);
  EXPECT_EQ(popup->GetActivePanel(), nullptr);
}

TEST(PopupMenuControlTest, MeasuredCellAndPanelSize)
{
  GraphicsBench bench;
  auto* popup = new PopupMenuControl(TestSettings());
  bench.g.AttachPopupMenuControl(popup);
  TextStyle style;
  style.size = 20.0f;
  // At size 20 the bench measures 10 per byte, so "abcd" is 40 wide and the cell is 40 + 15 = 55.
  popup->SetTextStyle(style);

  IPopupMenu menu;
  menu.AddItem("ab");
  menu.AddItem("abcd");
  // A separator's text is not shown and does not widen the cell.
  menu.AddItem("a very long separator text", IPopupMenu::Item::kSeparator);
  menu.AddItem("abc");
  // Widest text 4 x 10, height 20; margins 2 x 3 + 4 + 5.
  EXPECT_EQ(Str(popup->MeasureMenu(menu, 10, 20)), "{10,20,65,40}");
  float w = 0, h = 0;
  popup->PanelSize(menu, w, h);
  EXPECT_EQ(w, 55.0f);
  // Three 20-high items, one 4-high separator and three 1-unit gaps.
  EXPECT_EQ(h, 3 * 20.0f + 4.0f + 3 * 1.0f);

  // A menu without items: only the margins, and no height at all.
  IPopupMenu empty;
  EXPECT_EQ(Str(popup->MeasureMenu(empty, 10, 20)), "{10,20,25,20}");
  popup->PanelSize(empty, w, h);
  EXPECT_EQ(w, 15.0f);
  EXPECT_EQ(h, 0.0f);
  popup->CreatePopupMenu(empty, Rect{100, 100, 120, 120});
  ASSERT_EQ(popup->NPanels(), 1);
  EXPECT_EQ(popup->GetPanel(0)->NCells(), 0);
  const Rect& cell = popup->GetPanel(0)->GetSingleCellBounds();
  // With no cells the target bounds are 4 wide and 4 high, starting at the single cell's top.
  EXPECT_EQ(popup->GetPanel(0)->GetTargetBounds(), (Rect{cell.L - 2, cell.T, cell.L + 2, cell.T + 4}));
}

TEST(PopupMenuControlTest, CellsFormColumnsOrScroll)
{
  const struct
  {
    const char* what;
    Rect area;
    int itemsPerColumn;
    bool scrolling;
    float y;
    std::vector<std::string> cells;
    bool scrolls;
    int scrollCount;
  } cases[] = {
    {"one column", {0, 0, 600, 350}, 0, false, 0, {"{0,2,50,16}", "{0,17,50,31}", "{0,32,50,36}", "{0,37,50,51}"},
     false, 0},
    {"a cell ending below the area starts a column", {0, 0, 600, 120}, 0, false, 80,
     {"{0,82,50,96}", "{0,97,50,111}", "{0,112,50,116}", "{51,82,101,96}"}, false, 0},
    {"two items per column", {0, 0, 600, 350}, 2, false, 0,
     {"{0,2,50,16}", "{0,17,50,31}", "{51,2,101,6}", "{51,7,101,21}"}, false, 0},
    {"one item per column", {0, 0, 600, 350}, 1, false, 0,
     {"{0,2,50,16}", "{51,2,101,16}", "{102,2,152,6}", "{153,2,203,16}"}, false, 0},
    {"cells taller than the area leave no column empty", {0, 0, 600, 10}, 0, false, 0,
     {"{0,2,50,16}", "{51,2,101,16}", "{102,2,152,6}", "{153,2,203,16}"}, false, 0},
    {"an overflow scrolls: the cells that fit the area's height", {0, 0, 600, 50}, 0, true, 5,
     {"{0,7,50,21}", "{0,22,50,36}"}, true, 2},
    {"no room at all: one cell", {0, 0, 600, 6}, 0, true, 0, {"{0,2,50,16}"}, true, 1},
  };
  // The panel is built directly at x 0 and the case's y, with parent index 3. In the second case
  // the area is 120 high and y is 80, so Gamma would end at 131. It therefore starts a second
  // column at x 51, one spacing past the first column's width of 50, back at y 82.
  for (const auto& c : cases)
  {
    GraphicsBench bench;
    PopupMenuControl::Settings settings = TestSettings();
    settings.itemsPerColumn = c.itemsPerColumn;
    settings.scrollingAllowed = c.scrolling;
    auto* popup = new PopupMenuControl(settings, c.area);
    bench.g.AttachPopupMenuControl(popup);
    IPopupMenu menu;
    FillMenu(menu);
    const PopupMenuControl::MenuPanel panel(*popup, menu, 0, c.y, 3);
    EXPECT_EQ(CellTexts(panel), c.cells) << c.what;
    EXPECT_EQ(panel.IsScrolling(), c.scrolls) << c.what;
    EXPECT_EQ(panel.GetScrollItemCount(), c.scrollCount) << c.what;
    EXPECT_EQ(panel.GetParentIdx(), 3);
    Rect cells = *panel.GetCell(0);
    for (int i = 1; i < panel.NCells(); i++)
      cells = cells.Union(*panel.GetCell(i));
    // Whatever the layout, the target is the union of the cells grown by 2 and the shadow is grown
    // by 7.
    EXPECT_EQ(panel.GetTargetBounds(), cells.Grown(2.0f)) << c.what;
    EXPECT_EQ(panel.GetShadowBounds(), cells.Grown(7.0f)) << c.what;
  }
}

TEST(PopupMenuControlTest, CellsWithoutHeightScrollWithoutDividingByZero)
{
  GraphicsBench bench;
  PopupMenuControl::Settings settings = TestSettings();
  settings.scrollingAllowed = true;
  settings.itemSpacing = 0.0f;
  settings.separatorHeight = 60.0f;
  auto* popup = new PopupMenuControl(settings, Rect{0, 0, 600, 50});
  bench.g.AttachPopupMenuControl(popup);
  // Text size 0 and spacing 0 make the item cells 0 high. The panel must still scroll and count
  // all four items instead of dividing by a zero height.
  TextStyle style;
  style.size = 0.0f;
  popup->SetTextStyle(style);
  IPopupMenu menu;
  FillMenu(menu);
  const PopupMenuControl::MenuPanel panel(*popup, menu, 0, 0, -1);
  EXPECT_TRUE(panel.IsScrolling());
  EXPECT_EQ(panel.GetScrollItemCount(), 4);
  EXPECT_EQ(panel.NCells(), 4);
}

TEST(PopupMenuControlTest, AvailableAreaComesFromTheEditorWhenItHasNoWidth)
{
  const struct
  {
    // A given area without width, whether empty or with left equal to right, falls back to the
    // editor's 600 x 350, whatever its height. An area with width is used as it is.
    Rect given;
    const char* used;
  } cases[] = {
    {{}, "{0,0,600,350}"},
    {{10, 10, 10, 300}, "{0,0,600,350}"},
    {{0, 0, 300, 200}, "{0,0,300,200}"},
  };
  for (const auto& c : cases)
  {
    GraphicsBench bench;
    auto* popup = new PopupMenuControl(TestSettings(), c.given);
    bench.g.AttachPopupMenuControl(popup);
    IPopupMenu menu;
    FillMenu(menu);
    popup->CreatePopupMenu(menu, Rect{200, 100, 220, 120});
    EXPECT_EQ(Str(popup->GetAvailableArea()), c.used);
  }

  // Limits that cross (a panel wider than its area) keep the panel's left edge at the lower one.
  GraphicsBench bench;
  auto* popup = new PopupMenuControl(TestSettings(), Rect{0, 0, 60, 350});
  bench.g.AttachPopupMenuControl(popup);
  IPopupMenu menu;
  FillMenu(menu);
  popup->CreatePopupMenu(menu, Rect{40, 100, 60, 120});
  EXPECT_EQ(popup->GetActivePanel()->GetSingleCellBounds().L, 5.0f);
}

TEST(PopupMenuControlTest, TheEditorHandsMenusToAnInstalledControl)
{
  GraphicsBench bench;
  auto* popup = new OpenableMenu(TestSettings());
  auto* mode = new ProbeControl(Rect{100, 100, 140, 120}, 1, "mode");
  auto* other = new ProbeControl(Rect{300, 300, 340, 320}, -1, "other");
  bench.g.AttachControl(mode);
  bench.g.AttachControl(other);
  ASSERT_TRUE(bench.g.AttachPopupMenuControl(popup));
  EXPECT_EQ(popup->GetUI(), &bench.g);
  EXPECT_EQ(bench.g.GetPopupMenuControl(), popup);
  // Only one popup control can be installed. The refused one stays with the caller, which destroys
  // it.
  auto* spare = new PopupMenuControl();
  EXPECT_FALSE(bench.g.AttachPopupMenuControl(spare));
  IControl::Destroy(spare);

  mode->SetPromptDisabled(false);
  // The prompt builds the editor's prompt menu, three entries for "Mode", and gives it to the
  // installed control instead of calling ShowPopupMenu, anchored on the control's rect.
  mode->PromptUserInput(0);
  EXPECT_TRUE(bench.g.Matching("ShowPopupMenu").empty());
  EXPECT_EQ(popup->GetMenu(), &bench.g.GetPromptMenu());
  EXPECT_EQ(bench.g.GetPromptMenu().NItems(), 3);
  EXPECT_EQ(bench.g.GetPopupOwner(), mode);
  EXPECT_EQ(Str(popup->GetAnchor()), Str(mode->GetRECT()));
  // The choice comes later: no value and no end of an edit yet.
  EXPECT_TRUE(bench.delegate.edits.empty());

  // While expanding, the pointer still reaches the controls; once open, the menu takes it first.
  EXPECT_EQ(bench.g.HitTest(310, 310, false), other);
  popup->FinishExpanding();
  EXPECT_EQ(bench.g.HitTest(310, 310, false), popup);
  // The open menu takes hit tests anywhere, clears the mouse-over index and holds the capture.
  EXPECT_EQ(bench.g.HitTest(310, 310, true, true, 0), popup);
  EXPECT_EQ(bench.g.GetMouseOverIdx(), -1);
  EXPECT_TRUE(bench.g.IsCaptured(popup));

  // Visited after the control list.
  std::vector<IControl*> visited;
  bench.g.ForAllControls([&](IControl& c) { visited.push_back(&c); });
  EXPECT_EQ(visited, (std::vector<IControl*>{mode, other, popup}));

  // Removing all controls also removes the popup control.
  bench.g.RemoveAllControls();
  EXPECT_EQ(bench.g.GetPopupMenuControl(), nullptr);
}

TEST(PopupMenuControlTest, WithoutAControlMenusAreNative)
{
  GraphicsBench bench;
  auto* mode = new ProbeControl(Rect{100, 100, 140, 120}, 1, "mode");
  bench.g.AttachControl(mode);
  mode->SetPromptDisabled(false);
  // The bench's native menu answers with the third item. The recorded call holds the anchor rect,
  // the title and the items.
  bench.g.menuChoices = {2};
  mode->PromptUserInput(0);
  EXPECT_EQ(bench.g.Matching("ShowPopupMenu"),
            std::vector<std::string>{"ShowPopupMenu {100,100,140,120} \"Mode\" Clip* Off Limit"});
  EXPECT_EQ(bench.g.GetPopupOwner(), nullptr);
  EXPECT_EQ(bench.g.HitTest(110, 110, false), mode);
}

TEST(PopupMenuControlTest, AClosedMenuReturnsTheControlToIdleAndTheNextPromptOpensIt)
{
  // The prompt menu of "Mode" (Clip, Off, Limit) laid out by the test settings below the anchor's
  // right side: cells 14 high from y = 88 at x = 150, one unit apart.
  const struct
  {
    const char* how;
    float x, y;
    bool escape;
    std::vector<std::string> edits;
  } endings[] = {
    {"a click on Limit", 160, 125, false, {"begin 1", "perform 1 1", "end 1"}},
    {"a click on Off", 160, 110, false, {"begin 1", "perform 1 0.5", "end 1"}},
    {"a click outside the panel", 310, 310, false, {"begin 1", "end 1"}},
    {"Escape", 0, 0, true, {"begin 1", "end 1"}},
  };
  for (const auto& ending : endings)
  {
    SCOPED_TRACE(ending.how);
    GraphicsBench bench;
    auto* popup = new PopupMenuControl(TestSettings());
    auto* mode = new ProbeControl(Rect{100, 100, 140, 120}, 1, "mode");
    auto* other = new ProbeControl(Rect{300, 300, 340, 320}, -1, "other");
    bench.g.AttachControl(mode);
    bench.g.AttachControl(other);
    ASSERT_TRUE(bench.g.AttachPopupMenuControl(popup));
    mode->SetPromptDisabled(false);
    // Two rounds show that a collapsed menu opens again on the next prompt.
    for (int round = 0; round < 2; ++round)
    {
      SCOPED_TRACE(round);
      mode->PromptUserInput(0);
      ASSERT_EQ(popup->GetState(), PopupMenuControl::kExpanded);
      EXPECT_EQ(popup->GetMenu(), &bench.g.GetPromptMenu());
      EXPECT_EQ(bench.g.HitTest(310, 310, false), popup);
      // Drops the edits made so far, so only the ending's own edits are compared.
      bench.delegate.Take();
      if (ending.escape)
        EXPECT_TRUE(bench.g.OnKeyDown(0, 0, iplug::KeyInput("", 0x1B)));
      else
        bench.Click(ending.x, ending.y);
      EXPECT_EQ(bench.delegate.Take(), ending.edits);
      EXPECT_EQ(popup->GetState(), PopupMenuControl::kCollapsed);
      EXPECT_TRUE(popup->IsHidden());
      EXPECT_EQ(popup->NPanels(), 0);
      EXPECT_EQ(bench.g.GetPopupOwner(), nullptr);
      EXPECT_EQ(bench.g.HitTest(310, 310, false), other);
      // Resets the value so the second round starts from the same state as the first.
      mode->SetValue(0.0);
    }
  }
}
