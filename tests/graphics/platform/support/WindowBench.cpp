#include "WindowBench.h"

#include <chrono>

namespace iplug::igraphics::test
{

namespace
{

constexpr const WCHAR* kHostClass = u"VarnookTestHost";

LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
  if (msg == WM_KEYDOWN || msg == WM_KEYUP)
  {
    // The pointer is absent until the constructor stores it, so messages sent during creation are
    // not logged.
    if (auto* host = reinterpret_cast<HostWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)))
      host->keys.push_back(MSG{hwnd, msg, wParam, lParam, 0, {}, 0});
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void RegisterHostClass()
{
  // A function-local static registers the class once per process, however many hosts are made.
  static const bool registered = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &HostProc;
    wc.lpszClassName = kHostClass;
    return RegisterClassW(&wc) != 0;
  }();
  (void)registered;
}

} // namespace

void ShadeControl::Draw(IGraphics& g)
{
  draws++;
  drawThread = GetCurrentThreadId();
  // Rounds to the nearest grey: value 0.5 gives 128, and 1 gives 255.
  const int level = static_cast<int>(GetValue() * 255.0 + 0.5);
  g.FillRect(Colour{255, level, level, level}, mRECT);
}

void ShadeKnob::Draw(IGraphics& g)
{
  const int level = static_cast<int>(GetValue() * 255.0 + 0.5);
  g.FillRect(Colour{255, level, level, level}, mRECT);
}

void ShadeSwitch::Draw(IGraphics& g)
{
  g.FillRect(Colour{255, static_cast<int>(GetValue() * 255.0 + 0.5), 0, 0}, mRECT);
}

HostWindow::HostWindow(int w, int h, HWND parent, int x, int y)
{
  RegisterHostClass();
  // A child when a parent is given, otherwise a popup at screen position x, y.
  const DWORD style = parent ? (WS_CHILD | WS_VISIBLE) : (WS_POPUP | WS_VISIBLE);
  hwnd = CreateWindowExW(0, kHostClass, u"Host", style, x, y, w, h, parent, nullptr, nullptr, nullptr);
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

HostWindow::~HostWindow()
{
  // The window may already be gone, for example destroyed along with its parent.
  if (IsWindow(hwnd))
    DestroyWindow(hwnd);
}

WindowBench::WindowBench(bool verticalBlanks, UINT dpi)
{
  win32standin::ResetKeyboard();
  win32standin::SetKeyboardLayout(win32standin::KeyboardLayout::US);
  win32standin::SetDigitizer(0);
  win32standin::SetCursorMovable(true);
  win32standin::SetVerticalBlankSupport(win32standin::VerticalBlankSupport::Working);
  if (verticalBlanks)
  {
    win32standin::SetWindowsVersion(10, 0, 19045, 0);
    win32standin::SetClockMode(win32standin::ClockMode::Real);
  }
  else
  {
    win32standin::SetWindowsVersion(6, 1, 7601, 1);
    win32standin::SetClockMode(win32standin::ClockMode::Manual);
  }
  host = std::make_unique<HostWindow>(800, 600);
  win32standin::SetWindowDpi(host->hwnd, dpi);
  // Forwards to layout at layout time, so tests may set layout after building the bench, as long
  // as it is before Open.
  delegate.SetLayoutFunction([this](IGraphics* g) {
    if (layout)
      layout(g);
  });
}

WindowBench::~WindowBench()
{
  graphics.reset();
  host.reset();
  win32standin::PumpMessages();
  win32standin::SetClockMode(win32standin::ClockMode::Real);
  win32standin::SetWindowsVersion(10, 0, 19045, 0);
  win32standin::SetVerticalBlankSupport(win32standin::VerticalBlankSupport::Working);
  win32standin::ResetKeyboard();
  win32standin::SetDigitizer(0);
}

HWND WindowBench::Open(int fps, float drawScale, int w, int h)
{
  graphics = std::make_unique<TestWindow>(delegate, w, h, fps, drawScale);
  graphics->SetInstanceHandle(GetModuleHandleW(nullptr));
  return static_cast<HWND>(graphics->OpenWindow(host->hwnd));
}

void WindowBench::Advance(int ms)
{
  win32standin::AdvanceClock(std::chrono::milliseconds(ms));
  win32standin::PumpMessages();
}

uint32_t WindowBench::Pixel(int x, int y) const
{
  win32standin::PixelImage image;
  // Answers 0 when no editor is open or its pixels cannot be read.
  if (!graphics || !win32standin::ReadWindowPixels(static_cast<HWND>(graphics->GetWindow()), image))
    return 0;
  if (x < 0 || y < 0 || x >= image.width || y >= image.height)
    return 0;
  return image.pixels[static_cast<size_t>(y) * image.width + x];
}

} // namespace iplug::igraphics::test
