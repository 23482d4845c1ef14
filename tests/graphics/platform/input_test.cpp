/*
 * Tests how the editor window turns Win32 mouse, wheel, key and touch messages, cursor requests
 * and capture changes into control events and parameter edits. Each test builds its own
 * WindowBench, gives it a layout, opens it and then sends messages to the window. Results are read
 * from three places: PointProbe's event strings, the delegate's recorded edits and system state
 * such as capture, focus and the cursor. Some tests build the TestWindow themselves so they can
 * enable touch or tooltips before OpenWindow. Controls are looked up by attach order: index 0 is
 * the background and later indices follow in the order they were attached.
 */
#include "WindowBench.h"
#include "platform/WinTouch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace iplug;
using namespace iplug::igraphics;
using namespace iplug::igraphics::test;

namespace
{

// A control that records where and how pointers, the wheel and keys reach it.
class PointProbe : public IControl
{
public:
  explicit PointProbe(const Rect& bounds) : IControl(bounds) {}
  void Draw(IGraphics&) override {}
  void OnMouseDown(float x, float y, const MouseModifiers& mod) override
  {
    // Mouse messages report touchID 0. Touch messages report the finger's dwID, which lets the
    // tests check routing per finger.
    events.push_back("down " + Num(x) + " " + Num(y) + " id " + std::to_string(mod.touchID));
  }
  void OnMouseUp(float x, float y, const MouseModifiers& mod) override
  {
    events.push_back("up " + Num(x) + " " + Num(y) + " id " + std::to_string(mod.touchID));
  }
  void OnMouseDrag(float, float, float dX, float dY, const MouseModifiers& mod) override
  {
    events.push_back("drag " + Num(dX) + " " + Num(dY) + " id " + std::to_string(mod.touchID));
  }
  void OnMouseWheel(float x, float y, const MouseModifiers&, float delta) override
  {
    events.push_back("wheel " + Num(x) + " " + Num(y) + " " + Num(delta));
  }
  bool OnKeyDown(float, float, const KeyInput& key) override
  {
    events.push_back(std::string("key ") + key.utf8 + (key.control ? " ctrl" : ""));
    // Only keys typed without Ctrl are taken. A Ctrl key returns false, so the window passes it on
    // to the host.
    return !key.control;
  }
  // Events are kept in arrival order. Tests compare the whole list, so an extra or missing event
  // fails the test.
  std::vector<std::string> events;
};

// A scene of a background and one probe over (100, 50, 200, 100) units with the tooltip "Gain".
void ProbeScene(WindowBench& bench)
{
  // The probe is attached second, which puts it at index 1 for Probe() to find.
  bench.layout = [](IGraphics* g) {
    g->AttachControl(new ShadeControl(Rect(0, 0, 600, 350)));
    g->AttachControl(new PointProbe(Rect(100, 50, 200, 100)))->SetTooltip("Gain");
  };
}

// The probe of the open scene.
PointProbe& Probe(WindowBench& bench)
{
  return *static_cast<PointProbe*>(bench.graphics->GetControl(1));
}

// The editor's window.
HWND Window(WindowBench& bench)
{
  return static_cast<HWND>(bench.graphics->GetWindow());
}

// Sends a mouse message at client pixel x, y.
LRESULT Mouse(WindowBench& bench, UINT msg, WPARAM wParam, LONG x, LONG y, LPARAM extra = 0)
{
  // The extra value goes into the message's extra information. The touch test uses it to make a
  // mouse message look as if it came from touch.
  return win32standin::SendMouseMessage(Window(bench), msg, wParam, POINT{x, y}, extra);
}

} // namespace

TEST(WinInputTest, PointerPositionsAreWindowPixelsOverTheBackingScale)
{
  // A bench at 192 dpi has a backing scale of 2. Each client pixel is therefore half a unit: pixel
  // (300, 150) lands on the probe at (150, 75).
  WindowBench bench(false, 192);
  ProbeScene(bench);
  ASSERT_NE(bench.Open(), nullptr);
  Mouse(bench, WM_LBUTTONDOWN, MK_LBUTTON, 300, 150);
  EXPECT_EQ(GetCapture(), Window(bench));
  EXPECT_EQ(GetFocus(), Window(bench));
  Mouse(bench, WM_MOUSEMOVE, MK_LBUTTON, 310, 146);
  // A move that does not change the position is no drag.
  Mouse(bench, WM_MOUSEMOVE, MK_LBUTTON, 310, 146);
  Mouse(bench, WM_LBUTTONUP, 0, 310, 146);
  EXPECT_EQ(GetCapture(), nullptr);
  // Moving from (300, 150) to (310, 146) is 10 and -4 pixels, which comes to a drag of 5 and -2
  // units. The second, identical move adds no event.
  EXPECT_EQ(Probe(bench).events, (std::vector<std::string>{"down 150 75 id 0", "drag 5 -2 id 0", "up 155 73 id 0"}));
  float x = 0.0f;
  float y = 0.0f;
  // The stored mouse location is the last position in units, taken from the button-up.
  EXPECT_TRUE(bench.graphics->GetMouseLocation(x, y));
  EXPECT_EQ(x, 155.0f);
  EXPECT_EQ(y, 73.0f);
}

TEST(WinInputTest, WheelStepsBecomeWholeNotchesAndKeepTheirRemainder)
{
  // One notch is 120 steps, and the leftover is kept only while the turn continues the same way.
  // For example, -60 then -90 sums to -150, giving one notch (-1) and a remainder of -30. In the
  // last case, -60 gives 0, then +30 reverses and restarts at 30, then -90 reverses again and
  // restarts at -90, so every report is 0.
  const struct
  {
    std::vector<short> steps;
    std::vector<std::string> deltas;
  } cases[] = {
    {{120}, {"1"}},
    {{60}, {"0"}},
    {{60, 60}, {"0", "1"}},
    {{-240}, {"-2"}},
    {{-60, -90}, {"0", "-1"}},
    // A turn the other way starts afresh, losing no notch to the old direction.
    {{60, -120, -120}, {"0", "-1", "-1"}},
    {{-60, 30, -90}, {"0", "0", "0"}},
  };
  for (const auto& c : cases)
  {
    // Each case gets a fresh bench so that no wheel remainder carries over from the previous case.
    WindowBench bench;
    ProbeScene(bench);
    ASSERT_NE(bench.Open(), nullptr);
    std::vector<std::string> expected;
    for (size_t i = 0; i < c.steps.size(); i++)
    {
      Mouse(bench, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(c.steps[i])), 150, 60);
      expected.push_back("wheel 150 60 " + c.deltas[i]);
    }
    EXPECT_EQ(Probe(bench).events, expected);
  }
}

TEST(WinInputTest, KeysReachControlsAsUtf8AndUnhandledOnesReachTheHost)
{
  WindowBench bench;
  ProbeScene(bench);
  ASSERT_NE(bench.Open(), nullptr);
  HWND window = Window(bench);
  POINT over{150, 60};
  ClientToScreen(window, &over);
  // The system cursor is placed over the probe, in screen coordinates, so the key's position falls
  // inside it.
  SetCursorPos(over.x, over.y);

  // A plain key is the control's.
  EXPECT_EQ(SendMessageW(window, WM_KEYDOWN, 'A', 0x001E0001), 0);
  // Ctrl+S (typing the control character 0x13) is not: the host's top-level window sees it.
  win32standin::SetKeyDown(VK_CONTROL, true);
  // With Ctrl held, the probe reports the key but returns false. The window then forwards the same
  // wParam and lParam to the host's window.
  SendMessageW(window, WM_KEYDOWN, 'S', 0x001F0001);
  win32standin::SetKeyDown(VK_CONTROL, false);
  // A dead key is the host's; the accented letter it makes reaches the control as UTF-8.
  win32standin::SetKeyboardLayout(win32standin::KeyboardLayout::USInternational);
  // The dead key itself makes no probe event. It goes only to the host, and the following 'E'
  // makes the accented letter.
  SendMessageW(window, WM_KEYDOWN, VK_OEM_7, 0x00280001);
  SendMessageW(window, WM_KEYDOWN, 'E', 0x00120001);

  // 'A' arrives as lowercase "a" because Shift is not held.
  EXPECT_EQ(Probe(bench).events, (std::vector<std::string>{"key a", "key \x13 ctrl", "key \xC3\xA9"}));
  ASSERT_EQ(bench.host->keys.size(), 2u);
  EXPECT_EQ(bench.host->keys[0].wParam, static_cast<WPARAM>('S'));
  EXPECT_EQ(bench.host->keys[0].lParam, 0x001F0001);
  EXPECT_EQ(bench.host->keys[1].wParam, static_cast<WPARAM>(VK_OEM_7));
}

TEST(WinInputTest, MovingWithTheMiddleButtonHovers)
{
  WindowBench bench;
  ProbeScene(bench);
  ASSERT_NE(bench.Open(), nullptr);
  bench.graphics->EnableMouseOver(true);
  // Capture is set by hand to check that a middle-button move is treated as a hover and not a
  // drag, even while the window holds capture.
  SetCapture(Window(bench));
  Mouse(bench, WM_MOUSEMOVE, MK_MBUTTON, 150, 60);
  EXPECT_EQ(bench.graphics->GetMouseOverIdx(), 1);
  EXPECT_TRUE(Probe(bench).events.empty());
  // The capture is released here so it does not outlive this test's window.
  ReleaseCapture();
}

TEST(WinInputTest, MouseMessagesMadeFromTouchAreIgnoredButReleasesPass)
{
  WindowBench bench;
  ProbeScene(bench);
  ASSERT_NE(bench.Open(), nullptr);
  const LPARAM fromTouch = 0xFF515780;
  for (UINT msg : {WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONDBLCLK})
    Mouse(bench, msg, MK_LBUTTON, 150, 60, fromTouch);
  EXPECT_TRUE(Probe(bench).events.empty());
  EXPECT_EQ(GetCapture(), nullptr);

  Mouse(bench, WM_LBUTTONDOWN, MK_LBUTTON, 150, 60);
  // After a real press, a touch-made move is still dropped, but the touch-made release goes
  // through and frees the capture.
  Mouse(bench, WM_MOUSEMOVE, MK_LBUTTON, 160, 60, fromTouch);
  Mouse(bench, WM_LBUTTONUP, 0, 150, 60, fromTouch);
  EXPECT_EQ(Probe(bench).events, (std::vector<std::string>{"down 150 60 id 0", "up 150 60 id 0"}));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST(WinInputTest, TouchMessagesDriveControlsPerFinger)
{
  WindowBench bench;
  bench.layout = [](IGraphics* g) {
    g->EnableMultiTouch(true);
    g->AttachControl(new ShadeControl(Rect(0, 0, 600, 350)));
    g->AttachControl(new PointProbe(Rect(0, 0, 100, 100)));
    g->AttachControl(new PointProbe(Rect(200, 0, 300, 100)));
  };
  // The digitizer is set before the window exists. IsTouchAvailable and registration as a touch
  // window depend on it when the window opens.
  win32standin::SetDigitizer(NID_MULTI_INPUT | NID_READY);
  // The window is built here rather than by Open, so that multi-touch is enabled before
  // OpenWindow.
  bench.graphics = std::make_unique<TestWindow>(bench.delegate, 600, 350, 60, 1.0f);
  bench.graphics->EnableMultiTouch(true);
  HWND window = static_cast<HWND>(bench.graphics->OpenWindow(bench.host->hwnd));
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(bench.graphics->IsTouchAvailable());
  EXPECT_TRUE(IsTouchWindow(window, nullptr));
  // TOUCHINPUT coordinates are in hundredths of a screen pixel. Each client point is therefore
  // converted to the screen and multiplied by 100.
  auto record = [&](LONG x, LONG y, DWORD id, DWORD flags) {
    POINT p{x, y};
    ClientToScreen(window, &p);
    TOUCHINPUT t{};
    t.x = p.x * 100;
    t.y = p.y * 100;
    t.dwID = id;
    t.dwFlags = flags;
    return t;
  };
  const TOUCHINPUT down[] = {record(50, 50, 7, TOUCHEVENTF_DOWN), record(250, 50, 9, TOUCHEVENTF_DOWN)};
  win32standin::SendTouchInput(window, down, 2);
  const TOUCHINPUT move[] = {record(56, 47, 7, TOUCHEVENTF_MOVE)};
  win32standin::SendTouchInput(window, move, 1);
  const TOUCHINPUT up[] = {record(56, 47, 7, TOUCHEVENTF_UP), record(250, 50, 9, TOUCHEVENTF_UP)};
  win32standin::SendTouchInput(window, up, 2);
  // A touch message whose records cannot be read moves nothing.
  SendMessageW(window, WM_TOUCH, 1, 0x1234);

  auto& left = *static_cast<PointProbe*>(bench.graphics->GetControl(1));
  auto& right = *static_cast<PointProbe*>(bench.graphics->GetControl(2));
  // Finger 7 moves from (50, 50) to (56, 47), a drag of 6 and -3 at scale 1. Finger 9's events go
  // only to the right probe.
  EXPECT_EQ(left.events, (std::vector<std::string>{"down 50 50 id 7", "drag 6 -3 id 7", "up 56 47 id 7"}));
  EXPECT_EQ(right.events, (std::vector<std::string>{"down 250 50 id 9", "up 250 50 id 9"}));
}

TEST(WinInputTest, TouchMovesTakeTheirDeltaFromTheTouchsLastPosition)
{
  HostWindow host(400, 400, nullptr, 0, 0);
  auto record = [](LONG x, LONG y, DWORD id, DWORD flags) {
    TOUCHINPUT t{};
    t.x = x * 100;
    t.y = y * 100;
    t.dwID = id;
    t.dwFlags = flags;
    return t;
  };
  TouchTracker tracker;
  TouchLists first;
  const TOUCHINPUT down[] = {record(10, 10, 1, TOUCHEVENTF_DOWN), record(40, 40, 42, TOUCHEVENTF_MOVE)};
  // At scale 2.0, pixel x 10 becomes 5 units.
  tracker.Sort(down, 2, host.hwnd, 2.0f, first);
  ASSERT_EQ(first.down.size(), 1u);
  EXPECT_EQ(first.down[0].x, 5.0f);
  // A move whose touch never went down has not moved.
  ASSERT_EQ(first.move.size(), 1u);
  EXPECT_EQ(first.move[0].dX, 0.0f);
  EXPECT_EQ(first.move[0].dY, 0.0f);

  TouchLists second;
  const TOUCHINPUT moves[] = {record(14, 10, 1, TOUCHEVENTF_MOVE), record(20, 16, 1, TOUCHEVENTF_MOVE),
                              record(40, 50, 42, TOUCHEVENTF_MOVE), record(20, 16, 1, TOUCHEVENTF_UP)};
  tracker.Sort(moves, 4, host.hwnd, 2.0f, second);
  ASSERT_EQ(second.move.size(), 3u);
  // Each move counts from that touch's previous position, even within the same batch. Touch 1 goes
  // from 10 to 14 (4/2 = 2), then from 14 to 20 and 10 to 16 (3 and 3). Touch 42 goes from y 40 to
  // 50 (10/2 = 5).
  EXPECT_EQ(second.move[0].dX, 2.0f);
  EXPECT_EQ(second.move[1].dX, 3.0f);
  EXPECT_EQ(second.move[1].dY, 3.0f);
  EXPECT_EQ(second.move[2].dY, 5.0f);
  EXPECT_EQ(second.up.size(), 1u);
  EXPECT_EQ(tracker.NDown(), 1);
}

TEST(WinInputTest, AHiddenLockedCursorStaysWhereTheDragBegan)
{
  WindowBench bench;
  bench.layout = [](IGraphics* g) {
    g->AttachControl(new ShadeControl(Rect(0, 0, 600, 350)));
    g->AttachControl(new ShadeKnob(Rect(100, 100, 200, 200), 0));
  };
  ASSERT_NE(bench.Open(), nullptr);
  HWND window = Window(bench);
  const int shown = win32standin::CursorDisplayCount();
  IControl* knob = bench.graphics->GetControl(1);
  const double start = knob->GetValue();

  Mouse(bench, WM_LBUTTONDOWN, MK_LBUTTON, 150, 150);
  // Pressing the knob hides the cursor, which lowers the display counter by one.
  EXPECT_EQ(win32standin::CursorDisplayCount(), shown - 1);
  for (LONG y : {140, 130})
  {
    // After each move, the window warps the cursor back to the press point at (150, 150).
    Mouse(bench, WM_MOUSEMOVE, MK_LBUTTON, 150, y);
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(window, &p);
    EXPECT_EQ(p.x, 150);
    EXPECT_EQ(p.y, 150);
  }
  // Each move counts from the held point: 10 and 20 pixels up over a travel of 4 x 100.
  EXPECT_NEAR(knob->GetValue() - start, 30.0 / (100.0 * 4.0), 1e-9);
  Mouse(bench, WM_LBUTTONUP, 0, 150, 130);
  EXPECT_EQ(win32standin::CursorDisplayCount(), shown);
  // The release restores the display counter and clears the hidden state.
  EXPECT_FALSE(bench.graphics->CursorIsHidden());
}

TEST(WinInputTest, TooltipsShowAfterTheHoverTimeAndGoOffTheControl)
{
  WindowBench bench;
  ProbeScene(bench);
  // The window is built by hand here so that tooltips are enabled before OpenWindow creates the
  // tooltip window.
  bench.graphics = std::make_unique<TestWindow>(bench.delegate, 600, 350, 60, 1.0f);
  bench.graphics->EnableTooltips(true);
  ASSERT_NE(bench.graphics->OpenWindow(bench.host->hwnd), nullptr);
  HWND tooltip = bench.graphics->GetTooltipWindow();
  ASSERT_NE(tooltip, nullptr);
  win32standin::TooltipState state;
  ASSERT_TRUE(win32standin::GetTooltipState(tooltip, state));
  ASSERT_EQ(state.tools.size(), 1u);
  // A single tool is registered, with a width limit of 250 and empty text until a hover completes.
  EXPECT_EQ(state.maxTipWidth, 250);
  EXPECT_EQ(state.tools[0].text, u"");

  Mouse(bench, WM_MOUSEMOVE, 0, 150, 60);
  bench.Advance(200);
  ASSERT_TRUE(win32standin::GetTooltipState(tooltip, state));
  EXPECT_EQ(state.tools[0].text, u"");
  // The text is still empty after Advance(200) and set after a further 250. The hover delay
  // therefore falls between the two totals.
  bench.Advance(250);
  ASSERT_TRUE(win32standin::GetTooltipState(tooltip, state));
  EXPECT_EQ(state.tools[0].text, u"Gain");

  // The background has no tooltip: moving onto it takes the tip away.
  Mouse(bench, WM_MOUSEMOVE, 0, 20, 20);
  ASSERT_TRUE(win32standin::GetTooltipState(tooltip, state));
  EXPECT_EQ(state.tools[0].text, u"");
}

TEST(WinInputTest, CursorKindsSelectTheSystemCursors)
{
  WindowBench bench;
  ASSERT_NE(bench.Open(), nullptr);
  const struct
  {
    int kind;
    LPCWSTR cursor;
  } cases[] = {{ARROW, IDC_ARROW}, {IBEAM, IDC_IBEAM}, {SIZENWSE, IDC_SIZENWSE}, {HAND, IDC_HAND},
               {HELP, IDC_HELP},   {99, IDC_ARROW}};
  ECursor previous = bench.graphics->GetCursor();
  for (const auto& c : cases)
  {
    // SetMouseCursor returns the kind that was set before.
    EXPECT_EQ(bench.graphics->SetMouseCursor(static_cast<ECursor>(c.kind)), previous);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, c.cursor)) << c.kind;
    previous = static_cast<ECursor>(c.kind);
  }
  // The window sets the stored cursor whenever the system asks, and wants every key.
  bench.graphics->SetMouseCursor(HAND);
  // The system cursor is changed behind the window's back. WM_SETCURSOR over the client area must
  // put the stored hand back.
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  EXPECT_EQ(SendMessageW(Window(bench), WM_SETCURSOR, 0, HTCLIENT), 0);
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
  // Asking for all keys stops a dialog host from keeping navigation keys for itself.
  EXPECT_EQ(SendMessageW(Window(bench), WM_GETDLGCODE, 0, 0), DLGC_WANTALLKEYS);
}

namespace
{

// A scene of a background and a knob on "Gain" over (100, 100, 200, 200) units, the knob at 0.5.
IControl& KnobScene(WindowBench& bench)
{
  bench.layout = [](IGraphics* g) {
    g->AttachControl(new ShadeControl(Rect(0, 0, 600, 350)));
    g->AttachControl(new ShadeKnob(Rect(100, 100, 200, 200), 0));
  };
  bench.Open();
  IControl& knob = *bench.graphics->GetControl(1);
  // The knob starts at 0.5, so one pixel of drag is expected to give 0.5 + 1/400 = 0.5025.
  knob.SetValue(0.5);
  return knob;
}

} // namespace

TEST(WinInputTest, WheelStepsLeftOverDoNotCarryToAnotherControlOrGesture)
{
  WindowBench bench;
  bench.layout = [](IGraphics* g) {
    g->AttachControl(new ShadeControl(Rect(0, 0, 600, 350)));
    g->AttachControl(new PointProbe(Rect(100, 50, 200, 100)));
    g->AttachControl(new PointProbe(Rect(300, 50, 400, 100)));
  };
  ASSERT_NE(bench.Open(), nullptr);
  const WPARAM half = MAKEWPARAM(0, 60);
  // A half notch over the first probe leaves a remainder. Moving to the second probe drops it, so
  // the second probe's first report is 0, not 1.
  Mouse(bench, WM_MOUSEWHEEL, half, 150, 60);
  Mouse(bench, WM_MOUSEWHEEL, half, 350, 60);
  Mouse(bench, WM_MOUSEWHEEL, half, 350, 60);
  Mouse(bench, WM_MOUSEWHEEL, half, 350, 60);
  // The click ends the wheel run. The later half notch then reports 0 even though 60 steps were
  // left over from before.
  Mouse(bench, WM_LBUTTONDOWN, MK_LBUTTON, 350, 60);
  Mouse(bench, WM_LBUTTONUP, 0, 350, 60);
  Mouse(bench, WM_MOUSEWHEEL, half, 350, 60);
  auto& second = *static_cast<PointProbe*>(bench.graphics->GetControl(2));
  EXPECT_EQ(second.events, (std::vector<std::string>{"wheel 350 60 0", "wheel 350 60 1", "wheel 350 60 0",
                                                     "down 350 60 id 0", "up 350 60 id 0", "wheel 350 60 0"}));
}

TEST(WinInputTest, AWheelNotchDuringADragLeavesTheDragsDeltasInWindowUnits)
{
  WindowBench bench;
  KnobScene(bench);
  // The knob's setup edit is discarded here so that only the drag's edits are compared.
  bench.delegate.Take();
  Mouse(bench, WM_LBUTTONDOWN, MK_LBUTTON, 150, 150);
  // The wheel's edit falls inside the drag's single begin/end pair. Yet the move's value of 0.5025
  // is counted from the value at the press, not from the wheel's 0.51.
  Mouse(bench, WM_MOUSEWHEEL, MAKEWPARAM(MK_LBUTTON, WHEEL_DELTA), 150, 150);
  Mouse(bench, WM_MOUSEMOVE, MK_LBUTTON, 150, 149);
  Mouse(bench, WM_LBUTTONUP, 0, 150, 149);
  // The wheel adds 0.01; the move is one pixel over a travel of 4 x 100 from where the press began.
  EXPECT_EQ(bench.delegate.Take(), (std::vector<std::string>{"begin 0", "perform 0 0.51", "perform 0 0.5025", "end 0"}));
}

TEST(WinInputTest, LosingTheCaptureEndsTheDragAndItsGesture)
{
  const struct
  {
    const char* name;
    // Each way of losing capture is a lambda with no capture list, so it can be stored as a plain
    // function pointer and called with the host's window.
    void (*lose)(HWND host);
  } cases[] = {
    {"the host takes the capture", [](HWND host) { SetCapture(host); }},
    {"the capture is released elsewhere", [](HWND) { ReleaseCapture(); }},
  };
  for (const auto& c : cases)
  {
    WindowBench bench;
    IControl& knob = KnobScene(bench);
    bench.delegate.Take();
    Mouse(bench, WM_LBUTTONDOWN, MK_LBUTTON, 150, 150);
    Mouse(bench, WM_MOUSEMOVE, MK_LBUTTON, 150, 149);
    // Losing capture after one pixel of drag must close the gesture with "end 0". It must also
    // release the knob and show the cursor again.
    c.lose(bench.host->hwnd);
    EXPECT_EQ(bench.delegate.Take(), (std::vector<std::string>{"begin 0", "perform 0 0.5025", "end 0"})) << c.name;
    EXPECT_FALSE(bench.graphics->IsCaptured(&knob)) << c.name;
    EXPECT_FALSE(bench.graphics->CursorIsHidden()) << c.name;
    // With the drag already over, this later move and release must make no edits.
    Mouse(bench, WM_MOUSEMOVE, MK_LBUTTON, 150, 140);
    Mouse(bench, WM_LBUTTONUP, 0, 150, 140);
    EXPECT_TRUE(bench.delegate.edits.empty()) << c.name;
  }
}
