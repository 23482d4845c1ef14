// The host's side of the plug-in's editor: a window of the host's own, a plug
// frame that resizes it, and the view made through the controller's createView
// and driven through IPlugView as a host drives it, with mouse input injected
// into the editor window the view opened.
#pragma once

#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "public.sdk/source/common/refcountedobject.h"

#include <windows.h>

#include <string>
#include <vector>

namespace varnook_test
{

// The host's plug frame: resizes the host window as asked, then tells the view its new size.
class PlugFrame : public Steinberg::RefCountedObject<Steinberg::IPlugFrame>
{
public:
  explicit PlugFrame(HWND window) : mWindow(window) {}

  // Records the size, resizes the host window and answers with the view's onSize.
  Steinberg::tresult PLUGIN_API resizeView(Steinberg::IPlugView* view, Steinberg::ViewRect* newSize) override;
  // FUnknown and IPlugFrame.
  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;

  // Every size the plug-in asked for, in order.
  std::vector<Steinberg::ViewRect> requests;
  // The view each request named.
  std::vector<Steinberg::IPlugView*> views;
  // What the view's onSize answered to each.
  std::vector<Steinberg::tresult> answers;

private:
  HWND mWindow;
};

// A host window with one plug-in view in it.
class ViewHost
{
public:
  // A top-level host window of 1200 x 800 pixels for the controller's views.
  explicit ViewHost(Steinberg::Vst::IEditController* controller);
  // Releases a view still held (without removing it first, as a careless host would) and the window.
  ~ViewHost();
  ViewHost(const ViewHost&) = delete;
  ViewHost& operator=(const ViewHost&) = delete;

  // Creates the "editor" view and hands it the plug frame; false when the controller gives none.
  bool Create();
  // attached with the host window and "HWND".
  Steinberg::tresult Attach();
  // removed.
  Steinberg::tresult Remove();
  // Drops the host's reference to the view.
  void Release();
  // The host resized its window: the window takes the size, then the view's onSize.
  Steinberg::tresult Resize(int width, int height);
  // The view's size.
  Steinberg::ViewRect Size() const;

  // The editor window inside the host window, or null.
  HWND EditorWindow() const;
  // The editor window's client rectangle (left and top 0).
  RECT EditorRect() const;
  // Sends a mouse message to the editor window at client position x, y.
  void Mouse(UINT message, WPARAM keys, int x, int y) const;
  // Presses the left button at from, drags it to to in steps, and lets it go.
  void Drag(POINT from, POINT to) const;

  // The view, or null.
  Steinberg::IPlugView* view = nullptr;
  // Its content-scale interface, or null.
  Steinberg::IPlugViewContentScaleSupport* scaling = nullptr;
  // The host's plug frame.
  Steinberg::IPtr<PlugFrame> frame;
  // The host window.
  HWND window = nullptr;

private:
  Steinberg::Vst::IEditController* mController;
};

// The stand-in as an editor test wants it: a manual clock, window timers for the
// editor's display tick, the US keyboard; restored when it goes. Tests keep the
// clock within the plug-in's first idle tick (20 ms), which runs on the host's
// timer thread.
class EditorEnvironment
{
public:
  EditorEnvironment();
  ~EditorEnvironment();
  EditorEnvironment(const EditorEnvironment&) = delete;
  EditorEnvironment& operator=(const EditorEnvironment&) = delete;

  // Moves the clock on by ms and dispatches what became due on this thread.
  static void Advance(int ms);
};

} // namespace varnook_test
