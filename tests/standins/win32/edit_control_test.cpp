// The system EDIT control: typing through TranslateMessage, selection,
// length limit, text read-back, focus order, key codes, the colours its
// parent picks when it paints and the text it draws.
#include <windows.h>

#include <win32_standin.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "MessageRecorder.h"

namespace {

using win32test::Ids;
using win32test::MessageRecorder;

// SetUp gives each test an empty message record, a fresh keyboard state and a new host window that
// parents the edits; TearDown undoes these.
class EditControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageRecorder::Get().Clear();
    win32standin::ResetKeyboard();
    host = win32test::MakeHostWindow();
  }
  void TearDown() override {
    // The hook is dropped before the host is destroyed, so a colour hook set by one test does not
    // answer messages sent during teardown or in later tests.
    MessageRecorder::Get().hook = nullptr;
    DestroyWindow(host);
    // Destroying the host can leave messages queued; they are pumped here so they do not reach the
    // next test.
    win32standin::PumpMessages();
  }

  // The edit is 41 x 17 at (10, 20) in the host, with control id 0x63. By default it is multi-line
  // with auto horizontal scroll. The formatting-rectangle test relies on the 41 x 17 size.
  HWND MakeEdit(const char16_t* text, DWORD style = WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOHSCROLL) {
    return CreateWindowExW(0, u"EDIT", text, style, 10, 20, 41, 17, host, reinterpret_cast<HMENU>(0x63),
                           GetModuleHandleW(nullptr), nullptr);
  }

  // Posts key presses to the focus window and pumps, as a user typing.
  static void Type(std::initializer_list<UINT> keys) {
    for (UINT key : keys) {
      // Key-down lParam 1 is a repeat count of one. Key-up 0xC0000001 also sets bits 30 and 31
      // (previously down, being released), as Windows does for a release. Each message goes to
      // whichever window has the focus at posting time.
      PostMessageW(GetFocus(), WM_KEYDOWN, key, 1);
      PostMessageW(GetFocus(), WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
    }
    // All keys are pumped together, so TranslateMessage turns each WM_KEYDOWN into its WM_CHAR in
    // posting order.
    win32standin::PumpMessages();
  }

  static std::u16string Text(HWND edit) {
    // WM_GETTEXT writes a terminator inside the given size, so the buffer is length + 1. The
    // resize to the returned count then drops the terminator. For example, "-6" has length 2, gets
    // a buffer of 3 and a return of 2.
    std::u16string text(static_cast<size_t>(SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0)) + 1, u'\0');
    text.resize(static_cast<size_t>(
        SendMessageW(edit, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    return text;
  }

  HWND host = nullptr;
};

TEST_F(EditControlTest, TypedKeysReplaceTheSelectionThroughTranslateMessage) {
  HWND edit = MakeEdit(u"12.5");
  ASSERT_NE(edit, nullptr);
  // EM_SETSEL with 0 and -1 selects the whole text; start and end are preset to 9 so the checks
  // prove EM_GETSEL wrote them.
  SendMessageW(edit, EM_SETSEL, 0, -1);
  DWORD start = 9, end = 9;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 4u);
  SetFocus(edit);
  // The first character replaces the selected "12.5". With shift up, 'X' arrives as a lower-case
  // x, and the OEM keys give '-' and '.'.
  Type({VK_OEM_MINUS, '6', 'X', VK_OEM_PERIOD});
  EXPECT_EQ(Text(edit), u"-6x.");
  Type({VK_BACK, VK_BACK});
  EXPECT_EQ(Text(edit), u"-6");
  // Holding shift through SetKeyDown makes the same 'A' key produce an upper-case character.
  win32standin::SetKeyDown(VK_SHIFT, true);
  Type({'A'});
  win32standin::SetKeyDown(VK_SHIFT, false);
  EXPECT_EQ(Text(edit), u"-6A");
}

TEST_F(EditControlTest, TheLimitStopsTypingButNotSetText) {
  HWND edit = MakeEdit(u"");
  SendMessageW(edit, EM_LIMITTEXT, 3, 0);
  EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 3);
  SetFocus(edit);
  // The limit of 3 drops the fourth typed character.
  Type({'1', '2', '3', '4'});
  EXPECT_EQ(Text(edit), u"123");
  // WM_SETTEXT ignores the limit and stores all six characters.
  SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"123456"));
  EXPECT_EQ(Text(edit), u"123456");
  // A short buffer gets what fits with its terminator.
  WCHAR buffer[4] = {};
  // A 4-character buffer takes three characters plus the terminator, and the call returns 3.
  // WM_GETTEXTLENGTH still reports the full 6.
  EXPECT_EQ(SendMessageW(edit, WM_GETTEXT, 4, reinterpret_cast<LPARAM>(buffer)), 3);
  EXPECT_EQ(std::u16string(buffer), u"123");
  EXPECT_EQ(SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0), 6);
}

TEST_F(EditControlTest, EnterAndEscapeReachTheProcedureAsKeysAndOnlyMultilineTakesTheLineBreak) {
  HWND multi = MakeEdit(u"");
  HWND single = MakeEdit(u"", WS_CHILD | WS_VISIBLE);
  SetFocus(multi);
  // In the multi-line edit, Return inserts "\r\n" and Escape inserts nothing.
  Type({'1', VK_RETURN, VK_ESCAPE});
  EXPECT_EQ(Text(multi), u"1\r\n");
  SetFocus(single);
  Type({'1', VK_RETURN, VK_ESCAPE});
  // The single-line edit takes neither Return nor Escape as text.
  EXPECT_EQ(Text(single), u"1");

  EXPECT_EQ(SendMessageW(single, WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
  // Only the multi-line edit adds DLGC_WANTALLKEYS, which is how it receives Return and Escape
  // inside a dialog.
  EXPECT_EQ(SendMessageW(multi, WM_GETDLGCODE, 0, 0),
            DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | DLGC_WANTALLKEYS);
}

// The previous procedure of the subclassed edit, and what the subclass saw.
WNDPROC gEditProc = nullptr;
// Focus, key-down and character messages the subclass received, in arrival order; each test clears
// it before subclassing.
std::vector<MSG> gSeen;

// Records the four message kinds, then forwards everything to the saved procedure except WM_CHAR
// for 'x'. That character is answered with 0 and never reaches the edit, so it is not inserted.
LRESULT CALLBACK Subclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETFOCUS || message == WM_KILLFOCUS || message == WM_KEYDOWN || message == WM_CHAR)
    gSeen.push_back(MSG{hwnd, message, wParam, lParam, 0, {}, 0});
  if (message == WM_CHAR && wParam == u'x') return 0;
  return CallWindowProcW(gEditProc, hwnd, message, wParam, lParam);
}

TEST_F(EditControlTest, ASubclassSeesFocusAndKeysInWindowsOrderAndCanDropCharacters) {
  HWND edit = MakeEdit(u"");
  gSeen.clear();
  // SetWindowLongPtrW returns the edit's previous procedure, which Subclass must forward to.
  gEditProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Subclass)));
  ASSERT_NE(gEditProc, nullptr);
  // Focusing the host first means the edit's WM_SETFOCUS names the host as the window that lost
  // the focus.
  SetFocus(host);
  SetFocus(edit);
  win32standin::EditControlState state;
  ASSERT_TRUE(win32standin::GetEditControlState(edit, state));
  EXPECT_TRUE(state.focused);
  // Unshifted 'X' arrives as the character 'x', which Subclass drops; only "1" reaches the text.
  Type({'X', '1'});
  SetFocus(host);
  ASSERT_TRUE(win32standin::GetEditControlState(edit, state));
  EXPECT_FALSE(state.focused);
  EXPECT_EQ(state.text, u"1");

  std::vector<UINT> ids;
  for (const MSG& m : gSeen) ids.push_back(m.message);
  EXPECT_EQ(ids, (std::vector<UINT>{WM_SETFOCUS, WM_KEYDOWN, WM_CHAR, WM_KEYDOWN, WM_CHAR, WM_KILLFOCUS}));
  // WM_SETFOCUS carries the window losing the focus and WM_KILLFOCUS the window gaining it; both
  // are the host here.
  EXPECT_EQ(reinterpret_cast<HWND>(gSeen.front().wParam), host);
  EXPECT_EQ(reinterpret_cast<HWND>(gSeen.back().wParam), host);
  // The host heard of losing the focus before the edit heard of gaining it.
  const auto hostFocus = Ids(MessageRecorder::Get().Of(host, {WM_KILLFOCUS, WM_SETFOCUS}));
  // The host's three focus messages: set by SetFocus(host), killed when the edit took the focus,
  // and set again at the end.
  EXPECT_EQ(hostFocus, (std::vector<UINT>{WM_SETFOCUS, WM_KILLFOCUS, WM_SETFOCUS}));
}

TEST_F(EditControlTest, PaintingAsksTheParentForColoursAndFillsWithTheDcBrush) {
  // Answers WM_CTLCOLOREDIT by colouring the DC passed in wParam. It returns the stock DC brush,
  // whose colour was just set to the same value as the background.
  MessageRecorder::Get().hook = [](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    if (message != WM_CTLCOLOREDIT) return false;
    const auto dc = reinterpret_cast<HDC>(wParam);
    SetBkColor(dc, RGB(10, 20, 30));
    SetDCBrushColor(dc, RGB(10, 20, 30));
    SetTextColor(dc, RGB(200, 100, 50));
    SetBkMode(dc, OPAQUE);
    result = reinterpret_cast<LRESULT>(GetStockObject(DC_BRUSH));
    return true;
  };
  HWND edit = MakeEdit(u"5");
  // Pumping delivers the new edit's first WM_PAINT, which makes the one WM_CTLCOLOREDIT counted in
  // paints.
  win32standin::PumpMessages();
  win32standin::EditControlState state;
  ASSERT_TRUE(win32standin::GetEditControlState(edit, state));
  EXPECT_EQ(state.paints, 1);
  EXPECT_EQ(state.background, RGB(10, 20, 30));
  EXPECT_EQ(state.textColour, RGB(200, 100, 50));
  EXPECT_TRUE(state.opaque);
  win32standin::PixelImage pixels;
  ASSERT_TRUE(win32standin::ReadWindowPixels(edit, pixels));
  // RGB(10, 20, 30) read back as an opaque 0xAARRGGBB pixel: 0x0A, 0x14 and 0x1E after an alpha of
  // 0xFF.
  EXPECT_EQ(pixels.pixels[0], 0xFF0A141Eu);

  // Typing repaints, asking again.
  SetFocus(edit);
  Type({'7'});
  ASSERT_TRUE(win32standin::GetEditControlState(edit, state));
  EXPECT_EQ(state.paints, 2);

  // A parent that picks nothing gets the window colour.
  MessageRecorder::Get().hook = nullptr;
  // Erasing and pumping forces a repaint with no hook answering, so the edit falls back to white.
  InvalidateRect(edit, nullptr, TRUE);
  win32standin::PumpMessages();
  ASSERT_TRUE(win32standin::GetEditControlState(edit, state));
  EXPECT_EQ(state.background, RGB(255, 255, 255));
}

TEST_F(EditControlTest, KeepsItsFontAndFormattingRectangle) {
  HWND edit = MakeEdit(u"");
  win32standin::EditControlState state;
  ASSERT_TRUE(win32standin::GetEditControlState(edit, state));
  // With no EM_SETRECT, the formatting rectangle matches the 41 x 17 client area.
  EXPECT_EQ(state.formatRect.right, 41);
  EXPECT_EQ(state.formatRect.bottom, 17);
  const RECT format{0, 1, 41, 17};
  SendMessageW(edit, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&format));
  LOGFONTW logFont{};
  logFont.lfHeight = 14;
  // Six characters are copied; the value-initialised LOGFONTW leaves the rest of lfFaceName zero,
  // so the name is terminated.
  std::u16string(u"Roboto").copy(logFont.lfFaceName, 6);
  HFONT font = CreateFontIndirectW(&logFont);
  SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  ASSERT_TRUE(win32standin::GetEditControlState(edit, state));
  EXPECT_EQ(state.formatRect.top, 1);
  EXPECT_EQ(state.font, font);
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)), font);
  DestroyWindow(edit);
  // After DestroyWindow the state lookup fails for the dead handle.
  EXPECT_FALSE(win32standin::GetEditControlState(edit, state));
  // The font is deleted only after the edit that used it is gone.
  DeleteObject(font);
}

// The parent's colours in the drawing tests: yellow text on dark blue.
constexpr COLORREF kInk = RGB(250, 240, 20);
// The opaque pixel of RGB(0, 0, 0x40), the brush colour EditDrawingTest's hook sets; InkOf skips
// exactly this value.
constexpr std::uint32_t kPaper = 0xFF000040u;

// Ink found in a control's pixels: pixels not of the background, and how many
// of them are close to the text colour.
struct Ink {
  // Count of every pixel that is not kPaper.
  int pixels = 0;
  int nearTextColour = 0;
  int highlighted = 0;  // pixels of the system highlight colour
  long sumX = 0;
  // Starts inverted (left and top huge, right and bottom -1), so the first ink pixel sets it. With
  // no ink it stays inverted.
  RECT box{1 << 20, 1 << 20, -1, -1};  // the bounding box of the ink

  // Mean column of the ink, or -1 when there is none.
  double MeanX() const { return pixels ? static_cast<double>(sumX) / pixels : -1; }
};

// Scans the window's pixels row by row. Each non-kPaper pixel counts as ink, and its column is
// added to sumX. A pixel is near the text colour when every channel lies within 39 of kInk. Only
// exact 0xFF0078D7 pixels count as highlighted.
Ink InkOf(HWND edit) {
  win32standin::PixelImage image;
  EXPECT_TRUE(win32standin::ReadWindowPixels(edit, image));
  Ink ink;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t p = image.pixels[static_cast<std::size_t>(y * image.width + x)];
      if (p == kPaper) continue;
      const int r = static_cast<int>((p >> 16) & 0xFF), g = static_cast<int>((p >> 8) & 0xFF), b = static_cast<int>(p & 0xFF);
      if (p == 0xFF0078D7u) ink.highlighted++;
      if (std::abs(r - GetRValue(kInk)) < 40 && std::abs(g - GetGValue(kInk)) < 40 && std::abs(b - GetBValue(kInk)) < 40)
        ink.nearTextColour++;
      ink.pixels++;
      ink.sumX += x;
      // The box is exclusive on the right and bottom: one ink pixel at (3, 5) gives {3, 5, 4, 6}.
      ink.box = RECT{std::min<LONG>(ink.box.left, x), std::min<LONG>(ink.box.top, y), std::max<LONG>(ink.box.right, x + 1),
                     std::max<LONG>(ink.box.bottom, y + 1)};
    }
  }
  return ink;
}

// Every drawing test paints its edits dark blue with kInk text through this hook, so InkOf can
// separate text from background.
class EditDrawingTest : public EditControlTest {
 protected:
  void SetUp() override {
    EditControlTest::SetUp();
    MessageRecorder::Get().hook = [](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
      if (message != WM_CTLCOLOREDIT) return false;
      const auto dc = reinterpret_cast<HDC>(wParam);
      SetDCBrushColor(dc, RGB(0, 0, 0x40));
      SetTextColor(dc, kInk);
      result = reinterpret_cast<LRESULT>(GetStockObject(DC_BRUSH));
      return true;
    };
  }
  void TearDown() override {
    // Deletes every font MakeBox created, then runs the base teardown.
    for (HFONT font : fonts) DeleteObject(font);
    EditControlTest::TearDown();
  }

  // A 120 x 24 single-line box.
  HWND MakeBox(DWORD alignment, LONG fontHeight) {
    // No control id is given. A fontHeight of 0 keeps the stock font. A negative height asks for a
    // character em height and a positive one for a cell height.
    HWND edit = CreateWindowExW(0, u"EDIT", u"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | alignment, 10, 20, 120, 24, host,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
    if (fontHeight != 0) {
      LOGFONTW logFont{};
      logFont.lfHeight = fontHeight;
      std::u16string(u"Roboto").copy(logFont.lfFaceName, 6);
      // The font is kept in fonts so it stays alive until TearDown.
      fonts.push_back(CreateFontIndirectW(&logFont));
      SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.back()), TRUE);
    }
    // The pump lets the first paint happen before the test reads pixels.
    win32standin::PumpMessages();
    return edit;
  }

  std::vector<HFONT> fonts;
};

TEST_F(EditDrawingTest, TypedTextIsDrawnInTheTextColourWhereTheAlignmentPutsIt) {
  struct Case {
    const char* name;
    DWORD alignment;
    LONG fontHeight;  // 0: no WM_SETFONT, the stock font
    double fromX, toX;  // where the ink's mean column lies
  };
  // The three mean-column ranges split the 120-pixel width into thirds: 0–40 for left, 40–80 for
  // centre, 80–120 for right.
  const Case cases[] = {
      {"left, stock font", ES_LEFT, 0, 0, 40},
      {"centre, Roboto em 14", ES_CENTER, -14, 40, 80},
      {"right, Roboto cell 16", ES_RIGHT, 16, 80, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND edit = MakeBox(c.alignment, c.fontHeight);
    // Before typing, an empty box shows only background.
    EXPECT_EQ(InkOf(edit).pixels, 0);
    SetFocus(edit);
    Type({VK_OEM_MINUS, '6'});
    // Pixels are read after the focus has left the edit.
    SetFocus(host);
    win32standin::PumpMessages();
    const Ink ink = InkOf(edit);
    EXPECT_GT(ink.pixels, 20);
    EXPECT_GT(ink.nearTextColour, 5);
    EXPECT_GT(ink.MeanX(), c.fromX);
    EXPECT_LT(ink.MeanX(), c.toX);
    EXPECT_LE(ink.box.bottom, 24);
    DestroyWindow(edit);
  }
}

TEST_F(EditDrawingTest, NothingIsDrawnOutsideTheFormattingRectangleAndTheCaretEndStaysInView) {
  HWND edit = MakeBox(ES_LEFT, -14);
  // A 60 x 16 rectangle inside the 120 x 24 box; all ink must fall inside it.
  const RECT format{30, 4, 90, 20};
  SendMessageW(edit, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&format));
  SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"1234567890123456789W"));
  // The caret at 20, the end of the 20-character line, scrolls the line so its end is in view.
  SendMessageW(edit, EM_SETSEL, 20, 20);
  win32standin::PumpMessages();
  const Ink end = InkOf(edit);
  EXPECT_GT(end.pixels, 50);
  EXPECT_GE(end.box.left, format.left);
  EXPECT_GE(end.box.top, format.top);
  EXPECT_LE(end.box.right, format.right);
  EXPECT_LE(end.box.bottom, format.bottom);
  // The line is wider than the rectangle: with the caret at the start it shows
  // its beginning instead of its end.
  SendMessageW(edit, EM_SETSEL, 0, 0);
  win32standin::PumpMessages();
  const Ink start = InkOf(edit);
  EXPECT_GT(start.pixels, 50);
  EXPECT_NE(start.sumX, end.sumX);
}

TEST_F(EditDrawingTest, TheSelectionIsHighlightedOnlyWhileTheControlHasTheFocus) {
  HWND edit = MakeBox(ES_LEFT, -14);
  SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"12.5"));
  SetFocus(edit);
  SendMessageW(edit, EM_SETSEL, 0, -1);
  win32standin::PumpMessages();
  const Ink focused = InkOf(edit);
  // With the focus, the whole text is selected and drawn on the highlight colour, so no pixel is
  // near kInk.
  EXPECT_GT(focused.highlighted, 50);
  EXPECT_EQ(focused.nearTextColour, 0);
  SetFocus(host);
  win32standin::PumpMessages();
  const Ink unfocused = InkOf(edit);
  // Without the focus the selection is not highlighted, and the text is drawn in kInk.
  EXPECT_EQ(unfocused.highlighted, 0);
  EXPECT_GT(unfocused.nearTextColour, 5);
}

}  // namespace
