// user32's clipboard: one per process, its data global blocks it owns. As on
// Windows, SetClipboardData works only after the window that opened the
// clipboard emptied it, so a clipboard opened without a window cannot be set.
#include <windows.h>

#include <map>
#include <mutex>

#include "win32_standin.h"

namespace {

constexpr DWORD kClipboardNotOpen = 1418;  // ERROR_CLIPBOARD_NOT_OPEN

struct Clipboard {
  std::mutex mutex;
  bool open = false;
  DWORD thread = 0;            // the thread that has it open
  HWND openedFor = nullptr;    // the window it was opened for
  bool ownedSinceOpen = false; // that window emptied it since
  HWND owner = nullptr;
  std::map<UINT, HGLOBAL> data;
  win32standin::ClipboardRecord record;
};

Clipboard& Board() {
  static Clipboard* board = new Clipboard;  // never destroyed: threads may use it at exit
  return *board;
}

bool OpenedHere(const Clipboard& board) {
  if (board.open && board.thread == GetCurrentThreadId()) return true;
  SetLastError(kClipboardNotOpen);
  return false;
}

void FreeData(Clipboard& board) {
  for (const auto& [format, block] : board.data) GlobalFree(block);
  board.data.clear();
}

}  // namespace

BOOL OpenClipboard(HWND hWndNewOwner) {
  Clipboard& board = Board();
  std::lock_guard lock(board.mutex);
  if (board.open && board.thread != GetCurrentThreadId()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  board.open = true;
  board.thread = GetCurrentThreadId();
  board.openedFor = hWndNewOwner;
  board.ownedSinceOpen = false;
  board.record.lastOpenedFor = hWndNewOwner;
  ++board.record.opens;
  return TRUE;
}

BOOL CloseClipboard() {
  Clipboard& board = Board();
  std::lock_guard lock(board.mutex);
  if (!OpenedHere(board)) return FALSE;
  board.open = false;
  board.thread = 0;
  return TRUE;
}

BOOL EmptyClipboard() {
  Clipboard& board = Board();
  std::lock_guard lock(board.mutex);
  if (!OpenedHere(board)) return FALSE;
  FreeData(board);
  board.owner = board.openedFor;
  board.ownedSinceOpen = board.openedFor != nullptr;
  ++board.record.empties;
  return TRUE;
}

HANDLE SetClipboardData(UINT uFormat, HANDLE hMem) {
  Clipboard& board = Board();
  std::lock_guard lock(board.mutex);
  if (!OpenedHere(board)) return nullptr;
  if (!board.ownedSinceOpen || !hMem || GlobalSize(hMem) == 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  auto& slot = board.data[uFormat];
  if (slot && slot != hMem) GlobalFree(slot);
  slot = hMem;
  return hMem;
}

HANDLE GetClipboardData(UINT uFormat) {
  Clipboard& board = Board();
  std::lock_guard lock(board.mutex);
  if (!OpenedHere(board)) return nullptr;
  const auto it = board.data.find(uFormat);
  return it == board.data.end() ? nullptr : it->second;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  Clipboard& board = Board();
  std::lock_guard lock(board.mutex);
  return board.data.count(format) ? TRUE : FALSE;
}

HWND GetClipboardOwner() {
  Clipboard& board = Board();
  std::lock_guard lock(board.mutex);
  return board.owner;
}

namespace win32standin {

ClipboardRecord GetClipboardRecord() {
  Clipboard& board = Board();
  std::lock_guard lock(board.mutex);
  return board.record;
}

void ResetClipboard() {
  Clipboard& board = Board();
  std::lock_guard lock(board.mutex);
  FreeData(board);
  board.open = false;
  board.thread = 0;
  board.openedFor = nullptr;
  board.ownedSinceOpen = false;
  board.owner = nullptr;
  board.record = {};
}

}  // namespace win32standin
