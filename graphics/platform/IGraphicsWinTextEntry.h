/*
 * Lets the editor edit a value in a native edit box and show an IPopupMenu as a native popup menu.
 * CreateTextEntryWindow makes the box and subclasses it with TextEntryWndProc, which only records
 * a TextEntryState on focus, Enter, Escape or a commit command. ServeTextEntry, run from the
 * display tick, acts on that state by handing the UTF-8 text to OnTextEntryCompleted or dropping
 * it. DestroyTextEntryWindow undoes the subclass and frees the box and its font. ShowPopupMenu
 * numbers the items depth-first through BuildNativeMenu and maps the chosen id back through
 * FindMenuForItemId, which walks in that same order.
 */
#pragma once

// The text-entry and popup-menu half of IGraphicsWin. Included by IGraphicsWin.h.

#include "NativeMenuLabel.h"
#include "TextEntryBoxFont.h"
#include "TextEntryCharFilter.h"
#include "TextEntryLayout.h"

#include <cmath>
#include <string>

namespace iplug::igraphics
{

namespace win_text_entry
{
// Marks a box as the editor's in its user data.
inline constexpr LONG_PTR kBoxUserData = 0xDEADF00B;
// The box's control id.
inline constexpr int kBoxId = 0x63;
// The notification a box's WM_COMMAND carries to commit.
inline constexpr WORD kCommitNotification = 1;
} // namespace win_text_entry

template <class Backend>
void IGraphicsWin<Backend>::CreateTextEntryWindow(int paramIdx, const TextStyle& style, const Rect& bounds,
                                                  int length, const char* str)
{
  // Only one box exists at a time; a request while one is open is ignored.
  if (mTextEntry || !mWindow)
    return;
  const float b = this->GetBackingScale();
  const TextEntryLayout layout(bounds, style, b);
  // With a length of -1 the count includes the terminating null; if conversion fails (size 0) text
  // is a single null and the box starts empty.
  const int size = MultiByteToWideChar(CP_UTF8, 0, str ? str : "", -1, nullptr, 0);
  std::u16string text(static_cast<size_t>(size > 0 ? size : 1), u'\0');
  if (size > 0)
    MultiByteToWideChar(CP_UTF8, 0, str ? str : "", -1, text.data(), size);
  HWND box = CreateWindowExW(0, u"EDIT", text.c_str(), layout.style, layout.x, layout.y, layout.width, layout.height,
                             mWindow, reinterpret_cast<HMENU>(static_cast<INT_PTR>(win_text_entry::kBoxId)),
                             mInstance, nullptr);
  if (!box)
    return;
  mTextEntry = box;
  mTextEntryFont = CreateTextEntryBoxFont(style.font, layout.fontHeight);
  IGEditorDelegate* delegate = this->GetDelegate();
  // An index outside the delegate's parameters leaves mTextEntryParam null, and that null is what
  // TextEntryWndProc hands to TextEntryAcceptsChar.
  mTextEntryParam = paramIdx >= 0 && paramIdx < delegate->NParams() ? delegate->GetParam(paramIdx) : nullptr;
  mTextEntryStyle = style;
  mTextEntryBounds = bounds;

  // A negative length is clamped to 0 rather than being converted to an enormous unsigned WPARAM.
  SendMessageW(box, EM_LIMITTEXT, static_cast<WPARAM>(length > 0 ? length : 0), 0);
  if (mTextEntryFont)
    SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(mTextEntryFont), 0);
  // Selects the whole initial text so the first keystroke replaces it.
  SendMessageW(box, EM_SETSEL, 0, -1);
  if (layout.centreLine)
    SendMessageW(box, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&layout.formatRect));

  // Subclassed before it takes the focus, so its WM_SETFOCUS makes the editor inert.
  SetWindowLongPtrW(box, GWLP_USERDATA, win_text_entry::kBoxUserData);
  // The previous procedure is kept so TextEntryWndProc can forward messages to it and
  // DestroyTextEntryWindow can put it back.
  mTextEntryPrevProc =
    SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&IGraphicsWin<Backend>::TextEntryWndProc));
  SetFocus(box);
}

template <class Backend>
void IGraphicsWin<Backend>::CancelTextEntry()
{
  // Only marks the entry; ServeTextEntry destroys the box and clears the control on the next
  // display tick.
  if (mTextEntry)
    mTextEntryState = TextEntryState::kCancel;
}

template <class Backend>
void IGraphicsWin<Backend>::DestroyTextEntryWindow()
{
  if (!mTextEntry)
    return;
  HWND box = mTextEntry;
  // The original procedure is restored before DestroyWindow, so the box's destruction messages
  // skip TextEntryWndProc.
  if (mTextEntryPrevProc)
    SetWindowLongPtrW(box, GWLP_WNDPROC, mTextEntryPrevProc);
  mTextEntry = nullptr;
  mTextEntryPrevProc = 0;
  DestroyWindow(box);
  // The font is deleted only after the box that used it through WM_SETFONT is gone.
  if (mTextEntryFont)
    DeleteObject(mTextEntryFont);
  mTextEntryFont = nullptr;
  mTextEntryParam = nullptr;
}

template <class Backend>
LRESULT CALLBACK IGraphicsWin<Backend>::TextEntryWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
  HWND parent = GetParent(hwnd);
  auto* target = parent ? reinterpret_cast<WinMessageTarget*>(GetWindowLongPtrW(parent, GWLP_USERDATA)) : nullptr;
  // A parent whose user data does not lead back to itself through GetMessageWindow, or a window
  // that is no longer the current box, gets default handling.
  if (!target || target->GetMessageWindow() != parent)
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  auto* self = static_cast<IGraphicsWin<Backend>*>(target);
  if (self->mTextEntry != hwnd)
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  self->HideTooltip();
  const auto previous = reinterpret_cast<WNDPROC>(self->mTextEntryPrevProc);
  switch (msg)
  {
    // Focus changes only record a state and still reach the edit control; gaining focus is what
    // makes OnWindowMessage treat the editor as inert.
    case WM_SETFOCUS:
      self->mTextEntryState = TextEntryState::kFocused;
      break;
    case WM_KILLFOCUS:
      self->mTextEntryState = TextEntryState::kCommit;
      break;
    case WM_GETDLGCODE:
    {
      // The edit control's own answer is only widened: for an Enter keydown, DLGC_WANTALLKEYS asks
      // a dialog host to deliver it to the box, so the WM_KEYDOWN case sees it.
      LRESULT code = CallWindowProcW(previous, hwnd, msg, wParam, lParam);
      const auto* checked = reinterpret_cast<const MSG*>(lParam);
      if (checked && checked->message == WM_KEYDOWN && checked->wParam == VK_RETURN)
        code |= DLGC_WANTALLKEYS;
      return code;
    }
    case WM_KEYDOWN:
      // Enter and Escape never reach the edit control; they only set the state ServeTextEntry acts
      // on.
      if (wParam == VK_RETURN)
      {
        self->mTextEntryState = TextEntryState::kCommit;
        return 0;
      }
      if (wParam == VK_ESCAPE)
      {
        self->mTextEntryState = TextEntryState::kCancel;
        return 0;
      }
      break;
    case WM_CHAR:
      // A character the filter rejects is dropped before the edit control can insert it.
      if (!TextEntryAcceptsChar(self->mTextEntryParam, static_cast<char16_t>(wParam)))
        return 0;
      break;
    case WM_COMMAND:
      if (HIWORD(wParam) == win_text_entry::kCommitNotification)
      {
        self->mTextEntryState = TextEntryState::kCommit;
        return 0;
      }
      break;
    default:
      break;
  }
  return CallWindowProcW(previous, hwnd, msg, wParam, lParam);
}

template <class Backend>
void IGraphicsWin<Backend>::ServeTextEntry()
{
  // Called from OnDisplayTick whenever a box exists and the state is not kNone; only kCommit and
  // kCancel act, and every state, kFocused and kRepainted included, ends as kNone.
  if (mTextEntryState == TextEntryState::kCommit)
  {
    // The whole text, however long the box let it grow.
    const auto length = static_cast<size_t>(SendMessageW(mTextEntry, WM_GETTEXTLENGTH, 0, 0));
    // One extra slot for the null WM_GETTEXT writes; its returned count excludes that null, so
    // only copied characters are converted.
    std::u16string text(length + 1, u'\0');
    const auto copied =
      static_cast<int>(SendMessageW(mTextEntry, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
    std::string utf8;
    // An empty box gives an empty string, so OnTextEntryCompleted receives "".
    if (copied > 0)
    {
      const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), copied, nullptr, 0, nullptr, nullptr);
      utf8.resize(static_cast<size_t>(size > 0 ? size : 0));
      if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), copied, utf8.data(), size, nullptr, nullptr);
    }
    this->OnTextEntryCompleted(utf8.c_str());
    DestroyTextEntryWindow();
  }
  else if (mTextEntryState == TextEntryState::kCancel)
  {
    DestroyTextEntryWindow();
    this->ClearInTextEntryControl();
  }
  mTextEntryState = TextEntryState::kNone;
}

template <class Backend>
LRESULT IGraphicsWin<Backend>::TextEntryColours(HDC dc)
{
  if (!mTextEntry)
    return 0;
  const Colour& back = mTextEntryStyle.entryBackground;
  const Colour& fore = mTextEntryStyle.entryForeground;
  SetBkColor(dc, RGB(back.R, back.G, back.B));
  // The stock DC_BRUSH paints in the colour set by SetDCBrushColor, so no brush has to be created
  // or deleted.
  SetDCBrushColor(dc, RGB(back.R, back.G, back.B));
  SetTextColor(dc, RGB(fore.R, fore.G, fore.B));
  SetBkMode(dc, OPAQUE);
  return reinterpret_cast<LRESULT>(GetStockObject(DC_BRUSH));
}

template <class Backend>
HMENU IGraphicsWin<Backend>::BuildNativeMenu(IPopupMenu& menu, int& nextId)
{
  HMENU native = CreatePopupMenu();
  if (!native)
    return nullptr;
  // Each menu reserves n consecutive ids before its submenus are numbered; three items whose item
  // 1 has a two-item submenu give the top items 0 to 2 and the submenu 3 and 4.
  const int n = menu.NItems();
  const int first = nextId;
  nextId += n;
  const int perColumn = menu.GetItemsPerColumn();
  // With 10 items per column, items 10, 20 and so on start a new column.
  const bool columns = n < 160 && perColumn > 0;
  for (int i = 0; i < n; i++)
  {
    const IPopupMenu::Item* item = menu.GetItem(i);
    if (item->GetIsSeparator())
    {
      AppendMenuW(native, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    const std::u16string label = NativeMenuLabel(item->GetText(), menu.GetPrefix(), i);
    UINT flags = MF_STRING;
    // Disabled items are greyed; titles get MF_DISABLED, which makes them unselectable without
    // greying.
    if (item->GetFlags() & IPopupMenu::Item::kDisabled)
      flags |= MF_GRAYED;
    if (item->GetFlags() & IPopupMenu::Item::kTitle)
      flags |= MF_DISABLED;
    if (item->GetFlags() & IPopupMenu::Item::kChecked)
      flags |= MF_CHECKED;
    if (columns && i != 0 && i % perColumn == 0)
      flags |= MF_MENUBARBREAK;
    if (IPopupMenu* submenu = item->GetSubmenu())
    {
      if (HMENU nativeSubmenu = BuildNativeMenu(*submenu, nextId))
      {
        // An entry that cannot be appended leaves its submenu unowned, so it is destroyed here;
        // appended ones go with their parent.
        if (!AppendMenuW(native, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(nativeSubmenu), label.c_str()))
          DestroyMenu(nativeSubmenu);
      }
      continue;
    }
    AppendMenuW(native, flags, static_cast<UINT_PTR>(first + i), label.c_str());
  }
  return native;
}

template <class Backend>
IPopupMenu* IGraphicsWin<Backend>::FindMenuForItemId(int id, int& nextId, IPopupMenu& menu, int& index)
{
  const int n = menu.NItems();
  const int first = nextId;
  nextId += n;
  // nextId advances exactly as in BuildNativeMenu; in the example, id 4 misses 0 to 2, then falls
  // in 3 to 4 with index 1.
  if (id >= first && id < first + n)
  {
    index = id - first;
    return &menu;
  }
  for (int i = 0; i < n; i++)
  {
    if (IPopupMenu* submenu = menu.GetItem(i)->GetSubmenu())
    {
      if (IPopupMenu* found = FindMenuForItemId(id, nextId, *submenu, index))
        return found;
    }
  }
  return nullptr;
}

template <class Backend>
IPopupMenu* IGraphicsWin<Backend>::ShowPopupMenu(IPopupMenu& menu, const Rect& bounds, bool&)
{
  if (!mWindow)
    return nullptr;
  int nextId = 0;
  HMENU native = BuildNativeMenu(menu, nextId);
  if (!native)
    return nullptr;
  const float b = this->GetBackingScale();
  // The menu opens at the bottom-left of bounds, scaled to window pixels, then converted to screen
  // coordinates.
  POINT at{static_cast<LONG>(bounds.L * b), static_cast<LONG>(bounds.B * b)};
  ClientToScreen(mWindow, &at);
  IPopupMenu* chosen = nullptr;
  // Without TPM_RETURNCMD the choice arrives as a WM_COMMAND posted to mWindow, taken off the
  // queue here; a zero high word marks a menu command.
  if (TrackPopupMenu(native, 0, at.x, at.y, 0, mWindow, nullptr))
  {
    MSG msg{};
    if (PeekMessageW(&msg, mWindow, WM_COMMAND, WM_COMMAND, PM_REMOVE) && HIWORD(msg.wParam) == 0)
    {
      int walkId = 0;
      int index = -1;
      chosen = FindMenuForItemId(LOWORD(msg.wParam), walkId, menu, index);
      if (chosen)
      {
        // The index is set before the menu's function runs, so it can read it.
        chosen->SetChosenItemIdx(index);
        chosen->ExecFunction(chosen);
      }
    }
  }
  DestroyMenu(native);
  // Width 300, draw scale 1.5 and screen scale 2 give int(450) * 2 = 900 pixels; the whole editor
  // area is then invalidated without erasing.
  const int w = static_cast<int>(static_cast<int>(this->Width() * this->GetDrawScale()) * this->GetScreenScale());
  const int h = static_cast<int>(static_cast<int>(this->Height() * this->GetDrawScale()) * this->GetScreenScale());
  const RECT area{0, 0, w, h};
  InvalidateRect(mWindow, &area, FALSE);
  return chosen;
}

} // namespace iplug::igraphics
