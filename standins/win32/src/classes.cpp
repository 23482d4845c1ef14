// Window classes: registered per module instance, plus the system's own.
#include <windows.h>

#include <string_view>

#include "MessageState.h"
#include "SystemClasses.h"
#include "SystemLibraries.h"

namespace win32standin::detail {

namespace {

// Only ASCII A to Z are folded, so letters outside that range must match exactly to compare equal.
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

// Class names compare without regard to case; an atom names its class too.
bool NameMatches(const WindowClass& windowClass, LPCWSTR name) {
  // An integer name matches by atom alone, without looking at the class's name.
  if (IS_INTRESOURCE(name)) return windowClass.atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
  const std::u16string_view wanted(name);
  // Names of different lengths cannot match, which also keeps the loop below within both strings.
  if (wanted.size() != windowClass.name.size()) return false;
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    if (Lower(wanted[i]) != Lower(windowClass.name[i])) return false;
  }
  return true;
}

// Only classes registered under exactly this instance are searched, with names compared
// case-insensitively or by atom; passing null searches the classes registered with a null
// instance, which include the system classes.
std::shared_ptr<WindowClass> Find(MessageState& state, LPCWSTR name, HINSTANCE instance) {
  for (const auto& windowClass : state.classes) {
    if (windowClass->instance == instance && NameMatches(*windowClass, name)) return windowClass;
  }
  return nullptr;
}

}  // namespace

// Lookup order is the caller's own instance, then any CS_GLOBALCLASS class from any instance, then
// the system classes; a null name finds nothing.
std::shared_ptr<WindowClass> FindClassForWindow(MessageState& state, LPCWSTR name, HINSTANCE instance) {
  if (!name) return nullptr;
  if (auto own = Find(state, name, instance)) return own;
  for (const auto& windowClass : state.classes) {
    if ((windowClass->style & CS_GLOBALCLASS) && NameMatches(*windowClass, name)) return windowClass;
  }
  // System classes are registered lazily, the first time a lookup gets this far: one entry for
  // each class whose library is available, each given the next atom, and none added twice.
  for (const SystemClass& system : SystemClasses()) {
    if (!SystemLibraryAvailable(system.library)) continue;
    if (!Find(state, system.name, nullptr)) {
      auto windowClass = std::shared_ptr<WindowClass>(new WindowClass);
      windowClass->name = system.name;
      windowClass->proc = system.proc;
      windowClass->atom = state.nextAtom++;
      state.classes.push_back(windowClass);
    }
  }
  // Any class a program registered with a null instance is found here as well.
  const auto found = Find(state, name, nullptr);
  // A system class whose library is gone cannot be used.
  for (const SystemClass& system : SystemClasses()) {
    // A system class registered earlier stays in state.classes after its library goes away;
    // matching its procedure is how it is refused here.
    if (found && found->proc == system.proc && !SystemLibraryAvailable(system.library)) return nullptr;
  }
  return found;
}

}  // namespace win32standin::detail

using namespace win32standin::detail;

ATOM RegisterClassW(const WNDCLASSW* lpWndClass) {
  // Classes must have a string name, since the atom is handed out here; negative extra-byte counts
  // are refused too.
  if (!lpWndClass || !lpWndClass->lpszClassName || IS_INTRESOURCE(lpWndClass->lpszClassName) ||
      !lpWndClass->lpfnWndProc || lpWndClass->cbClsExtra < 0 || lpWndClass->cbWndExtra < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  // Duplicates are checked per instance only, so the same name under another instance registers as
  // a separate class.
  if (Find(state, lpWndClass->lpszClassName, lpWndClass->hInstance)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  auto windowClass = std::shared_ptr<WindowClass>(new WindowClass);
  windowClass->name = lpWndClass->lpszClassName;
  windowClass->instance = lpWndClass->hInstance;
  windowClass->style = lpWndClass->style;
  windowClass->proc = lpWndClass->lpfnWndProc;
  windowClass->cursor = lpWndClass->hCursor;
  windowClass->atom = state.nextAtom++;
  state.classes.push_back(windowClass);
  return windowClass->atom;
}

// Only the exact instance is searched; global and system classes are not reached from here.
BOOL UnregisterClassW(LPCWSTR lpClassName, HINSTANCE hInstance) {
  if (!lpClassName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  const auto windowClass = Find(state, lpClassName, hInstance);
  if (!windowClass) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  // A class with live windows stays registered; removing it would leave its windows' counts
  // behind.
  if (windowClass->windows > 0) {
    SetLastError(ERROR_CLASS_HAS_WINDOWS);
    return FALSE;
  }
  std::erase(state.classes, windowClass);
  return TRUE;
}
