// The colours a device context carries (background, text, DC brush), its
// background mode, and the stock brushes.
#include <windows.h>

#include <utility>

#include "MessageState.h"

using namespace win32standin::detail;

namespace {

// Stock objects are addresses inside the stand-in that no other object can have.
struct StockBrush {
  int index;
};
StockBrush gWhiteBrush{WHITE_BRUSH};
StockBrush gDcBrush{DC_BRUSH};

// Runs f on the DC's record under the lock; answers `failure` for no DC.
template <class T, class F>
T WithDc(HDC hdc, T failure, F f) {
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  const auto it = state.dcs.find(hdc);
  if (it == state.dcs.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return failure;
  }
  return f(*it->second);
}

}  // namespace

COLORREF SetBkColor(HDC hdc, COLORREF color) {
  return WithDc(hdc, static_cast<COLORREF>(CLR_INVALID),
                [&](DeviceContext& dc) { return std::exchange(dc.background, color & 0x00FFFFFF); });
}

COLORREF GetBkColor(HDC hdc) {
  return WithDc(hdc, static_cast<COLORREF>(CLR_INVALID), [](DeviceContext& dc) { return dc.background; });
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
  return WithDc(hdc, static_cast<COLORREF>(CLR_INVALID),
                [&](DeviceContext& dc) { return std::exchange(dc.text, color & 0x00FFFFFF); });
}

COLORREF GetTextColor(HDC hdc) {
  return WithDc(hdc, static_cast<COLORREF>(CLR_INVALID), [](DeviceContext& dc) { return dc.text; });
}

COLORREF SetDCBrushColor(HDC hdc, COLORREF color) {
  return WithDc(hdc, static_cast<COLORREF>(CLR_INVALID),
                [&](DeviceContext& dc) { return std::exchange(dc.brush, color & 0x00FFFFFF); });
}

COLORREF GetDCBrushColor(HDC hdc) {
  return WithDc(hdc, static_cast<COLORREF>(CLR_INVALID), [](DeviceContext& dc) { return dc.brush; });
}

int SetBkMode(HDC hdc, int mode) {
  if (mode != OPAQUE && mode != TRANSPARENT) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return WithDc(hdc, 0, [&](DeviceContext& dc) { return std::exchange(dc.backgroundMode, mode); });
}

int GetBkMode(HDC hdc) {
  return WithDc(hdc, 0, [](DeviceContext& dc) { return dc.backgroundMode; });
}

HGDIOBJ GetStockObject(int i) {
  switch (i) {
    case WHITE_BRUSH: return &gWhiteBrush;
    case DC_BRUSH: return &gDcBrush;
    default: return nullptr;
  }
}
