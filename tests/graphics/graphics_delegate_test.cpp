/*
 * Tests how IGEditorDelegate handles the editor's lifetime and traffic. That covers opening and
 * closing graphics through the factory, forwarding parameter values, control values, messages,
 * MIDI and keys, host resizes and screen scale, and saving and restoring the editor's size.
 * Controls, the graphics subclass and the delegate hooks all append to the shared gEvents list,
 * and each test compares the ordered list it takes. The fixture clears the list before and after
 * each test, so entries never carry over from one test to the next.
 */
#include "IGEditorDelegate.h"
#include "IGraphics.h"
#include "RecordingGraphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using iplug::ByteChunk;
using iplug::KeyInput;
using iplug::MidiMessage;
using iplug::igraphics::IControl;
using iplug::igraphics::IGEditorDelegate;
using iplug::igraphics::IGraphics;
using iplug::igraphics::Rect;
using iplug::igraphics::test::RecordingGraphics;

namespace
{

// A shared log written by controls, graphics and the delegate; the fixture clears it around each
// test.
std::vector<std::string> gEvents;

// A control bound to parameters per value, recording what reaches it.
class EventControl : public IControl
{
public:
  // Each entry in params binds one value index to a parameter, and -1 leaves that value unbound.
  EventControl(std::string name, std::initializer_list<int> params, bool wantsMidi = false)
    : IControl(Rect{0, 0, 10, 10}, params), mName(std::move(name))
  {
    SetWantsMidi(wantsMidi);
  }
  void Draw(IGraphics&) override {}
  // Logs the value instead of storing it, so tests see which value index each parameter reached.
  void SetValueFromParameter(double value, int valIdx) override
  {
    gEvents.push_back(mName + " value " + std::to_string(valIdx) + " " + std::to_string(value));
  }
  void OnDelegateMessage(int msgTag, int dataSize, const void*) override
  {
    gEvents.push_back(mName + " message " + std::to_string(msgTag) + " " + std::to_string(dataSize));
  }
  void OnMidiMessage(const MidiMessage& msg) override { gEvents.push_back(mName + " midi " + std::to_string(msg.status)); }

  std::string mName;
};

// A recording editor of 600 x 350 whose window and deletion are logged.
class EventGraphics : public RecordingGraphics
{
public:
  // The id numbers each graphics the factory builds, so the logs can tell an old editor from a new
  // one.
  EventGraphics(IGEditorDelegate& dlg, int id) : RecordingGraphics(dlg, 600, 350), mId(id) {}
  ~EventGraphics() override { gEvents.push_back("delete " + std::to_string(mId)); }
  void* OpenWindow(void* parent) override
  {
    gEvents.push_back("open " + std::to_string(mId));
    // Returns the parent as the window handle, which Open hands back to the test.
    return parent;
  }
  void CloseWindow() override { gEvents.push_back("close " + std::to_string(mId)); }

  int mId;
};

class TestDelegate : public IGEditorDelegate
{
public:
  TestDelegate() : IGEditorDelegate(3)
  {
    for (int i = 0; i < 3; i++)
      GetParam(i)->DefineDouble("p", 0.0, -20.0, 0.0, 0.1);
    // Limits of 100 to 4000 leave room for the 2400 by 1400 size restored below.
    SetEditorSizeLimits(100, 4000, 100, 4000);
  }
  void BeginParamEditFromEditor(int) override {}
  void EndParamEditFromEditor(int) override {}
  // Logs the requested size and whether the platform window must change, and always accepts.
  bool RequestEditorResize(int width, int height, bool needsPlatformResize) override
  {
    gEvents.push_back("resize " + std::to_string(width) + "x" + std::to_string(height) +
                      (needsPlatformResize ? " window" : ""));
    return true;
  }
  void OnEditorClosing() override
  {
    gEvents.push_back("closing");
    // Lets a test call CloseEditor from inside the closing hook, to check that closing is not
    // entered twice.
    if (closeFromClosingHook)
      CloseEditor();
  }
  void OnEditorParamChange(int paramIdx, iplug::ParamSource source) override
  {
    gEvents.push_back("param " + std::to_string(paramIdx) + " " + iplug::ParamSourceName(source));
  }
  void OnEditorMidiMsg(const MidiMessage&) override { gEvents.push_back("editor midi"); }

  // Installs a factory that numbers the graphics it builds and a layout that gives each the test's controls.
  void InstallFactory()
  {
    // built is incremented before use, so the first graphics is numbered 1.
    SetGraphicsFactory([this] { return new EventGraphics(*this, ++built); });
    SetLayoutFunction([](IGraphics* g) {
      // The knob binds parameters 0 and 2 with tag 2, the meter takes MIDI with tag 0, and the
      // switch binds parameter 2 and takes MIDI with tag 5.
      g->AttachControl(new EventControl("knob", {0, 2}), 2);
      g->AttachControl(new EventControl("meter", {-1}, true), 0);
      g->AttachControl(new EventControl("switch", {2}, true), 5);
    });
  }
  // Opens the editor and lays it out, as its window does once open.
  void* Open(void* parent)
  {
    void* window = OpenEditor(parent);
    // Layout runs only when graphics were created.
    if (GetGraphics())
      LayoutEditor(GetGraphics());
    return window;
  }
  EventGraphics* Graphics() const { return static_cast<EventGraphics*>(GetGraphics()); }

  int built = 0;
  bool closeFromClosingHook = false;
};

class GraphicsDelegate : public testing::Test
{
protected:
  void SetUp() override { gEvents.clear(); }
  void TearDown() override { gEvents.clear(); }
  // Returns the log and leaves it empty, so each check sees only what happened since the last
  // Take.
  std::vector<std::string> Take() { return std::exchange(gEvents, {}); }
};

TEST_F(GraphicsDelegate, WithoutFactoryNoEditorOpens)
{
  TestDelegate delegate;
  // With no factory no graphics exist and OpenEditor returns null, yet the closing hook still
  // runs.
  EXPECT_EQ(delegate.OpenEditor(&delegate), nullptr);
  EXPECT_EQ(Take(), (std::vector<std::string>{"closing"}));
}

TEST_F(GraphicsDelegate, ReopeningClosesFirstAndReappliesTheRememberedSize)
{
  TestDelegate delegate;
  delegate.InstallFactory();
  int parent = 0;
  EXPECT_EQ(delegate.Open(&parent), &parent);
  // 900 by 525 at draw scale 1.5 is 1350 by 787.5 window pixels, which the reopen below requests
  // as 1350x787.
  delegate.Graphics()->Resize(900, 525, 1.5f, false);
  Take();

  EXPECT_EQ(delegate.Open(&parent), &parent);
  // Reopening closes and deletes the old graphics first, then applies the remembered size before
  // opening the new one.
  EXPECT_EQ(Take(), (std::vector<std::string>{"closing", "close 1", "delete 1", "resize 1350x787 window", "open 2"}));
  EXPECT_EQ(delegate.Graphics()->Width(), 900);
  EXPECT_EQ(delegate.Graphics()->GetDrawScale(), 1.5f);
  delegate.CloseEditor();
  EXPECT_EQ(delegate.GetGraphics(), nullptr);
  EXPECT_EQ(Take(), (std::vector<std::string>{"closing", "close 2", "delete 2"}));
}

TEST_F(GraphicsDelegate, CloseIsNotReentered)
{
  TestDelegate delegate;
  delegate.InstallFactory();
  delegate.Open(nullptr);
  delegate.closeFromClosingHook = true;
  Take();
  delegate.CloseEditor();
  // The nested CloseEditor from the hook adds nothing, so closing is logged only once.
  EXPECT_EQ(Take(), (std::vector<std::string>{"closing", "close 1", "delete 1"}));
}

TEST_F(GraphicsDelegate, DestroyingDeletesTheGraphicsWithoutClosing)
{
  {
    TestDelegate delegate;
    delegate.InstallFactory();
    delegate.Open(nullptr);
    Take();
  }
  // Destruction deletes the graphics without running the closing hook or CloseWindow.
  EXPECT_EQ(Take(), (std::vector<std::string>{"delete 1"}));
}

TEST_F(GraphicsDelegate, ParameterValuesReachEveryBoundControlValue)
{
  TestDelegate delegate;
  // With no editor open only the delegate hook is told; -10 in -20..0 normalizes to 0.5 for the
  // controls once they exist.
  delegate.PushParamValueToEditor(2, -10.0, false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"param 2 Editor Delegate"}));

  delegate.InstallFactory();
  delegate.Open(nullptr);
  Take();
  delegate.PushParamValueToEditor(2, -10.0, false);
  // The true flag marks 0.25 as already normalized, so the knob gets it unchanged.
  delegate.PushParamValueToEditor(0, 0.25, true);
  // Parameter 2 reaches knob value 1 and switch value 0 before the delegate hook runs.
  EXPECT_EQ(Take(), (std::vector<std::string>{"knob value 1 0.500000", "switch value 0 0.500000",
                                              "param 2 Editor Delegate", "knob value 0 0.250000",
                                              "param 0 Editor Delegate"}));
}

TEST_F(GraphicsDelegate, ControlValuesMessagesAndMidiGoToTheirControls)
{
  TestDelegate delegate;
  delegate.InstallFactory();
  delegate.Open(nullptr);
  Take();
  const char data[4] = {};
  delegate.PushControlValueToEditor(5, 0.75);
  // Tag 99 matches no control, so calls for it log nothing.
  delegate.PushControlValueToEditor(99, 0.75);
  delegate.PushControlMsgToEditor(0, 7, 4, data);
  delegate.PushControlMsgToEditor(99, 7, 4, data);
  // MIDI reaches each control that wants it, in attach order, and then the delegate hook.
  delegate.PushMidiMsgToEditor(MidiMessage{0, 0x90, 60, 100});
  EXPECT_EQ(Take(), (std::vector<std::string>{"switch value 0 0.750000", "meter message 7 4", "meter midi 144",
                                              "switch midi 144", "editor midi"}));
}

TEST_F(GraphicsDelegate, KeysGoToTheGraphicsAtTheMouseLocation)
{
  TestDelegate delegate;
  const KeyInput key("a", 65);
  // Without graphics the key is not handled.
  EXPECT_FALSE(delegate.HandleKeyDown(key));
  delegate.InstallFactory();
  delegate.Open(nullptr);
  bool handled = false;
  float seenX = 0.0f;
  delegate.Graphics()->SetKeyHandlerFunc([&](const KeyInput& k, bool isUp) {
    gEvents.push_back(std::string(isUp ? "keyup " : "keydown ") + k.utf8);
    handled = !isUp;
    seenX = delegate.Graphics()->mouseX;
    return handled;
  });
  Take();
  EXPECT_TRUE(delegate.HandleKeyDown(key));
  // The handler returns false for key up, so HandleKeyUp reports the key unhandled.
  EXPECT_FALSE(delegate.HandleKeyUp(key));
  EXPECT_EQ(seenX, 12.5f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"keydown a", "keyup a"}));
}

TEST_F(GraphicsDelegate, HostResizeAndScreenScale)
{
  TestDelegate delegate;
  delegate.OnHostWindowResized(1200, 700);
  delegate.InstallFactory();
  delegate.Open(nullptr);
  delegate.SetEditorScreenScale(2.0f);
  EXPECT_EQ(delegate.Graphics()->ScreenScale(), 2.0f);
  delegate.Graphics()->Resize(600, 350, 2.0f, false);
  Take();
  delegate.OnHostWindowResized(1600, 1000);
  // The test expects a 1600 by 1000 host window at screen scale 2 to give an editor of 800 by 500
  // at draw scale 1.
  EXPECT_EQ(Take(), (std::vector<std::string>{"resize 800x500"}));
  EXPECT_EQ(delegate.Graphics()->Width(), 800);
  EXPECT_EQ(delegate.Graphics()->GetDrawScale(), 1.0f);
}

TEST_F(GraphicsDelegate, EditorStateRoundTrips)
{
  TestDelegate open;
  open.InstallFactory();
  open.Open(nullptr);
  open.Graphics()->Resize(1200, 700, 2.0f, false);
  ByteChunk chunk;
  EXPECT_TRUE(open.WriteEditorState(chunk));
  // Two int32 sizes and one float scale make 12 bytes, the same layout the damaged-state test
  // below builds by hand.
  EXPECT_EQ(chunk.Size(), 12);

  TestDelegate closed;
  // A delegate with no editor open still takes the 12 bytes and keeps the size for its next open.
  EXPECT_EQ(closed.ReadEditorState(chunk, 0), 12);
  closed.InstallFactory();
  Take();
  closed.OpenEditor(nullptr);
  // The saved 1200 by 700 at scale 2 opens as a 2400 by 1400 window.
  EXPECT_EQ(Take(), (std::vector<std::string>{"closing", "resize 2400x1400 window", "open 1"}));

  // From offset 4 only 8 bytes remain, and a negative offset is refused; both return -1.
  EXPECT_EQ(open.ReadEditorState(chunk, 4), -1);
  EXPECT_EQ(open.ReadEditorState(chunk, -1), -1);
}

TEST_F(GraphicsDelegate, ADamagedEditorStateDoesNotResize)
{
  ByteChunk chunk;
  chunk.PutValue(int32_t{800});
  chunk.PutValue(int32_t{400});
  // A NaN scale makes the saved size unusable.
  chunk.PutValue(std::numeric_limits<float>::quiet_NaN());
  TestDelegate delegate;
  delegate.InstallFactory();
  delegate.Open(nullptr);
  Take();
  // The bytes are still consumed, but no resize is requested.
  EXPECT_EQ(delegate.ReadEditorState(chunk, 0), 12);
  EXPECT_EQ(Take(), std::vector<std::string>{});
}

TEST_F(GraphicsDelegate, LayoutRunsTheLayoutFunction)
{
  TestDelegate delegate;
  // With no layout function set and no graphics given, layout does nothing.
  delegate.LayoutEditor(nullptr);
  IGraphics* laidOut = nullptr;
  delegate.SetLayoutFunction([&](IGraphics* graphics) { laidOut = graphics; });
  // A graphics built on the stack, not through the factory, is laid out all the same.
  EventGraphics graphics(delegate, 9);
  delegate.LayoutEditor(&graphics);
  EXPECT_EQ(laidOut, &graphics);
}

} // namespace
