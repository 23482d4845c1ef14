/*
 * Checks that the editor's filmstrip meters draw the frames the effect's levels call for. Sine
 * blocks run through ProcessBlock, Tick carries the levels to the editor, and DrawnFrame draws a
 * meter into the recording graphics and reads back which filmstrip row it copied. Other tests push
 * sender frames straight to the editor to see which it accepts, check the breakpoint mapping from
 * decibels to positions on bare controls, and run processing on a second thread while the editor
 * ticks and draws.
 */
#include "EditorFixture.h"

#include "IBitmapMeterControl.h"
#include "ISender.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace iplug::igraphics;
using iplug::SenderFrame;
using varnook::testing::EditorOf;
using varnook::testing::MakeEditorPlugin;
using varnook::testing::TemporaryAppData;

namespace
{

// Frames of the meter filmstrip and the height of one (the fixture is 154 x 5460).
constexpr int kMeterFrames = 70;
// 5460 / 70 = 78 pixels per frame, so frame n starts at source y = (n - 1) * 78.
constexpr int kMeterFrameHeight = 78;

// The 1-based filmstrip frame the control draws now, or 0 when it draws none.
int DrawnFrame(test::RecordingGraphics& g, IControl& control)
{
  // Taking the record first leaves only this Draw's calls for Matching to find.
  g.Take();
  control.Draw(g);
  // Only the first matching bitmap draw counts, so the loop returns on its first pass.
  for (const std::string& call : g.Matching("DrawBitmap vn_vu.png"))
  {
    std::istringstream words(call);
    std::string verb, name, rect;
    int srcX = 0, srcY = 0;
    // Each recorded call reads as verb, bitmap name, destination rect, then source x and y; for
    // example, srcY 2730 gives 2730 / 78 + 1 = frame 36.
    words >> verb >> name >> rect >> srcX >> srcY;
    return srcY / kMeterFrameHeight + 1;
  }
  return 0;
}

class EditorMeterTest : public ::testing::Test
{
protected:
  TemporaryAppData appData;
  std::unique_ptr<Varnook> plugin = MakeEditorPlugin();

  void SetUp() override { varnook::testing::OpenEditor(*plugin); }

  test::RecordingGraphics& G() { return *EditorOf(*plugin); }
  // A control under that tag that is not a bitmap meter makes the reference dynamic_cast throw
  // std::bad_cast.
  IBitmapMeterControl& Meter(int tag) { return dynamic_cast<IBitmapMeterControl&>(*G().GetControlWithTag(tag)); }

  // Stereo blocks of a sine at a quarter of the sample rate whose samples reach +-amplitude.
  void Play(double amplitude, int blocks)
  {
    // Four samples per cycle land exactly on +amplitude and -amplitude, so the block's peak equals
    // amplitude with no sampling loss.
    const double cycle[] = {amplitude, 0.0, -amplitude, 0.0};
    std::vector<double> left(512), right(512);
    for (int block = 0; block < blocks; ++block)
    {
      for (size_t i = 0; i < left.size(); ++i)
        left[i] = right[i] = cycle[i % 4];
      double* channels[] = {left.data(), right.data()};
      // The same buffers serve as input and output, so the block is processed in place.
      plugin->ProcessBlock(channels, 2, channels, 2, 512);
    }
  }
};

// The float just above -30 dB: the float nearest to 10^(-30/20) lies 5e-7 dB below
// it, on the rounding edge between two filmstrip frames.
const float kMinus30Db = std::nextafter(static_cast<float>(std::pow(10.0, -1.5)), 1.0f);

} // namespace

TEST_F(EditorMeterTest, SteadySinesReachTheirFramesThroughTheEffect)
{
  // The default Ceiling of -0.2 dB scales the output: full scale stays on the
  // top frame, -30.2 dB falls one frame below -30 dB.
  const struct
  {
    double amplitude;
    int inputFrame, outputFrame;
  } sines[] = {{1.0, 70, 70}, {kMinus30Db, 36, 35}, {0.0, 1, 1}};
  // Each sine gets a new plugin and editor, so the previous sine's peak and decay cannot leak into
  // the next row.
  for (const auto& sine : sines)
  {
    SCOPED_TRACE(sine.amplitude);
    plugin = MakeEditorPlugin();
    varnook::testing::OpenEditor(*plugin);
    Play(sine.amplitude, 8);
    plugin->Tick();
    EXPECT_EQ(DrawnFrame(G(), Meter(kCtrlTagInputMeter)), sine.inputFrame);
    EXPECT_EQ(DrawnFrame(G(), Meter(kCtrlTagOutputMeter)), sine.outputFrame);
  }
}

TEST_F(EditorMeterTest, WhenBlocksStopTheMetersFallSixtyDecibelsInTwoSeconds)
{
  Play(1.0, 8);
  plugin->Tick();
  ASSERT_EQ(DrawnFrame(G(), Meter(kCtrlTagInputMeter)), 70);
  // The hold is over and a near-silent stall frame arrives; one message
  // decays by at most 0.1 s, 3 dB: 0 dB -> -3 dB, -0.2 dB -> -3.2 dB.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  plugin->Tick();
  // The expected frames put 69 frame steps over 60 dB: -3 dB gives 1 + 69 * 57 / 60 = 66.55, which
  // rounds to 67, and -3.2 dB gives 66.32, which rounds to 66.
  EXPECT_EQ(DrawnFrame(G(), Meter(kCtrlTagInputMeter)), 67);
  EXPECT_EQ(DrawnFrame(G(), Meter(kCtrlTagOutputMeter)), 66);
  // 0.001^0.05 = 10^-0.15, the amplitude of -3 dB, which is 60 dB per 2 s applied over 0.1 s.
  EXPECT_NEAR(Meter(kCtrlTagInputMeter).Level(), std::pow(0.001, 0.05), 1e-9);
}

TEST_F(EditorMeterTest, MessagesAreReadSafely)
{
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct
  {
    const char* name;
    int msgTag, nChans, offset;
    float value;
    int size;
    bool taken;
    int frame;
  } messages[] = {
    {"full scale", 0, 2, 0, 1.0f, 1036, true, 70},
    {"above full scale", 0, 2, 0, 2.0f, 1036, true, 70},
    {"-30 dB at offset 5", 0, 1, 5, kMinus30Db, 1036, true, 36},
    {"below -60 dB", 0, 2, 0, 1e-4f, 1036, true, 1},
    {"no channels", 0, 0, 0, 1.0f, 1036, true, 1},
    {"not a number", 0, 2, 0, nan, 1036, true, 1},
    {"infinity", 0, 2, 0, inf, 1036, true, 1},
    {"head only", 0, 2, 0, 1.0f, 20, true, 70},
    {"shorter than a head", 0, 2, 0, 1.0f, 19, false, 1},
    {"offset past the frame", 0, 2, 128, 1.0f, 1036, false, 1},
    {"negative offset", 0, 2, -1, 1.0f, 1036, false, 1},
    {"offset past the message", 0, 2, 10, 1.0f, 52, false, 1},
    {"another message tag", 1, 2, 0, 1.0f, 1036, false, 1},
  };
  for (const auto& row : messages)
  {
    SCOPED_TRACE(row.name);
    plugin = MakeEditorPlugin();
    varnook::testing::OpenEditor(*plugin);
    IBitmapMeterControl& meter = Meter(kCtrlTagInputMeter);
    // With the dirty flag cleared, only this one message can set it, so IsDirty shows whether the
    // meter took the message.
    meter.ClearDirty();
    SenderFrame frame;
    frame.ctrlTag = kCtrlTagInputMeter;
    frame.nChans = row.nChans;
    frame.chanOffset = row.offset;
    // The write index is clamped to 0..127 so the rows with bad offsets still write inside the
    // frame's first channel, while the header keeps the bad offset.
    frame.vals[0][std::max(0, std::min(row.offset, 127))] = row.value;
    plugin->PushControlMsgToEditor(kCtrlTagInputMeter, row.msgTag, row.size, &frame);
    EXPECT_EQ(meter.IsDirty(), row.taken);
    EXPECT_EQ(DrawnFrame(G(), meter), row.frame);
  }
}

TEST_F(EditorMeterTest, BreakpointsMapDecibelsToPositions)
{
  using Table = std::vector<IBitmapMeterControl::Breakpoint>;
  const struct
  {
    Table table;
    double dB, position;
  } rows[] = {
    {{{-60, 0}, {0, 1}}, -30, 0.5},       {{{-60, 0}, {0, 1}}, -90, 0.0},
    {{{-60, 0}, {0, 1}}, 6, 1.0},         {{{-60, 0}, {-20, 0.5}, {0, 1}}, -40, 0.25},
    {{{-60, 0}, {-20, 0.5}, {0, 1}}, -10, 0.75}, {{{-20, 0.3}}, -50, 0.3},
    {{{-60, 0}, {-60, 0.4}, {0, 1}}, -60, 0.0},  {{{-60, 0}, {0, 2}}, 0, 1.0},
  };
  for (const auto& row : rows)
  {
    IBitmapMeterControl meter(Rect{0, 0, 10, 10}, BitmapRef{}, row.table);
    // The rows expect linear interpolation between neighbouring breakpoints, clamping beyond the
    // ends, the first of two equal dB points winning, and positions capped at 1; for example, -40
    // dB sits halfway between (-60, 0) and (-20, 0.5), which gives 0.25.
    EXPECT_DOUBLE_EQ(meter.PositionForDb(row.dB), row.position) << row.dB;
  }
}

TEST_F(EditorMeterTest, AMeterWithoutBreakpointsDrawsNothing)
{
  auto* meter = new IBitmapMeterControl(Rect{52, 233, 206, 311}, Meter(kCtrlTagInputMeter).GetBitmap(), {});
  ASSERT_NE(G().AttachControl(meter, 20), nullptr);
  SenderFrame frame;
  frame.nChans = 2;
  frame.vals[0][0] = 1.0f;
  // With an empty table, even a full-scale frame must leave the value at 0 and draw no frame.
  plugin->PushControlMsgToEditor(20, 0, sizeof(frame), &frame);
  EXPECT_EQ(meter->GetValue(), 0.0);
  EXPECT_EQ(DrawnFrame(G(), *meter), 0);
}

TEST_F(EditorMeterTest, FramesCrossFromTheAudioThreadToTheEditor)
{
  Play(1.0, 1);
  std::atomic<bool> done{false};
  // The main thread keeps ticking and drawing the output meter while this thread processes, so the
  // level hand-over runs under real concurrency.
  std::thread audio([&] {
    Play(1.0, 400);
    done = true;
  });
  while (!done)
  {
    plugin->Tick();
    DrawnFrame(G(), Meter(kCtrlTagOutputMeter));
  }
  audio.join();
  // After the join, one more Tick delivers the frames still queued, so the input meter must end on
  // the top frame.
  plugin->Tick();
  EXPECT_EQ(DrawnFrame(G(), Meter(kCtrlTagInputMeter)), kMeterFrames);
}
