// Popup menus: menus of texts, separators and submenus with their flags, and
// TrackPopupMenu, which answers with the choice a test scripted (or as a user
// dismissing the menu) and records what it showed.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "win32_standin.h"

namespace {

// A separator keeps only its flags. A popup keeps its submenu and leaves id at 0, and any other
// item keeps its id.
struct Item {
  UINT flags = 0;
  UINT_PTR id = 0;
  std::u16string text;
  HMENU submenu = nullptr;
};

struct Menu {
  std::vector<Item> items;
};

// The single shared store of menus, guarded by its mutex. `live` maps handles to menus, including
// submenus. `script` is consumed front first by TrackPopupMenu, and `shown` logs every menu
// TrackPopupMenu displayed.
struct Menus {
  std::mutex mutex;
  std::map<HMENU, Menu> live;
  // Handles start here and step by 4. They are never reused, even after DestroyMenu.
  std::uintptr_t nextHandle = 0x20010;
  std::deque<std::optional<UINT_PTR>> script;  // a choice, or none for a dismissal
  std::vector<win32standin::ShownMenu> shown;
};

Menus& All() {
  static Menus menus;
  return menus;
}

// The flags that say what an item is and how it shows.
constexpr UINT kKnownFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_MENUBARBREAK | MF_MENUBREAK |
                             MF_SEPARATOR;

// The pointer stays valid until that map entry is erased, since std::map nodes do not move.
Menu* Find(Menus& menus, HMENU menu) {
  const auto it = menus.live.find(menu);
  return it == menus.live.end() ? nullptr : &it->second;
}

// The item with the id anywhere in the tree, or null. Lock held.
const Item* FindById(Menus& menus, HMENU handle, UINT_PTR id) {
  // Searches depth first in item order, so with duplicate ids the first one reached wins. A popup
  // item is never matched itself; only the items inside its submenu are.
  const Menu* menu = Find(menus, handle);
  if (!menu) return nullptr;
  for (const Item& item : menu->items) {
    if (item.submenu) {
      if (const Item* found = FindById(menus, item.submenu, id)) return found;
    } else if (!(item.flags & MF_SEPARATOR) && item.id == id) {
      return &item;
    }
  }
  return nullptr;
}

const Item* FindItem(Menus& menus, HMENU handle, UINT which, UINT flags) {
  // By position looks only at the menu's own items, counted from 0. Out of range gives null.
  if (flags & MF_BYPOSITION) {
    const Menu* menu = Find(menus, handle);
    return menu && which < menu->items.size() ? &menu->items[which] : nullptr;
  }
  return FindById(menus, handle, which);
}

void DestroyTree(Menus& menus, HMENU handle) {
  const auto it = menus.live.find(handle);
  if (it == menus.live.end()) return;
  // The menu is moved out and its entry erased before recursing, so no map entry is being read
  // while the recursion erases others.
  const Menu menu = std::move(it->second);
  menus.live.erase(it);
  for (const Item& item : menu.items) {
    if (item.submenu) DestroyTree(menus, item.submenu);
  }
}

// Deep copy of the tree as it is now. A later change or DestroyMenu leaves the recorded ShownMenu
// as it was.
std::vector<win32standin::ShownMenuItem> Snapshot(Menus& menus, HMENU handle) {
  std::vector<win32standin::ShownMenuItem> items;
  if (const Menu* menu = Find(menus, handle)) {
    for (const Item& item : menu->items) {
      win32standin::ShownMenuItem shown{item.text, item.flags, item.id, {}};
      if (item.submenu) shown.submenu = Snapshot(menus, item.submenu);
      items.push_back(std::move(shown));
    }
  }
  return items;
}

// Whether a submenu handle is already part of some menu. Lock held.
bool IsOwned(Menus& menus, HMENU submenu) {
  // Scans every item of every live menu. This keeps each submenu under at most one parent, so
  // DestroyTree reaches it once.
  for (const auto& [handle, menu] : menus.live) {
    for (const Item& item : menu.items) {
      if (item.submenu == submenu) return true;
    }
  }
  return false;
}

}  // namespace

HMENU CreatePopupMenu() {
  Menus& menus = All();
  std::lock_guard lock(menus.mutex);
  const auto handle = reinterpret_cast<HMENU>(menus.nextHandle);
  menus.nextHandle += 4;
  menus.live.emplace(handle, Menu{});
  return handle;
}

BOOL AppendMenuW(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem) {
  Menus& menus = All();
  std::lock_guard lock(menus.mutex);
  Menu* menu = Find(menus, hMenu);
  if (!menu) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Any flag outside kKnownFlags is refused before anything is appended. MF_STRING is 0, so plain
  // text items pass.
  if (uFlags & ~kKnownFlags) {
    SetLastError(ERROR_INVALID_FLAGS);
    return FALSE;
  }
  Item item;
  item.flags = uFlags;
  // A separator ignores both uIDNewItem and lpNewItem.
  if (uFlags & MF_SEPARATOR) {
    menu->items.push_back(item);
    return TRUE;
  }
  if (lpNewItem) item.text = lpNewItem;
  if (uFlags & MF_POPUP) {
    const auto submenu = reinterpret_cast<HMENU>(uIDNewItem);
    // For MF_POPUP, uIDNewItem is a menu handle. It must be live, must not be the menu itself and
    // must not already hang under another menu.
    if (!Find(menus, submenu) || submenu == hMenu || IsOwned(menus, submenu)) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    item.submenu = submenu;
  } else {
    item.id = uIDNewItem;
  }
  menu->items.push_back(std::move(item));
  return TRUE;
}

BOOL DestroyMenu(HMENU hMenu) {
  Menus& menus = All();
  std::lock_guard lock(menus.mutex);
  if (!Find(menus, hMenu)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  DestroyTree(menus, hMenu);
  return TRUE;
}

int GetMenuItemCount(HMENU hMenu) {
  Menus& menus = All();
  std::lock_guard lock(menus.mutex);
  const Menu* menu = Find(menus, hMenu);
  if (!menu) {
    SetLastError(ERROR_INVALID_HANDLE);
    return -1;
  }
  return static_cast<int>(menu->items.size());
}

int GetMenuStringW(HMENU hMenu, UINT uIDItem, LPWSTR lpString, int cchMax, UINT flags) {
  Menus& menus = All();
  std::lock_guard lock(menus.mutex);
  const Item* item = FindItem(menus, hMenu, uIDItem, flags);
  if (!item) return 0;
  // A null buffer asks only for the length in UTF-16 units, without the terminator.
  if (!lpString) return static_cast<int>(item->text.size());
  if (cchMax <= 0) return 0;
  // For example "Open" with cchMax 3 gives count 2. It copies "Op", adds the terminator and
  // returns 2.
  const std::size_t count = std::min<std::size_t>(item->text.size(), static_cast<std::size_t>(cchMax - 1));
  std::copy_n(item->text.data(), count, lpString);
  lpString[count] = 0;
  return static_cast<int>(count);
}

UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags) {
  Menus& menus = All();
  std::lock_guard lock(menus.mutex);
  const Item* item = FindItem(menus, hMenu, uId, uFlags);
  // 0xFFFFFFFF reports that no item was found.
  if (!item) return 0xFFFFFFFF;
  if (!item->submenu) return item->flags;
  const Menu* submenu = Find(menus, item->submenu);
  const auto count = static_cast<UINT>(submenu ? submenu->items.size() : 0);
  // A popup reports its submenu's item count in bits 8 and up, above the low byte of its flags.
  // For example 3 items with MF_POPUP (0x10) give 0x310.
  return (count << 8) | (item->flags & 0xFF);
}

HMENU GetSubMenu(HMENU hMenu, int nPos) {
  Menus& menus = All();
  std::lock_guard lock(menus.mutex);
  // Negative positions give null without a lookup. A non-popup item also gives null.
  const Item* item = nPos >= 0 ? FindItem(menus, hMenu, static_cast<UINT>(nPos), MF_BYPOSITION) : nullptr;
  return item ? item->submenu : nullptr;
}

UINT GetMenuItemID(HMENU hMenu, int nPos) {
  Menus& menus = All();
  std::lock_guard lock(menus.mutex);
  const Item* item = nPos >= 0 ? FindItem(menus, hMenu, static_cast<UINT>(nPos), MF_BYPOSITION) : nullptr;
  // Popup items report 0xFFFFFFFF like missing items, since they carry no id.
  if (!item || item->submenu) return 0xFFFFFFFF;
  return static_cast<UINT>(item->id);
}

// Every successful call is logged in `shown` and uses up one script entry, if there is one. An
// empty script acts as a dismissal.
BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int, HWND hWnd, const RECT*) {
  if (!IsWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  Menus& menus = All();
  std::optional<UINT_PTR> chosen;
  {
    std::lock_guard lock(menus.mutex);
    if (!Find(menus, hMenu)) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    menus.shown.push_back(win32standin::ShownMenu{hWnd, x, y, uFlags, Snapshot(menus, hMenu)});
    if (!menus.script.empty()) {
      chosen = menus.script.front();
      menus.script.pop_front();
    }
    // Only an item the user can click is chosen: not greyed, not disabled.
    if (chosen) {
      // The scripted id is searched for across the whole tree. An unknown id is dropped like a
      // greyed one, and its script entry stays consumed.
      const Item* item = FindById(menus, hMenu, *chosen);
      if (!item || (item->flags & (MF_GRAYED | MF_DISABLED))) chosen.reset();
    }
  }
  // A dismissal returns 0 without setting a last error.
  if (!chosen) return 0;
  // With TPM_RETURNCMD the id itself is returned and no WM_COMMAND is posted.
  if (uFlags & TPM_RETURNCMD) return static_cast<BOOL>(*chosen);
  // Otherwise the id goes in the low word of WM_COMMAND's wParam, posted to the owner window.
  // TPM_NONOTIFY suppresses it, yet the call still returns TRUE.
  if (!(uFlags & TPM_NONOTIFY)) PostMessageW(hWnd, WM_COMMAND, MAKEWPARAM(*chosen, 0), 0);
  return TRUE;
}

namespace win32standin {

// Queued behind earlier scripted answers. Each TrackPopupMenu call takes one.
void ScriptMenuChoice(UINT_PTR id) {
  Menus& menus = All();
  std::lock_guard lock(menus.mutex);
  menus.script.emplace_back(id);
}

void ScriptMenuDismiss() {
  Menus& menus = All();
  std::lock_guard lock(menus.mutex);
  menus.script.emplace_back(std::nullopt);
}

// Leaves live menus alone, so LiveMenuCount is unchanged.
void ResetMenus() {
  Menus& menus = All();
  std::lock_guard lock(menus.mutex);
  menus.script.clear();
  menus.shown.clear();
}

// Returns a copy taken under the lock.
std::vector<ShownMenu> ShownMenus() {
  Menus& menus = All();
  std::lock_guard lock(menus.mutex);
  return menus.shown;
}

// Counts every live handle, submenus included.
int LiveMenuCount() {
  Menus& menus = All();
  std::lock_guard lock(menus.mutex);
  return static_cast<int>(menus.live.size());
}

}  // namespace win32standin
