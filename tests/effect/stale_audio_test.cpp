// Audio from before never comes back: lookahead entries that come back into
// use, a channel that returns after mono blocks, and a processor that the host
// restarts (re-activation, a new set-up, processing stopped) all start from
// silence.

#include "PluginHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using namespace varnook;
using namespace varnook::testing;

namespace
{

// Noise-like material, reproducible, first sample positive.
std::vector<double> Material(int n, unsigned seed, double amplitude = 0.9)
{
  std::vector<double> out(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
  {
    seed = seed * 1664525u + 1013904223u;
    out[i] = amplitude * (2.0 * static_cast<double>(seed >> 8) / 16777216.0 - 1.0);
  }
  out[0] = std::fabs(out[0]) + 0.01;
  return out;
}

double Peak(const std::vector<double>& v)
{
  double peak = 0.0;
  for (double x : v)
    peak = std::isnan(x) ? std::numeric_limits<double>::infinity() : std::max(peak, std::fabs(x));
  return peak;
}

// Records the meter frames an idle tick delivers.
class MeterReader : public iplug::IEditorDelegate
{
public:
  MeterReader() : iplug::IEditorDelegate(0) {}
  void BeginParamEditFromEditor(int) override {}
  void EndParamEditFromEditor(int) override {}
  void PushControlMsgToEditor(int ctrlTag, int, int, const void* data) override
  {
    iplug::SenderFrame frame;
    std::memcpy(&frame, data, sizeof frame);
    (ctrlTag == kCtrlTagInputMeter ? input : output).push_back(frame.vals[0][0]);
  }

  std::vector<float> input;
  std::vector<float> output;
};

TEST(StaleAudio, LookaheadEntriesComingBackIntoUseHoldSilence)
{
  // Limit with Oversample on, off and on again: the ring shrinks from 8193 to
  // 2049 entries and grows back. What the grown part held before the silence,
  // loud audio or a NaN, must not be played again.
  std::vector<double> nan = Constant(3000, 0.0);
  nan[2500] = std::numeric_limits<double>::quiet_NaN();
  for (const std::vector<double>& before : {Material(3000, 11), nan})
  {
    PluginHarness h;
    h.SwitchTo(kModeLimit, true);
    h.Stereo(before, before);
    h.Set(kOversample, 0.0);
    // Short blocks, so the switch happens while the ring still holds that audio.
    for (int i = 0; i < 10; ++i)
      h.Stereo(Constant(100, 0.0), Constant(100, 0.0));
    ASSERT_FALSE(h.Plugin().Settings().oversampling);
    h.Stereo(Constant(96000, 0.0), Constant(96000, 0.0));

    h.Set(kOversample, 1.0);
    for (int i = 0; i < 12; ++i)
    {
      const auto out = h.Stereo(Constant(500, 0.0), Constant(500, 0.0));
      ASSERT_EQ(Peak(out[0]), 0.0) << "block " << i;
      ASSERT_EQ(Peak(out[1]), 0.0) << "block " << i;
    }
    EXPECT_TRUE(h.Plugin().Settings().oversampling);
  }
}

TEST(StaleAudio, AChannelThatWasNotProcessedStartsFromSilence)
{
  for (bool oversampling : {false, true})
  {
    SCOPED_TRACE(oversampling ? "oversampled" : "base rate");
    PluginHarness h;
    h.SwitchTo(kModeLimit, oversampling);
    h.Stereo(Material(3000, 1), Material(3000, 2));
    // Mono blocks longer than the lookahead and the meter's window, then stereo again.
    const std::vector<double> mono = Material(2600, 3, 0.25);
    h.Mono(mono);
    const auto out = h.Stereo(Constant(2000, 0.0), Constant(2000, 0.0));
    EXPECT_EQ(Peak(out[1]), 0.0) << "the right channel replays audio from before the mono blocks";
    EXPECT_GT(Peak(out[0]), 0.1) << "the left channel plays the mono blocks";

    MeterReader meters;
    h.Plugin().Meter().DeliverFrames(meters, h.Plugin().Meter().LastBlockTime(), 48000.0);
    ASSERT_FALSE(meters.input.empty());
    EXPECT_LE(meters.input.back(), 0.25f) << "the input meter reads the right channel from before the mono blocks";
  }
}

// A host's restart of the processor, as the bindings pass it on.
struct Restart
{
  const char* name;
  void (*run)(Varnook&);
};

const Restart kRestarts[] = {
  {"re-activation", [](Varnook& p) {
     p.OnActiveChanged(false);
     p.OnActiveChanged(true);
   }},
  {"new set-up or processing stopped", [](Varnook& p) { p.OnProcessingReset(); }},
};

struct Engine
{
  int mode;
  bool oversampling;
};

const Engine kEngines[] = {{kModeLimit, false}, {kModeLimit, true}, {kModeClip, true}};

TEST(StaleAudio, AfterARestartTheEnginePlaysAsAFreshOneWould)
{
  const std::vector<double> before[2] = {Material(6000, 4, 1.4), Material(6000, 5, 1.4)};
  const std::vector<double> after[2] = {Material(4096, 6), Material(4096, 7)};
  for (const Restart& restart : kRestarts)
  {
    for (const Engine& engine : kEngines)
    {
      SCOPED_TRACE(::testing::Message() << restart.name << ", mode " << engine.mode << ", oversampling "
                                        << engine.oversampling);
      PluginHarness fresh;
      PluginHarness restarted;
      for (PluginHarness* h : {&fresh, &restarted})
      {
        h->Set(kThreshold, -4.0);
        h->SwitchTo(engine.mode, engine.oversampling);
      }
      restarted.Stereo(before[0], before[1]);
      restart.run(restarted.Plugin());

      const auto expected = fresh.Stereo(after[0], after[1]);
      const auto out = restarted.Stereo(after[0], after[1]);
      for (int c = 0; c < 2; ++c)
      {
        for (size_t i = 0; i < out[c].size(); ++i)
          ASSERT_NEAR(out[c][i], expected[c][i], 1e-12) << "channel " << c << ", frame " << i;
      }
      EXPECT_GT(Peak(out[0]), 0.1);
    }
  }
}

TEST(StaleAudio, AfterARestartMetersAndBypassStartFromSilence)
{
  for (const Restart& restart : kRestarts)
  {
    SCOPED_TRACE(restart.name);
    for (iplug::ApiType api : {iplug::kAPIVST3, iplug::kAPIAAX})
    {
      PluginHarness h(api);
      Varnook& p = h.Plugin();
      h.Stereo(Material(5000, 8, 1.2), Material(5000, 9, 1.2));
      restart.run(p);

      // The input meter reads the input 2048 frames back: silence, not the audio before the restart.
      h.Stereo(Constant(256, 0.0), Constant(256, 0.0));
      MeterReader meters;
      p.Meter().DeliverFrames(meters, p.Meter().LastBlockTime(), 48000.0);
      ASSERT_FALSE(meters.input.empty());
      EXPECT_EQ(meters.input.back(), 0.0f) << "API " << api;

      // A bypassed block is the dry input delayed by the latency, with silence before the restart.
      std::vector<double> in[2] = {Material(3000, 10), Material(3000, 12)};
      std::vector<double> out[2] = {Constant(3000, 1.0), Constant(3000, 1.0)};
      double* inputs[2] = {in[0].data(), in[1].data()};
      double* outputs[2] = {out[0].data(), out[1].data()};
      const auto bypassedBlock = [&] {
        if (api == iplug::kAPIVST3)
          p.PassThrough(inputs, 2, outputs, 2, 3000);
        else
          p.ProcessBlock(inputs, 2, outputs, 2, 3000);
      };
      p.SetBypassed(true);
      bypassedBlock();
      restart.run(p);
      in[0] = Material(3000, 13);
      in[1] = Material(3000, 14);
      inputs[0] = in[0].data();
      inputs[1] = in[1].data();
      bypassedBlock();
      ASSERT_EQ(p.GetLatency(), 2048);
      for (int c = 0; c < 2; ++c)
      {
        for (int i = 0; i < 3000; ++i)
          ASSERT_EQ(out[c][i], i < 2048 ? 0.0 : in[c][i - 2048])
            << "API " << api << ", channel " << c << ", frame " << i;
      }
    }
  }
}

} // namespace
