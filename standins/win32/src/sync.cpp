// Critical sections, one-time initialisation, thread ids and sleeping.
#include <windows.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <new>
#include <thread>

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The mutex is constructed in place inside the section's opaque bytes, so it must fit in them and
// need no stricter alignment than the section itself.
static_assert(sizeof(pthread_mutex_t) <= sizeof(CRITICAL_SECTION::Opaque));
static_assert(alignof(pthread_mutex_t) <= alignof(CRITICAL_SECTION));

// std::launder is needed because the mutex object was created by placement new in
// InitializeCriticalSection; every other section call assumes that has already run.
pthread_mutex_t* MutexOf(LPCRITICAL_SECTION cs) { return std::launder(reinterpret_cast<pthread_mutex_t*>(cs->Opaque)); }

// INIT_ONCE keeps its state in the two low bits of its pointer and the
// callback's context in the rest.
constexpr std::uintptr_t kStateMask = (std::uintptr_t{1} << INIT_ONCE_CTX_RESERVED_BITS) - 1;
// InitOnceInitialize stores a null pointer, so a fresh INIT_ONCE reads as kNotStarted with no
// context bits.
constexpr std::uintptr_t kNotStarted = 0;
constexpr std::uintptr_t kRunning = 1;
constexpr std::uintptr_t kDone = 2;

// Threads that find an initialisation running wait here; initialisations are
// rare, so one shared condition serves them all.
std::mutex& OnceMutex() {
  // Function-local statics are built on first use, and the language makes that construction
  // thread-safe.
  static std::mutex m;
  return m;
}
std::condition_variable& OnceChanged() {
  static std::condition_variable c;
  return c;
}

// Storing under the mutex that waiters check with means a waiter cannot miss the change between
// its check and its sleep.
void PublishOnceState(std::atomic_ref<PVOID> state, std::uintptr_t value) {
  {
    std::lock_guard lock(OnceMutex());
    state.store(reinterpret_cast<PVOID>(value), std::memory_order_release);
  }
  OnceChanged().notify_all();
}

}  // namespace

void InitializeCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  pthread_mutexattr_t attr;
  pthread_mutexattr_init(&attr);
  // Recursive, so the owning thread may enter again; each enter then needs its own leave.
  pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(new (lpCriticalSection->Opaque) pthread_mutex_t, &attr);
  pthread_mutexattr_destroy(&attr);
}

// The spin count is ignored; initialisation cannot report failure here, so TRUE is always
// returned.
BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION lpCriticalSection, DWORD) {
  InitializeCriticalSection(lpCriticalSection);
  return TRUE;
}

void EnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection) { pthread_mutex_lock(MutexOf(lpCriticalSection)); }

BOOL TryEnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  // With a recursive mutex this also succeeds when the caller already owns the section.
  return pthread_mutex_trylock(MutexOf(lpCriticalSection)) == 0 ? TRUE : FALSE;
}

void LeaveCriticalSection(LPCRITICAL_SECTION lpCriticalSection) { pthread_mutex_unlock(MutexOf(lpCriticalSection)); }

void DeleteCriticalSection(LPCRITICAL_SECTION lpCriticalSection) { pthread_mutex_destroy(MutexOf(lpCriticalSection)); }

void InitOnceInitialize(PINIT_ONCE InitOnce) { InitOnce->Ptr = nullptr; }

BOOL InitOnceExecuteOnce(PINIT_ONCE InitOnce, PINIT_ONCE_FN InitFn, PVOID Parameter, LPVOID* Context) {
  if (!InitOnce || !InitFn) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::atomic_ref<PVOID> state(InitOnce->Ptr);
  for (;;) {
    // Acquire pairs with the release store in PublishOnceState, so the callback's writes are
    // visible to any caller that sees kDone.
    auto value = reinterpret_cast<std::uintptr_t>(state.load(std::memory_order_acquire));
    if ((value & kStateMask) == kDone) {
      if (Context) *Context = reinterpret_cast<PVOID>(value & ~kStateMask);
      return TRUE;
    }
    if ((value & kStateMask) == kRunning) {
      std::unique_lock lock(OnceMutex());
      OnceChanged().wait(lock, [&] {
        return (reinterpret_cast<std::uintptr_t>(state.load(std::memory_order_acquire)) & kStateMask) != kRunning;
      });
      continue;
    }
    // Only a not-started state may be claimed; if another thread won the race, the loop re-reads
    // and either waits or returns its result.
    PVOID expected = reinterpret_cast<PVOID>(kNotStarted);
    if (!state.compare_exchange_strong(expected, reinterpret_cast<PVOID>(kRunning), std::memory_order_acq_rel))
      continue;
    PVOID context = nullptr;
    const BOOL ok = InitFn(InitOnce, Parameter, &context);
    const auto contextBits = reinterpret_cast<std::uintptr_t>(context);
    // A context with either low bit set would collide with the state bits, so it is refused even
    // though the callback succeeded.
    if (!ok || (contextBits & kStateMask) != 0) {
      // A failed initialisation may be tried again by the next caller.
      PublishOnceState(state, kNotStarted);
      // After a callback failure, its own last error is left in place.
      if (ok) SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    // For example, a context of 0x1000 is stored as 0x1002, and masking recovers 0x1000 for later
    // callers.
    PublishOnceState(state, contextBits | kDone);
    if (Context) *Context = context;
    return TRUE;
  }
}

DWORD GetCurrentThreadId() {
  // Cached per thread; the kernel thread id is never zero, which CreateThread relies on when it
  // waits for a nonzero id.
  static thread_local const DWORD id = static_cast<DWORD>(syscall(SYS_gettid));
  return id;
}

void Sleep(DWORD dwMilliseconds) {
  if (dwMilliseconds == 0) {
    std::this_thread::yield();
    return;
  }
  if (dwMilliseconds == INFINITE) {
    // pause returns after each handled signal, so the loop keeps an INFINITE sleep from ever
    // returning.
    for (;;) pause();
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(dwMilliseconds));
}
