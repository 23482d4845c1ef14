#pragma once

// An editor window on the Windows stand-in: a top-level host window (with a
// log of the messages it receives), a recording delegate whose answer to
// resize requests is chosen, and the window over the pixel backend. The clock
// is manual and the system reports Windows 7 (timer ticks) unless a test
// chooses vertical blanks; everything the stand-in lets tests set is reset.

#include "platform/IGraphicsWin.h"
#include "IControl.h"
#include "IControls.h"
#include "PixelGraphics.h"
#include "RecordingDelegate.h"

#include <win32_standin.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace iplug::igraphics::test
{

// A control filled in a grey of its value (0 black, 1 white).
class ShadeControl : public IControl
{
public:
  explicit ShadeControl(const Rect& bounds, int paramIdx = -1) : IControl(bounds, paramIdx) {}
  // Fills the bounds in the value's grey.
  void Draw(IGraphics& g) override;
  // How often it was drawn.
  int draws = 0;
  // The thread that drew it last.
  DWORD drawThread = 0;
};

// A knob filled in a grey of its value.
class ShadeKnob : public IKnobControlBase
{
public:
  ShadeKnob(const Rect& bounds, int paramIdx) : IKnobControlBase(bounds, paramIdx) {}
  // Fills the bounds in the value's grey.
  void Draw(IGraphics& g) override;
};

// A switch filled in a red of its value.
class ShadeSwitch : public ISwitchControlBase
{
public:
  ShadeSwitch(const Rect& bounds, int paramIdx, int nStates) : ISwitchControlBase(bounds, paramIdx, nullptr, nStates) {}
  // Fills the bounds in the value's red.
  void Draw(IGraphics& g) override;
};

// A control without a parameter that keeps the texts its entries finish with.
class EntrySink : public IControl
{
public:
  explicit EntrySink(const Rect& bounds) : IControl(bounds) {}
  void Draw(IGraphics&) override {}
  void OnTextEntryDone(const char* text, int) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

// The editor window over the pixel backend.
using TestWindow = IGraphicsWin<PixelGraphics>;

// A recording delegate that answers resize requests as told.
class HostDelegate : public RecordingDelegate
{
public:
  // Records the request; answers whether the host resized its own windows.
  bool RequestEditorResize(int width, int height, bool needsPlatformResize) override
  {
    RecordingDelegate::RequestEditorResize(width, height, needsPlatformResize);
    return hostResizes;
  }
  // Runs the idle tick's editor share given to the delegate, if one is set.
  void OnEditorIdle() override
  {
    if (editorIdle)
      editorIdle();
  }
  // What RequestEditorResize answers.
  bool hostResizes = true;
  // The idle tick's editor share.
  std::function<void()> editorIdle;
};

// A host window: top-level, or a child of another host window.
class HostWindow
{
public:
  // A window of w x h pixels at screen position x, y (relative to parent when given).
  HostWindow(int w, int h, HWND parent = nullptr, int x = 100, int y = 50);
  ~HostWindow();
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  // The window.
  HWND hwnd = nullptr;
  // The key messages it received.
  std::vector<MSG> keys;
};

// Resets the stand-in, makes the delegate and a host; Open builds and opens the editor.
class WindowBench
{
public:
  // Tick from the timer (Windows 7, manual clock) or from vertical blanks (Windows 10, real clock).
  explicit WindowBench(bool verticalBlanks = false, UINT dpi = 96);
  ~WindowBench();

  // Makes the editor (600 x 350 units unless told) and opens it in the host; answers the window.
  HWND Open(int fps = 60, float drawScale = 1.0f, int w = 600, int h = 350);
  // Moves the manual clock on by ms and dispatches what became due.
  void Advance(int ms);
  // The window's screen pixel at x, y (0xFFRRGGBB), 0 outside.
  uint32_t Pixel(int x, int y) const;

  HostDelegate delegate;
  std::unique_ptr<HostWindow> host;
  std::unique_ptr<TestWindow> graphics;
  // Runs when the editor lays out its controls.
  IGEditorDelegate::LayoutFunction layout;
};

} // namespace iplug::igraphics::test
