// Update regions, WM_PAINT, device contexts and copying pixels to a window.
#include <windows.h>

#include <algorithm>
#include <utility>

#include "MessageState.h"
#include "WindowGeometry.h"

using namespace win32standin::detail;

namespace {

// Called with state.mutex held; handles come from the shared counter stepped by 4, and the DC
// lives in state.dcs until EndPaint or ReleaseDC erases it.
HDC NewDc(MessageState& state, HWND window, bool own) {
  auto dc = std::unique_ptr<DeviceContext>(new DeviceContext{window, own, std::nullopt});
  const auto handle = reinterpret_cast<HDC>(state.nextHandle);
  state.nextHandle += 4;
  state.dcs.emplace(handle, std::move(dc));
  return handle;
}

DeviceContext* FindDc(MessageState& state, HDC handle) {
  const auto it = state.dcs.find(handle);
  return it == state.dcs.end() ? nullptr : it->second.get();
}

// A DC for the window: its own one for CS_OWNDC classes, else a fresh one.
HDC DcFor(MessageState& state, Window& window) {
  // A class without CS_OWNDC gets a new entry on every call, so each GetDC or BeginPaint must be
  // paired with ReleaseDC or EndPaint; a CS_OWNDC window reuses the DC cached in ownDc.
  if (!(window.windowClass->style & CS_OWNDC)) return NewDc(state, window.handle, false);
  if (!window.ownDc) window.ownDc = NewDc(state, window.handle, true);
  return window.ownDc;
}

// Sends WM_ERASEBKGND when the update region asks for it; answers whether
// the background still needs erasing.
bool EraseIfDue(HWND hwnd, HDC dc) {
  MessageState& state = Messages();
  {
    std::lock_guard lock(state.mutex);
    Window* window = FindWindow(state, hwnd);
    if (!window || !window->erase) return false;
    // Clearing the flag first means the background is offered for erasing once per invalidation.
    window->erase = false;
  }
  // Sent after the lock is dropped, since the window procedure may call functions here that take
  // the same non-recursive mutex; a zero reply means it did not erase, so the background still
  // needs erasing.
  return SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
}

}  // namespace

BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase) {
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  Window* window = FindWindowOrFail(state, hWnd);
  if (!window) return FALSE;
  InvalidateClient(state, *window, bErase != FALSE, lpRect);
  return TRUE;
}

BOOL ValidateRect(HWND hWnd, const RECT* lpRect) {
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  Window* window = FindWindowOrFail(state, hWnd);
  if (!window) return FALSE;
  // A null rectangle validates the whole client area.
  window->update = lpRect ? Region::Subtract(window->update, Region(*lpRect)) : Region();
  if (window->update.Empty()) window->erase = false;
  return TRUE;
}

int GetUpdateRgn(HWND hWnd, HRGN hRgn, BOOL bErase) {
  Region update;
  {
    MessageState& state = Messages();
    std::lock_guard lock(state.mutex);
    const Window* window = FindWindow(state, hWnd);
    if (!window) return RGN_ERROR;
    // The region is copied so the lock is not held while writing hRgn or sending WM_ERASEBKGND.
    update = window->update;
  }
  if (!WriteRegion(hRgn, update)) return RGN_ERROR;
  if (bErase && !update.Empty()) {
    const HDC dc = GetDC(hWnd);
    EraseIfDue(hWnd, dc);
    ReleaseDC(hWnd, dc);
  }
  return update.Kind();
}

BOOL GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase) {
  RECT box{};
  {
    MessageState& state = Messages();
    std::lock_guard lock(state.mutex);
    const Window* window = FindWindow(state, hWnd);
    if (!window) return FALSE;
    box = window->update.Box();
  }
  if (lpRect) *lpRect = box;
  // Box gives all zeros for an empty region, so a non-positive width marks it empty.
  const bool empty = box.right <= box.left;
  if (bErase && !empty) {
    const HDC dc = GetDC(hWnd);
    EraseIfDue(hWnd, dc);
    ReleaseDC(hWnd, dc);
  }
  return empty ? FALSE : TRUE;
}

BOOL UpdateWindow(HWND hWnd) {
  bool paint = false;
  {
    MessageState& state = Messages();
    std::lock_guard lock(state.mutex);
    const Window* window = FindWindowOrFail(state, hWnd);
    if (!window) return FALSE;
    // Only a visible window with a pending update region is painted, synchronously through its
    // procedure.
    paint = !window->update.Empty() && (window->style & WS_VISIBLE);
  }
  if (paint) SendMessageW(hWnd, WM_PAINT, 0, 0);
  return TRUE;
}

HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint) {
  MessageState& state = Messages();
  HDC dc = nullptr;
  {
    std::lock_guard lock(state.mutex);
    Window* window = FindWindow(state, hWnd);
    if (!window || !lpPaint) {
      SetLastError(window ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    dc = DcFor(state, *window);
    // The update region becomes the DC's clip, so StretchDIBits through this DC draws only into
    // the invalid area until EndPaint drops it.
    FindDc(state, dc)->clip = window->update;
    *lpPaint = PAINTSTRUCT{};
    lpPaint->hdc = dc;
    lpPaint->rcPaint = window->update.Box();
  }
  lpPaint->fErase = EraseIfDue(hWnd, dc) ? TRUE : FALSE;
  std::lock_guard lock(state.mutex);
  // The window is looked up again since WM_ERASEBKGND ran without the lock and may have destroyed
  // it; the update region is emptied only after the erase.
  if (Window* window = FindWindow(state, hWnd)) {
    window->update = Region();
    window->erase = false;
  }
  return dc;
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint) {
  if (!lpPaint) return FALSE;
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  DeviceContext* dc = FindDc(state, lpPaint->hdc);
  // A DC is ended only by the window it was made for.
  if (!dc || dc->window != hWnd) return FALSE;
  // A window's own DC stays; it only loses the painting clip.
  if (dc->own)
    dc->clip.reset();
  else
    state.dcs.erase(lpPaint->hdc);
  return TRUE;
}

HDC GetDC(HWND hWnd) {
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  // No window: a DC of the whole screen, for fonts and measuring.
  if (!hWnd) return NewDc(state, nullptr, false);
  Window* window = FindWindowOrFail(state, hWnd);
  if (!window) return nullptr;
  return DcFor(state, *window);
}

int ReleaseDC(HWND hWnd, HDC hDC) {
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  const DeviceContext* dc = FindDc(state, hDC);
  // A DC of another window or a memory DC is refused with 0.
  if (!dc || dc->window != hWnd || dc->memory) return 0;
  // Releasing a window's own DC changes nothing, as on Windows: it may be
  // released from another thread while the window paints with it.
  if (!dc->own) state.dcs.erase(hDC);
  return 1;
}

int StretchDIBits(HDC hdc, int xDest, int yDest, int DestWidth, int DestHeight, int xSrc, int ySrc, int SrcWidth,
                  int SrcHeight, const void* lpBits, const BITMAPINFO* lpbmi, UINT iUsage, DWORD rop) {
  // Only uncompressed 32-bit RGB copied with SRCCOPY and positive sizes is drawn; a negative
  // biHeight marks a top-down image.
  if (!lpBits || !lpbmi || iUsage != DIB_RGB_COLORS || rop != SRCCOPY || lpbmi->bmiHeader.biBitCount != 32 ||
      lpbmi->bmiHeader.biCompression != BI_RGB || lpbmi->bmiHeader.biWidth <= 0 || lpbmi->bmiHeader.biHeight == 0 ||
      DestWidth <= 0 || DestHeight <= 0 || SrcWidth <= 0 || SrcHeight <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  const DeviceContext* dc = FindDc(state, hdc);
  // A DC without a window, such as the screen DC of GetDC(nullptr), fails here.
  Window* window = dc ? FindWindow(state, dc->window) : nullptr;
  if (!window) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  const LONG imageWidth = lpbmi->bmiHeader.biWidth;
  const bool topDown = lpbmi->bmiHeader.biHeight < 0;
  const LONG imageHeight = topDown ? -lpbmi->bmiHeader.biHeight : lpbmi->bmiHeader.biHeight;
  const auto* bits = static_cast<const std::uint32_t*>(lpBits);
  // A bottom-up image counts its source rows from the bottom.
  const LONG firstRow = topDown ? ySrc : imageHeight - ySrc - SrcHeight;
  const Region target = Region::Intersect(Region(ClientRect(*window)),
                                          Region(RECT{xDest, yDest, xDest + DestWidth, yDest + DestHeight}));
  const Region drawn = dc->clip ? Region::Intersect(target, *dc->clip) : target;
  // One to one is the usual case: whole rows are copied without scaling.
  const bool unscaled = SrcWidth == DestWidth && SrcHeight == DestHeight;
  for (const RECT& r : drawn.Rects()) {
    for (LONG y = r.top; y < r.bottom; ++y) {
      // Scaling picks the source row at or below the exact position, computed in long long so the
      // product cannot overflow: with SrcHeight 50 and DestHeight 100, destination row yDest+3
      // reads row firstRow+1.
      const LONG row = firstRow + static_cast<LONG>((static_cast<long long>(y - yDest) * SrcHeight) / DestHeight);
      // Destination pixels whose source falls outside the image are left as they were.
      if (row < 0 || row >= imageHeight) continue;
      const std::uint32_t* line = bits + static_cast<std::ptrdiff_t>(topDown ? row : imageHeight - 1 - row) * imageWidth;
      // The window's pixel buffer is stored row by row, Width() pixels per row.
      std::uint32_t* out = window->pixels.data() + static_cast<std::ptrdiff_t>(y) * window->Width();
      for (LONG x = r.left; x < r.right; ++x) {
        const LONG column = unscaled ? xSrc + (x - xDest)
                                     : xSrc + static_cast<LONG>((static_cast<long long>(x - xDest) * SrcWidth) / DestWidth);
        if (column < 0 || column >= imageWidth) continue;
        // The screen has no alpha: the fourth byte of a DIB pixel is not shown.
        out[x] = line[column] | 0xFF000000;
      }
    }
  }
  // The count of source rows is answered even when clipping draws fewer.
  return SrcHeight;
}

namespace win32standin {

bool ReadWindowPixels(HWND window, PixelImage& image) {
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  const Window* found = FindWindow(state, window);
  if (!found) return false;
  image.width = found->Width();
  image.height = found->Height();
  // The pixels are copied under the lock, so drawing on other threads cannot change them mid-copy.
  image.pixels = found->pixels;
  return true;
}

}  // namespace win32standin
