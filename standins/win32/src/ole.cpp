// OLE start-up per thread and the shell's file-drop switch of a window.
#include <windows.h>

#include "MessageState.h"
#include "Ole.h"

namespace {

// Per thread count of OleInitialize calls not yet matched by OleUninitialize; OLE counts as
// running while it is above zero.
thread_local int tOleUsers = 0;

}  // namespace

bool win32standin::detail::OleRunningOnThread() { return tOleUsers > 0; }

// Only the first call on a thread answers S_OK; nested calls answer S_FALSE but still count.
HRESULT OleInitialize(LPVOID) { return tOleUsers++ == 0 ? S_OK : S_FALSE; }

void OleUninitialize() {
  if (tOleUsers > 0) --tOleUsers;
}

void DragAcceptFiles(HWND hWnd, BOOL fAccept) {
  using namespace win32standin::detail;
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  Window* window = FindWindow(state, hWnd);
  if (!window) return;
  if (fAccept)
    window->exStyle |= WS_EX_ACCEPTFILES;
  else
    window->exStyle &= ~static_cast<DWORD>(WS_EX_ACCEPTFILES);
}
