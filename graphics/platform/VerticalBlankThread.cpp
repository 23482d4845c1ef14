#include "VerticalBlankThread.h"

#include <d3dkmthk.h>
#include <handleapi.h>
#include <processthreadsapi.h>
#include <synchapi.h>

namespace iplug::igraphics
{

namespace
{

// Pause between posts when no blank can be waited for, in milliseconds.
constexpr DWORD kFallbackSleep = 16;
// Least time between two attempts to open the display adapter, in milliseconds.
constexpr DWORD kReopenDelay = 1000;

} // namespace

VerticalBlankThread::~VerticalBlankThread()
{
  Stop();
}

bool VerticalBlankThread::Start(HWND tickWindow)
{
  if (IsRunning())
    return false;
  mStop.store(false, std::memory_order_release);
  mTickWindow.store(tickWindow, std::memory_order_release);
  HANDLE thread = CreateThread(nullptr, 0, &VerticalBlankThread::Entry, this, 0, nullptr);
  if (!thread)
  {
    mTickWindow.store(nullptr, std::memory_order_release);
    return false;
  }
  mThread = thread;
  return true;
}

void VerticalBlankThread::Stop()
{
  if (!IsRunning())
    return;
  mStop.store(true, std::memory_order_release);
  // The thread refers to this object until it ends, so it is always waited for.
  WaitForSingleObject(mThread, INFINITE);
  CloseHandle(mThread);
  mThread = INVALID_HANDLE_VALUE;
  mTickWindow.store(nullptr, std::memory_order_release);
}

DWORD WINAPI VerticalBlankThread::Entry(LPVOID self)
{
  static_cast<VerticalBlankThread*>(self)->Loop();
  return 0;
}

void VerticalBlankThread::Post()
{
  const int32_t counter = mCounter.fetch_add(1, std::memory_order_acq_rel) + 1;
  PostMessageW(mTickWindow.load(std::memory_order_acquire), kTickMessage, static_cast<WPARAM>(counter), 0);
}

void VerticalBlankThread::Loop()
{
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
  HMODULE gdi32 = LoadLibraryW(u"gdi32.dll");
  auto openAdapter = gdi32 ? reinterpret_cast<PFND3DKMT_OPENADAPTERFROMHDC>(
                               GetProcAddress(gdi32, "D3DKMTOpenAdapterFromHdc"))
                           : nullptr;
  auto closeAdapter =
    gdi32 ? reinterpret_cast<PFND3DKMT_CLOSEADAPTER>(GetProcAddress(gdi32, "D3DKMTCloseAdapter")) : nullptr;
  auto waitForBlank = gdi32 ? reinterpret_cast<PFND3DKMT_WAITFORVERTICALBLANKEVENT>(
                                GetProcAddress(gdi32, "D3DKMTWaitForVerticalBlankEvent"))
                            : nullptr;
  const bool canWait = openAdapter && closeAdapter && waitForBlank;

  bool adapterOpen = false;
  DWORD lastFailure = 0;
  bool failedBefore = false;
  D3DKMT_WAITFORVERTICALBLANKEVENT wait{};
  while (!mStop.load(std::memory_order_acquire))
  {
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
      HWND window = mTickWindow.load(std::memory_order_acquire);
      D3DKMT_OPENADAPTERFROMHDC open{};
      open.hDc = GetDC(window);
      const NTSTATUS status = openAdapter(&open);
      ReleaseDC(window, open.hDc);
      if (status != STATUS_SUCCESS)
      {
        lastFailure = GetTickCount();
        failedBefore = true;
        Sleep(kFallbackSleep);
        Post();
        continue;
      }
      wait.hAdapter = open.hAdapter;
      wait.hDevice = 0;
      wait.VidPnSourceId = open.VidPnSourceId;
      failedBefore = false;
      adapterOpen = true;
    }
    if (waitForBlank(&wait) != STATUS_SUCCESS)
    {
      const D3DKMT_CLOSEADAPTER close{wait.hAdapter};
      closeAdapter(&close);
      adapterOpen = false;
      Sleep(kFallbackSleep);
    }
    Post();
  }
  if (adapterOpen)
  {
    const D3DKMT_CLOSEADAPTER close{wait.hAdapter};
    closeAdapter(&close);
  }
  if (gdi32)
    FreeLibrary(gdi32);
}

} // namespace iplug::igraphics
