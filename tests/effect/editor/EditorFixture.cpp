/*
 * Builds Varnook instances and opens their editors for tests. MakeEditorPlugin and OpenEditor use
 * RecordingGraphics with no parent window. MakeWindowedPlugin, HostWindow and OpenEditorIn create
 * a visible Win32 popup and open the editor inside it. ScreenOf and PixelAt then read back and
 * sample its pixels.
 */
#include "EditorFixture.h"


namespace varnook::testing
{

std::unique_ptr<Varnook> MakeEditorPlugin()
{
  // The graphics factory ignores its fourth argument and records drawing instead of showing it.
  return std::make_unique<Varnook>(
    iplug::InstanceInfo{}, MakeR8bResampler,
    [](iplug::igraphics::IGEditorDelegate& delegate, int width, int height, int, float scale) {
      return new iplug::igraphics::test::RecordingGraphics(delegate, width, height, scale);
    });
}

iplug::igraphics::IGraphics& OpenEditor(Varnook& plugin)
{
  // Opens with no parent window, then calls OnEditorOpened itself, because no host is there to
  // call it.
  plugin.OpenEditor(nullptr);
  plugin.OnEditorOpened();
  return *plugin.GetGraphics();
}

iplug::igraphics::test::RecordingGraphics* EditorOf(Varnook& plugin)
{
  return static_cast<iplug::igraphics::test::RecordingGraphics*>(plugin.GetGraphics());
}

namespace
{

LRESULT CALLBACK HostProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
  return DefWindowProcW(window, msg, wParam, lParam);
}

constexpr const WCHAR* kHostClass = u"VarnookEditorTestHost";

} // namespace

HostWindow::HostWindow()
{
  // A function-local static registers the window class once per process; later HostWindow objects
  // reuse it.
  static const bool registered = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &HostProc;
    wc.lpszClassName = kHostClass;
    return RegisterClassW(&wc) != 0;
  }();
  (void)registered;
  mWindow = CreateWindowExW(0, kHostClass, u"Host", WS_POPUP | WS_VISIBLE, 0, 0, 2400, 1400, nullptr, nullptr,
                            nullptr, nullptr);
}

HostWindow::~HostWindow()
{
  // Checks IsWindow first because the window may already be gone; the message pump then handles
  // the destruction messages.
  if (IsWindow(mWindow))
    DestroyWindow(mWindow);
  win32standin::PumpMessages();
}

std::unique_ptr<Varnook> MakeWindowedPlugin()
{
  return std::make_unique<Varnook>(iplug::InstanceInfo{});
}

HWND OpenEditorIn(Varnook& plugin, const HostWindow& host)
{
  HWND editor = static_cast<HWND>(plugin.OpenEditor(host.Handle()));
  win32standin::PumpMessages();
  return editor;
}

win32standin::PixelImage ScreenOf(HWND editor)
{
  win32standin::PixelImage image;
  win32standin::ReadWindowPixels(editor, image);
  return image;
}

std::uint32_t PixelAt(const win32standin::PixelImage& image, int x, int y)
{
  // Coordinates outside the image read as 0 instead of indexing out of range.
  if (x < 0 || y < 0 || x >= image.width || y >= image.height)
    return 0;
  // Pixels are stored row by row, width entries per row.
  return image.pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)];
}

} // namespace varnook::testing
