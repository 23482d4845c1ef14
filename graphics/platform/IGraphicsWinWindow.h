/*
 * Creates, runs and tears down the editor's child window. OpenWindow acquires the window class and
 * creates the window, whose WM_CREATE starts the tick (a vertical-blank thread posting
 * kTickMessage, or a WM_TIMER), then sets up drag and drop, the drawing context and tooltips.
 * CloseWindow and WM_DESTROY both go through ReleaseWindow, which undoes that setup and forgets
 * the window. OnWindowMessage routes messages and keeps the editor inert while a text-entry box
 * has the focus. Each tick, OnDisplayTick serves a pending entry, follows scale changes and
 * invalidates dirty areas; UpdateWindow then brings WM_PAINT to OnPaint, which turns the update
 * region into rectangles for Draw.
 */
#pragma once

// The window half of IGraphicsWin: its life, painting, display tick and resizing.
// Included by IGraphicsWin.h.

#include "IGraphicsWinFileDropTarget.h"
#include "ScreenScale.h"
#include "WinDroppedFiles.h"

#include <commctrl.h>

#include <cmath>

namespace iplug::igraphics
{

template <class Backend>
IGraphicsWin<Backend>::IGraphicsWin(IGEditorDelegate& dlg, int w, int h, int fps, float scale)
  : Backend(dlg, w, h, fps, scale)
{
  // Paired with RemoveCacheUsers in the destructor.
  WinFontLoader::AddCacheUsers();
  OSVERSIONINFOEXW version{};
  version.dwOSVersionInfoSize = sizeof(version);
  version.dwMajorVersion = 6;
  version.dwMinorVersion = 2;
  version.wServicePackMajor = 0;
  DWORDLONG mask = 0;
  mask = VerSetConditionMask(mask, VER_MAJORVERSION, VER_GREATER_EQUAL);
  mask = VerSetConditionMask(mask, VER_MINORVERSION, VER_GREATER_EQUAL);
  mask = VerSetConditionMask(mask, VER_SERVICEPACKMAJOR, VER_GREATER_EQUAL);
  // The vertical-blank thread is used only when the OS reports version 6.2 or later; otherwise
  // OnCreate falls back to a WM_TIMER.
  mVerticalBlankMode =
    VerifyVersionInfoW(&version, VER_MAJORVERSION | VER_MINORVERSION | VER_SERVICEPACKMAJOR, mask) != FALSE;
}

template <class Backend>
IGraphicsWin<Backend>::~IGraphicsWin()
{
  // With no window open, CloseWindow still releases a class acquisition left by a window its
  // parent destroyed.
  CloseWindow();
  mTouches.Clear();
  WinFontLoader::RemoveCacheUsers();
}

template <class Backend>
UINT IGraphicsWin<Backend>::TimerPeriod(int fps)
{
  // 60 fps gives 16 ms, below 20, so 15; 30 fps gives 33; zero or negative fps also gives 15.
  const UINT period = fps > 0 ? static_cast<UINT>(1000 / fps) : 0;
  return period < 20 ? 15 : period;
}

template <class Backend>
void* IGraphicsWin<Backend>::OpenWindow(void* parent)
{
  mParent = static_cast<HWND>(parent);
  const float s = GetScaleForWindow(mParent);
  int x = 0;
  int y = 0;
  // The size uses the parent's scale truncated to a whole number.
  int w = ScaledPixels(this->Width(), this->GetDrawScale(), std::trunc(s));
  int h = ScaledPixels(this->Height(), this->GetDrawScale(), std::trunc(s));
  // A window moved to another parent keeps its size, so it keeps its scale until the next tick.
  float openScale = s;
  // Reopening while a window exists reuses its pixel size and its offset from the new parent's
  // rectangle.
  if (mWindow)
  {
    openScale = this->mScreenScale;
    RECT parentRect{};
    RECT windowRect{};
    GetWindowRect(mParent, &parentRect);
    GetWindowRect(mWindow, &windowRect);
    CloseWindow();
    x = windowRect.left - parentRect.left;
    y = windowRect.top - parentRect.top;
    w = windowRect.right - windowRect.left;
    h = windowRect.bottom - windowRect.top;
  }

  // A window destroyed by its parent still counted for the class until now.
  ReleaseWindowClass();
  // A failed acquisition leaves mClassAcquired false, so nothing is released for it.
  if (!WinWindowClass::Acquire(mInstance))
    return nullptr;
  mClassAcquired = true;
  // The creation parameter is the editor as a WinMessageTarget, the type TextEntryWndProc reads
  // back from the window's user data.
  HWND window = CreateWindowExW(0, WinWindowClass::kName, u"IPlug",
                                WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, x, y, w, h, mParent,
                                nullptr, mInstance, static_cast<WinMessageTarget*>(this));
  if (!window)
  {
    // WM_CREATE may have started the tick before creation failed.
    StopTick();
    ReleaseWindowClass();
    return nullptr;
  }
  mWindow = window;

  // OleUninitialize in ReleaseWindow runs only when this succeeded.
  mOleInitialised = SUCCEEDED(OleInitialize(nullptr));
  if (mOleInitialised)
  {
    // The registration keeps the target alive until RevokeDragDrop.
    auto* target = new IGraphicsWinFileDropTarget(*this, mWindow);
    mDropTargetRegistered = SUCCEEDED(RegisterDragDrop(mWindow, target));
    target->Release();
  }
  this->SetPlatformContext(GetDC(mWindow));
  this->ResizeDrawSurface();
  // The truncated scale from above, or the old window's scale when reopening.
  this->SetScreenScale(static_cast<float>(static_cast<int>(openScale)));
  this->GetDelegate()->LayoutEditor(this);
  if (this->mEnableMultiTouch && IsTouchAvailable())
    RegisterTouchWindow(mWindow, 0);
  this->SetAllControlsDirty();
  // A tooltip that cannot be made turns tooltips off instead of failing the open.
  if (this->TooltipsEnabled() && !CreateTooltipWindow())
    this->EnableTooltips(false);
  this->GetDelegate()->OnEditorOpened();
  return mWindow;
}

template <class Backend>
bool IGraphicsWin<Backend>::CreateTooltipWindow()
{
  INITCOMMONCONTROLSEX icc{sizeof(INITCOMMONCONTROLSEX), ICC_TAB_CLASSES};
  if (!InitCommonControlsEx(&icc))
    return false;
  mTooltip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr,
                             WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | TTS_NOPREFIX | TTS_ALWAYSTIP,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, mWindow, nullptr,
                             mInstance, nullptr);
  if (!mTooltip)
    return false;
  SetWindowPos(mTooltip, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  WCHAR empty[1] = {0};
  TOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  // TTF_SUBCLASS lets the tooltip control watch the editor window's mouse messages itself, and
  // TTF_IDISHWND makes the window handle the tool id; the text starts empty.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = mWindow;
  tool.uId = reinterpret_cast<UINT_PTR>(mWindow);
  tool.lpszText = empty;
  if (!SendMessageW(mTooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)))
  {
    // On failure mTooltip is left null, so ReleaseWindow has nothing to destroy.
    DestroyWindow(mTooltip);
    mTooltip = nullptr;
    return false;
  }
  SendMessageW(mTooltip, TTM_SETMAXTIPWIDTH, 0, 250);
  return true;
}

template <class Backend>
void IGraphicsWin<Backend>::StopTick()
{
  // Both tick sources are stopped, since which one runs depends on mVerticalBlankMode.
  mVerticalBlank.Stop();
  if (mWindow)
    KillTimer(mWindow, kTickTimer);
}

template <class Backend>
void IGraphicsWin<Backend>::CloseWindow()
{
  if (mWindow)
  {
    HWND window = mWindow;
    // The window is forgotten first: the messages of its destruction are no longer the editor's.
    ReleaseWindow();
    DestroyWindow(window);
  }
  ReleaseWindowClass();
}

template <class Backend>
void IGraphicsWin<Backend>::ReleaseWindow()
{
  // The tick stops first, so OnDisplayTick cannot run while the rest is released.
  StopTick();
  // An open entry ends without a result, whoever ends the window.
  DestroyTextEntryWindow();
  // Drops any pending commit or cancel so nothing is served later.
  mTextEntryState = TextEntryState::kNone;
  this->ActivateContext();
  this->RemoveAllControls();
  this->DeactivateContext();
  if (HDC dc = static_cast<HDC>(this->GetPlatformContext()))
    ReleaseDC(mWindow, dc);
  this->SetPlatformContext(nullptr);
  if (mTooltip)
    DestroyWindow(mTooltip);
  mTooltip = nullptr;
  mTooltipShown = false;
  mTooltipIndex = -1;
  if (mDropTargetRegistered)
    RevokeDragDrop(mWindow);
  mDropTargetRegistered = false;
  if (mOleInitialised)
    OleUninitialize();
  mOleInitialised = false;
  mWheel.Reset();
  mWheelTarget = nullptr;
  mWindow = nullptr;
}

template <class Backend>
void IGraphicsWin<Backend>::ReleaseWindowClass()
{
  if (mClassAcquired)
    WinWindowClass::Release(mInstance);
  mClassAcquired = false;
}

template <class Backend>
LRESULT IGraphicsWin<Backend>::OnWindowMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
  // While the text-entry box has the focus the editor is inert; a click on it cancels the entry.
  // The box still gets its colours, a button going up still releases the capture, a lost
  // capture still ends its drag, and a close request or the window's destruction still
  // closes the editor.
  const bool passes = msg == WM_CTLCOLOREDIT || msg == WM_LBUTTONUP || msg == WM_RBUTTONUP ||
                      msg == WM_MBUTTONUP || msg == WM_CAPTURECHANGED || msg == WM_CLOSE || msg == WM_DESTROY;
  if (mTextEntry && mTextEntryState == TextEntryState::kFocused && !passes)
  {
    // Clicks on the box go to the box; a left or right click elsewhere on the editor cancels the
    // entry, and other messages get only default handling.
    if (msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN)
    {
      mTextEntryState = TextEntryState::kCancel;
      return 0;
    }
    // The editor's share of the idle tick keeps running: values queued for the controls are
    // taken in while the user types, and shown once the box closes.
    if (msg == VerticalBlankThread::kTickMessage || (msg == WM_TIMER && wParam == kTickTimer))
    {
      this->GetDelegate()->RunPendingEditorIdle();
      return 0;
    }
    return DefWindowProcW(window, msg, wParam, lParam);
  }
  switch (msg)
  {
    case WM_CREATE:
      OnCreate(window);
      return 0;
    case WM_DESTROY:
      // Destroyed behind the editor's back (a close request passed on, or the host destroying
      // its own window first): the editor ends as CloseWindow would have ended it.
      ReleaseWindow();
      return DefWindowProcW(window, msg, wParam, lParam);
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_CLOSE:
      CloseWindow();
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    // Returning 0 to WM_ERASEBKGND leaves the background unerased; OnPaint draws the update area
    // itself.
    case WM_ERASEBKGND:
      return 0;
    case WM_TIMER:
      // Timers other than the tick are ignored.
      if (wParam == kTickTimer)
        OnDisplayTick(0);
      return 0;
    case VerticalBlankThread::kTickMessage:
      OnDisplayTick(static_cast<int32_t>(wParam));
      return 0;
    case WM_GETDLGCODE:
      // Asks a dialog host to deliver every key to the editor.
      return DLGC_WANTALLKEYS;
    case WM_CTLCOLOREDIT:
      return TextEntryColours(reinterpret_cast<HDC>(wParam));
    case WM_DROPFILES:
      DeliverDroppedFiles(*this, reinterpret_cast<HDROP>(wParam));
      return 0;
    default:
      break;
  }
  LRESULT result = 0;
  // Whatever is not handled above goes to OnInputMessage, then to default handling when it
  // declines.
  if (OnInputMessage(msg, wParam, lParam, result))
    return result;
  return DefWindowProcW(window, msg, wParam, lParam);
}

template <class Backend>
void IGraphicsWin<Backend>::OnCreate(HWND window)
{
  // Runs inside CreateWindowExW, which is why OpenWindow stops the tick when creation fails.
  if (mVerticalBlankMode)
    mVerticalBlank.Start(window);
  else
    SetTimer(window, kTickTimer, TimerPeriod(this->FPS()), nullptr);
  SetFocus(window);
  DragAcceptFiles(window, TRUE);
}

template <class Backend>
void IGraphicsWin<Backend>::AddPaintRect(RectList& list, const RECT& r) const
{
  // Pixels become editor units rounded outward: with a backing scale of 2, {3, 3, 7, 9} becomes
  // {1, 1, 4, 5}.
  const float inverse = 1.0f / this->GetBackingScale();
  list.Add(Rect(std::floor(r.left * inverse), std::floor(r.top * inverse), std::ceil(r.right * inverse),
                std::ceil(r.bottom * inverse)));
}

template <class Backend>
void IGraphicsWin<Backend>::OnPaint()
{
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  const int type = GetUpdateRgn(mWindow, region, FALSE);
  if (type == SIMPLEREGION || type == COMPLEXREGION)
  {
    RectList list;
    bool added = false;
    if (type == COMPLEXREGION)
    {
      alignas(RGNDATA) char buffer[1024];
      auto* data = reinterpret_cast<RGNDATA*>(buffer);
      const DWORD size = GetRegionData(region, sizeof(buffer), data);
      // Region data that does not fit the buffer or cannot be read falls back to the bounding box,
      // which covers the whole region.
      if (size > 0 && size <= sizeof(buffer))
      {
        const auto* rects = reinterpret_cast<const RECT*>(data->Buffer);
        for (DWORD i = 0; i < data->rdh.nCount; i++)
          AddPaintRect(list, rects[i]);
        added = true;
      }
    }
    if (!added)
    {
      RECT box{};
      GetRgnBox(region, &box);
      AddPaintRect(list, box);
    }
    this->ActivateContext();
    this->Draw(list);
    this->DeactivateContext();
  }
  // The whole window is validated after drawing, also for an empty region, so WM_PAINT is not sent
  // again for it.
  ValidateRect(mWindow, nullptr);
  DeleteObject(region);
}

template <class Backend>
void IGraphicsWin<Backend>::EndFrame()
{
  int width = 0;
  int height = 0;
  this->GetPresentSize(width, height);
  const HeapBuffer& buffer = this->GetPixelBuffer();
  // The buffer holds a BITMAPINFOHEADER followed by the pixels; one too small for the header is
  // not drawn.
  if (!mWindow || buffer.GetSize() < static_cast<int>(sizeof(BITMAPINFOHEADER)))
    return;
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(mWindow, &ps);
  // Copies width by height pixels one to one to the window's top-left corner.
  StretchDIBits(dc, 0, 0, width, height, 0, 0, width, height, buffer.Get() + sizeof(BITMAPINFOHEADER),
                reinterpret_cast<const BITMAPINFO*>(buffer.Get()), DIB_RGB_COLORS, SRCCOPY);
  EndPaint(mWindow, &ps);
}

template <class Backend>
void IGraphicsWin<Backend>::OnDisplayTick(int32_t counter)
{
  if (!mWindow)
    return;
  // An idle tick that fired on another thread left its editor share for this one.
  this->GetDelegate()->RunPendingEditorIdle();
  if (mVerticalBlankMode)
  {
    const int32_t now = mVerticalBlank.Counter();
    // A frame started at counter 10 that ends at 12 sets mSkipUntil to 13; ticks before 13 are
    // skipped, and at 13 only the post carrying 13 draws.
    if (mSkipUntil != 0 && mSkipUntil > now)
      return;
    mSkipUntil = 0;
    // Posts that queued up behind a slow frame are stale.
    if (counter != now)
      return;
  }
  // A pending entry state takes the whole tick; drawing waits for the next.
  if (mTextEntry && mTextEntryState != TextEntryState::kNone)
  {
    ServeTextEntry();
    return;
  }
  // The screen scale is not changed while any window holds the mouse capture.
  if (!GetCapture())
  {
    const float s = GetScaleForWindow(mWindow);
    if (s != this->mScreenScale)
      this->SetScreenScale(s);
  }
  RectList dirty;
  if (!this->IsDirty(dirty))
    return;
  // Controls are marked clean once their areas are gathered, before drawing.
  this->SetAllControlsClean();
  const float b = this->GetBackingScale();
  for (int i = 0; i < dirty.Size(); i++)
  {
    const Rect& r = dirty.Get(i);
    // Editor units to pixels, rounded outward as in AddPaintRect.
    const RECT pixels{static_cast<LONG>(std::floor(r.L * b)), static_cast<LONG>(std::floor(r.T * b)),
                      static_cast<LONG>(std::ceil(r.R * b)), static_cast<LONG>(std::ceil(r.B * b))};
    InvalidateRect(mWindow, &pixels, FALSE);
  }
  if (mTextEntry)
  {
    // The box paints itself; the editor is not drawn over it.
    const Rect& r = mTextEntryBounds;
    const RECT box{static_cast<LONG>(std::floor(r.L * b)), static_cast<LONG>(std::floor(r.T * b)),
                   static_cast<LONG>(std::ceil(r.R * b)), static_cast<LONG>(std::ceil(r.B * b))};
    ValidateRect(mWindow, &box);
    UpdateWindow(mWindow);
    // The next tick sees kRepainted, calls ServeTextEntry and returns to kNone; the frame-skip
    // check below is not reached.
    mTextEntryState = TextEntryState::kRepainted;
    return;
  }
  UpdateWindow(mWindow);
  // If the counter moved while drawing, the frame ran late and ticks are skipped until the counter
  // passes its current value.
  if (mVerticalBlankMode && mVerticalBlank.Counter() != counter)
    mSkipUntil = mVerticalBlank.Counter() + 1;
}

template <class Backend>
void IGraphicsWin<Backend>::ResizeNativeWindow(bool hostHandled)
{
  if (!mWindow)
    return;
  RECT outer{};
  GetWindowRect(mWindow, &outer);
  const int w0 = outer.right - outer.left;
  const int h0 = outer.bottom - outer.top;
  const float s = this->GetScreenScale();
  // Differences between the pixel size the editor wants and its window's present outer size.
  const int dw = ScaledPixels(this->Width(), this->GetDrawScale(), s) - w0;
  const int dh = ScaledPixels(this->Height(), this->GetDrawScale(), s) - h0;

  // Only plain child windows, not MDI children, are grown along with the editor.
  auto isPlainChild = [](HWND w) {
    return (GetWindowLongW(w, GWL_STYLE) & WS_CHILD) && !(GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_MDICHILD);
  };
  HWND parent = nullptr;
  HWND grandparent = nullptr;
  // Parent and grandparent sizes are read before the editor window is resized.
  RECT parentRect{};
  RECT grandparentRect{};
  if (isPlainChild(mWindow) && (parent = GetParent(mWindow)) != nullptr)
  {
    GetWindowRect(parent, &parentRect);
    if (isPlainChild(parent) && (grandparent = GetParent(parent)) != nullptr)
      GetWindowRect(grandparent, &grandparentRect);
  }
  if (dw == 0 && dh == 0)
    return;
  constexpr UINT flags = SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE;
  SetWindowPos(mWindow, nullptr, 0, 0, w0 + dw, h0 + dh, flags);
  // When the host handles resizing, only the editor window changes.
  if (hostHandled)
    return;
  // Growing from 400×300 to 500×300 gives dw = 100, so a 600×400 parent becomes 700×400; positions
  // and z-order stay.
  auto grow = [&](HWND w, const RECT& r) {
    if (w)
      SetWindowPos(w, nullptr, 0, 0, r.right - r.left + dw, r.bottom - r.top + dh, flags);
  };
  grow(parent, parentRect);
  grow(grandparent, grandparentRect);
}

} // namespace iplug::igraphics
