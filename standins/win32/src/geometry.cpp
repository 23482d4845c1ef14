// Window rectangles: reading, moving and sizing, and converting coordinates.
#include <windows.h>

#include <algorithm>
#include <new>
#include <utility>

#include "MessageState.h"
#include "WindowGeometry.h"

namespace win32standin::detail {

// Adds each ancestor's rect.left and rect.top while the current window has WS_CHILD and a parent,
// so a child's rect is read relative to its parent's. For example, a child at (10,20) in a
// top-level window at (100,50) gives (110,70). The walk stops early if a parent handle is no
// longer found.
POINT ScreenOrigin(MessageState& state, const Window& window) {
  POINT origin{window.rect.left, window.rect.top};
  for (const Window* w = &window; (w->style & WS_CHILD) && w->parent;) {
    w = FindWindow(state, w->parent);
    if (!w) break;
    origin.x += w->rect.left;
    origin.y += w->rect.top;
  }
  return origin;
}

// The client area is the whole window, with no frame, so client coordinates start at rect.left and
// rect.top.
RECT ClientRect(const Window& window) { return RECT{0, 0, window.Width(), window.Height()}; }

// Negative sizes become 0, and large ones become kMaximumSize.
int LimitSize(int size) { return std::clamp(size, 0, kMaximumSize); }

// Positions are held within plus or minus 0x3FFFFFFF.
int LimitPosition(int position) { return std::clamp(position, -0x3FFFFFFF, 0x3FFFFFFF); }

// Returns false on bad_alloc instead of throwing; on success, every pixel is kBlack. Callers pass
// sizes that have already gone through LimitSize, so neither factor is negative.
bool AllocatePixels(std::vector<std::uint32_t>& pixels, LONG width, LONG height) {
  try {
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), kBlack);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// The rect is in client coordinates and is clipped to the client area; a null rect means the whole
// client. The erase flag is sticky, because it is ORed in and never cleared here.
void InvalidateClient(MessageState& state, Window& window, bool erase, const RECT* rect) {
  const Region client(ClientRect(window));
  const Region added = rect ? Region::Intersect(Region(*rect), client) : client;
  // An empty intersection wakes no thread and reaches no child.
  if (added.Empty()) return;
  window.update = Region::Union(window.update, added);
  window.erase = window.erase || erase;
  WakeThread(state, window.thread);
  // Children are part of what a parent without WS_CLIPCHILDREN shows.
  if (window.style & WS_CLIPCHILDREN) return;
  const RECT box = added.Box();
  for (HWND handle : window.children) {
    Window* child = FindWindow(state, handle);
    if (!child || !(child->style & WS_VISIBLE)) continue;
    // The box is moved into the child's coordinates. For example, box (0,0,50,50) and a child at
    // (10,20) give (-10,-20,40,30), which the child then clips to its own client area.
    const RECT inChild{box.left - child->rect.left, box.top - child->rect.top, box.right - child->rect.left,
                       box.bottom - child->rect.top};
    InvalidateClient(state, *child, erase, &inChild);
  }
}

namespace {

bool Visible(const Window& window) { return (window.style & WS_VISIBLE) != 0; }

// The test is half-open. With origin x 100 and width 200, x 299 is inside and x 300 is outside.
bool Holds(MessageState& state, const Window& window, POINT screen) {
  const POINT origin = ScreenOrigin(state, window);
  return screen.x >= origin.x && screen.y >= origin.y && screen.x < origin.x + window.Width() &&
         screen.y < origin.y + window.Height();
}

// Descends through the last visible child containing the point at each level. It returns the
// window itself when no child contains the point.
Window* DeepestChildAt(MessageState& state, Window& window, POINT screen) {
  // Later children are above earlier ones.
  for (auto it = window.children.rbegin(); it != window.children.rend(); ++it) {
    Window* child = FindWindow(state, *it);
    if (child && Visible(*child) && Holds(state, *child, screen)) return DeepestChildAt(state, *child, screen);
  }
  return &window;
}

}  // namespace

Window* WindowAt(MessageState& state, POINT screen) {
  Window* found = nullptr;
  for (const auto& [handle, window] : state.windows) {
    if ((window->style & WS_CHILD) || !Visible(*window) || !Holds(state, *window, screen)) continue;
    // Topmost windows are above the others; among equals the newer one is above.
    if (!found || (window->exStyle & WS_EX_TOPMOST) || !(found->exStyle & WS_EX_TOPMOST)) found = window.get();
  }
  return found ? DeepestChildAt(state, *found, screen) : nullptr;
}

}  // namespace win32standin::detail

using namespace win32standin::detail;

BOOL GetClientRect(HWND hWnd, LPRECT lpRect) {
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  const Window* window = FindWindow(state, hWnd);
  if (!window || !lpRect) {
    // A missing window reports ERROR_INVALID_WINDOW_HANDLE even when lpRect is also null.
    SetLastError(window ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  *lpRect = ClientRect(*window);
  return TRUE;
}

BOOL GetWindowRect(HWND hWnd, LPRECT lpRect) {
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  const Window* window = FindWindow(state, hWnd);
  if (!window || !lpRect) {
    SetLastError(window ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  const POINT origin = ScreenOrigin(state, *window);
  *lpRect = RECT{origin.x, origin.y, origin.x + window->Width(), origin.y + window->Height()};
  return TRUE;
}

// All window changes happen while state.mutex is held. WM_SIZE and then WM_MOVE are sent only
// after that block ends, so no message is delivered with the mutex held.
BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags) {
  MessageState& state = Messages();
  bool moved = false, sized = false;
  RECT rect{};
  {
    std::lock_guard lock(state.mutex);
    Window* window = FindWindowOrFail(state, hWnd);
    if (!window) return FALSE;
    // Any hWndInsertAfter other than HWND_TOPMOST or HWND_NOTOPMOST leaves the topmost bit alone.
    if (!(uFlags & SWP_NOZORDER)) {
      if (hWndInsertAfter == HWND_TOPMOST) window->exStyle |= WS_EX_TOPMOST;
      if (hWndInsertAfter == HWND_NOTOPMOST) window->exStyle &= ~static_cast<DWORD>(WS_EX_TOPMOST);
    }
    const RECT old = window->rect;
    rect = old;
    if (!(uFlags & SWP_NOMOVE)) {
      const int x = LimitPosition(X), y = LimitPosition(Y);
      // A move keeps the old width and height.
      rect = RECT{x, y, x + old.right - old.left, y + old.bottom - old.top};
    }
    if (!(uFlags & SWP_NOSIZE)) {
      rect.right = rect.left + LimitSize(cx);
      rect.bottom = rect.top + LimitSize(cy);
    }
    // Comparing results means that repeating the current position and size sends no messages.
    moved = rect.left != old.left || rect.top != old.top;
    sized = rect.right - rect.left != old.right - old.left || rect.bottom - rect.top != old.bottom - old.top;
    if (sized) {
      // The pixels keep their place from the top left; what is new is black
      // and needs painting.
      const LONG w = rect.right - rect.left, h = rect.bottom - rect.top;
      std::vector<std::uint32_t> pixels;
      // On failure, rect and pixels are unchanged, though a topmost change made above has already
      // been applied.
      if (!AllocatePixels(pixels, w, h)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
      }
      // Copies only the overlap. Going from 100x50 to 80x60, rows 0 to 49 each copy 80 pixels, and
      // rows 50 to 59 stay black.
      for (LONG y = 0; y < std::min(h, window->Height()); ++y) {
        std::copy_n(window->pixels.begin() + static_cast<std::ptrdiff_t>(y) * window->Width(),
                    std::min(w, window->Width()), pixels.begin() + static_cast<std::ptrdiff_t>(y) * w);
      }
      const Region before(ClientRect(*window));
      window->pixels = std::move(pixels);
      window->rect = rect;
      window->update = Region::Intersect(window->update, Region(ClientRect(*window)));
      // For the example above, exposed is (0,50,80,60). An L-shaped gain has the whole new client
      // as its box, so everything is invalidated. Shrinking exposes nothing.
      const Region exposed = Region::Subtract(Region(ClientRect(*window)), before);
      if (!(uFlags & SWP_NOREDRAW) && !exposed.Empty()) {
        const RECT box = exposed.Box();
        InvalidateClient(state, *window, true, &box);
      }
    }
    // Also needed when only the position changed.
    window->rect = rect;
    if (uFlags & SWP_SHOWWINDOW) window->style |= WS_VISIBLE;
    // If both flags are given, hiding wins because it is applied last.
    if (uFlags & SWP_HIDEWINDOW) window->style &= ~static_cast<DWORD>(WS_VISIBLE);
  }
  // MAKELPARAM keeps the low 16 bits of each value.
  if (sized) SendMessageW(hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rect.right - rect.left, rect.bottom - rect.top));
  if (moved) SendMessageW(hWnd, WM_MOVE, 0, MAKELPARAM(rect.left, rect.top));
  return TRUE;
}

BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint) {
  // bRepaint FALSE becomes SWP_NOREDRAW, so the area exposed by growing is not invalidated.
  return SetWindowPos(hWnd, nullptr, X, Y, nWidth, nHeight,
                      SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0u : static_cast<UINT>(SWP_NOREDRAW)));
}

BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint) {
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  const Window* window = FindWindow(state, hWnd);
  // Unlike GetClientRect, failure here sets no last error.
  if (!window || !lpPoint) return FALSE;
  const POINT origin = ScreenOrigin(state, *window);
  lpPoint->x += origin.x;
  lpPoint->y += origin.y;
  return TRUE;
}

BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint) {
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  const Window* window = FindWindow(state, hWnd);
  if (!window || !lpPoint) return FALSE;
  // The inverse of ClientToScreen: with origin (110,70), the screen point (115,75) becomes (5,5).
  const POINT origin = ScreenOrigin(state, *window);
  lpPoint->x -= origin.x;
  lpPoint->y -= origin.y;
  return TRUE;
}
