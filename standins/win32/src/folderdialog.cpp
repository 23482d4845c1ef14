// The shell's folder chooser: a scripted folder, handed back as an item list
// that holds the folder's path.
#include <shlobj.h>

#include <cstring>
#include <string>

#include "Dialogs.h"
#include "win32_standin.h"

namespace {

using win32standin::FolderDialogShown;

// An item list of one item whose bytes are the path in UTF-16, then the ending zero cb.
PIDLIST_ABSOLUTE MakeItemList(const std::u16string& path) {
  const std::size_t bytes = path.size() * sizeof(char16_t);
  const std::size_t itemSize = sizeof(USHORT) + bytes;
  if (itemSize > 0xFFFF) return nullptr;
  auto* list = static_cast<BYTE*>(CoTaskMemAlloc(itemSize + sizeof(USHORT)));
  if (!list) return nullptr;
  const auto cb = static_cast<USHORT>(itemSize);
  std::memcpy(list, &cb, sizeof(cb));
  std::memcpy(list + sizeof(USHORT), path.data(), bytes);
  std::memset(list + itemSize, 0, sizeof(USHORT));
  return reinterpret_cast<PIDLIST_ABSOLUTE>(list);
}

}  // namespace

PIDLIST_ABSOLUTE SHBrowseForFolderW(LPBROWSEINFOW lpbi) {
  if (!lpbi) return nullptr;
  auto& script = win32standin::detail::FolderDialogScript();
  script.Record({lpbi->hwndOwner, lpbi->lpszTitle ? lpbi->lpszTitle : u"", lpbi->ulFlags});
  const std::u16string folder = script.Next().value_or(u"");
  if (folder.empty()) return nullptr;
  if (lpbi->pszDisplayName) {
    const std::size_t slash = folder.find_last_of(u'\\');
    const std::u16string name = folder.substr(slash == std::u16string::npos ? 0 : slash + 1, MAX_PATH - 1);
    name.copy(lpbi->pszDisplayName, name.size());
    lpbi->pszDisplayName[name.size()] = 0;
  }
  return MakeItemList(folder);
}

BOOL SHGetPathFromIDListW(PCIDLIST_ABSOLUTE pidl, LPWSTR pszPath) {
  if (!pidl || !pszPath) return FALSE;
  USHORT cb = 0;
  std::memcpy(&cb, pidl, sizeof(cb));
  const std::size_t units = cb >= sizeof(USHORT) ? (cb - sizeof(USHORT)) / sizeof(char16_t) : 0;
  if (units == 0 || units >= MAX_PATH) {
    pszPath[0] = 0;
    return FALSE;
  }
  std::memcpy(pszPath, reinterpret_cast<const BYTE*>(pidl) + sizeof(USHORT), units * sizeof(char16_t));
  pszPath[units] = 0;
  return TRUE;
}
