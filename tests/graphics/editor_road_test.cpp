/*
 * Drives a plug-in through its editor the way a host would. RoadPlug sets up its parameters,
 * graphics factory and layout in its constructor. OpenEditor then creates a RecordingGraphics and
 * runs the layout, while the host-facing overrides log each begin, value and end call into host.
 * The tests push values in from the host side, deliver meter frames through an ISender, and press
 * and drag the knob to check what goes back out. Closing or destroying the editor in the middle of
 * a gesture must still end that gesture, or send nothing at all.
 */
#include "IControls.h"
#include "IPlugAPIBase.h"
#include "ISender.h"
#include "RecordingGraphics.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace iplug;
using namespace iplug::igraphics;
using iplug::igraphics::test::Num;
using iplug::igraphics::test::RecordingGraphics;

namespace
{

// Tags let the layout and the tests find the meter and the first knob; the second knob gets no
// tag.
constexpr int kMeterTag = 0;
constexpr int kKnobTag = 2;

class Knob : public IKnobControlBase
{
public:
  using IKnobControlBase::IKnobControlBase;
  void Draw(IGraphics&) override {}
};

// A meter that keeps the frames that reach it.
class Meter : public IControl
{
public:
  explicit Meter(const Rect& bounds) : IControl(bounds) {}
  void Draw(IGraphics&) override {}
  void OnDelegateMessage(int msgTag, int dataSize, const void* data) override
  {
    // A frame is kept only when the message tag is the sender's and the size is exactly one
    // SenderFrame, so other delegate messages are ignored.
    if (msgTag == kSenderMessageTag && dataSize == static_cast<int>(sizeof(SenderFrame)))
      frames.push_back(*static_cast<const SenderFrame*>(data));
  }
  std::vector<SenderFrame> frames;
};

#if VARNOOK_VST3
// The host API comes from the build flag, and the tests guard their API-specific steps with the
// same flags.
constexpr ApiType kRoadApi = kAPIVST3;
#else
constexpr ApiType kRoadApi = kAPIAAX;
#endif

PlugConfig RoadConfig()
{
  PlugConfig config;
  config.nParams = 2;
  config.nPresets = 1;
  config.channelIO = "1-1 2-2";
  config.pluginName = "Road";
  config.hasUI = true;
  config.editorWidth = 600;
  config.editorHeight = 350;
  config.minWidth = 300;
  config.maxWidth = 2400;
  config.minHeight = 175;
  config.maxHeight = 1400;
  return config;
}

// A plug-in as the effect builds one: it installs the graphics factory and the
// layout function, and its binding side records what goes to the host.
class RoadPlug : public IPlugAPIBase
{
public:
  RoadPlug() : IPlugAPIBase(RoadConfig(), kRoadApi)
  {
    // Gain spans -20 to 0 dB, so a value v normalizes to (v + 20) / 20: -5 gives 0.75, and a
    // normalized 0.05 is -19 dB.
    GetParam(0)->DefineDouble("Gain", 0.0, -20.0, 0.0, 0.1, "dB");
    // Mode has three choices, so its last index, 2, normalizes to 1.0.
    GetParam(1)->DefineEnum("Mode", 0, 3, "", kFlagsNone, "", "Clip", "Off", "Limit");
    SetGraphicsFactory([this] { return new RecordingGraphics(*this, GetEditorWidth(), GetEditorHeight()); });
    SetLayoutFunction([](IGraphics* g) {
      g->AttachControl(new Meter(Rect{0, 0, 20, 100}), kMeterTag);
      // This knob is bound to Gain (parameter 0) with tag kKnobTag; the next one binds Mode
      // without a tag and is reached by index 2.
      g->AttachControl(new Knob(Rect{100, 0, 150, 100}, 0), kKnobTag);
      g->AttachControl(new Knob(Rect{200, 0, 250, 100}, 1));
    });
  }
  // Each host call appends one line, so tests can compare the whole ordered exchange.
  void BeginHostParamEdit(int paramIdx) override { host.push_back("begin " + std::to_string(paramIdx)); }
  void SendParamValueToHost(int paramIdx, double value) override
  {
    host.push_back("value " + std::to_string(paramIdx) + " " + Num(value));
  }
  void EndHostParamEdit(int paramIdx) override { host.push_back("end " + std::to_string(paramIdx)); }

  std::vector<std::string> host;
};

} // namespace

TEST(EditorRoadTest, TheDelegateOpensAndLaysOutTheGraphics)
{
  RoadPlug plug;
  int parent = 0;
  // The test expects the parent pointer back and exactly three controls from the layout.
  EXPECT_EQ(plug.OpenEditor(&parent), &parent);
  IGraphics* g = plug.GetGraphics();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->NControls(), 3);
  EXPECT_EQ(g->GetControlWithTag(kKnobTag)->GetParam(0), plug.GetParam(0));
  plug.CloseEditor();
  EXPECT_EQ(plug.GetGraphics(), nullptr);
}

TEST(EditorRoadTest, HostValuesReachTheBoundControls)
{
  RoadPlug plug;
  plug.OpenEditor(nullptr);
  IGraphics* g = plug.GetGraphics();
  // The plain -5 dB value reaches the knob as 0.75.
  plug.PushParamValueToEditor(0, -5.0, false);
  EXPECT_DOUBLE_EQ(g->GetControlWithTag(kKnobTag)->GetValue(), 0.75);
  plug.GetParam(1)->SetValue(2.0);
  // The test expects OnEditorOpened to push the stored Mode value, 2 of 0..2, into control 2 as
  // 1.0.
  plug.OnEditorOpened();
  EXPECT_DOUBLE_EQ(g->GetControl(2)->GetValue(), 1.0);
#if VARNOOK_AAX
  // A queued value reaches its control only when the idle timer runs; -10 dB gives 0.5.
  plug.QueueParamValueForEditor(0, -10.0, false);
  plug.OnIdleTimer();
  EXPECT_DOUBLE_EQ(g->GetControlWithTag(kKnobTag)->GetValue(), 0.5);
#endif
}

TEST(EditorRoadTest, MeterFramesReachTheControlWithTheirTag)
{
  RoadPlug plug;
  plug.OpenEditor(nullptr);
  ISender<> sender;
  SenderFrame frame;
  frame.ctrlTag = kMeterTag;
  frame.vals[0][0] = 0.5f;
  frame.vals[1][0] = 0.25f;
  sender.PushFrame(frame);
  // Tag 77 matches no control, so only the first frame reaches the meter.
  frame.ctrlTag = 77;
  sender.PushFrame(frame);
  sender.DeliverFrames(plug);
  const auto& frames = static_cast<Meter*>(plug.GetGraphics()->GetControlWithTag(kMeterTag))->frames;
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].vals[0][0], 0.5f);
  EXPECT_EQ(frames[0].vals[1][0], 0.25f);
}

TEST(EditorRoadTest, UserEditsReachTheHost)
{
  RoadPlug plug;
  plug.OpenEditor(nullptr);
  IGraphics* g = plug.GetGraphics();
  MouseInput press;
  // The press lands inside the knob, whose bounds are 100..150 by 0..100.
  press.x = 120;
  press.y = 50;
  press.ms.L = true;
  MouseInput drag = press;
  // Dragging 20 pixels up is expected to raise Gain by 0.05 normalized, which is -20 + 0.05 × 20 =
  // -19 dB.
  drag.dY = -20;
  g->OnMouseDown({press});
  g->OnMouseDrag({drag});
  g->OnMouseUp({press});
  EXPECT_EQ(plug.host, (std::vector<std::string>{"begin 0", "value 0 0.05", "end 0"}));
  EXPECT_DOUBLE_EQ(plug.GetParam(0)->Value(), -19.0);
}

TEST(EditorRoadTest, ClosingTheEditorEndsAnOpenGesture)
{
  MouseInput press;
  press.x = 120;
  press.y = 50;
  press.ms.L = true;
  {
    RoadPlug plug;
    plug.OpenEditor(nullptr);
    plug.GetGraphics()->OnMouseDown({press});
    // Closing with the button still down must send the matching end before the graphics go away.
    plug.CloseEditor();
    EXPECT_EQ(plug.host, (std::vector<std::string>{"begin 0", "end 0"}));
  }
  // The plug-in going away with the pointer still down sends nothing into its destroyed parts.
  auto plug = std::make_unique<RoadPlug>();
  plug->OpenEditor(nullptr);
  plug->GetGraphics()->OnMouseDown({press});
  // Destroying the plug-in while the press is open must not record into, or touch, freed objects.
  plug.reset();
}
