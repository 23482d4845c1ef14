#include "VerticalBlankThread.h"

#include <d3dkmthk.h>
#include <handleapi.h>
#include <processthreadsapi.h>
#include <synchapi.h>

#include <atomic>
#include <mutex>

namespace iplug::igraphics
{

namespace
{

// Pause between posts when no blank can be waited for, in milliseconds.
constexpr DWORD kFallbackSleep = 16;
// Least time between two attempts to open the display adapter, in milliseconds.
constexpr DWORD kReopenDelay = 1000;

} // namespace

struct VerticalBlankThread::Shared
{
  // Waits, counts and posts until stopped.
  void Loop();
  // Counts one blank and posts it, unless stopped.
  void Post();
  // Opens the adapter showing the tick window; false when stopped or it cannot be opened.
  bool OpenAdapter(D3DKMT_WAITFORVERTICALBLANKEVENT& wait);
  // Closes the adapter the thread waits on, if it is still open (the lock held).
  void CloseAdapterLocked();
  // Closes the adapter the thread waits on, if it is still open.
  void CloseAdapter();

  // Guards everything below except the counter.
  std::mutex lock;
  bool stop = false;
  HWND tickWindow = nullptr;
  // The open adapter (0 when none) and how to close it; Stop closes it so a wait returns.
  D3DKMT_HANDLE adapter = 0;
  PFND3DKMT_CLOSEADAPTER closeAdapter = nullptr;
  PFND3DKMT_OPENADAPTERFROMHDC openAdapter = nullptr;
  std::atomic<int32_t> counter{0};
};

VerticalBlankThread::~VerticalBlankThread()
{
  Stop();
}

int32_t VerticalBlankThread::Counter() const
{
  return mShared ? mShared->counter.load(std::memory_order_acquire) : 0;
}

bool VerticalBlankThread::Start(HWND tickWindow)
{
  if (IsRunning())
    return false;
  auto shared = std::make_shared<Shared>();
  shared->counter.store(Counter(), std::memory_order_relaxed);
  shared->tickWindow = tickWindow;
  auto* reference = new std::shared_ptr<Shared>(shared);
  HANDLE thread = CreateThread(nullptr, 0, &VerticalBlankThread::Entry, reference, 0, nullptr);
  if (!thread)
  {
    delete reference;
    return false;
  }
  mShared = std::move(shared);
  mThread = thread;
  return true;
}

void VerticalBlankThread::Stop()
{
  if (!IsRunning())
    return;
  {
    std::lock_guard<std::mutex> guard(mShared->lock);
    mShared->stop = true;
    mShared->tickWindow = nullptr;
    // A wait on a display that never signals (switched off, removed) returns once its adapter closes.
    mShared->CloseAdapterLocked();
  }
  // A thread still running after the timeout keeps its own reference and ends on its own.
  WaitForSingleObject(mThread, kStopTimeout);
  CloseHandle(mThread);
  mThread = INVALID_HANDLE_VALUE;
}

DWORD WINAPI VerticalBlankThread::Entry(LPVOID shared)
{
  const std::unique_ptr<std::shared_ptr<Shared>> reference(static_cast<std::shared_ptr<Shared>*>(shared));
  (*reference)->Loop();
  return 0;
}

void VerticalBlankThread::Shared::Post()
{
  std::lock_guard<std::mutex> guard(lock);
  if (stop)
    return;
  const int32_t count = counter.fetch_add(1, std::memory_order_acq_rel) + 1;
  PostMessageW(tickWindow, kTickMessage, static_cast<WPARAM>(count), 0);
}

void VerticalBlankThread::Shared::CloseAdapterLocked()
{
  if (adapter == 0 || !closeAdapter)
    return;
  const D3DKMT_CLOSEADAPTER close{adapter};
  closeAdapter(&close);
  adapter = 0;
}

void VerticalBlankThread::Shared::CloseAdapter()
{
  std::lock_guard<std::mutex> guard(lock);
  CloseAdapterLocked();
}

bool VerticalBlankThread::Shared::OpenAdapter(D3DKMT_WAITFORVERTICALBLANKEVENT& wait)
{
  std::lock_guard<std::mutex> guard(lock);
  if (stop)
    return false;
  D3DKMT_OPENADAPTERFROMHDC open{};
  open.hDc = GetDC(tickWindow);
  const NTSTATUS status = openAdapter(&open);
  ReleaseDC(tickWindow, open.hDc);
  if (status != STATUS_SUCCESS)
    return false;
  adapter = open.hAdapter;
  wait.hAdapter = open.hAdapter;
  wait.hDevice = 0;
  wait.VidPnSourceId = open.VidPnSourceId;
  return true;
}

void VerticalBlankThread::Shared::Loop()
{
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
  HMODULE gdi32 = LoadLibraryW(u"gdi32.dll");
  auto waitForBlank = gdi32 ? reinterpret_cast<PFND3DKMT_WAITFORVERTICALBLANKEVENT>(
                                GetProcAddress(gdi32, "D3DKMTWaitForVerticalBlankEvent"))
                            : nullptr;
  {
    std::lock_guard<std::mutex> guard(lock);
    openAdapter = gdi32 ? reinterpret_cast<PFND3DKMT_OPENADAPTERFROMHDC>(
                            GetProcAddress(gdi32, "D3DKMTOpenAdapterFromHdc"))
                        : nullptr;
    closeAdapter =
      gdi32 ? reinterpret_cast<PFND3DKMT_CLOSEADAPTER>(GetProcAddress(gdi32, "D3DKMTCloseAdapter")) : nullptr;
  }
  const bool canWait = openAdapter && closeAdapter && waitForBlank;

  bool adapterOpen = false;
  DWORD lastFailure = 0;
  bool failedBefore = false;
  D3DKMT_WAITFORVERTICALBLANKEVENT wait{};
  for (;;)
  {
    {
      std::lock_guard<std::mutex> guard(lock);
      if (stop)
        break;
    }
    if (!canWait)
    {
      Sleep(kFallbackSleep);
      Post();
      continue;
    }
    if (!adapterOpen)
    {
      if (failedBefore && GetTickCount() - lastFailure < kReopenDelay)
      {
        Sleep(kFallbackSleep);
        Post();
        continue;
      }
      if (!OpenAdapter(wait))
      {
        lastFailure = GetTickCount();
        failedBefore = true;
        Sleep(kFallbackSleep);
        Post();
        continue;
      }
      failedBefore = false;
      adapterOpen = true;
    }
    if (waitForBlank(&wait) != STATUS_SUCCESS)
    {
      // Closed here, or already by Stop.
      CloseAdapter();
      adapterOpen = false;
      Sleep(kFallbackSleep);
    }
    Post();
  }
  CloseAdapter();
  if (gdi32)
    FreeLibrary(gdi32);
}

} // namespace iplug::igraphics
