#pragma once

// The editor's native window on Windows, over a drawing backend. Backend is
// the drawing half of the graphics object (IGraphicsSkia in the deliverables);
// it must offer GetPixelBuffer() (a 40-byte top-down 32-bit bitmap header,
// then the pixels) and GetPresentSize(width, height), the size copied to the
// window per frame.

#include "IGEditorDelegate.h"
#include "IGraphics.h"
#include "VerticalBlankThread.h"
#include "WinInput.h"
#include "WinScale.h"
#include "WinTouch.h"
#include "WinWindowClass.h"

#include <windows.h>

#include <cstdint>

namespace iplug::igraphics
{

template <class Backend>
class IGraphicsWin : public Backend, private WinMessageTarget
{
public:
  // The timer that ticks the display when vertical blanks are not used.
  static constexpr UINT_PTR kTickTimer = 2;

  // An editor of w x h units ticking at fps frames per second at draw scale scale;
  // it uses vertical blanks on Windows 8 and later.
  IGraphicsWin(IGEditorDelegate& dlg, int w, int h, int fps = 60, float scale = 1.0f);
  // Closes the window (joining the vertical-blank thread) before the backend goes.
  ~IGraphicsWin() override;

  // Opens the editor as a child of parent (an HWND), or moves an open one there; answers the window or null.
  void* OpenWindow(void* parent) override;
  // Stops the tick, removes the controls and destroys the window; nothing while closed.
  void CloseWindow() override;
  // The window, null while closed.
  void* GetWindow() override { return mWindow; }
  // True while the window exists.
  bool IsWindowOpen() override { return mWindow != nullptr; }
  // "win32".
  const char* GetPlatformName() override { return "win32"; }
  // Stores the module's instance handle.
  void SetInstanceHandle(void* instance) override { mInstance = static_cast<HINSTANCE>(instance); }
  // The module's instance handle.
  void* GetInstanceHandle() override { return mInstance; }
  // The screen scale taken from the window's DPI.
  float GetScreenScale() const override { return this->mScreenScale; }
  // Resizes the window (and, unless the host did, its parent and grandparent) to the editor's pixel size.
  void ResizeNativeWindow(bool hostHandled) override;
  // Copies the finished frame to the window.
  void EndFrame() override;

  // The cursor position in editor units; false when it cannot be converted to the window.
  bool GetMouseLocation(float& x, float& y) const override;
  // Hides the cursor (held in place during drags when lock is set) or shows it again.
  void HideMouseCursor(bool hide = true, bool lock = true) override;
  // Moves the cursor to a point in editor units; ignored after touch input.
  void MoveMouseCursor(float x, float y) override;
  // Sets the system cursor of the kind; answers the kind set before.
  ECursor SetMouseCursor(ECursor cursor = ARROW) override;
  // True when the system has a multi-input digitizer.
  bool IsTouchAvailable() const override { return (GetSystemMetrics(SM_DIGITIZER) & NID_MULTI_INPUT) != 0; }

  // Turns dirty controls into window invalidations and paints them; counter is the
  // vertical-blank count the tick was posted with (0 from the timer).
  void OnDisplayTick(int32_t counter);
  // True when the tick follows vertical blanks, false when it follows the timer.
  bool IsVerticalBlankMode() const { return mVerticalBlankMode; }
  // The window's tick timer period in milliseconds for the frame rate.
  static UINT TimerPeriod(int fps);
  // The tooltip window, null when there is none.
  HWND GetTooltipWindow() const { return mTooltip; }

private:
  LRESULT OnWindowMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) override;
  HWND GetMessageWindow() const override { return mWindow; }

  // WM_CREATE: starts the tick.
  void OnCreate(HWND window);
  // WM_PAINT: draws the update region's rectangles.
  void OnPaint();
  // Adds a window rectangle to the list in editor units, grown to whole units.
  void AddPaintRect(RectList& list, const RECT& r) const;
  // Makes the tooltip window with its one tool; false when that fails.
  bool CreateTooltipWindow();
  // Stops the tick of the current window.
  void StopTick();

  // Mouse, wheel, key and touch messages; true when the message was handled, with its answer.
  bool OnInputMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
  // Builds a pointer from a mouse message and remembers its position.
  MouseInput MakeInput(WPARAM wParam, LPARAM lParam);
  // A drag move.
  void OnDragMove(WPARAM wParam, LPARAM lParam);
  // A move without the left or right button.
  void OnHoverMove(WPARAM wParam, LPARAM lParam);
  // The wheel.
  void OnWheel(WPARAM wParam, LPARAM lParam);
  // A key press or release; answers the message's result.
  LRESULT OnKey(UINT msg, WPARAM wParam, LPARAM lParam);
  // WM_TOUCH.
  void OnTouch(WPARAM wParam, LPARAM lParam);
  // Sets the tooltip text (null: empty, which hides the tip).
  void SetTooltipText(const char* text);
  // Hides a shown tooltip.
  void HideTooltip();

  HINSTANCE mInstance = nullptr;
  HWND mWindow = nullptr;
  HWND mTooltip = nullptr;
  HWND mParent = nullptr;
  bool mOleInitialised = false;
  VerticalBlankThread mVerticalBlank;
  int32_t mSkipUntil = 0;
  bool mVerticalBlankMode = false;
  bool mTooltipShown = false;
  int mTooltipIndex = -1;
  float mLockedX = -1.0f;
  float mLockedY = -1.0f;
  bool mLastTouch = false;
  WheelNotches mWheel;
  TouchTracker mTouches;
};

} // namespace iplug::igraphics

#include "IGraphicsWinInput.h"
#include "IGraphicsWinWindow.h"
