// LoadLibrary / GetProcAddress for the system libraries whose newer
// functions programs look up at run time.
#include <windows.h>

#include <array>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include <commctrl.h>

#include "SystemLibraries.h"
#include "Utf.h"
#include "VerticalBlank.h"
#include "win32_standin.h"

namespace {

using win32standin::detail::VerticalBlankExported;

// One name-to-address pair. Slots a library does not fill are value-initialised, so their name is
// null and GetProcAddress skips them.
struct Export {
  const char* name;
  FARPROC address;
};

// A system library; its handle is the address of its entry.
struct SystemLibrary {
  // Compared case-sensitively against the lowercased name that Named builds, so every entry here
  // must be lowercase and include ".dll".
  const char* name;
  // Always three slots. user32 and comctl32 fill one each, and gdi32 fills all three.
  std::array<Export, 3> exports;
};

// The address of each element doubles as that library's HMODULE. LoadLibraryA hands it out and
// FromHandle matches it back. Handles therefore stay valid for the life of the program and are the
// same on every load.
const std::array<SystemLibrary, 3> kLibraries{{
    {"user32.dll", {{{"GetDpiForWindow", reinterpret_cast<FARPROC>(&GetDpiForWindow)}}}},
    {"comctl32.dll", {{{"InitCommonControlsEx", reinterpret_cast<FARPROC>(&InitCommonControlsEx)}}}},
    {"gdi32.dll",
     {{{"D3DKMTOpenAdapterFromHdc", reinterpret_cast<FARPROC>(&win32standin::detail::D3DKMTOpenAdapterFromHdc)},
       {"D3DKMTCloseAdapter", reinterpret_cast<FARPROC>(&win32standin::detail::D3DKMTCloseAdapter)},
       {"D3DKMTWaitForVerticalBlankEvent",
        reinterpret_cast<FARPROC>(&win32standin::detail::D3DKMTWaitForVerticalBlankEvent)}}}},
}};

// These three gdi32 functions are hidden whenever VerticalBlankExported() is false, whatever
// gMissing holds.
const std::set<std::string_view> kVerticalBlankFunctions{"D3DKMTOpenAdapterFromHdc", "D3DKMTCloseAdapter",
                                                         "D3DKMTWaitForVerticalBlankEvent"};

// What tests have switched off: "library" or "library!function".
std::mutex gMutex;
// Keys are the lowercase library name from kLibraries, or that name followed by "!" and the
// function name as the caller gave it. For example "gdi32.dll!D3DKMTCloseAdapter".
std::set<std::string> gMissing;

// Lowers only ASCII A–Z. Every other byte, including UTF-8 sequences, passes through unchanged.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return lower;
}

// The library a file name means: folders are ignored and ".dll" may be left out.
const SystemLibrary* Named(std::string_view fileName) {
  // For example "C:\Windows\System32\USER32" becomes "USER32", then "user32", then "user32.dll",
  // which matches. A name that keeps any dot, such as "user32.drv", is not extended and matches
  // nothing.
  const auto slash = fileName.find_last_of("\\/");
  if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
  std::string name = Lower(fileName);
  if (name.find('.') == std::string::npos) name += ".dll";
  for (const SystemLibrary& library : kLibraries) {
    if (name == library.name) return &library;
  }
  return nullptr;
}

// Any handle other than an element's address gives null, including null itself and handles from
// other sources.
const SystemLibrary* FromHandle(HMODULE module) {
  for (const SystemLibrary& library : kLibraries) {
    if (reinterpret_cast<HMODULE>(const_cast<SystemLibrary*>(&library)) == module) return &library;
  }
  return nullptr;
}

bool Missing(const std::string& key) {
  std::lock_guard lock(gMutex);
  return gMissing.count(key) != 0;
}

void SetMissing(const std::string& key, bool missing) {
  std::lock_guard lock(gMutex);
  if (missing)
    gMissing.insert(key);
  else
    gMissing.erase(key);
}

}  // namespace

namespace win32standin::detail {

// The name is looked up exactly as given, without Named's normalising. Only the lowercase form
// such as "gdi32.dll" can report false.
bool SystemLibraryAvailable(const char* library) { return !Missing(library); }

}  // namespace win32standin::detail

HMODULE LoadLibraryA(LPCSTR lpLibFileName) {
  // A null name, an unknown name or a switched-off library all fail with ERROR_MOD_NOT_FOUND.
  const SystemLibrary* library = lpLibFileName ? Named(lpLibFileName) : nullptr;
  if (!library || Missing(library->name)) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  // There is no reference count, so any number of loads return the same handle.
  return reinterpret_cast<HMODULE>(const_cast<SystemLibrary*>(library));
}

HMODULE LoadLibraryW(LPCWSTR lpLibFileName) {
  if (!lpLibFileName) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  // The wide name is converted to UTF-8 and then takes the same path as the narrow one.
  return LoadLibraryA(win32standin::detail::ToUtf8(lpLibFileName).c_str());
}

FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName) {
  const SystemLibrary* library = FromHandle(hModule);
  if (!library) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // Functions are looked up by name only.
  if (lpProcName && reinterpret_cast<ULONG_PTR>(lpProcName) > 0xFFFF) {
    // Values up to 0xFFFF are ordinals, as MAKEINTRESOURCE produces. They skip this block and fail
    // with ERROR_PROC_NOT_FOUND.
    const std::string_view wanted(lpProcName);
    // The function key uses the caller's exact spelling. A function switched off as
    // "GetDpiForWindow" is still found as "getdpiforwindow" only if an export had that spelling,
    // which none does.
    const bool hidden = Missing(std::string(library->name) + "!" + lpProcName) ||
                        (kVerticalBlankFunctions.count(wanted) != 0 && !VerticalBlankExported());
    for (const Export& function : library->exports) {
      if (function.name && wanted == function.name && !hidden) return function.address;
    }
  }
  SetLastError(ERROR_PROC_NOT_FOUND);
  return nullptr;
}

// Nothing is released, so the only effect is checking the handle.
BOOL FreeLibrary(HMODULE hLibModule) {
  if (!FromHandle(hLibModule)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

namespace win32standin {

void SetSystemLibraryAvailable(const char* library, bool available) {
  // Named normalises here, so "USER32" switches off "user32.dll". Unknown names are ignored
  // without error.
  if (const SystemLibrary* found = library ? Named(library) : nullptr) SetMissing(found->name, !available);
}

void SetSystemFunctionAvailable(const char* library, const char* function, bool available) {
  const SystemLibrary* found = library ? Named(library) : nullptr;
  // Only the library part is normalised. The function part must match the case a later
  // GetProcAddress passes.
  if (found && function) SetMissing(std::string(found->name) + "!" + function, !available);
}

}  // namespace win32standin
