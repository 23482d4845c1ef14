// user32's "EDIT" control: a line of UTF-16 text with a selection, typed into
// through WM_CHAR, with a length limit, a font, a formatting rectangle and the
// colours its parent chooses through WM_CTLCOLOREDIT. Painting fills the box
// with its background and draws the text on one line in its formatting
// rectangle, the selection highlighted while the control has the focus.
#include <windows.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "SystemClasses.h"
#include "TextDraw.h"
#include "win32_standin.h"

namespace {

// The limit a new control has, and the one EM_LIMITTEXT 0 sets.
constexpr UINT kDefaultLimit = 30000;
// The value EM_LIMITTEXT stores for 0 and the cap on any larger request. ReplaceSelection compares
// text lengths against the limit.
constexpr UINT kLargestLimit = 0x7FFFFFFE;

// One control's record, kept in Edits under its window. style is the creation style that Typed,
// OnChar, OnKeyDown and painting read.
struct Edit {
  win32standin::EditControlState state;
  DWORD style = 0;
  // False means state.formatRect is not used: painting, EM_GETRECT and GetEditControlState take
  // the client rectangle instead.
  bool formatRectSet = false;
};

// The mutex guards the map and every Edit in it. Entries are added on WM_NCCREATE and erased on
// WM_NCDESTROY.
struct Edits {
  std::mutex mutex;
  std::map<HWND, Edit> windows;
};

// A function-local static, built on first use and shared by every thread and every control.
Edits& All() {
  static Edits edits;
  return edits;
}

RECT ClientOf(HWND hwnd) {
  RECT client{};
  GetClientRect(hwnd, &client);
  return client;
}

// Replaces the selection with `insert` unless the result would pass the limit;
// the caret ends after the insertion. Answers whether the text changed.
bool ReplaceSelection(Edit& edit, std::u16string_view insert) {
  auto& s = edit.state;
  // Orders the two ends, so the replace works whichever way round they are stored.
  const DWORD start = std::min(s.selectionStart, s.selectionEnd);
  const DWORD end = std::max(s.selectionStart, s.selectionEnd);
  // Checks the length the text would have after the replacement. For example, 10 characters with 3
  // selected and 5 inserted gives 12, which is refused when the limit is 11. On refusal the text
  // and selection are left as they were.
  if (s.text.size() - (end - start) + insert.size() > s.limit) return false;
  s.text.replace(start, end - start, insert);
  // Collapses the selection to a caret after the inserted text. Inserting nothing leaves the caret
  // at the old start.
  s.selectionStart = s.selectionEnd = start + static_cast<DWORD>(insert.size());
  return true;
}

// What a typed character inserts under the control's styles; empty for nothing.
std::u16string Typed(const Edit& edit, char16_t c) {
  // Enter inserts a CR LF pair only in a multiline control; a single-line control drops it.
  if (c == u'\r') return (edit.style & ES_MULTILINE) ? u"\r\n" : u"";
  // Other control characters and DEL insert nothing. Backspace never gets here because OnChar
  // handles it first.
  if (c < 0x20 || c == 0x7F) return u"";
  if ((edit.style & ES_NUMBER) && (c < u'0' || c > u'9')) return u"";
  // Case folding covers ASCII letters only; for example, 'q' becomes 'Q' under ES_UPPERCASE.
  if ((edit.style & ES_UPPERCASE) && c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  if ((edit.style & ES_LOWERCASE) && c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return std::u16string(1, c);
}

// Handles a typed character; answers whether the text changed.
bool OnChar(Edit& edit, char16_t c) {
  auto& s = edit.state;
  // A read-only control refuses backspace and typing. Caret keys still work through OnKeyDown.
  if (edit.style & ES_READONLY) return false;
  if (c == u'\b') {
    // With no selection, backspace widens the selection one unit to the left and deletes it. At
    // position 0 there is nothing to delete.
    if (s.selectionStart == s.selectionEnd) {
      if (s.selectionStart == 0) return false;
      s.selectionStart--;
    }
    // The text only shrinks here, so the limit check in ReplaceSelection always passes.
    return ReplaceSelection(edit, u"");
  }
  const std::u16string insert = Typed(edit, c);
  return !insert.empty() && ReplaceSelection(edit, insert);
}

// Handles the editing keys; answers whether the text changed.
bool OnKeyDown(Edit& edit, WPARAM key) {
  auto& s = edit.state;
  const auto size = static_cast<DWORD>(s.text.size());
  // Movement starts from selectionEnd, the end the caret sits on.
  DWORD caret = s.selectionEnd;
  switch (key) {
    // With a selection, Left collapses it to its lower end instead of moving. Without one, Left
    // steps back one unit and stops at 0.
    case VK_LEFT: caret = s.selectionStart != s.selectionEnd ? std::min(s.selectionStart, s.selectionEnd)
                                                             : (caret > 0 ? caret - 1 : 0); break;
    // With a selection, Right collapses it to its upper end. Without one, Right steps forward one
    // unit and stops at the text's length.
    case VK_RIGHT: caret = s.selectionStart != s.selectionEnd ? std::max(s.selectionStart, s.selectionEnd)
                                                              : std::min(caret + 1, size); break;
    case VK_HOME: caret = 0; break;
    case VK_END: caret = size; break;
    // Delete widens an empty selection one unit to the right and removes it. At the end of the
    // text it does nothing.
    case VK_DELETE:
      if (edit.style & ES_READONLY) return false;
      if (s.selectionStart == s.selectionEnd) {
        if (s.selectionEnd == size) return false;
        s.selectionEnd++;
      }
      return ReplaceSelection(edit, u"");
    default: return false;
  }
  // Movement keys collapse the selection and report no text change. EditProc still repaints
  // because the selection moved.
  s.selectionStart = s.selectionEnd = caret;
  return false;
}

// Applies EM_SETSEL. A start of -1 drops the selection, and an end that is negative or past the
// text selects to the end. For example, with 5 characters, (2, -1) selects 2..5, and (7, 1) clamps
// the start to 5 and stores 1..5.
void SetSelection(Edit& edit, LONG_PTR start, LONG_PTR end) {
  auto& s = edit.state;
  const auto size = static_cast<LONG_PTR>(s.text.size());
  if (start == -1) {
    // -1 removes the selection and leaves the caret where it was.
    s.selectionStart = s.selectionEnd;
    return;
  }
  if (end < 0 || end > size) end = size;
  start = std::clamp<LONG_PTR>(start, 0, size);
  s.selectionStart = static_cast<DWORD>(std::min(start, end));
  s.selectionEnd = static_cast<DWORD>(std::max(start, end));
}

// What painting needs of a control, copied under the lock.
struct PaintInput {
  std::u16string text;
  win32standin::detail::TextLayout layout;
  HFONT font = nullptr;
  bool formatRectSet = false;
};

// Copies what drawing needs under the lock, so the drawing itself runs without it. Returns false
// when the window has no record. The selection is copied only while the control is focused, so an
// unfocused control shows none.
bool ReadPaintInput(HWND hwnd, PaintInput& input) {
  Edits& edits = All();
  std::lock_guard lock(edits.mutex);
  const auto it = edits.windows.find(hwnd);
  if (it == edits.windows.end()) return false;
  const Edit& edit = it->second;
  const auto& s = edit.state;
  input.text = s.text;
  input.font = s.font;
  input.formatRectSet = edit.formatRectSet;
  input.layout.bounds = s.formatRect;
  // Only the alignment bits of the style go to the layout.
  input.layout.alignment = edit.style & static_cast<DWORD>(ES_CENTER | ES_RIGHT);
  input.layout.caret = s.selectionEnd;
  if (s.focused) {
    input.layout.selectionStart = s.selectionStart;
    input.layout.selectionEnd = s.selectionEnd;
  }
  return true;
}

// Fills the control with the background the parent chose and draws its text
// over it in the parent's text colour, as the control paints itself.
void Paint(HWND hwnd) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(hwnd, &paint);
  if (!dc) return;
  // No lock is held while WM_CTLCOLOREDIT is sent, so the parent's handler can send messages to
  // this control without blocking on the mutex.
  HWND parent = GetParent(hwnd);
  const auto brush = reinterpret_cast<HGDIOBJ>(
      parent ? SendMessageW(parent, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd)) : 0);
  // A brush the stand-in does not model, or none, paints the system's window colour.
  const COLORREF fill = brush == GetStockObject(DC_BRUSH) ? GetDCBrushColor(dc) : RGB(255, 255, 255);
  const RECT client = ClientOf(hwnd);
  const int width = client.right;
  const int height = client.bottom;
  PaintInput input;
  // Nothing is drawn for an empty client area or an unregistered window. The bookkeeping below and
  // EndPaint still run.
  if (width > 0 && height > 0 && ReadPaintInput(hwnd, input)) {
    // Packs the fill as 0xAARRGGBB with full alpha, moving red out of COLORREF's low byte. For
    // example, RGB(255, 0, 0) gives 0xFFFF0000.
    const std::uint32_t pixel = 0xFF000000u | (GetRValue(fill) << 16) | (GetGValue(fill) << 8) | GetBValue(fill);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), pixel);
    // Without EM_SETRECT, the text is laid out across the whole client area.
    if (!input.formatRectSet) input.layout.bounds = client;
    input.layout.colour = GetTextColor(dc);
    win32standin::detail::DrawTextLine({pixels.data(), width, height}, input.font, input.text, input.layout);
    BITMAPINFO info{};
    // A negative height makes the bitmap top-down, so the first row of pixels is the top of the
    // control.
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    StretchDIBits(dc, 0, 0, width, height, 0, 0, width, height, pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
  }
  {
    // Records, for GetEditControlState, the paint count and the background, text colour and
    // background mode that were painted with.
    Edits& edits = All();
    std::lock_guard lock(edits.mutex);
    const auto it = edits.windows.find(hwnd);
    if (it != edits.windows.end()) {
      auto& s = it->second.state;
      s.paints++;
      s.background = fill;
      s.textColour = GetTextColor(dc);
      s.opaque = GetBkMode(dc) == OPAQUE;
    }
  }
  EndPaint(hwnd, &paint);
}

}  // namespace

namespace win32standin::detail {

LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // WM_PAINT is handled before the lock is taken, because Paint sends to the parent and takes the
  // lock only for its own reads and writes.
  if (message == WM_PAINT) {
    Paint(hwnd);
    return 0;
  }
  Edits& edits = All();
  std::unique_lock lock(edits.mutex);
  // Builds the record from the creation style and window name; a resource ID in place of a name
  // leaves the text empty. A second WM_NCCREATE for the same handle replaces the record. TRUE lets
  // creation continue.
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    Edit edit;
    edit.style = static_cast<DWORD>(create->style);
    edit.state.limit = kDefaultLimit;
    if (create->lpszName && !IS_INTRESOURCE(create->lpszName)) edit.state.text = create->lpszName;
    edits.windows[hwnd] = std::move(edit);
    return TRUE;
  }
  const auto it = edits.windows.find(hwnd);
  // Messages for a window with no record go to DefWindowProcW with the lock released.
  if (it == edits.windows.end()) {
    lock.unlock();
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  Edit& edit = it->second;
  auto& s = edit.state;
  // A moved caret or selection, or a change of focus, changes what is drawn too.
  const DWORD shownStart = s.selectionStart;
  const DWORD shownEnd = s.selectionEnd;
  bool changed = false;
  LRESULT result = 0;
  switch (message) {
    // The record goes with the window, and no repaint follows.
    case WM_NCDESTROY:
      edits.windows.erase(it);
      return 0;
    case WM_CHAR:
      changed = OnChar(edit, static_cast<char16_t>(wParam));
      break;
    case WM_KEYDOWN:
      changed = OnKeyDown(edit, wParam);
      break;
    case WM_GETDLGCODE:
      // A multiline control also asks for all keys, so the dialog manager passes it Enter and Tab.
      result = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      if (edit.style & ES_MULTILINE) result |= DLGC_WANTALLKEYS;
      return result;
    case WM_SETFOCUS:
      s.focused = true;
      changed = true;
      break;
    case WM_KILLFOCUS:
      s.focused = false;
      changed = true;
      break;
    case WM_LBUTTONDOWN:
      // The lock is released first because SetFocus sends WM_KILLFOCUS and WM_SETFOCUS, which come
      // back into this procedure.
      lock.unlock();
      SetFocus(hwnd);
      return 0;
    case WM_ERASEBKGND:
      // Nonzero reports the background as erased; Paint fills the whole control itself.
      return 1;
    case WM_SETTEXT:
      // A null text empties the control. The caret returns to 0, and the limit is not applied to
      // the new text.
      s.text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : u"";
      s.selectionStart = s.selectionEnd = 0;
      changed = true;
      result = TRUE;
      break;
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(s.text.size());
    case WM_GETTEXT: {
      auto* out = reinterpret_cast<LPWSTR>(lParam);
      // A zero-sized buffer gets nothing, not even a terminator.
      if (!out || wParam == 0) return 0;
      // Leaves room for the terminator. For example, a 4-unit buffer and "hello" receive "hel",
      // and the answer is 3.
      const std::size_t count = std::min<std::size_t>(s.text.size(), wParam - 1);
      std::copy_n(s.text.data(), count, out);
      out[count] = 0;
      return static_cast<LRESULT>(count);
    }
    case EM_GETSEL: {
      const DWORD start = std::min(s.selectionStart, s.selectionEnd);
      const DWORD end = std::max(s.selectionStart, s.selectionEnd);
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = start;
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = end;
      // The packed answer holds 16 bits per end, so positions past 0xFFFF stop there. The pointers
      // receive the full values.
      return static_cast<LRESULT>(static_cast<DWORD>(MAKELONG(std::min<DWORD>(start, 0xFFFF), std::min<DWORD>(end, 0xFFFF))));
    }
    case EM_SETSEL:
      // wParam is read as signed so that -1 reaches SetSelection as -1.
      SetSelection(edit, static_cast<LONG_PTR>(static_cast<INT_PTR>(wParam)), lParam);
      break;
    case EM_REPLACESEL:
      changed = ReplaceSelection(edit, lParam ? reinterpret_cast<LPCWSTR>(lParam) : u"");
      break;
    case EM_LIMITTEXT:
      // Lowering the limit does not shorten text already present.
      s.limit = wParam == 0 ? kLargestLimit : static_cast<UINT>(std::min<WPARAM>(wParam, kLargestLimit));
      return 0;
    case EM_GETLIMITTEXT:
      return s.limit;
    case WM_SETFONT:
      s.font = reinterpret_cast<HFONT>(wParam);
      // The font is stored either way; only a nonzero lParam asks for a redraw.
      changed = lParam != 0;
      break;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(s.font);
    case EM_SETRECT:
      // A null rectangle returns the control to its client rectangle.
      edit.formatRectSet = lParam != 0;
      if (lParam) s.formatRect = *reinterpret_cast<const RECT*>(lParam);
      changed = true;
      break;
    case EM_GETRECT:
      if (lParam) {
        const bool set = edit.formatRectSet;
        const RECT formatRect = s.formatRect;
        // The lock is dropped before GetClientRect and before writing through the caller's
        // pointer.
        lock.unlock();
        *reinterpret_cast<RECT*>(lParam) = set ? formatRect : ClientOf(hwnd);
      }
      return 0;
    default:
      lock.unlock();
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  // Any change of selection counts, so caret moves repaint even when the text is unchanged.
  changed = changed || s.selectionStart != shownStart || s.selectionEnd != shownEnd;
  lock.unlock();
  // Invalidation comes after unlocking, and the repaint arrives later as WM_PAINT.
  if (changed) InvalidateRect(hwnd, nullptr, TRUE);
  return result;
}

}  // namespace win32standin::detail

namespace win32standin {

// Copies a control's state; returns false for a window with no record. Without EM_SETRECT, the
// reported formatRect is the current client rectangle.
bool GetEditControlState(HWND edit, EditControlState& state) {
  Edits& edits = All();
  std::lock_guard lock(edits.mutex);
  const auto it = edits.windows.find(edit);
  if (it == edits.windows.end()) return false;
  state = it->second.state;
  if (!it->second.formatRectSet) {
    RECT client{};
    GetClientRect(edit, &client);
    state.formatRect = client;
  }
  return true;
}

}  // namespace win32standin
