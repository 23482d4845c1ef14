// Renders audio through a VST3 effect loaded as a host loads it: one fresh
// instance per render whose preset and parameter values are restored as its
// state before it is activated, audio streamed through it block by block, and
// the plug-in's latency compensated.
#pragma once

#include "PluginRenderer.h"

#include "Module.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/vsttypes.h"

#include <memory>
#include <string>
#include <vector>

namespace varnook_render
{

// A loaded VST3 plug-in module with the description of its one effect.
class Renderer final : public PluginRenderer
{
public:
  // Loads the bundle and reads its effect's presets and parameters; null with
  // the reason in error when that fails.
  static std::unique_ptr<Renderer> Load(const std::string& bundlePath, std::string& error);

  // The parameters' values after the preset is loaded into a probe instance's controller.
  bool PresetValues(int presetIndex, std::vector<double>& values, std::string& error) const override;
  bool Render(AudioSource& input, const RenderFormat& format, std::vector<RenderJob>& jobs, ProgressLine& progress,
              RenderRun& run, std::string& error) override;

private:
  struct Instance;

  Renderer() = default;
  // Reads the name, parameters and presets from a probe instance.
  bool ReadDescription(std::string& error);
  // Creates the job's instance, restores its settings as its state and activates it.
  bool Start(Instance& instance, const RenderFormat& format, int channels, double sampleRate, std::string& error);
  // Reads the input block by block through every instance into its output (T: the sample type).
  template <class T>
  bool Stream(AudioSource& input, const RenderFormat& format, std::vector<Instance>& instances,
              ProgressLine& progress, RenderRun& run, std::string& error);
  // Every parameter's display text, e.g. "Threshold 0.0 dB, ..., Mode Clip".
  std::string ParameterSummary(Steinberg::Vst::IEditController& controller) const;

  std::unique_ptr<vst3host::Module> mModule;
  Steinberg::Vst::ParamID mPresetParamId = 0;
  bool mHasPresetParam = false;
};

} // namespace varnook_render
