// The mouse cursor: system shapes, the display counter and the position.
#include <windows.h>

#include <array>
#include <atomic>

#include "MessageState.h"

using namespace win32standin::detail;

namespace {

// The system cursors LoadCursorW hands out; a cursor handle is the address of its entry.
struct SystemCursor {
  WORD id;
};
// Each id has one fixed entry, so loading the same id twice returns the same handle.
constexpr std::array<SystemCursor, 14> kCursors{{{32512}, {32513}, {32514}, {32515}, {32516}, {32642}, {32643},
                                                 {32644}, {32645}, {32646}, {32648}, {32649}, {32650}, {32651}}};

std::atomic<HCURSOR> gCursor{nullptr};
std::atomic<int> gDisplayCount{0};

}  // namespace

HCURSOR LoadCursorW(HINSTANCE hInstance, LPCWSTR lpCursorName) {
  // Only a null instance with an integer id can succeed; any string name or module instance fails.
  if (!hInstance && IS_INTRESOURCE(lpCursorName)) {
    const auto id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(lpCursorName));
    for (const SystemCursor& cursor : kCursors) {
      if (cursor.id == id) return reinterpret_cast<HCURSOR>(const_cast<SystemCursor*>(&cursor));
    }
  }
  // Modules carry no cursor resources.
  SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return nullptr;
}

// The handle is swapped atomically, and the previous cursor is returned.
HCURSOR SetCursor(HCURSOR hCursor) { return gCursor.exchange(hCursor); }

HCURSOR GetCursor() { return gCursor.load(); }

// The counter starts at 0 and is not clamped: showing returns 1, then hiding twice returns 0 and
// then -1.
int ShowCursor(BOOL bShow) { return bShow ? ++gDisplayCount : --gDisplayCount; }

BOOL GetCursorPos(LPPOINT lpPoint) {
  if (!lpPoint) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  *lpPoint = state.cursorPos;
  return TRUE;
}

BOOL SetCursorPos(int X, int Y) {
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  // Tests can make the cursor immovable, and the move is then refused.
  if (!state.cursorMovable) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // CursorMoved is called with the message lock held, as it requires.
  CursorMoved(state, POINT{X, Y});
  return TRUE;
}

namespace win32standin {

int CursorDisplayCount() { return gDisplayCount.load(); }

void SetCursorMovable(bool movable) {
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  state.cursorMovable = movable;
}

}  // namespace win32standin
