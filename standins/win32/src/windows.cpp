// Windows: creation, destruction, the default procedure and window values.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include <unistd.h>

#include "MessageState.h"
#include "SystemClasses.h"
#include "WindowGeometry.h"

namespace win32standin::detail {

Window* FindWindow(MessageState& state, HWND handle) {
  const auto it = state.windows.find(handle);
  // No last error is set when the handle is unknown; FindWindowOrFail sets one.
  return it == state.windows.end() ? nullptr : it->second.get();
}

Window* FindWindowOrFail(MessageState& state, HWND handle) {
  Window* window = FindWindow(state, handle);
  if (!window) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return window;
}

bool IsSelfOrDescendant(MessageState& state, HWND ancestor, HWND window) {
  // A window counts as its own descendant; the walk ends at a window with no parent or a parent no
  // longer registered.
  for (const Window* w = FindWindow(state, window); w; w = w->parent ? FindWindow(state, w->parent) : nullptr) {
    if (w->handle == ancestor) return true;
  }
  return false;
}

void DiscardWindow(MessageState& state, HWND handle) {
  const auto it = state.windows.find(handle);
  if (it == state.windows.end()) return;
  // The local shared pointer keeps the window alive after the map entry is erased, while its
  // children and references are removed.
  const std::shared_ptr<Window> window = it->second;
  state.windows.erase(it);
  // Children are discarded from a copy of the list; each is already out of reach of its parent
  // lookup, since the parent left the map first.
  for (HWND child : std::vector<HWND>(window->children)) DiscardWindow(state, child);
  if (Window* parent = window->parent ? FindWindow(state, window->parent) : nullptr) std::erase(parent->children, handle);
  --window->windowClass->windows;
  KillWindowTimers(state, handle);
  // Device contexts of the window are dropped with it.
  std::erase_if(state.dcs, [&](const auto& entry) { return entry.second->window == handle; });
  for (auto& [thread, queue] : state.queues) {
    if (queue->focus == handle) queue->focus = nullptr;
    if (queue->capture == handle) queue->capture = nullptr;
    // Every thread's focus, capture and mouse tracking that names the window is cleared.
    if (queue->tracking.window == handle) queue->tracking = MouseTracking{};
  }
}

}  // namespace win32standin::detail

using namespace win32standin::detail;

namespace {

// Sends WM_DESTROY to the window, then destroys its children, then sends
// WM_NCDESTROY, so children are gone before their parent's last message.
void Destroy(HWND handle) {
  // Messages are sent without the lock held, so procedures can call back into window functions.
  SendMessageW(handle, WM_DESTROY, 0, 0);
  std::vector<HWND> children;
  {
    MessageState& state = Messages();
    std::lock_guard lock(state.mutex);
    // The children are copied under the lock, since their destruction edits the window's list.
    if (const Window* window = FindWindow(state, handle)) children = window->children;
  }
  for (HWND child : children) Destroy(child);
  SendMessageW(handle, WM_NCDESTROY, 0, 0);
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  DiscardWindow(state, handle);
}

// The whole subtree is marked so EnumWindows skips it and a repeated DestroyWindow returns at
// once.
void MarkDestroying(MessageState& state, Window& window) {
  window.destroying = true;
  for (HWND child : window.children) {
    if (Window* c = FindWindow(state, child)) MarkDestroying(state, *c);
  }
}

// A window without WS_CHILD, or a child with no parent, ends the parent chain.
bool IsRoot(const Window& window) { return !(window.style & WS_CHILD) || !window.parent; }

}  // namespace

HWND CreateWindowExW(DWORD dwExStyle, LPCWSTR lpClassName, LPCWSTR lpWindowName, DWORD dwStyle, int X, int Y,
                     int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam) {
  // Called only for its effect on the calling thread's queue; the result is not kept.
  CurrentQueue();
  MessageState& state = Messages();
  HWND handle = nullptr;
  CREATESTRUCTW create{};
  {
    std::lock_guard lock(state.mutex);
    const auto windowClass = FindClassForWindow(state, lpClassName, hInstance);
    if (!windowClass) {
      SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
      return nullptr;
    }
    // HWND_MESSAGE is taken as no parent.
    Window* parent = hWndParent && hWndParent != HWND_MESSAGE ? FindWindow(state, hWndParent) : nullptr;
    if (hWndParent && hWndParent != HWND_MESSAGE && !parent) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    // A child style needs a real parent window.
    if ((dwStyle & WS_CHILD) && !parent) {
      SetLastError(ERROR_TLW_WITH_WSCHILD);
      return nullptr;
    }
    // A failure before the window enters the map frees it with this pointer.
    auto window = std::shared_ptr<Window>(new Window);
    handle = reinterpret_cast<HWND>(state.nextHandle);
    state.nextHandle += 4;
    const int x = X == CW_USEDEFAULT ? 0 : LimitPosition(X);
    // When X is CW_USEDEFAULT, Y is ignored and both are 0; likewise nWidth decides whether
    // nHeight is used.
    const int y = X == CW_USEDEFAULT ? 0 : LimitPosition(Y);
    const int width = nWidth == CW_USEDEFAULT ? 0 : LimitSize(nWidth);
    const int height = nWidth == CW_USEDEFAULT ? 0 : LimitSize(nHeight);
    window->handle = handle;
    window->windowClass = windowClass;
    window->proc = windowClass->proc;
    window->style = dwStyle;
    window->exStyle = dwExStyle;
    window->rect = RECT{x, y, x + width, y + height};
    window->instance = hInstance;
    window->thread = GetCurrentThreadId();
    if (!AllocatePixels(window->pixels, width, height)) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    if (dwStyle & WS_CHILD) {
      window->parent = hWndParent;
      window->id = reinterpret_cast<LONG_PTR>(hMenu);
      // The new child goes last in its parent's list, which is the top of its siblings.
      parent->children.push_back(handle);
    } else if (parent) {
      // A top-level window made with a parent handle is owned by that window's top-level window.
      Window* root = parent;
      while (!IsRoot(*root)) root = FindWindow(state, root->parent);
      window->owner = root->handle;
    }
    ++windowClass->windows;
    state.windows.emplace(handle, window);
    // Filled while the lock is held, then passed to WM_NCCREATE and WM_CREATE with the lock
    // released.
    create = CREATESTRUCTW{lpParam,      hInstance,         hMenu,        hWndParent, height,
                           width,        y,                 x,            static_cast<LONG>(dwStyle),
                           lpWindowName, lpClassName,       dwExStyle};
  }
  // A window procedure refusing WM_NCCREATE gets WM_NCDESTROY only, without WM_DESTROY, and the
  // window is removed.
  if (!SendMessageW(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create))) {
    SendMessageW(handle, WM_NCDESTROY, 0, 0);
    std::lock_guard lock(state.mutex);
    DiscardWindow(state, handle);
    return nullptr;
  }
  // Refusing WM_CREATE with -1 runs the full destruction, WM_DESTROY included.
  if (SendMessageW(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(handle);
    return nullptr;
  }
  // The size and position reported are the ones the window was created with.
  SendMessageW(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(create.cx, create.cy));
  SendMessageW(handle, WM_MOVE, 0, MAKELPARAM(create.x, create.y));
  std::lock_guard lock(state.mutex);
  Window* window = FindWindow(state, handle);
  // A procedure may have destroyed the window during the messages above, so it is looked up again.
  if (!window) return nullptr;
  // A window that shows up needs painting.
  if (window->style & WS_VISIBLE) InvalidateClient(state, *window, true);
  return handle;
}

BOOL DestroyWindow(HWND hWnd) {
  MessageState& state = Messages();
  std::vector<HWND> owned;
  {
    std::lock_guard lock(state.mutex);
    Window* window = FindWindowOrFail(state, hWnd);
    if (!window) return FALSE;
    // Only the thread that created a window may destroy it.
    if (window->thread != GetCurrentThreadId()) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    // A destruction already under way makes the call succeed without doing anything.
    if (window->destroying) return TRUE;
    MarkDestroying(state, *window);
    // The window is hidden at once, before any destroy message is sent.
    window->style &= ~static_cast<DWORD>(WS_VISIBLE);
    for (const auto& [handle, other] : state.windows) {
      // Owned windows are collected under the lock and destroyed after it is released.
      if (other->owner == hWnd && !other->destroying) owned.push_back(handle);
    }
  }
  // Owned windows go first, as on Windows.
  for (HWND handle : owned) DestroyWindow(handle);
  Destroy(hWnd);
  return TRUE;
}

LRESULT DefWindowProcW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  MessageState& state = Messages();
  switch (Msg) {
    case WM_NCCREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      std::lock_guard lock(state.mutex);
      // The window text starts as the creation name; returning TRUE lets creation continue.
      if (Window* window = FindWindow(state, hWnd); window && create && create->lpszName)
        window->text = create->lpszName;
      return TRUE;
    }
    case WM_CLOSE:
      DestroyWindow(hWnd);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      // BeginPaint and EndPaint are paired with nothing drawn between them.
      if (BeginPaint(hWnd, &paint)) EndPaint(hWnd, &paint);
      return 0;
    }
    case WM_SETTEXT: {
      std::lock_guard lock(state.mutex);
      Window* window = FindWindow(state, hWnd);
      if (!window) return FALSE;
      // A null string sets empty text.
      window->text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : u"";
      return TRUE;
    }
    case WM_GETTEXTLENGTH: {
      std::lock_guard lock(state.mutex);
      const Window* window = FindWindow(state, hWnd);
      return window ? static_cast<LRESULT>(window->text.size()) : 0;
    }
    case WM_GETTEXT: {
      std::lock_guard lock(state.mutex);
      const Window* window = FindWindow(state, hWnd);
      auto* out = reinterpret_cast<LPWSTR>(lParam);
      if (!window || !out || wParam == 0) return 0;
      // wParam is the buffer size in units including the 0: text "Hello" with wParam 3 gives "He"
      // and returns 2.
      const std::size_t count = std::min<std::size_t>(window->text.size(), wParam - 1);
      std::memcpy(out, window->text.data(), count * sizeof(WCHAR));
      out[count] = 0;
      return static_cast<LRESULT>(count);
    }
    case WM_NCHITTEST:
      return HTCLIENT;
    case WM_MOUSEWHEEL:
    case WM_SETCURSOR: {
      // A child lets its parent decide first.
      HWND parent = nullptr;
      HCURSOR cursor = nullptr;
      {
        std::lock_guard lock(state.mutex);
        if (const Window* window = FindWindow(state, hWnd)) {
          if (window->style & WS_CHILD) parent = window->parent;
          cursor = window->windowClass->cursor;
        }
      }
      // The parent is asked first; a nonzero answer ends the handling.
      if (parent && SendMessageW(parent, Msg, wParam, lParam)) return TRUE;
      // At the top, a wheel is never handled, and a cursor is set only over the client area of a
      // class that has one.
      if (Msg == WM_MOUSEWHEEL || !cursor || LOWORD(lParam) != HTCLIENT) return FALSE;
      SetCursor(cursor);
      return TRUE;
    }
    case WM_TOUCH:
      // The touch handle is closed, so the points cannot be read after default handling.
      CloseTouchInputHandle(reinterpret_cast<HTOUCHINPUT>(lParam));
      return 0;
    default:
      return 0;
  }
}

LRESULT CallWindowProcW(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  // A null procedure gives 0.
  if (!lpPrevWndFunc) return 0;
  return lpPrevWndFunc(hWnd, Msg, wParam, lParam);
}

LONG_PTR GetWindowLongPtrW(HWND hWnd, int nIndex) {
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  const Window* window = FindWindowOrFail(state, hWnd);
  if (!window) return 0;
  switch (nIndex) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(window->proc);
    case GWLP_USERDATA: return window->userData;
    // Styles go through LONG, so a value with the high bit set comes back sign-extended.
    case GWL_STYLE: return static_cast<LONG>(window->style);
    case GWL_EXSTYLE: return static_cast<LONG>(window->exStyle);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(window->instance);
    case GWLP_ID: return window->id;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
  }
}

LONG GetWindowLongW(HWND hWnd, int nIndex) {
  // Only the style, extended style and id can be read at 32 bits; an id wider than LONG is
  // truncated.
  if (nIndex != GWL_STYLE && nIndex != GWL_EXSTYLE && nIndex != GWLP_ID) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return static_cast<LONG>(GetWindowLongPtrW(hWnd, nIndex));
}

LONG_PTR SetWindowLongPtrW(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  Window* window = FindWindowOrFail(state, hWnd);
  if (!window) return 0;
  switch (nIndex) {
    case GWLP_WNDPROC: {
      // A null procedure is refused; otherwise the old one is returned.
      if (!dwNewLong) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
      }
      return reinterpret_cast<LONG_PTR>(std::exchange(window->proc, reinterpret_cast<WNDPROC>(dwNewLong)));
    }
    case GWLP_USERDATA: return std::exchange(window->userData, dwNewLong);
    // Only the stored value changes; no message is sent and nothing is repainted.
    case GWL_STYLE: return static_cast<LONG>(std::exchange(window->style, static_cast<DWORD>(dwNewLong)));
    case GWL_EXSTYLE: return static_cast<LONG>(std::exchange(window->exStyle, static_cast<DWORD>(dwNewLong)));
    case GWLP_ID: return std::exchange(window->id, dwNewLong);
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
  }
}

HWND GetParent(HWND hWnd) {
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  const Window* window = FindWindowOrFail(state, hWnd);
  if (!window) return nullptr;
  if (window->style & WS_CHILD) return window->parent;
  // A top-level window reports its owner only when it has the popup style.
  return (window->style & WS_POPUP) ? window->owner : nullptr;
}

HWND GetAncestor(HWND hwnd, UINT gaFlags) {
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  const Window* window = FindWindow(state, hwnd);
  if (!window) return nullptr;
  switch (gaFlags) {
    // A root window has no parent to report.
    case GA_PARENT: return IsRoot(*window) ? nullptr : window->parent;
    case GA_ROOT:
    case GA_ROOTOWNER:
      while (!IsRoot(*window)) window = FindWindow(state, window->parent);
      while (gaFlags == GA_ROOTOWNER && window->owner) window = FindWindow(state, window->owner);
      return window->handle;
    default: return nullptr;
  }
}

HWND GetWindow(HWND hWnd, UINT uCmd) {
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  const Window* window = FindWindowOrFail(state, hWnd);
  if (!window) return nullptr;
  switch (uCmd) {
    // The last child in the list is the top one.
    case GW_CHILD: return window->children.empty() ? nullptr : window->children.back();
    case GW_HWNDNEXT: {
      // Siblings are kept bottom to top: the next window down is the one before it.
      const Window* parent = window->parent ? FindWindow(state, window->parent) : nullptr;
      if (!parent) return nullptr;
      const auto at = std::find(parent->children.begin(), parent->children.end(), hWnd);
      // The bottom sibling has no next window, and a top-level window has no parent list, so both
      // give null.
      return at == parent->children.end() || at == parent->children.begin() ? nullptr : *(at - 1);
    }
    default: return nullptr;
  }
}

BOOL IsWindow(HWND hWnd) {
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  return FindWindow(state, hWnd) ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hWnd) {
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  const Window* window = FindWindow(state, hWnd);
  // Every window from this one up to its root must have WS_VISIBLE.
  for (; window; window = IsRoot(*window) ? nullptr : FindWindow(state, window->parent)) {
    if (!(window->style & WS_VISIBLE)) return FALSE;
    if (IsRoot(*window)) return TRUE;
  }
  return FALSE;
}

BOOL ShowWindow(HWND hWnd, int nCmdShow) {
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  Window* window = FindWindowOrFail(state, hWnd);
  if (!window) return FALSE;
  const bool wasVisible = (window->style & WS_VISIBLE) != 0;
  if (nCmdShow == SW_HIDE) {
    window->style &= ~static_cast<DWORD>(WS_VISIBLE);
  } else if (!wasVisible) {
    window->style |= WS_VISIBLE;
    InvalidateClient(state, *window, true);
  }
  // The result is the visibility before the call, not whether anything changed.
  return wasVisible ? TRUE : FALSE;
}

DWORD GetWindowThreadProcessId(HWND hWnd, LPDWORD lpdwProcessId) {
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  const Window* window = FindWindowOrFail(state, hWnd);
  if (!window) return 0;
  if (lpdwProcessId) *lpdwProcessId = static_cast<DWORD>(getpid());
  return window->thread;
}
