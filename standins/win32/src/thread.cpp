// Thread objects: CreateThread over std::thread; the handle is signalled when
// the thread's entry returns, and closing it does not stop the thread.
#include <processthreadsapi.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "KernelObjects.h"

namespace {

// What the thread and its handle share.
struct ThreadState {
  std::mutex lock;
  std::condition_variable changed;
  DWORD id = 0;
  bool ended = false;
  DWORD exitCode = STILL_ACTIVE;
};

struct ThreadObject : win32standin::detail::KernelObject {
  std::shared_ptr<ThreadState> state;

  DWORD Wait(DWORD dwMilliseconds) override {
    std::unique_lock guard(state->lock);
    auto ended = [this] { return state->ended; };
    if (dwMilliseconds == INFINITE)
      state->changed.wait(guard, ended);
    else if (!state->changed.wait_for(guard, std::chrono::milliseconds(dwMilliseconds), ended))
      return WAIT_TIMEOUT;
    return WAIT_OBJECT_0;
  }
};

}  // namespace

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T, LPTHREAD_START_ROUTINE lpStartAddress, LPVOID lpParameter,
                    DWORD dwCreationFlags, LPDWORD lpThreadId) {
  if (!lpStartAddress || (dwCreationFlags & ~static_cast<DWORD>(STACK_SIZE_PARAM_IS_A_RESERVATION)) != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Not make_shared: its type tag is a unique symbol, which would keep the
  // library from ever being unloaded.
  std::shared_ptr<ThreadState> state(new ThreadState);
  try {
    std::thread([state, lpStartAddress, lpParameter] {
      {
        std::lock_guard guard(state->lock);
        state->id = GetCurrentThreadId();
      }
      state->changed.notify_all();
      const DWORD code = lpStartAddress(lpParameter);
      {
        std::lock_guard guard(state->lock);
        state->exitCode = code;
        state->ended = true;
      }
      state->changed.notify_all();
    }).detach();
  } catch (const std::system_error&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  DWORD id = 0;
  {
    std::unique_lock guard(state->lock);
    state->changed.wait(guard, [&] { return state->id != 0; });
    id = state->id;
  }
  if (lpThreadId) *lpThreadId = id;
  auto* object = new ThreadObject;
  object->state = std::move(state);
  return win32standin::detail::OpenHandle(object);
}

BOOL GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode) {
  auto* object = dynamic_cast<ThreadObject*>(win32standin::detail::ObjectOf(hThread));
  if (!object || !lpExitCode) {
    SetLastError(object ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  std::lock_guard guard(object->state->lock);
  *lpExitCode = object->state->exitCode;
  return TRUE;
}
