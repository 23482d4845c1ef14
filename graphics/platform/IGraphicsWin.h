#pragma once

// The editor's native window on Windows, over a drawing backend. Backend is
// the drawing half of the graphics object (IGraphicsSkia in the deliverables);
// it must offer GetPixelBuffer() (a 40-byte top-down 32-bit bitmap header,
// then the pixels) and GetPresentSize(width, height), the size copied to the
// window per frame.

#include "IGEditorDelegate.h"
#include "IGraphics.h"
#include "TextEntryState.h"
#include "VerticalBlankThread.h"
#include "WinFontLoader.h"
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
  // Stops the tick, ends an open text entry, removes the controls and destroys the window;
  // nothing while closed (beyond giving back the window class a window destroyed elsewhere held).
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

  // An installed system font of the family and style (0 normal, 1 bold, 2 italic), or null.
  PlatformFont* LoadSystemFont(const char* fontID, const char* fontName, int style) override
  {
    return WinFontLoader::LoadSystemFont(fontID, fontName, style);
  }
  // A font installed into the process from bytes, or null.
  PlatformFont* LoadFontFromMemory(const char* fontID, const void* data, int dataSize) override
  {
    return WinFontLoader::LoadFontFromMemory(fontID, data, dataSize);
  }
  // A font installed from the module's "ttf" resource of that name or from a file, or null.
  PlatformFont* LoadFontFromFileOrResource(const char* fontID, const char* fileNameOrResID) override
  {
    return WinFontLoader::LoadFontFromFileOrResource(fontID, fileNameOrResID, mInstance);
  }
  // Keeps a copy of the font for text-entry boxes.
  void CacheTextEntryFont(const char* fontID, const PlatformFont* font) override
  {
    WinFontLoader::CacheTextEntryFont(fontID, font);
  }

  // Opens a native text-entry box over the editor.
  void CreateTextEntryWindow(int paramIdx, const TextStyle& style, const Rect& bounds, int length,
                             const char* str) override;
  // Requests that an open text-entry box be closed without a result.
  void CancelTextEntry() override;
  // Shows the menu as a native popup menu; answers the menu holding the chosen item, or null.
  IPopupMenu* ShowPopupMenu(IPopupMenu& menu, const Rect& bounds, bool& isAsync) override;

  // Shows a message box owned by the host's top-level window; answers the button pressed.
  int ShowMessageBox(const char* text, const char* caption, int type,
                     std::function<void(int)> completion = nullptr) override;
  // Asks for a file to open (action 0) or save (action 1).
  void PromptForFile(HeapString& fileName, HeapString& path, int action, const char* ext,
                     std::function<void(const HeapString&, const HeapString&)> completion = nullptr) override;
  // Asks for a directory.
  void PromptForDirectory(HeapString& dir,
                          std::function<void(const HeapString&, const HeapString&)> completion = nullptr) override;
  // Asks for a colour; true when one was chosen.
  bool PromptForColour(Colour& colour, const char* prompt = "",
                       std::function<void(const Colour&)> completion = nullptr) override;
  // Opens a web address in the browser.
  bool OpenURL(const char* url, const char* msgWindowTitle = nullptr, const char* confirmMsg = nullptr,
               const char* errMsgOnFailure = nullptr) override;
  // Reads the clipboard's text; false when it holds none.
  bool ReadClipboardText(HeapString& text) override;
  // Writes text to the clipboard.
  bool WriteClipboardText(const char* text) override;
  // Writes a file path to the clipboard as a file list.
  bool WriteClipboardFilePath(const char* path) override;
  // Drags the file out of the editor (a modal drag); true when the drag ran, dropped or cancelled.
  bool StartFileDrag(const char* path, const Rect& bounds) override;
  // Shows the path in the file manager, selected when select is set.
  bool RevealPath(HeapString& path, bool select = false) override;

  // Turns dirty controls into window invalidations and paints them; counter is the
  // vertical-blank count the tick was posted with (0 from the timer).
  void OnDisplayTick(int32_t counter);
  // True when the tick follows vertical blanks, false when it follows the timer.
  bool IsVerticalBlankMode() const { return mVerticalBlankMode; }
  // True while the vertical-blank thread runs.
  bool IsVerticalBlankThreadRunning() const { return mVerticalBlank.IsRunning(); }
  // The window's tick timer period in milliseconds for the frame rate.
  static UINT TimerPeriod(int fps);
  // The tooltip window, null when there is none.
  HWND GetTooltipWindow() const { return mTooltip; }
  // The open text-entry box, null when there is none.
  HWND GetTextEntryWindow() const { return mTextEntry; }
  // Where the text-entry box stands.
  TextEntryState GetTextEntryState() const { return mTextEntryState; }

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
  // Ends everything the window holds (tick, text entry, controls, tooltip, drop target) and forgets it.
  void ReleaseWindow();
  // Gives back the window class this object counted, if it did.
  void ReleaseWindowClass();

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

  // Restores the box's own window procedure, destroys the box and its font; nothing without a box.
  void DestroyTextEntryWindow();
  // The text-entry box's window procedure (a subclass of the EDIT's).
  static LRESULT CALLBACK TextEntryWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  // The display tick's part while the box has a request: commit or cancel it, or reset the state.
  void ServeTextEntry();
  // WM_CTLCOLOREDIT: paints the box in the text-entry style's colours; 0 without a box.
  LRESULT TextEntryColours(HDC dc);
  // A native menu of the tree; its items take ids from nextId on, submenus after their parent's. Null on failure.
  static HMENU BuildNativeMenu(IPopupMenu& menu, int& nextId);
  // The menu (of the tree, ids numbered as BuildNativeMenu numbers them) holding the item id, with its index; or null.
  static IPopupMenu* FindMenuForItemId(int id, int& nextId, IPopupMenu& menu, int& index);

  HINSTANCE mInstance = nullptr;
  HWND mWindow = nullptr;
  HWND mTooltip = nullptr;
  HWND mParent = nullptr;
  // This object counts one window of the class; kept after its window was destroyed
  // elsewhere, since the class cannot go while that window is still being destroyed.
  bool mClassAcquired = false;
  bool mOleInitialised = false;
  bool mDropTargetRegistered = false;
  HWND mMessageBoxOwner = nullptr;
  DWORD mProcessId = 0;
  HeapString mOwnerClassName;
  VerticalBlankThread mVerticalBlank;
  int32_t mSkipUntil = 0;
  bool mVerticalBlankMode = false;
  bool mTooltipShown = false;
  int mTooltipIndex = -1;
  float mLockedX = -1.0f;
  float mLockedY = -1.0f;
  bool mLastTouch = false;
  WheelNotches mWheel;
  // The control the last wheel step went to; compared, never dereferenced.
  const IControl* mWheelTarget = nullptr;
  // Set while a button going up releases the capture, which is no loss of it.
  bool mReleasingCapture = false;
  TouchTracker mTouches;
  HWND mTextEntry = nullptr;
  LONG_PTR mTextEntryPrevProc = 0;
  HFONT mTextEntryFont = nullptr;
  IParam* mTextEntryParam = nullptr;
  TextStyle mTextEntryStyle;
  Rect mTextEntryBounds;
  TextEntryState mTextEntryState = TextEntryState::kNone;
};

} // namespace iplug::igraphics

#include "IGraphicsWinDialogs.h"
#include "IGraphicsWinInput.h"
#include "IGraphicsWinTextEntry.h"
#include "IGraphicsWinWindow.h"
