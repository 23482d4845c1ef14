// GetModuleHandleW / GetModuleHandleExW over the dynamic loader's objects.
#include <windows.h>

#include <string>
#include <string_view>

#include <dlfcn.h>
#include <link.h>

#include "Modules.h"
#include "Utf.h"

namespace win32standin::detail {

// dladdr maps any address to the loaded object holding it, and that object's load base serves as
// its HMODULE, so every address inside one object yields the same handle; a null address or one
// outside every object gives nullptr.
HMODULE ModuleContaining(const void* address) {
  Dl_info info{};
  if (!address || dladdr(address, &info) == 0) return nullptr;
  return static_cast<HMODULE>(info.dli_fbase);
}

namespace {

// An address inside the first loadable segment of a loaded object.
const void* FirstSegment(const dl_phdr_info* info) {
  // dlpi_addr is the object's load bias, so adding a PT_LOAD segment's p_vaddr gives its runtime
  // address; an object with no loadable segment gives nullptr, which ModuleContaining turns into
  // nullptr.
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    if (info->dlpi_phdr[i].p_type == PT_LOAD)
      return reinterpret_cast<const void*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
  }
  return nullptr;
}

// Only ASCII letters fold, so the bytes of multibyte UTF-8 characters compare exactly.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

// A module named without an extension is looked for as a shared library.
bool NameMatches(std::string_view fileName, std::string_view wanted) {
  if (EqualsIgnoringCase(fileName, wanted)) return true;
  // For example "libfoo" matches "libfoo.so" or "LIBFOO.so" but not "libfoo.so.1"; the ".so"
  // itself must be lower case, and a wanted name with any dot must match the whole file name.
  return wanted.find('.') == std::string_view::npos && fileName.size() == wanted.size() + 3 &&
         EqualsIgnoringCase(fileName.substr(0, wanted.size()), wanted) && fileName.substr(wanted.size()) == ".so";
}

// Carries the wanted file name into the loader callback and the found handle back out.
struct NameSearch {
  std::string wanted;
  HMODULE found = nullptr;
};

}  // namespace

HMODULE MainModule() {
  HMODULE main = nullptr;
  // The loader reports the main executable first.
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        *static_cast<HMODULE*>(data) = ModuleContaining(FirstSegment(info));
        // Returning nonzero stops dl_iterate_phdr after the first object.
        return 1;
      },
      &main);
  return main;
}

}  // namespace win32standin::detail

using win32standin::detail::MainModule;
using win32standin::detail::ModuleContaining;

HMODULE GetModuleHandleW(LPCWSTR lpModuleName) {
  if (!lpModuleName) return MainModule();
  win32standin::detail::NameSearch search{win32standin::detail::ToUtf8(lpModuleName)};
  // Only the file name is compared, so "C:\dir\libfoo" and "dir/libfoo" both search for "libfoo".
  const auto slash = search.wanted.find_last_of("\\/");
  if (slash != std::string::npos) search.wanted.erase(0, slash + 1);
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        auto* s = static_cast<win32standin::detail::NameSearch*>(data);
        std::string_view path = info->dlpi_name ? info->dlpi_name : "";
        const auto slash = path.find_last_of('/');
        if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
        // Objects without a name are skipped; returning 0 keeps iterating, so the first object
        // whose name matches wins.
        if (path.empty() || !win32standin::detail::NameMatches(path, s->wanted)) return 0;
        s->found = ModuleContaining(win32standin::detail::FirstSegment(info));
        return 1;
      },
      &search);
  if (!search.found) SetLastError(ERROR_MOD_NOT_FOUND);
  return search.found;
}

BOOL GetModuleHandleExW(DWORD dwFlags, LPCWSTR lpModuleName, HMODULE* phModule) {
  if (!phModule) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Modules stay loaded while their code runs, so the reference-count flags change nothing.
  *phModule = (dwFlags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS) ? ModuleContaining(lpModuleName)
                                                                  : GetModuleHandleW(lpModuleName);
  if (!*phModule) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return FALSE;
  }
  return TRUE;
}
