#include "WindowBench.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace iplug;
using namespace iplug::igraphics;
using namespace iplug::igraphics::test;

namespace
{

// A control without a parameter that keeps the texts its entries finish with.
class TextSink : public IControl
{
public:
  explicit TextSink(const Rect& bounds) : IControl(bounds) {}
  void Draw(IGraphics&) override {}
  void OnTextEntryDone(const char* text, int) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

// A knob that asks for its value when clicked, as the effect's knobs do on a shift click.
class PromptingKnob : public ShadeKnob
{
public:
  explicit PromptingKnob(const Rect& bounds) : ShadeKnob(bounds, 0) { SetPromptDisabled(false); }
  // Opens the box over a fixed rect whatever the click position, prompting for this knob's own
  // parameter.
  void OnMouseDown(float, float, const MouseModifiers&) override { PromptUserInputInRect(Rect(20, 200, 60, 216), 0); }
};

// A scene of a background, knobs on "Gain" (double) and "Steps" (int) and a text sink.
void EntryScene(WindowBench& bench)
{
  // Control indices follow attach order: 0 background, 1 and 2 the knobs, 3 the sink, 4 the
  // prompting knob; the tests rely on these.
  bench.layout = [](IGraphics* g) {
    g->AttachControl(new ShadeControl(Rect(0, 0, 600, 350)));
    g->AttachControl(new ShadeKnob(Rect(100, 50, 200, 150), 0));
    g->AttachControl(new ShadeKnob(Rect(300, 50, 400, 150), 2));
    g->AttachControl(new TextSink(Rect(450, 50, 550, 150)));
    g->AttachControl(new PromptingKnob(Rect(0, 200, 100, 300)));
  };
}

HWND Window(WindowBench& bench)
{
  return static_cast<HWND>(bench.graphics->GetWindow());
}

HWND Box(WindowBench& bench)
{
  return bench.graphics->GetTextEntryWindow();
}

// Posts key presses to the focus window and pumps, as a user typing.
void Type(std::initializer_list<UINT> keys)
{
  for (UINT key : keys)
  {
    // Both messages go to whichever window has the focus, the box while it is open; nothing is
    // dispatched until the pump below.
    PostMessageW(GetFocus(), WM_KEYDOWN, key, 1);
    PostMessageW(GetFocus(), WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
  }
  win32standin::PumpMessages();
}

std::u16string BoxText(WindowBench& bench)
{
  win32standin::EditControlState state;
  // The sentinel makes a missing box show up as a failed comparison.
  return win32standin::GetEditControlState(Box(bench), state) ? state.text : u"<no box>";
}

// Opens the value entry of control index (knob 1 "Gain", 2 "Steps") over bounds.
void Prompt(WindowBench& bench, int index, const Rect& bounds = Rect(120, 80, 160, 96))
{
  bench.graphics->PromptUserInput(*bench.graphics->GetControl(index), bounds, 0);
}

TEST(WinTextEntryTest, TypedCharactersAreFilteredByTheParameterType)
{
  struct Case
  {
    int control;
    std::vector<UINT> keys;
    std::u16string text;
  };
  // A double parameter keeps sign, digits and point, and drops letters and space. An int parameter
  // also drops the point and the slash. The sink has no parameter, so every key passes, with
  // letters in lower case since no shift is held.
  const Case cases[] = {
    {1, {VK_OEM_MINUS, '1', 'A', '2', VK_OEM_PERIOD, '5', VK_SPACE}, u"-12.5"},
    {2, {VK_OEM_MINUS, '1', VK_OEM_PERIOD, '5', 'Q', VK_OEM_2}, u"-15"},
    {3, {'A', '1', VK_OEM_PERIOD, VK_SPACE}, u"a1. "},
  };
  for (const Case& c : cases)
  {
    WindowBench bench;
    EntryScene(bench);
    ASSERT_NE(bench.Open(), nullptr);
    // Control 3 has no parameter to prompt for, so its box is opened directly with the initial
    // text x. The first key replaces it, since the initial text starts selected.
    if (c.control == 3)
      bench.graphics->CreateTextEntry(*bench.graphics->GetControl(3), DEFAULT_TEXT, Rect(450, 50, 500, 70), "x", -1);
    else
      Prompt(bench, c.control);
    ASSERT_NE(Box(bench), nullptr);
    EXPECT_EQ(GetFocus(), Box(bench));
    for (UINT key : c.keys)
      Type({key});
    EXPECT_EQ(BoxText(bench), c.text) << "control " << c.control;
  }
}

TEST(WinTextEntryTest, EnterCommitsTheWholeTextAtTheNextTick)
{
  WindowBench bench;
  EntryScene(bench);
  ASSERT_NE(bench.Open(), nullptr);
  // Drops the edits from opening, so only the entry's remain.
  bench.delegate.Take();
  Prompt(bench, 1);
  EXPECT_EQ(bench.graphics->GetTextEntryState(), TextEntryState::kFocused);
  Type({VK_OEM_MINUS, '1', '2', VK_OEM_PERIOD, '5', VK_RETURN});
  // Enter only marks the commit; nothing reaches the delegate until the tick.
  EXPECT_EQ(bench.graphics->GetTextEntryState(), TextEntryState::kCommit);
  EXPECT_TRUE(bench.delegate.edits.empty());
  bench.Advance(16);
  EXPECT_EQ(Box(bench), nullptr);
  EXPECT_EQ(bench.graphics->GetTextEntryState(), TextEntryState::kNone);
  EXPECT_EQ(bench.graphics->GetTextEntryOwner(), nullptr);
  EXPECT_DOUBLE_EQ(bench.delegate.GetParam(0)->Value(), -12.5);
  // The perform carries the normalised value: 0.375 for -12.5.
  EXPECT_EQ(bench.delegate.Take(), (std::vector<std::string>{"begin 0", "perform 0 0.375", "end 0"}));
}

TEST(WinTextEntryTest, EachWayOfLeavingTheBoxCommitsOrCancels)
{
  struct Case
  {
    const char* name;
    void (*leave)(WindowBench&);
    bool commits;
  };
  // Escape, clicks on the editor and CancelTextEntry cancel. Moving the focus away, or a
  // WM_COMMAND with 1 in the high word of wParam, commits.
  const Case cases[] = {
    {"escape", [](WindowBench&) { Type({VK_ESCAPE}); }, false},
    {"click on the editor while focused",
     [](WindowBench& b) { win32standin::SendMouseMessage(Window(b), WM_LBUTTONDOWN, MK_LBUTTON, POINT{150, 100}); },
     false},
    {"right click on the editor while focused",
     [](WindowBench& b) { win32standin::SendMouseMessage(Window(b), WM_RBUTTONDOWN, MK_RBUTTON, POINT{150, 100}); },
     false},
    {"focus to another window", [](WindowBench& b) { SetFocus(b.host->hwnd); }, true},
    {"cancel call", [](WindowBench& b) { b.graphics->CancelTextEntry(); }, false},
    {"command notification 1",
     [](WindowBench& b) { SendMessageW(Box(b), WM_COMMAND, MAKEWPARAM(0, 1), 0); }, true},
  };
  for (const Case& c : cases)
  {
    WindowBench bench;
    EntryScene(bench);
    ASSERT_NE(bench.Open(), nullptr);
    bench.delegate.Take();
    Prompt(bench, 1);
    HWND box = Box(bench);
    Type({VK_OEM_MINUS, '5'});
    c.leave(bench);
    // Each way only marks the outcome; the tick carries it out and destroys the box.
    bench.Advance(16);
    EXPECT_FALSE(IsWindow(box)) << c.name;
    EXPECT_EQ(bench.graphics->GetTextEntryOwner(), nullptr) << c.name;
    const std::vector<std::string> expected =
      c.commits ? std::vector<std::string>{"begin 0", "perform 0 0.75", "end 0"} : std::vector<std::string>{};
    // A click that cancels reaches no control: no begin-edit.
    EXPECT_EQ(bench.delegate.Take(), expected) << c.name;
  }
}

TEST(WinTextEntryTest, TheButtonGoingUpEndsTheGestureOfTheClickThatOpenedTheBox)
{
  WindowBench bench;
  EntryScene(bench);
  ASSERT_NE(bench.Open(), nullptr);
  bench.delegate.Take();
  // The click lands in the prompting knob (0, 200 to 100, 300). In the same mouse down it begins a
  // gesture on parameter 0 and opens the box.
  win32standin::SendMouseMessage(Window(bench), WM_LBUTTONDOWN, MK_LBUTTON, POINT{50, 250});
  ASSERT_NE(Box(bench), nullptr);
  EXPECT_EQ(bench.graphics->GetTextEntryState(), TextEntryState::kFocused);
  // The button going up must end that gesture and release capture, even though the box now holds
  // the focus.
  win32standin::SendMouseMessage(Window(bench), WM_LBUTTONUP, 0, POINT{50, 250});
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(bench.delegate.Take(), (std::vector<std::string>{"begin 0", "end 0"}));
  // The box is still open and focused; the knob holds no capture that would take the next click.
  EXPECT_EQ(GetFocus(), Box(bench));
  Type({VK_OEM_MINUS, '3', VK_RETURN});
  bench.Advance(16);
  EXPECT_EQ(bench.delegate.Take(), (std::vector<std::string>{"begin 0", "perform 0 0.85", "end 0"}));
  // Point 150, 100 lies in the gain knob. With the box gone and no capture left, the click begins
  // and ends a gesture there.
  win32standin::SendMouseMessage(Window(bench), WM_LBUTTONDOWN, MK_LBUTTON, POINT{150, 100});
  win32standin::SendMouseMessage(Window(bench), WM_LBUTTONUP, 0, POINT{150, 100});
  EXPECT_EQ(bench.delegate.Take(), (std::vector<std::string>{"begin 0", "end 0"})) << "the click reaches the gain knob";
  EXPECT_EQ(Box(bench), nullptr);
}

TEST(WinTextEntryTest, TheBoxSitsOverTheBoundsWithItsLineCentred)
{
  struct Case
  {
    float scale;
    TextStyle style;
    Rect bounds;
    RECT box;
    DWORD style_bits;
    LONG lineTop;
    LONG fontHeight;
  };
  TextStyle left;
  left.align = 0;
  TextStyle right;
  right.align = 2;
  right.valign = 0;
  // Boxes start at the floored corner and come out one pixel wider and taller than the scaled
  // bounds. So 10.5 to 50.5 gives left 10 and width 41, and at scale 2 the 40 x 16 bounds become
  // 81 x 33 at 200, 120. The line is centred on half the spare height, truncated: (41 - 14) / 2 =
  // 13 and (17 - 14) / 2 = 1, while valign 0 puts it at the top. The font height follows the draw
  // scale, 14 to 28. Alignment adds ES_CENTER or ES_RIGHT, and nothing for left.
  const Case cases[] = {
    {1.0f, DEFAULT_TEXT, Rect(100, 60, 140, 100), RECT{100, 60, 141, 101}, 0x56000084 | ES_CENTER, 13, 14},
    {1.0f, left, Rect(10.5f, 20.5f, 50.5f, 36.5f), RECT{10, 20, 51, 37}, 0x56000084, 1, 14},
    {2.0f, right, Rect(100, 60, 140, 76), RECT{200, 120, 281, 153}, 0x56000084 | ES_RIGHT, 0, 28},
  };
  for (const Case& c : cases)
  {
    WindowBench bench;
    EntryScene(bench);
    ASSERT_NE(bench.Open(60, c.scale), nullptr);
    bench.graphics->CreateTextEntry(*bench.graphics->GetControl(3), c.style, c.bounds, "12", -1);
    HWND box = Box(bench);
    ASSERT_NE(box, nullptr);
    RECT window{};
    RECT editor{};
    GetWindowRect(box, &window);
    GetWindowRect(Window(bench), &editor);
    EXPECT_EQ(window.left - editor.left, c.box.left);
    EXPECT_EQ(window.top - editor.top, c.box.top);
    EXPECT_EQ(window.right - window.left, c.box.right - c.box.left);
    EXPECT_EQ(window.bottom - window.top, c.box.bottom - c.box.top);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(box, GWL_STYLE)), c.style_bits);
    EXPECT_EQ(GetWindowLongPtrW(box, GWLP_ID), 0x63);
    EXPECT_EQ(GetWindowLongPtrW(box, GWLP_USERDATA), static_cast<LONG_PTR>(0xDEADF00B));
    win32standin::EditControlState state;
    ASSERT_TRUE(win32standin::GetEditControlState(box, state));
    EXPECT_EQ(state.formatRect.top, c.lineTop);
    // The initial text starts fully selected: 0 to 2 covers "12".
    EXPECT_EQ(state.selectionStart, 0u);
    EXPECT_EQ(state.selectionEnd, 2u);
    EXPECT_EQ(state.limit, 7u);
    // No font was cached for text entry: the box falls back to Roboto at the style's size.
    LOGFONTW font{};
    ASSERT_EQ(GetObjectW(state.font, sizeof(font), &font), static_cast<int>(sizeof(font)));
    EXPECT_EQ(font.lfHeight, c.fontHeight);
    EXPECT_EQ(std::u16string(font.lfFaceName), u"Roboto");
  }
}

TEST(WinTextEntryTest, TheEntryColoursPaintTheBoxWhileTyping)
{
  WindowBench bench;
  EntryScene(bench);
  ASSERT_NE(bench.Open(), nullptr);
  TextStyle style;
  style.entryBackground = Colour{255, 10, 20, 30};
  style.entryForeground = Colour{255, 200, 100, 50};
  bench.graphics->CreateTextEntry(*bench.graphics->GetControl(3), style, Rect(450, 50, 500, 70), "", -1);
  Type({'1'});
  win32standin::EditControlState state;
  ASSERT_TRUE(win32standin::GetEditControlState(Box(bench), state));
  // At least one paint ran after typing, using the style's entry colours over an opaque
  // background.
  EXPECT_GE(state.paints, 1);
  EXPECT_EQ(state.background, RGB(10, 20, 30));
  EXPECT_EQ(state.textColour, RGB(200, 100, 50));
  EXPECT_TRUE(state.opaque);
  // The editor does not paint over the box: while the box has the focus a background turned white leaves
  // the editor's pixels under the box (450, 50 to 500, 70) and around it as they were; once the box is
  // gone the held-back repaint reaches them.
  win32standin::PixelImage before;
  ASSERT_TRUE(win32standin::ReadWindowPixels(Window(bench), before));
  ASSERT_EQ(before.width, 600);
  // Value 1 turns the background control white; the checks below look for where that white does
  // and does not reach the window.
  bench.graphics->GetControl(0)->SetValue(1.0);
  bench.graphics->GetControl(0)->SetDirty(false);
  bench.Advance(16);
  EXPECT_EQ(bench.graphics->GetTextEntryState(), TextEntryState::kFocused);
  win32standin::PixelImage open;
  ASSERT_TRUE(win32standin::ReadWindowPixels(Window(bench), open));
  const auto at = [](const win32standin::PixelImage& image, int x, int y) {
    return image.pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)];
  };
  const std::pair<int, int> under[] = {{450, 50}, {475, 60}, {499, 69}};
  const std::pair<int, int> around[] = {{440, 60}, {510, 60}, {475, 40}, {475, 80}};
  for (const auto& [x, y] : under)
  {
    EXPECT_NE(at(open, x, y), 0xFFFFFFFFu) << x << ", " << y;
    EXPECT_EQ(at(open, x, y), at(before, x, y)) << x << ", " << y;
  }
  for (const auto& [x, y] : around)
    EXPECT_EQ(at(open, x, y), at(before, x, y)) << x << ", " << y;
  Type({VK_ESCAPE});
  // Two ticks give the cancel and the held-back repaint each a tick to run.
  bench.Advance(16);
  bench.Advance(16);
  win32standin::PixelImage closed;
  ASSERT_TRUE(win32standin::ReadWindowPixels(Window(bench), closed));
  for (const auto& [x, y] : under)
    EXPECT_EQ(at(closed, x, y), 0xFFFFFFFFu) << x << ", " << y;
  for (const auto& [x, y] : around)
    EXPECT_EQ(at(closed, x, y), 0xFFFFFFFFu) << x << ", " << y;
  // Without a box the editor answers WM_CTLCOLOREDIT with nothing.
  EXPECT_EQ(SendMessageW(Window(bench), WM_CTLCOLOREDIT, 0, 0), 0);
}

TEST(WinTextEntryTest, ALongTextComesBackWhole)
{
  WindowBench bench;
  EntryScene(bench);
  ASSERT_NE(bench.Open(), nullptr);
  const std::string initial(300, '7');
  // Raises the entry length to 1000, so the 300-character initial text and the extra digit fit.
  bench.graphics->GetControl(3)->SetTextEntryLength(1000);
  bench.graphics->CreateTextEntry(*bench.graphics->GetControl(3), DEFAULT_TEXT, Rect(450, 50, 500, 70),
                                  initial.c_str(), -1);
  // Moves the caret to the end; otherwise the 8 would replace the initially selected text.
  SendMessageW(Box(bench), EM_SETSEL, 300, 300);
  Type({'8', VK_RETURN});
  bench.Advance(16);
  auto* sink = static_cast<TextSink*>(bench.graphics->GetControl(3));
  // All 301 characters come back, none cut.
  EXPECT_EQ(sink->texts, (std::vector<std::string>{initial + "8"}));
}

TEST(WinTextEntryTest, ABoxThatCannotBeMadeLeavesNothingBehindAndASecondRequestIsIgnored)
{
  WindowBench bench;
  EntryScene(bench);
  ASSERT_NE(bench.Open(), nullptr);
  SetFocus(Window(bench));
  // With user32.dll unavailable the box cannot be made; the library is made available again right
  // after the attempt.
  win32standin::SetSystemLibraryAvailable("user32.dll", false);
  Prompt(bench, 1);
  win32standin::SetSystemLibraryAvailable("user32.dll", true);
  EXPECT_EQ(Box(bench), nullptr);
  EXPECT_EQ(bench.graphics->GetTextEntryState(), TextEntryState::kNone);
  // The failed attempt leaves the focus where it was, and no pending state for the tick to act on.
  EXPECT_EQ(GetFocus(), Window(bench));
  bench.Advance(16);
  EXPECT_EQ(bench.graphics->GetTextEntryState(), TextEntryState::kNone);

  bench.graphics->GetControl(3)->SetTextEntryLength(20);
  bench.graphics->CreateTextEntry(*bench.graphics->GetControl(3), DEFAULT_TEXT, Rect(450, 50, 500, 70), "first", -1);
  HWND first = Box(bench);
  ASSERT_NE(first, nullptr);
  // A second request while a box is open is ignored: the same box stays, with its own text.
  bench.graphics->CreateTextEntryWindow(-1, DEFAULT_TEXT, Rect(0, 0, 40, 16), 20, "second");
  EXPECT_EQ(Box(bench), first);
  EXPECT_EQ(BoxText(bench), u"first");
}

TEST(WinTextEntryTest, ClosingTheWindowDestroysAnOpenBoxWithoutAResult)
{
  WindowBench bench;
  EntryScene(bench);
  ASSERT_NE(bench.Open(), nullptr);
  bench.graphics->CreateTextEntry(*bench.graphics->GetControl(3), DEFAULT_TEXT, Rect(450, 50, 500, 70), "5", -1);
  HWND box = Box(bench);
  win32standin::EditControlState state;
  ASSERT_TRUE(win32standin::GetEditControlState(box, state));
  // The font handle is kept so its deletion can be checked once the box is gone.
  HFONT font = state.font;
  // Closing the window destroys the open box along with the font it used.
  bench.graphics->CloseWindow();
  EXPECT_FALSE(IsWindow(box));
  EXPECT_EQ(Box(bench), nullptr);
  LOGFONTW described{};
  EXPECT_EQ(GetObjectW(font, sizeof(described), &described), 0) << "the box's font is deleted";
}

} // namespace
