// A library that the tests load the way a host loads a plug-in. It reaches
// its own copy of the stand-in through these exported functions.
#include <windows.h>

#include <win32_standin.h>

#include <atomic>
#include <chrono>
#include <cstring>

#define LOADED_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

std::atomic<int> gFired{0};
UINT_PTR gTimer = 0;

void CALLBACK CountFire(HWND, UINT, UINT_PTR, DWORD) { ++gFired; }

HMODULE OwnModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&OwnModule), &module);
  return module;
}

}  // namespace

LOADED_MODULE_EXPORT bool LoadedModuleUsesHostMode() {
  return win32standin::GetTimerServiceMode() == win32standin::TimerServiceMode::Host;
}

LOADED_MODULE_EXPORT HMODULE LoadedModuleHandle() { return OwnModule(); }

// Copies the library's own text resource; answers its size, or -1 when it is not found.
LOADED_MODULE_EXPORT int LoadedModuleText(char* out, int capacity) {
  const HMODULE module = OwnModule();
  HRSRC info = FindResourceW(module, u"\"MODULE-ONLY.TXT\"", u"TXT");
  if (!info) return -1;
  const int size = static_cast<int>(SizeofResource(module, info));
  std::memcpy(out, LockResource(LoadResource(module, info)), size < capacity ? size : capacity);
  return size;
}

LOADED_MODULE_EXPORT void LoadedModuleStartTimer() {
  win32standin::SetClockMode(win32standin::ClockMode::Manual);
  gTimer = SetTimer(nullptr, 0, 20, CountFire);
}

// Moves the library's clock on and waits for its service thread; answers the fire count.
LOADED_MODULE_EXPORT int LoadedModuleAdvance(int milliseconds) {
  win32standin::AdvanceClock(std::chrono::milliseconds(milliseconds));
  win32standin::WaitForTimerService();
  return gFired;
}

LOADED_MODULE_EXPORT bool LoadedModuleStopTimer() { return KillTimer(nullptr, gTimer) != FALSE; }

namespace {

LRESULT CALLBACK ModuleWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER + 7) return 77;
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

// Whether a window handle made elsewhere is a window here.
LOADED_MODULE_EXPORT bool LoadedModuleIsWindow(HWND window) { return IsWindow(window) != FALSE; }

// Registers the library's own class and makes a child of `parent` with it.
LOADED_MODULE_EXPORT HWND LoadedModuleCreateChild(HWND parent) {
  WNDCLASSW windowClass{};
  windowClass.style = CS_DBLCLKS | CS_OWNDC;
  windowClass.lpfnWndProc = ModuleWindowProc;
  windowClass.hInstance = OwnModule();
  windowClass.lpszClassName = u"LoadedModuleWindow";
  if (!RegisterClassW(&windowClass)) return nullptr;
  return CreateWindowExW(0, u"LoadedModuleWindow", u"IPlug", WS_CHILD | WS_VISIBLE, 0, 0, 60, 35, parent, nullptr,
                         OwnModule(), nullptr);
}

// Destroys the child and the class; answers whether the class could go.
LOADED_MODULE_EXPORT bool LoadedModuleDestroyChild(HWND child) {
  DestroyWindow(child);
  return UnregisterClassW(u"LoadedModuleWindow", OwnModule()) != FALSE;
}
