// Renders audio through an AAX effect loaded into the simulated AAX host: the
// library registered as a host registers it, one fresh instance per render
// whose preset and parameter values are set as the host's parameter updates,
// a pre-roll of silence in which the instance settles on them and reports its
// latency, then the audio block by block, with that latency compensated.
#pragma once

#include "PluginRenderer.h"

#include "Host.h"
#include "PluginModule.h"

#include <memory>
#include <string>
#include <vector>

namespace varnook_render
{

// A loaded AAX plug-in library with the description of its effect.
class AAXRenderer final : public PluginRenderer
{
public:
  // Seconds of silence each instance renders before the audio.
  static constexpr double kPreRollSeconds = 0.25;

  // Loads the library of the bundle, registers it and reads its effect's parameters;
  // presets (may be null) lends its factory presets. Null with the reason in error.
  static std::unique_ptr<AAXRenderer> Load(const std::string& bundlePath, std::unique_ptr<PluginRenderer> presets,
                                           std::string& error);
  // Shuts the library down.
  ~AAXRenderer() override;

  // The values of a preset of the lending plug-in, by parameter title.
  bool PresetValues(int presetIndex, std::vector<double>& values, std::string& error) const override;
  // 32-bit processing only: the AAX render callback takes single-precision audio.
  bool Render(AudioSource& input, const RenderFormat& format, std::vector<RenderJob>& jobs, ProgressLine& progress,
              RenderRun& run, std::string& error) override;

private:
  struct Instance;

  AAXRenderer(const std::string& libraryPath, std::unique_ptr<PluginRenderer> presets);
  // Starts and registers the library and reads the description; false with the reason in error.
  bool Register(std::string& error);
  // Reads the parameters of a probe instance.
  bool ReadParameters(std::string& error);
  // Creates the job's instance, sets its values and pre-rolls it.
  bool Start(Instance& instance, const RenderFormat& format, int channels, double sampleRate, std::string& error);
  // Every parameter's display text of an instance, e.g. "Threshold 0.00dB, ..., Mode Clip".
  std::string ParameterSummary(Instance& instance) const;

  aaxhost::PluginModule mModule;
  aaxhost::Host mHost;
  IACFUnknown* mDefinition = nullptr;
  bool mStarted = false;
  std::unique_ptr<PluginRenderer> mPresets;
};

} // namespace varnook_render
