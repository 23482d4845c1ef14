// Memory device contexts and selecting fonts into device contexts.
#include <windows.h>

#include "Fonts.h"
#include "MessageState.h"

using namespace win32standin::detail;

namespace win32standin::detail {

// Reports the font selected into a known DC, or the stock system font when none is recorded.
// Returns false for an unknown DC and leaves `font` untouched.
bool SelectedFont(HDC dc, HGDIOBJ& font) {
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  const auto it = state.dcs.find(dc);
  if (it == state.dcs.end()) return false;
  font = it->second->font ? it->second->font : StockSystemFont();
  return true;
}

}  // namespace win32standin::detail

HDC CreateCompatibleDC(HDC hdc) {
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  // A null hdc is accepted. Any other value must name a DC already in state.dcs.
  if (hdc && !state.dcs.count(hdc)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  auto dc = std::make_unique<DeviceContext>();
  dc->memory = true;
  // Handles come from the shared counter in MessageState and step by 4, so they are never reused.
  const auto handle = reinterpret_cast<HDC>(state.nextHandle);
  state.nextHandle += 4;
  state.dcs.emplace(handle, std::move(dc));
  return handle;
}

BOOL DeleteDC(HDC hdc) {
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  const auto it = state.dcs.find(hdc);
  // Only DCs made by CreateCompatibleDC may be deleted here. Any other known DC fails with
  // ERROR_INVALID_HANDLE.
  if (it == state.dcs.end() || !it->second->memory) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  state.dcs.erase(it);
  return TRUE;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h) {
  // Only fonts can be selected. Any other object is refused before the DC is even looked up.
  if (!IsFontObject(h)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  const auto it = state.dcs.find(hdc);
  if (it == state.dcs.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  HGDIOBJ previous = it->second->font ? it->second->font : StockSystemFont();
  // The stock font is stored as null, so both SelectedFont and the next SelectObject report it as
  // the previous font.
  it->second->font = h == StockSystemFont() ? nullptr : h;
  return previous;
}
