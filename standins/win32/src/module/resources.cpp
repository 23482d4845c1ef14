// Each module's compiled-in resource table and the Windows calls that read it.
#include <windows.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <vector>

#include "../Modules.h"
#include "win32_standin.h"

namespace {

using win32standin::ResourceEntry;

struct Table {
  HMODULE module;
  const ResourceEntry* entries;
  std::size_t count;
};

struct Registry {
  std::mutex mutex;
  std::vector<Table> tables;
};

// Built on first use, so tables registered from other static initialisers find it ready.
Registry& GetRegistry() {
  static Registry registry;
  return registry;
}

// Resource names and types compare without regard to case, as Windows
// upper-cases them; folding covers ASCII and Latin-1.
char16_t Fold(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 0x20);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 0x20);
  return c;
}

// A resource name or type as a caller gives it: an integer id or a text.
struct Key {
  std::optional<WORD> id;
  LPCWSTR text = nullptr;
};

// "#123" names the integer id 123, as on Windows.
Key ParseKey(LPCWSTR key) {
  if (IS_INTRESOURCE(key)) return {static_cast<WORD>(reinterpret_cast<ULONG_PTR>(key)), nullptr};
  if (key[0] == u'#' && key[1] != 0) {
    unsigned long value = 0;
    const WCHAR* p = key + 1;
    while (*p >= u'0' && *p <= u'9' && value <= 0xFFFF) value = value * 10 + (*p++ - u'0');
    if (*p == 0 && value <= 0xFFFF) return {static_cast<WORD>(value), nullptr};
  }
  return {std::nullopt, key};
}

// Orders texts the way Windows orders a resource directory: by folded code units.
int CompareFolded(LPCWSTR a, LPCWSTR b) {
  for (;; ++a, ++b) {
    const char16_t fa = Fold(*a), fb = Fold(*b);
    if (fa != fb) return fa < fb ? -1 : 1;
    if (fa == 0) return 0;
  }
}

bool Matches(LPCWSTR stored, const Key& key) {
  if (IS_INTRESOURCE(stored)) return key.id && *key.id == static_cast<WORD>(reinterpret_cast<ULONG_PTR>(stored));
  return key.text && CompareFolded(stored, key.text) == 0;
}

HMODULE ModuleOrMain(HMODULE module) { return module ? module : win32standin::detail::MainModule(); }

// The entries of a module whose type matches, in directory order: texts, then ids.
std::vector<const ResourceEntry*> EntriesOfType(HMODULE module, const Key& type, bool& moduleHasResources) {
  std::vector<const ResourceEntry*> found;
  moduleHasResources = false;
  {
    Registry& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    for (const Table& table : registry.tables) {
      if (table.module != module) continue;
      moduleHasResources = moduleHasResources || table.count > 0;
      for (std::size_t i = 0; i < table.count; ++i) {
        if (Matches(table.entries[i].type, type)) found.push_back(&table.entries[i]);
      }
    }
  }
  std::stable_sort(found.begin(), found.end(), [](const ResourceEntry* a, const ResourceEntry* b) {
    const bool aId = IS_INTRESOURCE(a->name), bId = IS_INTRESOURCE(b->name);
    if (aId != bId) return bId;
    if (aId) return reinterpret_cast<ULONG_PTR>(a->name) < reinterpret_cast<ULONG_PTR>(b->name);
    return CompareFolded(a->name, b->name) < 0;
  });
  return found;
}

// The registered entry behind a handle, or null for anything else.
const ResourceEntry* EntryOf(HMODULE module, HRSRC handle) {
  const auto* wanted = reinterpret_cast<const ResourceEntry*>(handle);
  Registry& registry = GetRegistry();
  std::lock_guard lock(registry.mutex);
  for (const Table& table : registry.tables) {
    if (table.module == module && wanted >= table.entries && wanted < table.entries + table.count) return wanted;
  }
  return nullptr;
}

}  // namespace

namespace win32standin {

bool RegisterResourceTable(const ResourceEntry* entries, std::size_t count) {
  const HMODULE module = detail::ModuleContaining(entries);
  if (!module) return false;
  Registry& registry = GetRegistry();
  std::lock_guard lock(registry.mutex);
  registry.tables.push_back({module, entries, count});
  return true;
}

}  // namespace win32standin

HRSRC FindResourceW(HMODULE hModule, LPCWSTR lpName, LPCWSTR lpType) {
  if (!lpName || !lpType) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  bool moduleHasResources = false;
  const auto entries = EntriesOfType(ModuleOrMain(hModule), ParseKey(lpType), moduleHasResources);
  const Key name = ParseKey(lpName);
  for (const ResourceEntry* entry : entries) {
    if (Matches(entry->name, name)) return reinterpret_cast<HRSRC>(const_cast<ResourceEntry*>(entry));
  }
  SetLastError(!moduleHasResources ? ERROR_RESOURCE_DATA_NOT_FOUND
               : entries.empty()   ? ERROR_RESOURCE_TYPE_NOT_FOUND
                                   : ERROR_RESOURCE_NAME_NOT_FOUND);
  return nullptr;
}

DWORD SizeofResource(HMODULE hModule, HRSRC hResInfo) {
  const ResourceEntry* entry = EntryOf(ModuleOrMain(hModule), hResInfo);
  if (!entry) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return entry->size;
}

HGLOBAL LoadResource(HMODULE hModule, HRSRC hResInfo) {
  const ResourceEntry* entry = EntryOf(ModuleOrMain(hModule), hResInfo);
  if (!entry) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return const_cast<void*>(entry->data);
}

LPVOID LockResource(HGLOBAL hResData) { return hResData; }

BOOL FreeResource(HGLOBAL) { return FALSE; }

BOOL EnumResourceNamesW(HMODULE hModule, LPCWSTR lpType, ENUMRESNAMEPROCW lpEnumFunc, LONG_PTR lParam) {
  if (!lpType || !lpEnumFunc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const HMODULE module = ModuleOrMain(hModule);
  bool moduleHasResources = false;
  const auto entries = EntriesOfType(module, ParseKey(lpType), moduleHasResources);
  if (entries.empty()) {
    SetLastError(moduleHasResources ? ERROR_RESOURCE_TYPE_NOT_FOUND : ERROR_RESOURCE_DATA_NOT_FOUND);
    return FALSE;
  }
  // Callbacks run without the registry lock, so they may look resources up.
  for (const ResourceEntry* entry : entries) {
    if (!lpEnumFunc(hModule, lpType, const_cast<LPWSTR>(entry->name), lParam)) {
      SetLastError(ERROR_RESOURCE_ENUM_USER_STOP);
      return FALSE;
    }
  }
  return TRUE;
}
