/*
 * Wraps one Varnook instance so tests can drive it the way a host would. The constructor builds
 * the instance from an InstanceInfo carrying only the API and the given resampler factory. Set
 * changes a parameter and then notifies the plug-in. Mono and Stereo copy the caller's samples
 * into local buffers, run one ProcessBlock over them and return fresh outputs. Settle feeds
 * 256-frame blocks of silence, with an idle Tick after each, until both transitions are idle.
 * SwitchTo combines Set and Settle.
 */
#include "PluginHarness.h"

#include <cmath>

namespace varnook::testing
{

PluginHarness::PluginHarness(iplug::ApiType api, ResamplerFactory resamplers)
{
  iplug::InstanceInfo info;
  info.api = api;
  mPlugin = std::make_unique<Varnook>(info, resamplers);
}

void PluginHarness::Set(int paramIdx, double value)
{
  // The value is written first, so OnParamChange reads the new value.
  mPlugin->GetParam(paramIdx)->SetValue(value);
  mPlugin->OnParamChange(paramIdx, iplug::kHost, -1);
}

std::vector<double> PluginHarness::Mono(const std::vector<double>& input)
{
  // ProcessBlock takes non-const pointers, so the caller's vector is copied and stays untouched.
  std::vector<double> in = input;
  std::vector<double> out(input.size(), 0.0);
  double* inputs[1] = {in.data()};
  double* outputs[1] = {out.data()};
  mPlugin->ProcessBlock(inputs, 1, outputs, 1, static_cast<int>(input.size()));
  return out;
}

std::array<std::vector<double>, 2> PluginHarness::Stereo(const std::vector<double>& left,
                                                         const std::vector<double>& right)
{
  std::vector<double> in[2] = {left, right};
  std::array<std::vector<double>, 2> out = {std::vector<double>(left.size()), std::vector<double>(right.size())};
  double* inputs[2] = {in[0].data(), in[1].data()};
  double* outputs[2] = {out[0].data(), out[1].data()};
  // The frame count comes from the left channel only, so right must hold at least as many samples.
  mPlugin->ProcessBlock(inputs, 2, outputs, 2, static_cast<int>(left.size()));
  return out;
}

void PluginHarness::Settle()
{
  for (int guard = 0; guard < 1000; ++guard)
  {
    const EngineSettings s = mPlugin->Settings();
    // guard > 0 makes at least one block and tick run, even when the settings already look idle.
    // After 1000 rounds the loop gives up without reporting anything.
    if (s.modeFadeState == kFadeIdle && s.oversamplingFadeState == kFadeIdle && s.mode == s.pendingMode &&
        s.oversampling == s.pendingOversampling && guard > 0)
      return;
    Mono(Constant(256, 0.0));
    mPlugin->Tick();
  }
}

void PluginHarness::SwitchTo(int mode, bool oversampling)
{
  Set(kMode, mode);
  Set(kOversample, oversampling ? 1.0 : 0.0);
  Settle();
}

std::vector<double> Constant(int n, double value)
{
  return std::vector<double>(static_cast<size_t>(n), value);
}

std::vector<double> Sine(int n, double amplitude, double period)
{
  std::vector<double> out(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    out[i] = amplitude * std::sin(2.0 * 3.14159265358979323846 * i / period);
  return out;
}

} // namespace varnook::testing
