// Regions, update regions, painting and the window's screen pixels.
#include <windows.h>

#include <win32_standin.h>
#include <win32_standin_png.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "MessageRecorder.h"

namespace {

using win32test::MessageRecorder;

// Compares the four edges. The tests use it through EXPECT_TRUE(a == b).
bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Uses two calls. The first, with a null buffer, returns the byte size needed, and the buffer is
// sized to that. The second call must then report exactly that many bytes. The rectangles follow
// the header in Buffer, and rdh.nCount says how many there are.
std::vector<RECT> RectsOf(HRGN region) {
  std::vector<unsigned char> buffer(GetRegionData(region, 0, nullptr));
  auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
  EXPECT_EQ(GetRegionData(region, static_cast<DWORD>(buffer.size()), data), buffer.size());
  const auto* rects = reinterpret_cast<const RECT*>(data->Buffer);
  return std::vector<RECT>(rects, rects + data->rdh.nCount);
}

// Each case checks the banded form. Rectangles are ordered top to bottom and split into horizontal
// bands sharing top and bottom. Touching neighbours in a band are joined, and identical bands
// stacked vertically are merged. For example, (0,0,10,10) OR (5,5,15,15) gives three bands: y 0–5
// holds only the first box, y 5–10 spans x 0–15, and y 10–15 holds only the second.
TEST(Regions, CombinationsAreBandedAsWindowsKeepsThem) {
  struct Case {
    const char* name;
    RECT a;
    RECT b;
    int mode;
    int kind;
    std::vector<RECT> rects;
  } cases[] = {
      {"disjoint union", {0, 0, 10, 10}, {20, 0, 30, 10}, RGN_OR, COMPLEXREGION, {{0, 0, 10, 10}, {20, 0, 30, 10}}},
      {"touching union joins", {0, 0, 10, 10}, {10, 0, 20, 10}, RGN_OR, SIMPLEREGION, {{0, 0, 20, 10}}},
      {"stacked union merges bands", {0, 0, 10, 10}, {0, 10, 10, 20}, RGN_OR, SIMPLEREGION, {{0, 0, 10, 20}}},
      {"overlapping union",
       {0, 0, 10, 10},
       {5, 5, 15, 15},
       RGN_OR,
       COMPLEXREGION,
       {{0, 0, 10, 5}, {0, 5, 15, 10}, {5, 10, 15, 15}}},
      {"hole",
       {0, 0, 30, 30},
       {10, 10, 20, 20},
       RGN_DIFF,
       COMPLEXREGION,
       {{0, 0, 30, 10}, {0, 10, 10, 20}, {20, 10, 30, 20}, {0, 20, 30, 30}}},
      {"intersection", {0, 0, 10, 10}, {5, 5, 15, 15}, RGN_AND, SIMPLEREGION, {{5, 5, 10, 10}}},
      {"empty intersection", {0, 0, 10, 10}, {10, 10, 15, 15}, RGN_AND, NULLREGION, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HRGN a = CreateRectRgn(c.a.left, c.a.top, c.a.right, c.a.bottom);
    const HRGN b = CreateRectRgn(c.b.left, c.b.top, c.b.right, c.b.bottom);
    // The destination starts as an empty region. CombineRgn overwrites it and returns the kind it
    // produced: NULLREGION, SIMPLEREGION or COMPLEXREGION.
    const HRGN result = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(result, a, b, c.mode), c.kind);
    const auto rects = RectsOf(result);
    // Stops the test before the loop below could index c.rects past its end.
    ASSERT_EQ(rects.size(), c.rects.size());
    for (std::size_t i = 0; i < rects.size(); ++i) EXPECT_TRUE(rects[i] == c.rects[i]) << i;
    // Every region, the scratch result included, is deleted, and each deletion must succeed.
    for (HRGN region : {a, b, result}) EXPECT_TRUE(DeleteObject(region));
  }
}

TEST(Regions, DataThatDoesNotFitIsRefused) {
  const HRGN a = CreateRectRgn(0, 0, 10, 10);
  const HRGN b = CreateRectRgn(20, 0, 30, 10);
  // `a` is both destination and first source, so the disjoint union replaces it in place with two
  // rectangles.
  CombineRgn(a, a, b, RGN_OR);
  const DWORD needed = GetRegionData(a, 0, nullptr);
  // Two rectangles need the header plus 2 × sizeof(RECT). A buffer one byte short is refused with
  // 0.
  EXPECT_EQ(needed, sizeof(RGNDATAHEADER) + 2 * sizeof(RECT));
  std::vector<unsigned char> small(needed - 1);
  EXPECT_EQ(GetRegionData(a, needed - 1, reinterpret_cast<RGNDATA*>(small.data())), 0u);
  RECT box{};
  EXPECT_EQ(GetRgnBox(a, &box), COMPLEXREGION);
  EXPECT_TRUE(box == (RECT{0, 0, 30, 10}));
  DeleteObject(a);
  DeleteObject(b);
  // The handle was deleted above, so deleting it again fails.
  EXPECT_FALSE(DeleteObject(a));
}

class PaintingTest : public ::testing::Test {
 protected:
  // The recorder is cleared after creating the windows and pumping their messages, so creation
  // traffic never counts toward a test's WM_PAINT tallies. The child is 8 × 4 at (10,10) in the
  // host.
  void SetUp() override {
    MessageRecorder::Get().Clear();
    mHost = win32test::MakeHostWindow(640, 480);
    mWindow = win32test::MakeChildWindow(mHost, 10, 10, 8, 4);
    win32standin::PumpMessages();
    MessageRecorder::Get().Clear();
  }
  void TearDown() override {
    // The hook is dropped because a test's hook lambda captures that test's locals by reference.
    MessageRecorder::Get().hook = nullptr;
    DestroyWindow(mHost);
  }

  // Reads the child's update region without erasing (FALSE) and returns its banded rectangles.
  std::vector<RECT> UpdateRects() {
    const HRGN region = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(mWindow, region, FALSE);
    auto rects = RectsOf(region);
    DeleteObject(region);
    return rects;
  }

  HWND mHost = nullptr;
  HWND mWindow = nullptr;
};

// `a` and `b` are disjoint, so there are two rectangles. `b` is clipped to the client area,
// becoming (6,2,8,4). Validating `c` cuts a corner out of `a`, and the result is still complex.
// Its box spans from (0,0) to (8,4).
TEST_F(PaintingTest, InvalidationAccumulatesWithinTheClientAreaAndValidationRemoves) {
  const RECT a{0, 0, 2, 2}, b{6, 2, 20, 20}, c{0, 0, 1, 1};
  InvalidateRect(mWindow, &a, FALSE);
  InvalidateRect(mWindow, &b, FALSE);
  EXPECT_EQ(UpdateRects().size(), 2u);
  ValidateRect(mWindow, &c);
  const HRGN region = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetUpdateRgn(mWindow, region, FALSE), COMPLEXREGION);
  RECT box{};
  GetRgnBox(region, &box);
  EXPECT_TRUE(box == (RECT{0, 0, 8, 4})) << "clipped to the 8 x 4 client area";
  ValidateRect(mWindow, nullptr);
  EXPECT_EQ(GetUpdateRgn(mWindow, region, FALSE), NULLREGION);
  DeleteObject(region);
  EXPECT_EQ(win32standin::PumpMessages(), 0) << "no WM_PAINT without an update region";
}

// In host coordinates (12,12,14,30) overlaps the child, at (10,10)–(18,14), only in (12,12,14,14).
// In child coordinates that is (2,2,4,4), and the rest falls below the child.
TEST_F(PaintingTest, AParentWithoutClipChildrenPassesInvalidationToItsChildren) {
  const RECT area{12, 12, 14, 30};
  InvalidateRect(mHost, &area, FALSE);
  const auto rects = UpdateRects();
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_TRUE(rects[0] == (RECT{2, 2, 4, 4}));
  ValidateRect(mWindow, nullptr);
  // With WS_CLIPCHILDREN on the host, the same invalidation no longer reaches the child.
  SetWindowLongPtrW(mHost, GWL_STYLE, GetWindowLongW(mHost, GWL_STYLE) | WS_CLIPCHILDREN);
  InvalidateRect(mHost, &area, FALSE);
  EXPECT_TRUE(UpdateRects().empty());
}

TEST_F(PaintingTest, UpdateWindowPaintsAtOnceAndBeginPaintValidates) {
  const RECT area{1, 1, 3, 2};
  RECT painted{};
  // Handles WM_PAINT in the hook. It records rcPaint between BeginPaint and EndPaint and checks
  // that BeginPaint gave a DC.
  MessageRecorder::Get().hook = [&](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT&) {
    if (message != WM_PAINT) return false;
    PAINTSTRUCT paint;
    EXPECT_NE(BeginPaint(hwnd, &paint), nullptr);
    painted = paint.rcPaint;
    EndPaint(hwnd, &paint);
    return true;
  };
  InvalidateRect(mWindow, &area, FALSE);
  // UpdateWindow delivers WM_PAINT without a message pump. Afterwards the region is empty because
  // BeginPaint validated it.
  ASSERT_TRUE(UpdateWindow(mWindow));
  EXPECT_TRUE(painted == area);
  EXPECT_TRUE(UpdateRects().empty());
  EXPECT_EQ(MessageRecorder::Get().Of(mWindow, {WM_PAINT}).size(), 1u);
  // With an empty update region a second UpdateWindow sends nothing, so the count stays 1.
  UpdateWindow(mWindow);
  EXPECT_EQ(MessageRecorder::Get().Of(mWindow, {WM_PAINT}).size(), 1u) << "nothing to paint: no message";
}

// A 4 x 2 image, 0x00RRGGBB per pixel.
constexpr std::uint32_t kImage[] = {0x000001, 0x000002, 0x000003, 0x000004, 0x000005, 0x000006, 0x000007, 0x000008};

// Fills a BITMAPINFOHEADER with one plane, 32 bits per pixel and BI_RGB. A negative height marks a
// top-down image, and a positive one marks bottom-up.
BITMAPINFO Header(LONG width, LONG height) {
  BITMAPINFO info{};
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  return info;
}

// The 4×2 source is stretched to 8×4, so each pixel doubles both ways. Destination (x,y) takes
// source (x/2,y/2): rows 0–1 read 1,1,2,2 and rows 2–3 read 5,5,6,6. Clipping to x < 4 leaves
// columns 4–7 black. StretchDIBits returns 2, the source height, and pixels read back carry 0xFF
// in the top byte.
TEST_F(PaintingTest, StretchDIBitsCopiesIntoTheScreenPixelsOnlyWhereThePaintIsDue) {
  // The paint DC is clipped to the update region: only the left half changes.
  const RECT leftHalf{0, 0, 4, 4};
  InvalidateRect(mWindow, &leftHalf, FALSE);
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(mWindow, &paint);
  // Taking and giving back the window's own DC meanwhile (as a display thread does) keeps the clip.
  ReleaseDC(mWindow, GetDC(mWindow));
  const BITMAPINFO topDown = Header(4, -2);
  EXPECT_EQ(StretchDIBits(dc, 0, 0, 8, 4, 0, 0, 4, 2, kImage, &topDown, DIB_RGB_COLORS, SRCCOPY), 2);
  EndPaint(mWindow, &paint);
  win32standin::PixelImage image;
  ASSERT_TRUE(win32standin::ReadWindowPixels(mWindow, image));
  ASSERT_EQ(image.width, 8);
  ASSERT_EQ(image.height, 4);
  const std::vector<std::uint32_t> expected = {
      0xFF000001, 0xFF000001, 0xFF000002, 0xFF000002, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000,
      0xFF000001, 0xFF000001, 0xFF000002, 0xFF000002, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000,
      0xFF000005, 0xFF000005, 0xFF000006, 0xFF000006, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000,
      0xFF000005, 0xFF000005, 0xFF000006, 0xFF000006, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000};
  EXPECT_EQ(image.pixels, expected);

  // Outside painting the window's DC draws everywhere; a bottom-up image has its first row at the bottom.
  const HDC own = GetDC(mWindow);
  EXPECT_EQ(own, dc) << "CS_OWNDC: one DC for the window's life";
  const BITMAPINFO bottomUp = Header(4, 2);
  // A bottom-up source is copied unscaled to x 4–7, rows 0–1. Its first memory row (1..4) lands on
  // row 1, so row 0 column 4 is 5 and index 8+4 is 1.
  StretchDIBits(own, 4, 0, 4, 2, 0, 0, 4, 2, kImage, &bottomUp, DIB_RGB_COLORS, SRCCOPY);
  ReleaseDC(mWindow, own);
  win32standin::ReadWindowPixels(mWindow, image);
  EXPECT_EQ(image.pixels[4], 0xFF000005u);
  EXPECT_EQ(image.pixels[8 + 4], 0xFF000001u);
}

TEST_F(PaintingTest, StretchDIBitsRefusesWhatItCannotCopy) {
  const HDC dc = GetDC(mWindow);
  BITMAPINFO info = Header(4, -2);
  info.bmiHeader.biBitCount = 24;
  // Cleared first so the ERROR_INVALID_PARAMETER seen next comes from this 24-bit call.
  SetLastError(0);
  EXPECT_EQ(StretchDIBits(dc, 0, 0, 4, 2, 0, 0, 4, 2, kImage, &info, DIB_RGB_COLORS, SRCCOPY), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  info = Header(4, -2);
  // A DC handle not obtained from GetDC or BeginPaint also yields 0 lines.
  EXPECT_EQ(StretchDIBits(reinterpret_cast<HDC>(0x77), 0, 0, 4, 2, 0, 0, 4, 2, kImage, &info, DIB_RGB_COLORS, SRCCOPY),
            0);
  ReleaseDC(mWindow, dc);
}

TEST_F(PaintingTest, PixelsSurviveAResizeAndSaveAsPng) {
  const HDC dc = GetDC(mWindow);
  const BITMAPINFO info = Header(4, -2);
  StretchDIBits(dc, 0, 0, 4, 2, 0, 0, 4, 2, kImage, &info, DIB_RGB_COLORS, SRCCOPY);
  ReleaseDC(mWindow, dc);
  // The width grows from 8 to 10 and the height shrinks from 4 to 3. Existing pixels keep their
  // positions: index 10+3 is row 1, column 3, which holds source pixel 8.
  SetWindowPos(mWindow, nullptr, 0, 0, 10, 3, SWP_NOMOVE | SWP_NOZORDER);
  win32standin::PixelImage image;
  win32standin::ReadWindowPixels(mWindow, image);
  ASSERT_EQ(image.width, 10);
  EXPECT_EQ(image.pixels[10 + 3], 0xFF000008u);
  // Only the newly exposed strip needs painting.
  const auto rects = UpdateRects();
  // Only x 8–10 is new. The shrunken height exposes nothing.
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_TRUE(rects[0] == (RECT{8, 0, 10, 3}));

  const auto path =
    std::filesystem::temp_directory_path() / ("win32_standin_pixels_" + std::to_string(getpid()) + ".png");
  ASSERT_TRUE(win32standin::SavePixelsAsPng(image, path.c_str()));
  std::FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  unsigned char signature[8] = {};
  EXPECT_EQ(std::fread(signature, 1, 8, file), 8u);
  std::fclose(file);
  std::filesystem::remove(path);
  // A PNG file begins with the fixed signature 0x89 'P' 'N' 'G' …, and only its second byte is
  // checked here.
  EXPECT_EQ(signature[1], 'P');
  // A default-constructed PixelImage has nothing to save, so saving fails.
  EXPECT_FALSE(win32standin::SavePixelsAsPng(win32standin::PixelImage{}, path.c_str()));
}

}  // namespace
