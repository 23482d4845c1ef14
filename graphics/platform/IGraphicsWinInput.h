/*
 * Turns window messages into the graphics object's mouse, wheel, key and touch calls, and drives
 * the cursor and tooltip. OnInputMessage is the single dispatcher: it drops mouse presses and
 * moves synthesised from touch, then routes each message to a handler. MakeInput converts
 * positions to editor units and records them in mHiddenCursorX/Y. Drag deltas, cursor locking and
 * HideMouseCursor all read those fields. mLastTouch is set on every mouse message and, while true,
 * disables cursor moves and locking.
 */
#pragma once

// The input half of IGraphicsWin: mouse, wheel, keys, touch, the cursor and
// tooltips. Included by IGraphicsWin.h.

#include "HeapBuffer.h"

#include <commctrl.h>

#include <cmath>
#include <string>
#include <vector>

namespace iplug::igraphics
{

template <class Backend>
MouseInput IGraphicsWin<Backend>::MakeInput(WPARAM wParam, LPARAM lParam)
{
  const MouseInput input = MakeMouseInput(wParam, lParam, this->GetBackingScale());
  this->mHiddenCursorX = input.x;
  this->mHiddenCursorY = input.y;
  return input;
}

template <class Backend>
bool IGraphicsWin<Backend>::OnInputMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
  result = 0;
  // WM_MOUSEMOVE through WM_MBUTTONDBLCLK is the contiguous range of client mouse messages; hover
  // and leave are added by hand.
  const bool mouse = (msg >= WM_MOUSEMOVE && msg <= WM_MBUTTONDBLCLK) || msg == WM_MOUSEHOVER || msg == WM_MOUSELEAVE;
  if (mouse)
  {
    mLastTouch = IsTouchSynthesised(GetMessageExtraInfo());
    if (mLastTouch)
    {
      this->mCursorLock = false;
      // Touch arrives as WM_TOUCH; the mouse presses and moves made from it are not a second input.
      switch (msg)
      {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_MOUSEMOVE:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK:
          // Button-ups are not swallowed, so a touch-made release still frees the capture and
          // reaches OnMouseUp.
          return true;
        default:
          break;
      }
    }
  }
  switch (msg)
  {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      HideTooltip();
      // A press while a text-entry box is open only asks the display tick to commit it; no control
      // sees the press.
      if (mTextEntry)
      {
        mTextEntryState = TextEntryState::kCommit;
        return true;
      }
      // Focus brings key messages here, and capture keeps a drag receiving moves outside the
      // window.
      SetFocus(mWindow);
      SetCapture(mWindow);
      mWheel.Reset();
      this->OnMouseDown(std::vector<MouseInput>{MakeInput(wParam, lParam)});
      return true;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      // ReleaseCapture sends WM_CAPTURECHANGED synchronously. The flag lets that handler tell this
      // release from a capture taken by another window.
      mReleasingCapture = true;
      ReleaseCapture();
      mReleasingCapture = false;
      mWheel.Reset();
      this->OnMouseUp(std::vector<MouseInput>{MakeInput(wParam, lParam)});
      return true;
    case WM_CAPTURECHANGED:
      // Another window took the capture in the middle of a drag (the button
      // never comes up here): the drag and its gesture end.
      if (!mReleasingCapture && reinterpret_cast<HWND>(lParam) != mWindow && this->mCapturedMap.count(0))
        this->ReleaseMouseCapture();
      return true;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    {
      const MouseInput input = MakeInput(wParam, lParam);
      // Capture is taken only when OnMouseDoubleClick returns true. A middle double click reaches
      // the default case and is not handled.
      if (this->OnMouseDoubleClick(input.x, input.y, input.ms))
        SetCapture(mWindow);
      return true;
    }
    case WM_MOUSEMOVE:
      // Moves with the left or right button held are drags; a middle-button drag is treated as a
      // hover move.
      if (wParam & (MK_LBUTTON | MK_RBUTTON))
        OnDragMove(wParam, lParam);
      else
        OnHoverMove(wParam, lParam);
      return true;
    case WM_MOUSEWHEEL:
      // The wheel cancels an open text entry instead of turning a control.
      if (mTextEntry)
        mTextEntryState = TextEntryState::kCancel;
      else
        OnWheel(wParam, lParam);
      return true;
    case WM_MOUSEHOVER:
      // The stored index may be stale, so it is checked against the current control count.
      if (mTooltipIndex >= 0 && mTooltipIndex < this->NControls())
      {
        IControl* control = this->GetControl(mTooltipIndex);
        SetTooltipText(control && control->GetTooltip() ? control->GetTooltip() : "");
        mTooltipShown = true;
      }
      return true;
    case WM_MOUSELEAVE:
      HideTooltip();
      this->OnMouseOut();
      return true;
    case WM_SETCURSOR:
      SetMouseCursor(this->GetCursor());
      return true;
    case WM_KEYDOWN:
    case WM_KEYUP:
      result = OnKey(msg, wParam, lParam);
      return true;
    case WM_TOUCH:
      OnTouch(wParam, lParam);
      return true;
    default:
      return false;
  }
}

template <class Backend>
void IGraphicsWin<Backend>::OnDragMove(WPARAM wParam, LPARAM lParam)
{
  // Moves count as drags only while this window holds the capture and no text-entry owner exists.
  if (GetCapture() != mWindow || this->GetTextEntryOwner())
    return;
  const float lastX = this->mHiddenCursorX;
  const float lastY = this->mHiddenCursorY;
  MouseInput input = MakeInput(wParam, lParam);
  // Deltas are measured from the last recorded position; e.g. last (100, 40), now (103, 38) gives
  // dX 3, dY -2. A zero move, such as the one following a cursor warp, is dropped.
  input.dX = input.x - lastX;
  input.dY = input.y - lastY;
  if (input.dX == 0.0f && input.dY == 0.0f)
    return;
  this->OnMouseDrag(std::vector<MouseInput>{input});
  // A locked cursor is put back at the lock point after each step, so deltas keep measuring from
  // there.
  if (this->mCursorLock)
    MoveMouseCursor(mLockedX, mLockedY);
}

template <class Backend>
void IGraphicsWin<Backend>::OnHoverMove(WPARAM wParam, LPARAM lParam)
{
  const MouseInput input = MakeInput(wParam, lParam);
  const bool overControl = this->OnMouseOver(input.x, input.y, input.ms);
  // Leave tracking is the default. Hover is added only when the pointer has just moved onto a new
  // control, restarting the tooltip delay for that control.
  TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, mWindow, HOVER_DEFAULT};
  // Moving off a control (onto another or onto none) takes its tooltip away.
  if (this->TooltipsEnabled() && this->GetMouseOverIdx() != mTooltipIndex)
  {
    const int index = this->GetMouseOverIdx();
    if (index >= 0)
      track.dwFlags = TME_HOVER | TME_LEAVE;
    mTooltipIndex = index;
    HideTooltip();
  }
  // Tracking is requested only while over a control.
  if (overControl)
    TrackMouseEvent(&track);
}

template <class Backend>
void IGraphicsWin<Backend>::OnWheel(WPARAM wParam, LPARAM lParam)
{
  // lParam holds screen pixels: the position is remembered only once it is the window's.
  const float b = this->GetBackingScale();
  MouseInput input = MakeMouseInput(wParam, lParam, b);
  RECT window{};
  GetWindowRect(mWindow, &window);
  // Subtracting the window's origin, divided by the same scale, puts the screen position into
  // window-relative editor units.
  input.x -= window.left / b;
  input.y -= window.top / b;
  this->mHiddenCursorX = input.x;
  this->mHiddenCursorY = input.y;
  // Steps left over on one control do not turn the next.
  IControl* target = this->HitTest(input.x, input.y, false);
  if (target != mWheelTarget)
  {
    mWheel.Reset();
    mWheelTarget = target;
  }
  // The accumulated raw deltas are turned into whole notches, and that count is passed as the
  // wheel amount.
  const int notches = mWheel.Add(GET_WHEEL_DELTA_WPARAM(wParam));
  this->OnMouseWheel(input.x, input.y, input.ms, static_cast<float>(notches));
}

template <class Backend>
LRESULT IGraphicsWin<Backend>::OnKey(UINT msg, WPARAM wParam, LPARAM lParam)
{
  // Key messages carry no position, so the current cursor position is used, converted to editor
  // units.
  POINT p{};
  GetCursorPos(&p);
  ScreenToClient(mWindow, &p);
  const float b = this->GetBackingScale();
  KeyInput key;
  if (MakeKeyInput(wParam, lParam, key))
  {
    const bool handled = msg == WM_KEYDOWN ? this->OnKeyDown(p.x / b, p.y / b, key)
                                           : this->OnKeyUp(p.x / b, p.y / b, key);
    if (handled)
      return 0;
  }
  // Keys no control takes stay the host's, so its shortcuts keep working.
  HWND root = GetAncestor(mWindow, GA_ROOT);
  // The key is forwarded to the root window only when this window is not the root. DefWindowProcW
  // still sees it afterwards.
  if (root && root != mWindow)
    SendMessageW(root, msg, wParam, lParam);
  return DefWindowProcW(mWindow, msg, wParam, lParam);
}

template <class Backend>
void IGraphicsWin<Backend>::OnTouch(WPARAM wParam, LPARAM lParam)
{
  // The low word of wParam is the number of touch points; zero means nothing to read.
  const int count = LOWORD(wParam);
  if (count == 0)
    return;
  HTOUCHINPUT handle = reinterpret_cast<HTOUCHINPUT>(lParam);
  // The buffer starts at 4096 bytes and is resized to exactly count records; a failed resize
  // yields null.
  HeapBuffer buffer(4096);
  auto* records = reinterpret_cast<TOUCHINPUT*>(buffer.Resize(count * static_cast<int>(sizeof(TOUCHINPUT))));
  // A message whose records cannot be read moves no control.
  if (records && GetTouchInputInfo(handle, static_cast<UINT>(count), records, sizeof(TOUCHINPUT)))
  {
    TouchLists lists;
    mTouches.Sort(records, count, mWindow, this->GetBackingScale(), lists);
    // The lists are delivered in the order down, up, move, so a touch that both starts and ends in
    // one message is seen pressed before released.
    if (!lists.down.empty())
      this->OnMouseDown(lists.down);
    if (!lists.up.empty())
      this->OnMouseUp(lists.up);
    if (!lists.move.empty())
      this->OnMouseDrag(lists.move);
  }
  // The handle is closed even when reading failed, so it is never leaked.
  CloseTouchInputHandle(handle);
}

template <class Backend>
bool IGraphicsWin<Backend>::GetMouseLocation(float& x, float& y) const
{
  POINT p{};
  GetCursorPos(&p);
  // x and y are filled even when the conversion fails.
  const bool ok = ScreenToClient(mWindow, &p) != FALSE;
  const float b = this->GetBackingScale();
  x = p.x / b;
  y = p.y / b;
  return ok;
}

template <class Backend>
void IGraphicsWin<Backend>::HideMouseCursor(bool hide, bool lock)
{
  // A call that repeats the current state does nothing, keeping ShowCursor's display counter
  // balanced.
  if (hide == this->mCursorHidden)
    return;
  if (hide)
  {
    // The lock point is the last position MakeInput recorded.
    mLockedX = this->mHiddenCursorX;
    mLockedY = this->mHiddenCursorY;
    ShowCursor(FALSE);
    this->mCursorHidden = true;
    // Locking is refused after touch input, where the cursor is not moved.
    this->mCursorLock = lock && !mLastTouch;
  }
  else
  {
    // Before the cursor is shown again, a locked one is put back at the lock point.
    if (this->mCursorLock)
      MoveMouseCursor(mLockedX, mLockedY);
    ShowCursor(TRUE);
    this->mCursorHidden = false;
    this->mCursorLock = false;
  }
}

template <class Backend>
void IGraphicsWin<Backend>::MoveMouseCursor(float x, float y)
{
  if (mLastTouch || !mWindow)
    return;
  const float b = this->GetBackingScale();
  // Editor units are scaled and rounded to client pixels; e.g. (10.3, 20) at scale 1.5 gives (15,
  // 30).
  POINT p{static_cast<LONG>(std::lround(x * b)), static_cast<LONG>(std::lround(y * b))};
  ClientToScreen(mWindow, &p);
  if (!SetCursorPos(p.x, p.y))
    return;
  // The position is read back, since the system may clip it. Both the hidden-cursor and lock
  // points are set to where the cursor landed.
  POINT now{};
  GetCursorPos(&now);
  ScreenToClient(mWindow, &now);
  this->mHiddenCursorX = mLockedX = now.x / b;
  this->mHiddenCursorY = mLockedY = now.y / b;
}

template <class Backend>
ECursor IGraphicsWin<Backend>::SetMouseCursor(ECursor cursor)
{
  SetCursor(LoadCursorW(nullptr, CursorResource(cursor)));
  const ECursor previous = this->mCursorType;
  this->mCursorType = cursor;
  return previous;
}

template <class Backend>
void IGraphicsWin<Backend>::SetTooltipText(const char* text)
{
  if (!mTooltip)
    return;
  // Starts as a single null unit, so null text, empty text or a failed conversion all send empty
  // text.
  std::u16string wide(1, u'\0');
  if (text && *text)
  {
    // Passing -1 as the length includes the terminator. The first call measures and the second
    // converts into the sized buffer.
    const int n = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    if (n > 0)
    {
      wide.assign(static_cast<size_t>(n), u'\0');
      MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), n);
    }
  }
  TOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = mWindow;
  // The tool is identified by the editor window's handle as its uId.
  tool.uId = reinterpret_cast<UINT_PTR>(mWindow);
  tool.lpszText = wide.data();
  SendMessageW(mTooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

template <class Backend>
void IGraphicsWin<Backend>::HideTooltip()
{
  if (!mTooltipShown)
    return;
  // Empty text hides the tip, and the flag is cleared so a second call does nothing.
  SetTooltipText(nullptr);
  mTooltipShown = false;
}

} // namespace iplug::igraphics
