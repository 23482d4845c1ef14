/*
 * Shows an IPopupMenu as a panel drawn inside the editor, placed within an available area next to
 * an anchor rectangle with an optional callout. CreatePopupMenu records the menu and calls Expand,
 * which picks a position and builds a MenuPanel; the panel measures its cells through MeasureMenu
 * and lays them out in columns, or in one scrolling column when scrolling is allowed and they
 * overflow. A click on an enabled plain item stores its index in the menu and CollapseMenu reports
 * that menu back to the graphics; a click outside the panel or Escape collapses it with null.
 * mPanels owns the panels and mActivePanel points into it, so both are cleared together.
 */
#include "PopupMenuControl.h"

#include "IGraphics.h"

#include <windows.h>

#include <algorithm>
#include <cmath>

namespace iplug::igraphics
{

namespace
{

// Lowers v to hi, then raises it to lo: when the limits cross (a panel larger
// than the area) the lower limit wins and the panel's top-left stays inside.
float Limit(float v, float lo, float hi)
{
  return std::max(lo, std::min(v, hi));
}

} // namespace

PopupMenuControl::MenuPanel::MenuPanel(const PopupMenuControl& control, IPopupMenu& menu, float x, float y,
                                       int32_t parentIdx)
  : mMenu(&menu), mParentIdx(parentIdx)
{
  const Settings& settings = control.GetSettings();
  mSingleCellBounds = control.MeasureMenu(menu, x, y);
  if (!LayOutColumns(control, x, y))
  {
    // Keep the cells that fit in the area's height, at least one, at most all.
    const double room = static_cast<double>(control.GetAvailableArea().H()) - settings.panelInset - settings.shadowMargin;
    const double pitch = static_cast<double>(mSingleCellBounds.H()) + settings.itemSpacing;
    double fit = pitch > 0.0 ? std::floor(room / pitch) : menu.NItems();
    // The negated test also catches NaN, so at least one cell is kept; a menu with no items still
    // gets n = 0 below.
    if (!(fit >= 1.0))
      fit = 1.0;
    const int n = static_cast<int>(std::min(fit, static_cast<double>(menu.NItems())));
    // Cells left over from the abandoned column layout are discarded before the single column is
    // built.
    mCellBounds.DeleteAll();
    LayOutOneColumn(control, x, y, n);
    mScrollItemCount = n;
    mScroll = true;
  }
  // A menu without items is a panel of no cells at the panel's corner.
  Rect cells{x, y + settings.panelInset, x, y + settings.panelInset};
  for (int i = 0; i < NCells(); i++)
    cells = i == 0 ? *GetCell(0) : cells.Union(*GetCell(i));
  mTargetBounds = cells.Grown(settings.panelInset);
  mShadowBounds = mTargetBounds.Grown(settings.shadowMargin);
}

PopupMenuControl::MenuPanel::~MenuPanel()
{
  mCellBounds.DeleteAll();
}

void PopupMenuControl::MenuPanel::AddCell(const Rect& cell)
{
  Rect* r = new Rect(cell);
  if (!mCellBounds.Add(r))
    delete r;
}

float PopupMenuControl::MenuPanel::CellHeight(const PopupMenuControl& control, int index) const
{
  const IPopupMenu::Item* item = mMenu->GetItem(index);
  // An index past the menu's end gets the normal cell height.
  return item && item->GetIsSeparator() ? control.GetSettings().separatorHeight : mSingleCellBounds.H();
}

bool PopupMenuControl::MenuPanel::LayOutColumns(const PopupMenuControl& control, float x, float y)
{
  const Settings& settings = control.GetSettings();
  const float top = y + settings.panelInset;
  const float width = mSingleCellBounds.W();
  const float bottom = control.GetAvailableArea().B;
  float cx = x;
  float cy = top;
  for (int i = 0; i < mMenu->NItems(); i++)
  {
    const float h = CellHeight(control, i);
    // A cell taller than the area still takes a column of its own, never leaving an empty one.
    const bool overflow = cy + h > bottom && cy > top;
    if (overflow && settings.scrollingAllowed)
      return false;
    // With itemsPerColumn 3, items 3, 6, 9 and so on begin new columns; a cell that both overflows
    // and fills its column moves over only once.
    const bool columnFull = settings.itemsPerColumn >= 1 && i >= 1 && i % settings.itemsPerColumn == 0;
    if (overflow || columnFull)
    {
      cx += width + settings.itemSpacing;
      cy = top;
    }
    AddCell(Rect{cx, cy, cx + width, cy + h});
    cy += h + settings.itemSpacing;
  }
  return true;
}

void PopupMenuControl::MenuPanel::LayOutOneColumn(const PopupMenuControl& control, float x, float y, int n)
{
  const Settings& settings = control.GetSettings();
  const float width = mSingleCellBounds.W();
  float cy = y + settings.panelInset;
  for (int i = 0; i < n; i++)
  {
    const float h = CellHeight(control, i);
    AddCell(Rect{x, cy, x + width, cy + h});
    cy += h + settings.itemSpacing;
  }
}

PopupMenuControl::PopupMenuControl() : PopupMenuControl(Settings{}) {}

PopupMenuControl::PopupMenuControl(const Settings& settings, const Rect& availableArea)
  : IControl(Rect{}, -1), mAvailableArea(availableArea), mSettings(settings)
{
  // Collapsed: hidden until a menu expands.
  mHide = true;
}

PopupMenuControl::~PopupMenuControl()
{
  ClearPanels();
}

void PopupMenuControl::CreatePopupMenu(IPopupMenu& menu, const Rect& anchor)
{
  mMenu = &menu;
  mHasSubmenus = false;
  for (int i = 0; i < menu.NItems(); i++)
    if (menu.GetItem(i)->GetSubmenu())
      mHasSubmenus = true;
  // A zero-width area is replaced by the whole editor once graphics are attached.
  if (mAvailableArea.W() == 0.0f && mGraphics)
    mAvailableArea = Rect{0.0f, 0.0f, static_cast<float>(mGraphics->Width()), static_cast<float>(mGraphics->Height())};
  // While a menu is already expanding or expanded, only the stored menu changes and no new panel
  // is built.
  if (mState == kCollapsed)
    Expand(anchor);
}

void PopupMenuControl::PlaceCallout(ECalloutSide side, float size)
{
  const Rect& a = mAnchorArea;
  const float half = size / 2.0f;
  switch (side)
  {
  case kAbove:
    // The callout is a square of the given size, centred on the middle of the anchor's chosen side
    // and lying just outside it.
    mCalloutBounds = Rect{a.MW() - half, a.T - size, a.MW() + half, a.T};
    break;
  case kRight:
    mCalloutBounds = Rect{a.R, a.MH() - half, a.R + size, a.MH() + half};
    break;
  case kBelow:
    mCalloutBounds = Rect{a.MW() - half, a.B, a.MW() + half, a.B + size};
    break;
  case kLeft:
    mCalloutBounds = Rect{a.L - size, a.MH() - half, a.L, a.MH() + half};
    break;
  }
  mCalloutSide = side;
}

void PopupMenuControl::Expand(const Rect& anchor)
{
  if (!mMenu)
    return;
  SetHidden(false);
  mState = kExpanding;
  ClearPanels();
  mAnchorArea = anchor;

  const Rect& a = anchor;
  const Rect& v = mAvailableArea;
  float w = 0.0f;
  float h = 0.0f;
  PanelSize(*mMenu, w, h);
  const float t = mSettings.calloutEnabled ? mSettings.calloutSize : 0.0f;
  const float s = mText.size;
  const float m = mSettings.shadowMargin;
  const bool upper = a.MH() < v.MH();
  const bool leftHalf = a.MW() < v.MW();

  float left = 0.0f;
  // Beside the anchor, on the side with the area's larger half.
  auto besideAnchor = [&]() {
    if (leftHalf)
    {
      left = a.R + t;
      PlaceCallout(kRight, t);
    }
    else
    {
      left = a.L - t - w - m;
      PlaceCallout(kLeft, t);
    }
  };
  // In the upper half the panel's top sits just above the anchor's middle, so it extends downward;
  // in the lower half its bottom sits just below the middle, so it extends upward.
  float top = upper ? a.MH() - (t + s) : a.MH() - h + (t + s);
  besideAnchor();

  const float minTop = v.T + m;
  // The margins keep the panel and its shadow inside the available area.
  const float maxTop = v.B - h - 2.0f * m;
  const float minLeft = v.L + m;
  const float maxLeft = v.R - w - 2.0f * m;
  auto leftFits = [&]() { return left >= minLeft && left <= maxLeft; };

  if (!(top >= minTop && top <= maxTop && leftFits()))
  {
    const bool onlyMaxTopBroken = top > maxTop && top >= minTop && leftFits();
    // An anchor in the upper half falls back to a placement centred below it, or beside it pinned
    // to the lowest allowed top when below does not fit.
    if (!onlyMaxTopBroken && upper)
    {
      PlaceCallout(kBelow, t);
      top = a.B + t;
      if (top <= maxTop)
        left = a.MW() - w / 2.0f;
      else
      {
        besideAnchor();
        top = maxTop;
      }
    }
    // Only an anchor in the lower half tries above, falling back to beside with the highest
    // allowed top.
    if (!(top <= maxTop && leftFits()) && !upper)
    {
      PlaceCallout(kAbove, t);
      top = a.T - t - h - m;
      if (top <= minTop)
      {
        besideAnchor();
        top = minTop;
      }
      else
        left = a.MW() - w / 2.0f;
    }
    left = Limit(left, minLeft, maxLeft);
    top = Limit(top, minTop, maxTop);
  }

  // preferBelow overrides the earlier choice whenever the panel's top can sit below the anchor.
  if (mSettings.preferBelow && a.B + t <= maxTop)
  {
    PlaceCallout(kBelow, t);
    top = a.B + t;
    left = a.MW() - w / 2.0f;
  }
  left = Limit(left, minLeft, maxLeft);

  // Menus with submenus are always centred over or under the anchor, on the side with more room,
  // shifted left by submenuOffset when the anchor's centre is at or left of the area's centre and
  // right otherwise.
  if (mHasSubmenus)
  {
    if (v.B - a.B >= a.T - v.T)
    {
      top = a.B + t;
      PlaceCallout(kBelow, t);
    }
    else
    {
      top = a.T - t - h - m;
      PlaceCallout(kAbove, t);
    }
    top = Limit(top, minTop, maxTop);
    left = a.MW() - w / 2.0f + (a.MW() <= v.MW() ? -mSettings.submenuOffset : mSettings.submenuOffset);
    left = Limit(left, minLeft, maxLeft);
  }

  auto* panel = new MenuPanel(*this, *mMenu, left, top, -1);
  if (!mPanels.Add(panel))
  {
    delete panel;
    // If the panel cannot be stored, the menu collapses and reports no choice.
    CollapseMenu(nullptr);
    return;
  }
  mActivePanel = panel;
  // The control's rect covers the shadow so the whole panel is drawn, while the target rect covers
  // only the clickable panel.
  mRECT = panel->GetShadowBounds();
  mTargetRECT = panel->GetTargetBounds();
  mMouseIsOver = false;
  OnResize();
  SetDirty(true, -1);
  StartExpanding();
}

void PopupMenuControl::CollapseMenu(IPopupMenu* chosen)
{
  ClearPanels();
  mState = kCollapsed;
  SetHidden(true);
  if (mGraphics)
    mGraphics->SetControlValueAfterPopupMenu(chosen);
}

void PopupMenuControl::OnMouseDown(float x, float y, const MouseModifiers&)
{
  if (mState != kExpanded || !mActivePanel || !mMenu)
    return;
  // A click outside the panel dismisses the menu without a choice.
  if (!mActivePanel->GetTargetBounds().Contains(x, y))
  {
    CollapseMenu(nullptr);
    return;
  }
  for (int i = 0; i < mActivePanel->NCells(); i++)
  {
    // Cell i matches item i because cells are laid out in item order; in scroll mode only the
    // first cells exist.
    const IPopupMenu::Item* item = mMenu->GetItem(i);
    // Separators, disabled items and titles are not choices; submenus are left to a derived control.
    if (!mActivePanel->GetCell(i)->Contains(x, y) || !item || !item->GetEnabled() || item->GetIsSeparator() ||
        item->GetSubmenu())
      continue;
    mMenu->SetChosenItemIdx(i);
    CollapseMenu(mMenu);
    return;
  }
}

bool PopupMenuControl::OnKeyDown(float, float, const KeyInput& key)
{
  if (mState != kExpanded)
    return false;
  if (key.vk == VK_ESCAPE)
    CollapseMenu(nullptr);
  // Every key is consumed while the menu is expanded, and only Escape acts.
  return true;
}

Rect PopupMenuControl::MeasureMenu(const IPopupMenu& menu, float x, float y) const
{
  Rect texts;
  if (mGraphics)
  {
    for (int i = 0; i < menu.NItems(); i++)
    {
      const IPopupMenu::Item* item = menu.GetItem(i);
      // A separator's text is never shown.
      if (item->GetIsSeparator())
        continue;
      Rect r;
      mGraphics->MeasureText(mText, item->GetText(), r);
      texts = texts.Union(r);
    }
  }
  const float* margins = mSettings.textMargins;
  // The width is the widest item text plus twice the first margin and the other two margins once,
  // and the height is that of the tallest text; without graphics only the margins remain.
  return Rect{x, y, x + texts.W() + 2.0f * margins[0] + margins[1] + margins[2], y + texts.H()};
}

void PopupMenuControl::PanelSize(const IPopupMenu& menu, float& width, float& height) const
{
  const Rect cell = MeasureMenu(menu, 0.0f, 0.0f);
  int separators = 0;
  for (int i = 0; i < menu.NItems(); i++)
    if (menu.GetItem(i)->GetIsSeparator())
      separators++;
  const int items = menu.NItems();
  width = cell.W();
  // A menu without items has no height (there is no spacing below a missing item).
  height = items == 0 ? 0.0f
                      : static_cast<float>(items - separators) * cell.H() +
                          static_cast<float>(separators) * mSettings.separatorHeight +
                          static_cast<float>(items - 1) * mSettings.itemSpacing;
}

void PopupMenuControl::ClearPanels()
{
  // Each panel is removed from the list before it is deleted, and mActivePanel is reset afterwards
  // so it never points at a freed panel.
  for (int i = mPanels.GetSize() - 1; i >= 0; i--)
  {
    MenuPanel* panel = mPanels.Get(i);
    mPanels.Remove(i);
    delete panel;
  }
  mActivePanel = nullptr;
}

} // namespace iplug::igraphics
