#pragma once

#include "TrivialResampler.h"
#include "Varnook.h"

#include <array>
#include <memory>
#include <vector>

namespace varnook::testing
{

// A Varnook instance on the test binding, with helpers that act as a host would.
class PluginHarness
{
public:
  // A fresh instance acting as the given deliverable.
  explicit PluginHarness(iplug::ApiType api = iplug::kVariantApi, ResamplerFactory resamplers = MakeR8bResampler);

  // The instance.
  Varnook& Plugin() { return *mPlugin; }
  // Sets a parameter's plain value and notifies the plug-in, as a host does.
  void Set(int paramIdx, double value);
  // Processes a mono block; answers the output.
  std::vector<double> Mono(const std::vector<double>& input);
  // Processes a stereo block; answers both output channels.
  std::array<std::vector<double>, 2> Stereo(const std::vector<double>& left, const std::vector<double>& right);
  // Processes mono silence in 256-frame blocks, each followed by an idle tick, until both transitions are idle.
  void Settle();
  // Sets Mode (and Oversample) and settles the transitions.
  void SwitchTo(int mode, bool oversampling = false);

private:
  std::unique_ptr<Varnook> mPlugin;
};

// n copies of value.
std::vector<double> Constant(int n, double value);
// n samples of amplitude x sin(2 pi i / period).
std::vector<double> Sine(int n, double amplitude, double period);

} // namespace varnook::testing
