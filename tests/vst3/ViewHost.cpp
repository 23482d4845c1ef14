#include "ViewHost.h"

#include <win32_standin.h>

#include <chrono>

using namespace Steinberg;

namespace varnook_test
{

namespace
{

constexpr const WCHAR* kHostClass = u"VarnookViewHost";

void RegisterHostClass()
{
  // The static initialiser registers the class once per process, however many hosts are made.
  static const bool registered = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &DefWindowProcW;
    wc.lpszClassName = kHostClass;
    return RegisterClassW(&wc) != 0;
  }();
  (void)registered;
}

} // namespace

tresult PLUGIN_API PlugFrame::resizeView(IPlugView* view, ViewRect* newSize)
{
  // Null arguments are refused before anything is recorded.
  if (!view || !newSize)
    return kInvalidArgument;
  requests.push_back(*newSize);
  views.push_back(view);
  // The window takes the new size before onSize, so the view finds its host already resized;
  // answers keeps what onSize returned.
  SetWindowPos(mWindow, nullptr, 0, 0, newSize->getWidth(), newSize->getHeight(), SWP_NOMOVE | SWP_NOZORDER);
  answers.push_back(view->onSize(newSize));
  return kResultOk;
}

tresult PLUGIN_API PlugFrame::queryInterface(const TUID iid, void** obj)
{
  // Both FUnknown and IPlugFrame queries hand out the IPlugFrame pointer; any other id yields null
  // and kNoInterface.
  QUERY_INTERFACE(iid, obj, FUnknown::iid, IPlugFrame)
  QUERY_INTERFACE(iid, obj, IPlugFrame::iid, IPlugFrame)
  *obj = nullptr;
  return kNoInterface;
}

ViewHost::ViewHost(Vst::IEditController* controller)
  : mController(controller)
{
  RegisterHostClass();
  window = CreateWindowExW(0, kHostClass, u"Host", WS_POPUP | WS_VISIBLE, 40, 30, 1200, 800, nullptr, nullptr,
                           nullptr, nullptr);
  // owned adopts the new object's first reference, so frame holds it without an extra count.
  frame = owned(new PlugFrame(window));
}

ViewHost::~ViewHost()
{
  // The view is released before the window is destroyed, and pending messages are then dispatched
  // so none is left for the next test.
  Release();
  if (IsWindow(window))
    DestroyWindow(window);
  win32standin::PumpMessages();
}

bool ViewHost::Create()
{
  view = mController->createView(Vst::ViewType::kEditor);
  if (!view)
    return false;
  void* scale = nullptr;
  // scaling keeps the reference queryInterface added, and Release gives it back.
  if (view->queryInterface(IPlugViewContentScaleSupport::iid, &scale) == kResultOk)
    scaling = static_cast<IPlugViewContentScaleSupport*>(scale);
  // The frame is handed over before Attach, so resize requests the view makes while attaching
  // already reach PlugFrame.
  view->setFrame(frame);
  return true;
}

tresult ViewHost::Attach()
{
  return view->attached(window, kPlatformTypeHWND);
}

tresult ViewHost::Remove()
{
  return view->removed();
}

void ViewHost::Release()
{
  // scaling goes before view, and both are nulled, so a second call, such as the one in the
  // destructor, does nothing.
  if (scaling)
    scaling->release();
  scaling = nullptr;
  if (view)
    view->release();
  view = nullptr;
}

tresult ViewHost::Resize(int width, int height)
{
  SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
  ViewRect rect(0, 0, width, height);
  return view->onSize(&rect);
}

ViewRect ViewHost::Size() const
{
  ViewRect rect;
  view->getSize(&rect);
  return rect;
}

HWND ViewHost::EditorWindow() const
{
  // This is the first child of the host window, the one the view opened inside it; it is null
  // before attached.
  return GetWindow(window, GW_CHILD);
}

RECT ViewHost::EditorRect() const
{
  RECT rect{};
  GetClientRect(EditorWindow(), &rect);
  return rect;
}

void ViewHost::Mouse(UINT message, WPARAM keys, int x, int y) const
{
  win32standin::SendMouseMessage(EditorWindow(), message, keys, POINT{x, y});
}

void ViewHost::Drag(POINT from, POINT to) const
{
  Mouse(WM_LBUTTONDOWN, MK_LBUTTON, from.x, from.y);
  constexpr int kSteps = 4;
  for (int i = 1; i <= kSteps; ++i)
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, from.x + (to.x - from.x) * i / kSteps, from.y + (to.y - from.y) * i / kSteps);
  Mouse(WM_LBUTTONUP, 0, to.x, to.y);
  // One pump after the release dispatches everything the drag queued.
  win32standin::PumpMessages();
}

EditorEnvironment::EditorEnvironment()
{
  win32standin::ResetKeyboard();
  win32standin::SetKeyboardLayout(win32standin::KeyboardLayout::US);
  win32standin::SetWindowsVersion(6, 1, 7601, 1);
  // With a manual clock, time moves only through Advance.
  win32standin::SetClockMode(win32standin::ClockMode::Manual);
}

EditorEnvironment::~EditorEnvironment()
{
  win32standin::PumpMessages();
  // Remaining messages are dispatched first, then each setting is put back.
  win32standin::SetClockMode(win32standin::ClockMode::Real);
  win32standin::SetWindowsVersion(10, 0, 19045, 0);
  win32standin::ResetKeyboard();
}

void EditorEnvironment::Advance(int ms)
{
  win32standin::AdvanceClock(std::chrono::milliseconds(ms));
  win32standin::PumpMessages();
}

} // namespace varnook_test
