// The calls of an editor window working together: a child window that a
// display thread ticks at each vertical blank, and that repaints only what
// each tick made dirty.
#include <windows.h>

#include <d3dkmthk.h>
#include <win32_standin.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "MessageRecorder.h"

namespace {

using namespace std::chrono_literals;

// Private message the display thread posts; its wParam carries the tick counter, starting at 1.
constexpr UINT kTick = WM_USER + 1;
// Size of the editor window and of its frame, in pixels.
constexpr int kWidth = 6, kHeight = 4;

// What the window keeps in its user data.
struct Editor {
  // Set in WM_CREATE before the display thread starts, so the thread always sees the window.
  HWND window = nullptr;
  // stop is set by the test; ended is set by the display thread as it leaves. Both are atomic
  // because they cross threads.
  std::atomic<bool> stop{false};
  std::atomic<bool> ended{false};
  std::thread display;
  std::atomic<int> ticks{0};
  // Row-major 6 x 4 pixel values, one per window pixel, written by ticks and copied to the window
  // on each paint.
  std::vector<std::uint32_t> frame = std::vector<std::uint32_t>(kWidth * kHeight, 0);
  // Bounding box of each non-empty update region that WM_PAINT saw.
  std::vector<RECT> painted;
};

// Posts a tick after each vertical blank until stopped.
void DisplayLoop(Editor* editor) {
  // The vertical-blank functions are looked up in gdi32 at run time and used through the D3DKMT
  // function types.
  const HMODULE gdi = LoadLibraryA("gdi32.dll");
  const auto open = reinterpret_cast<PFND3DKMT_OPENADAPTERFROMHDC>(GetProcAddress(gdi, "D3DKMTOpenAdapterFromHdc"));
  const auto wait =
      reinterpret_cast<PFND3DKMT_WAITFORVERTICALBLANKEVENT>(GetProcAddress(gdi, "D3DKMTWaitForVerticalBlankEvent"));
  const auto close = reinterpret_cast<PFND3DKMT_CLOSEADAPTER>(GetProcAddress(gdi, "D3DKMTCloseAdapter"));
  D3DKMT_OPENADAPTERFROMHDC adapter{GetDC(editor->window), 0, {}, 0};
  const bool opened = open(&adapter) == STATUS_SUCCESS;
  // Only the adapter handle is needed after opening, so the DC is released at once.
  ReleaseDC(editor->window, adapter.hDc);
  const D3DKMT_WAITFORVERTICALBLANKEVENT blank{adapter.hAdapter, 0, adapter.VidPnSourceId};
  WPARAM counter = 0;
  while (opened && !editor->stop && wait(&blank) == STATUS_SUCCESS) PostMessageW(editor->window, kTick, ++counter, 0);
  const D3DKMT_CLOSEADAPTER done{adapter.hAdapter};
  if (opened) close(&done);
  editor->ended = true;
}

LRESULT CALLBACK EditorProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    // The Editor pointer arrives as the create parameter and is stored as user data before the
    // thread starts, so ticks find it.
    auto* editor = static_cast<Editor*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(editor));
    editor->window = hwnd;
    editor->display = std::thread(DisplayLoop, editor);
    return 0;
  }
  auto* editor = reinterpret_cast<Editor*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Messages that arrive before WM_CREATE have no Editor and go to the default procedure.
  if (!editor) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (message == kTick) {
    // Each tick makes one pixel column dirty, in the tick's own colour.
    const int column = static_cast<int>(wParam % kWidth);
    for (int y = 0; y < kHeight; ++y) editor->frame[y * kWidth + column] = 0x100 * static_cast<std::uint32_t>(wParam);
    const RECT dirty{column, 0, column + 1, kHeight};
    InvalidateRect(hwnd, &dirty, FALSE);
    // Painting at once means each paint covers only this tick's column.
    UpdateWindow(hwnd);
    ++editor->ticks;
    return 0;
  }
  if (message == WM_PAINT) {
    const HRGN region = CreateRectRgn(0, 0, 0, 0);
    // The update region is read before BeginPaint, which validates it. Its box is the record the
    // test checks.
    if (GetUpdateRgn(hwnd, region, FALSE) > NULLREGION) {
      RECT box{};
      GetRgnBox(region, &box);
      editor->painted.push_back(box);
      PAINTSTRUCT paint;
      const HDC dc = BeginPaint(hwnd, &paint);
      BITMAPINFO info{};
      // A negative height makes the bitmap top-down, so frame row 0 lands on window row 0.
      info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
      StretchDIBits(dc, 0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, editor->frame.data(), &info, DIB_RGB_COLORS,
                    SRCCOPY);
      EndPaint(hwnd, &paint);
    }
    // Validates the window even when the region was empty, so it stops asking for WM_PAINT.
    ValidateRect(hwnd, nullptr);
    DeleteObject(region);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST(EditorFlow, VerticalBlankTicksRepaintOnlyTheirDirtyColumns) {
  // A manual clock; the loops below advance it so vertical blanks come only when the test asks.
  win32standin::SetClockMode(win32standin::ClockMode::Manual);
  WNDCLASSW windowClass{};
  windowClass.style = CS_DBLCLKS | CS_OWNDC;
  windowClass.lpfnWndProc = EditorProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = u"EditorFlowWindow";
  ASSERT_NE(RegisterClassW(&windowClass), 0);
  const HWND host = win32test::MakeHostWindow();
  Editor editor;
  const HWND window = CreateWindowExW(0, u"EditorFlowWindow", u"IPlug", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS |
                                      WS_CLIPCHILDREN, 0, 0, kWidth, kHeight, host, nullptr,
                                      GetModuleHandleW(nullptr), &editor);
  ASSERT_NE(window, nullptr);
  win32standin::PumpMessages();
  // Drops the paint from creation so only tick paints are checked.
  editor.painted.clear();

  // Advancing the clock lets blanks happen, and pumping delivers the posted ticks.
  while (editor.ticks < 3) {
    win32standin::AdvanceClock(1ms);
    win32standin::PumpMessages();
    std::this_thread::sleep_for(100us);
  }
  editor.stop = true;
  // The display thread may be waiting for the next blank.
  while (!editor.ended) {
    win32standin::AdvanceClock(1ms);
    std::this_thread::sleep_for(100us);
  }
  editor.display.join();
  win32standin::PumpMessages();

  // Every paint covered exactly one column; only painted columns changed.
  ASSERT_GE(editor.painted.size(), 3u);
  for (const RECT& box : editor.painted) EXPECT_EQ(box.right - box.left, 1);
  win32standin::PixelImage image;
  ASSERT_TRUE(win32standin::ReadWindowPixels(window, image));
  // Window pixel 1 is row 0, column 1, last written by tick 1 as 0x000100 and read back with an
  // opaque alpha.
  EXPECT_EQ(image.pixels[1], 0xFF000000u | editor.frame[1]);
  EXPECT_EQ(image.pixels[1], 0xFF000100u);
  // Row 1, column 0 stays black because no tick up to three writes column 0.
  EXPECT_EQ(image.pixels[kWidth + 0], 0xFF000000u) << "column 0 was never dirty";

  DestroyWindow(host);
  EXPECT_TRUE(UnregisterClassW(u"EditorFlowWindow", GetModuleHandleW(nullptr)));
  win32standin::SetClockMode(win32standin::ClockMode::Real);
}

}  // namespace
