#pragma once

#include "IControl.h"
#include "IPopupMenu.h"
#include "PtrList.h"
#include "Rect.h"

#include <cstdint>

namespace iplug::igraphics
{

// A menu drawn inside the editor instead of a native one. Installed in the
// graphics object's popup-menu slot, it is handed every menu request and lays
// the menu out as a panel beside (or below, or above) the rectangle the menu
// was asked for, within an available area. Drawing, choosing an item, submenu
// panels and the expand animation belong to whoever builds on it.
class PopupMenuControl : public IControl
{
public:
  // Where a menu stands in its life: collapsed, expanding, expanded (open).
  enum EState : int32_t
  {
    kCollapsed = 0,
    kExpanding = 1,
    kExpanded = 2
  };

  // The side of the anchor rectangle the callout points from.
  enum ECalloutSide : int32_t
  {
    kAbove = 0,
    kRight = 1,
    kBelow = 2,
    kLeft = 3
  };

  // The layout settings, in editor units unless noted; plain zero defaults.
  struct Settings
  {
    bool calloutEnabled = false;          // a callout joins panel and anchor
    float calloutSize = 0.0f;             // width and height of the callout
    float panelInset = 0.0f;              // space between the cells and the panel's edge
    float shadowMargin = 0.0f;            // space between the panel and its shadow's edge
    float itemSpacing = 0.0f;             // space between two cells
    float separatorHeight = 0.0f;         // height of a separator's cell
    float textMargins[3] = {0.0f, 0.0f, 0.0f}; // added to the widest text: the first on both sides, then the other two
    int32_t itemsPerColumn = 0;           // a column holds at most this many items (0: no limit)
    bool scrollingAllowed = false;        // an overflowing panel scrolls instead of starting a column
    bool preferBelow = false;             // the panel goes below the anchor whenever it fits there
    float submenuOffset = 0.0f;           // sideways shift of a menu that has submenus
  };

  // One open panel: the cells of one menu laid out in columns.
  class MenuPanel
  {
  public:
    // Lays out the menu's cells for the control with the panel's top-left at (x, y); parentIdx -1 for the top panel.
    MenuPanel(const PopupMenuControl& control, IPopupMenu& menu, float x, float y, int32_t parentIdx);
    // Deletes the cell rectangles.
    ~MenuPanel();
    MenuPanel(const MenuPanel&) = delete;
    MenuPanel& operator=(const MenuPanel&) = delete;

    // The menu shown.
    IPopupMenu* GetMenu() const { return mMenu; }
    // The number of cells laid out.
    int NCells() const { return mCellBounds.GetSize(); }
    // The cell at index, or null.
    const Rect* GetCell(int index) const { return mCellBounds.Get(index); }
    // The shadow rectangle: the target rectangle plus the shadow margin.
    const Rect& GetShadowBounds() const { return mShadowBounds; }
    // The target rectangle: the union of the cells plus the inset.
    const Rect& GetTargetBounds() const { return mTargetBounds; }
    // The number of cells shown while scrolling.
    int32_t GetScrollItemCount() const { return mScrollItemCount; }
    // The cell of one item as measured.
    const Rect& GetSingleCellBounds() const { return mSingleCellBounds; }
    // The parent panel's index, -1 for the top panel.
    int32_t GetParentIdx() const { return mParentIdx; }
    // True when the panel scrolls.
    bool IsScrolling() const { return mScroll; }

  private:
    // Appends a cell; a cell the list cannot take is dropped.
    void AddCell(const Rect& cell);
    // Lays the items out from y + inset, starting a column when a cell would end below the area or the
    // column is full; false (cells incomplete) at the first overflow when the panel may scroll instead.
    bool LayOutColumns(const PopupMenuControl& control, float x, float y);
    // Lays the first n items out in one column from y + inset.
    void LayOutOneColumn(const PopupMenuControl& control, float x, float y, int n);
    // The height of the item's cell: the separator height for separators, else the measured one.
    float CellHeight(const PopupMenuControl& control, int index) const;

    IPopupMenu* mMenu;
    PtrList<Rect> mCellBounds;
    Rect mShadowBounds;
    Rect mTargetBounds;
    int32_t mScrollItemCount = 0;
    Rect mSingleCellBounds;
    int32_t mParentIdx;
    bool mScroll = false;
  };

  // A collapsed (hidden) menu control with the default settings over the editor's area.
  PopupMenuControl();
  // A collapsed (hidden) menu control with its settings; an available area of zero width
  // becomes the editor's area when a menu is requested.
  explicit PopupMenuControl(const Settings& settings, const Rect& availableArea = {});
  // Deletes the open panels.
  ~PopupMenuControl() override;

  // Shows a menu anchored at a rectangle: remembers it and expands when collapsed.
  void CreatePopupMenu(IPopupMenu& menu, const Rect& anchor);
  // Lays the remembered menu out as the only panel beside the anchor and shows it.
  void Expand(const Rect& anchor);
  // The cell of one item at (x, y): the widest and tallest item text plus the text margins.
  Rect MeasureMenu(const IPopupMenu& menu, float x, float y) const;
  // The width and height of a panel of the menu in one column, without inset.
  void PanelSize(const IPopupMenu& menu, float& width, float& height) const;
  // Deletes every open panel, last first.
  void ClearPanels();
  // Closes the menu: hides the control, deletes its panels and hands the menu holding the choice (null: none)
  // to the control that asked for the menu; the control is then collapsed and takes the next request.
  void CollapseMenu(IPopupMenu* chosen);
  // While open: a click on an enabled item chooses it, a click outside the panel closes the menu without a choice.
  void OnMouseDown(float x, float y, const MouseModifiers& mod) override;
  // While open: Escape closes the menu without a choice.
  bool OnKeyDown(float x, float y, const KeyInput& key) override;
  // Draws nothing: the panels' look is left to a derived control.
  void Draw(IGraphics&) override {}

  // The state.
  EState GetState() const { return mState; }
  // The menu shown, or null.
  IPopupMenu* GetMenu() const { return mMenu; }
  // True when an item of the menu shown has a submenu.
  bool HasSubmenus() const { return mHasSubmenus; }
  // The number of open panels.
  int NPanels() const { return mPanels.GetSize(); }
  // The open panel at index, or null.
  const MenuPanel* GetPanel(int index) const { return mPanels.Get(index); }
  // The active panel, or null.
  const MenuPanel* GetActivePanel() const { return mActivePanel; }
  // The rectangle the menu was asked for.
  const Rect& GetAnchor() const { return mAnchorArea; }
  // The callout's rectangle.
  const Rect& GetCalloutBounds() const { return mCalloutBounds; }
  // The side of the anchor the callout points from.
  ECalloutSide GetCalloutSide() const { return mCalloutSide; }
  // The area panels are placed in.
  const Rect& GetAvailableArea() const { return mAvailableArea; }
  // The layout settings.
  const Settings& GetSettings() const { return mSettings; }

protected:
  // Starts the expand animation. This control has none, so the menu is open at once; a control that
  // animates overrides this and calls FinishExpanding when its animation ends.
  virtual void StartExpanding() { FinishExpanding(); }
  // The menu is open: it takes the pointer first.
  void FinishExpanding() { mState = kExpanded; }
  // Puts the callout (calloutSize square) on a side of the anchor, centred on the anchor's centre.
  void PlaceCallout(ECalloutSide side, float size);

  EState mState = kCollapsed;
  IPopupMenu* mMenu = nullptr;
  bool mHasSubmenus = false;
  PtrList<MenuPanel> mPanels;
  MenuPanel* mActivePanel = nullptr;
  Rect mAnchorArea;
  Rect mCalloutBounds;
  ECalloutSide mCalloutSide = kAbove;
  Rect mAvailableArea;
  Settings mSettings;
};

} // namespace iplug::igraphics
