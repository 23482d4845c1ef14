/*
 * Tests IGEditorDelegate with fake graphics and controls that append to the global gEvents log, so
 * each test can compare the exact order of calls. The delegate builds its graphics through a
 * factory and closes any open editor before opening another. It remembers size and scale across
 * editors and in saved state, and routes parameter values, control values, messages, MIDI and keys
 * to the controls and graphics. Take empties the log, so each check sees only the calls made since
 * the previous one.
 */
#include "IGEditorDelegate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using iplug::ByteChunk;
using iplug::KeyInput;
using iplug::MidiMessage;
using iplug::igraphics::IEditorControl;
using iplug::igraphics::IEditorGraphics;
using iplug::igraphics::IGEditorDelegate;

namespace
{

// The log is shared by every fake and by the delegate, and the fixture clears it around each test.
std::vector<std::string> gEvents;

// A control bound to parameters per value, recording what reaches it.
class FakeControl : public IEditorControl
{
public:
  FakeControl(std::string name, int tag, std::vector<int> params, bool wantsMidi = false)
    : mName(std::move(name)), mTag(tag), mParams(std::move(params)), mWantsMidi(wantsMidi)
  {
  }
  // Each value index of a control is bound to the parameter at the same position in mParams; -1
  // binds it to no parameter.
  int NVals() const override { return static_cast<int>(mParams.size()); }
  int GetParamIdx(int valIdx) const override { return mParams[valIdx]; }
  void SetValueFromParameter(double value, int valIdx) override
  {
    gEvents.push_back(mName + " value " + std::to_string(valIdx) + " " + std::to_string(value));
  }
  void OnDelegateMessage(int msgTag, int dataSize, const void*) override
  {
    gEvents.push_back(mName + " message " + std::to_string(msgTag) + " " + std::to_string(dataSize));
  }
  bool WantsMidi() const override { return mWantsMidi; }
  void OnMidiMessage(const MidiMessage& msg) override { gEvents.push_back(mName + " midi " + std::to_string(msg.status)); }

  std::string mName;
  int mTag;
  std::vector<int> mParams;
  bool mWantsMidi;
};

// An editor of 600 x 350 at scale 1 whose window and resizes are recorded.
class FakeGraphics : public IEditorGraphics
{
public:
  explicit FakeGraphics(int id) : mId(id) {}
  ~FakeGraphics() override { gEvents.push_back("delete " + std::to_string(mId)); }
  int Width() const override { return mWidth; }
  int Height() const override { return mHeight; }
  float DrawScale() const override { return mScale; }
  // Resize stores the new size and scale so that Width, Height and DrawScale report them
  // afterwards; " window" marks a resize that asks for the platform window to follow.
  void Resize(int width, int height, float scale, bool needsPlatformResize) override
  {
    mWidth = width;
    mHeight = height;
    mScale = scale;
    gEvents.push_back("resize " + std::to_string(mId) + " " + std::to_string(width) + "x" + std::to_string(height) + "@" +
                      std::to_string(scale) + (needsPlatformResize ? " window" : ""));
  }
  void* OpenWindow(void* parent) override
  {
    gEvents.push_back("open " + std::to_string(mId));
    // Returning the parent lets the tests check that OpenEditor passes the window result straight
    // back.
    return parent;
  }
  void CloseWindow() override { gEvents.push_back("close " + std::to_string(mId)); }
  int NControls() const override { return static_cast<int>(mControls.size()); }
  IEditorControl* GetControl(int index) override { return mControls[index].get(); }
  IEditorControl* GetControlWithTag(int tag) override
  {
    for (auto& control : mControls)
      if (control->mTag == tag)
        return control.get();
    return nullptr;
  }
  // The mouse location is fixed so the key tests can check the position the delegate passes on.
  void GetMouseLocation(float& x, float& y) const override
  {
    x = 12.5f;
    y = 30.0f;
  }
  bool OnKeyDown(float x, float y, const KeyInput& key) override
  {
    gEvents.push_back("keydown " + std::to_string(x) + "," + std::to_string(y) + " " + key.utf8);
    return true;
  }
  bool OnKeyUp(float x, float y, const KeyInput& key) override
  {
    gEvents.push_back("keyup " + std::to_string(x) + "," + std::to_string(y) + " " + key.utf8);
    // Key-up reports the key as unhandled, so the test can see that the delegate returns the
    // graphics' answer.
    return false;
  }
  void SetScreenScale(float scale) override { mScreenScale = scale; }
  float GetScreenScale() const override { return mScreenScale; }

  int mId;
  int mWidth = 600;
  int mHeight = 350;
  float mScale = 1.0f;
  float mScreenScale = 1.0f;
  std::vector<std::unique_ptr<FakeControl>> mControls;
};

class TestDelegate : public IGEditorDelegate
{
public:
  TestDelegate() : IGEditorDelegate(3)
  {
    for (int i = 0; i < 3; i++)
      GetParam(i)->DefineDouble("p", 0.0, -20.0, 0.0, 0.1);
  }
  void BeginParamEditFromEditor(int) override {}
  void EndParamEditFromEditor(int) override {}
  void OnEditorClosing() override
  {
    gEvents.push_back("closing");
    // Closing again from inside the closing hook checks that CloseEditor does not run its sequence
    // twice.
    if (closeFromClosingHook)
      CloseEditor();
  }
  void OnEditorParamChange(int paramIdx, iplug::ParamSource source) override
  {
    gEvents.push_back("param " + std::to_string(paramIdx) + " " + iplug::ParamSourceName(source));
  }
  void OnEditorMidiMsg(const MidiMessage&) override { gEvents.push_back("editor midi"); }

  // Installs a factory that numbers the graphics it builds and gives each the test's controls.
  void InstallFactory()
  {
    // Every build gets a new id (1, 2, …) and the same three controls. "knob" (tag 2) drives
    // parameters 0 and 2, "meter" (tag 0) has no parameter and wants MIDI, and "switch" (tag 5)
    // drives parameter 2 and wants MIDI.
    SetGraphicsFactory([this] {
      auto* graphics = new FakeGraphics(++built);
      graphics->mControls.push_back(std::make_unique<FakeControl>("knob", 2, std::vector<int>{0, 2}));
      graphics->mControls.push_back(std::make_unique<FakeControl>("meter", 0, std::vector<int>{-1}, true));
      graphics->mControls.push_back(std::make_unique<FakeControl>("switch", 5, std::vector<int>{2}, true));
      return graphics;
    });
  }
  // GetUI returns the graphics the factory built, so the cast to the fake type holds whenever an
  // editor is open.
  FakeGraphics* Graphics() const { return static_cast<FakeGraphics*>(GetUI()); }

  int built = 0;
  bool closeFromClosingHook = false;
};

class GraphicsDelegate : public testing::Test
{
protected:
  void SetUp() override { gEvents.clear(); }
  void TearDown() override { gEvents.clear(); }
  std::vector<std::string> Take() { return std::exchange(gEvents, {}); }
};

TEST_F(GraphicsDelegate, WithoutFactoryNoEditorOpens)
{
  TestDelegate delegate;
  // With no factory, OpenEditor still runs the closing step first and then returns null.
  EXPECT_EQ(delegate.OpenEditor(&delegate), nullptr);
  EXPECT_EQ(Take(), (std::vector<std::string>{"closing"}));
}

TEST_F(GraphicsDelegate, ReopeningClosesFirstAndReappliesTheRememberedSize)
{
  TestDelegate delegate;
  delegate.InstallFactory();
  int parent = 0;
  EXPECT_EQ(delegate.OpenEditor(&parent), &parent);
  // The size and scale set on the first graphics are remembered and applied to the second graphics
  // before its window opens.
  delegate.Graphics()->Resize(900, 525, 1.5f, false);
  Take();

  EXPECT_EQ(delegate.OpenEditor(&parent), &parent);
  // Reopening closes the first editor in full (closing hook, window close, delete) before the
  // second one is built, resized and opened.
  EXPECT_EQ(Take(), (std::vector<std::string>{"closing", "close 1", "delete 1", "resize 2 900x525@1.500000 window",
                                              "open 2"}));
  delegate.CloseEditor();
  EXPECT_EQ(delegate.GetUI(), nullptr);
  EXPECT_EQ(Take(), (std::vector<std::string>{"closing", "close 2", "delete 2"}));
}

TEST_F(GraphicsDelegate, CloseIsNotReentered)
{
  TestDelegate delegate;
  delegate.InstallFactory();
  delegate.OpenEditor(nullptr);
  delegate.closeFromClosingHook = true;
  Take();
  delegate.CloseEditor();
  // Only one closing sequence appears, even though the hook calls CloseEditor again.
  EXPECT_EQ(Take(), (std::vector<std::string>{"closing", "close 1", "delete 1"}));
}

TEST_F(GraphicsDelegate, DestroyingDeletesTheGraphicsWithoutClosing)
{
  {
    TestDelegate delegate;
    delegate.InstallFactory();
    delegate.OpenEditor(nullptr);
    Take();
  }
  // Destroying the delegate deletes the graphics but runs neither the closing hook nor
  // CloseWindow.
  EXPECT_EQ(Take(), (std::vector<std::string>{"delete 1"}));
}

TEST_F(GraphicsDelegate, ParameterValuesReachEveryBoundControlValue)
{
  TestDelegate delegate;
  // Without an editor, only the hook is told of the change.
  delegate.PushParamValueToEditor(2, -10.0, false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"param 2 Editor Delegate"}));

  delegate.InstallFactory();
  delegate.OpenEditor(nullptr);
  Take();
  // Plain -10 over -20 to 0 becomes normalised 0.5 for each control value bound to parameter 2:
  // knob value 1 and switch value 0. A value that is already normalised passes through unchanged.
  // The controls are updated before the hook.
  delegate.PushParamValueToEditor(2, -10.0, false);
  delegate.PushParamValueToEditor(0, 0.25, true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"knob value 1 0.500000", "switch value 0 0.500000",
                                              "param 2 Editor Delegate", "knob value 0 0.250000",
                                              "param 0 Editor Delegate"}));
}

TEST_F(GraphicsDelegate, ControlValuesMessagesAndMidiGoToTheirControls)
{
  TestDelegate delegate;
  delegate.InstallFactory();
  delegate.OpenEditor(nullptr);
  Take();
  const char data[4] = {};
  // Control values and messages go to the control with the given tag and are dropped for an
  // unknown tag. MIDI goes to every control that wants it, in control order, and then to the
  // editor hook.
  delegate.PushControlValueToEditor(5, 0.75);
  delegate.PushControlValueToEditor(99, 0.75);
  delegate.PushControlMsgToEditor(0, 7, 4, data);
  delegate.PushControlMsgToEditor(99, 7, 4, data);
  delegate.PushMidiMsgToEditor(MidiMessage{0, 0x90, 60, 100});
  EXPECT_EQ(Take(), (std::vector<std::string>{"switch value 0 0.750000", "meter message 7 4", "meter midi 144",
                                              "switch midi 144", "editor midi"}));
}

TEST_F(GraphicsDelegate, KeysGoToTheGraphicsAtTheMouseLocation)
{
  TestDelegate delegate;
  const KeyInput key("a", 65);
  // With no editor open, the key is not handled.
  EXPECT_FALSE(delegate.HandleKeyDown(key));
  delegate.InstallFactory();
  delegate.OpenEditor(nullptr);
  Take();
  // Keys go to the graphics at its mouse location, and the delegate returns the graphics' answer.
  EXPECT_TRUE(delegate.HandleKeyDown(key));
  EXPECT_FALSE(delegate.HandleKeyUp(key));
  EXPECT_EQ(Take(), (std::vector<std::string>{"keydown 12.500000,30.000000 a", "keyup 12.500000,30.000000 a"}));
}

TEST_F(GraphicsDelegate, HostResizeAndScreenScale)
{
  TestDelegate delegate;
  // A host resize with no editor open leaves no trace once the editor opens.
  delegate.OnHostWindowResized(1200, 700);
  delegate.InstallFactory();
  delegate.OpenEditor(nullptr);
  // The screen scale is forwarded to the open graphics.
  delegate.SetEditorScreenScale(2.0f);
  EXPECT_EQ(delegate.Graphics()->GetScreenScale(), 2.0f);
  Take();
  // With an editor open, the graphics is resized to its own 600 x 350 at scale 1, not to the
  // host's size, and without the window flag.
  delegate.OnHostWindowResized(1200, 700);
  EXPECT_EQ(Take(), (std::vector<std::string>{"resize 1 600x350@1.000000"}));
}

TEST_F(GraphicsDelegate, EditorStateRoundTrips)
{
  TestDelegate open;
  open.InstallFactory();
  open.OpenEditor(nullptr);
  open.Graphics()->Resize(1200, 700, 2.0f, false);
  ByteChunk chunk;
  EXPECT_TRUE(open.WriteEditorState(chunk));
  // The state takes 12 bytes, laid out as the damaged-state test writes them: two int32 sizes and
  // a float scale.
  EXPECT_EQ(chunk.Size(), 12);

  TestDelegate closed;
  // ReadEditorState returns the position after the state. A delegate with no editor keeps the
  // values and applies them, with the window flag, when its editor opens.
  EXPECT_EQ(closed.ReadEditorState(chunk, 0), 12);
  closed.InstallFactory();
  Take();
  closed.OpenEditor(nullptr);
  EXPECT_EQ(Take(), (std::vector<std::string>{"closing", "resize 1 1200x700@2.000000 window", "open 1"}));

  // From position 4 only 8 bytes remain, too few for the 12-byte state, and a negative position
  // fails as well; both return -1.
  EXPECT_EQ(open.ReadEditorState(chunk, 4), -1);
  EXPECT_EQ(open.ReadEditorState(chunk, -1), -1);
}

TEST_F(GraphicsDelegate, ADamagedEditorStateDoesNotResize)
{
  ByteChunk chunk;
  chunk.PutValue(int32_t{800});
  chunk.PutValue(int32_t{400});
  chunk.PutValue(std::numeric_limits<float>::quiet_NaN());
  TestDelegate delegate;
  delegate.InstallFactory();
  delegate.OpenEditor(nullptr);
  Take();
  // With a NaN scale the state is still consumed, so the position is 12, but no resize is made.
  EXPECT_EQ(delegate.ReadEditorState(chunk, 0), 12);
  EXPECT_EQ(Take(), std::vector<std::string>{});
}

TEST_F(GraphicsDelegate, LayoutRunsTheLayoutFunction)
{
  TestDelegate delegate;
  // With no layout function set, laying out does nothing; once a function is set, it receives the
  // graphics passed in.
  delegate.LayoutEditor(nullptr);
  IEditorGraphics* laidOut = nullptr;
  delegate.SetLayoutFunction([&](IEditorGraphics* graphics) { laidOut = graphics; });
  FakeGraphics graphics(9);
  delegate.LayoutEditor(&graphics);
  EXPECT_EQ(laidOut, &graphics);
}

} // namespace
