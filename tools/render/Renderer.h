// Renders audio through a VST3 effect loaded as a host loads it: one fresh
// instance per render, a preset and parameter values applied through the
// controller and the first block, a silent pre-roll that lets parameter
// transitions finish, and the plug-in's latency compensated.
#pragma once

#include "AudioBuffer.h"

#include "Module.h"

#include "pluginterfaces/vst/vsttypes.h"

#include <memory>
#include <string>
#include <vector>

namespace varnook_render
{

// One parameter of the plug-in as a host sees it.
struct PluginParameter
{
  Steinberg::Vst::ParamID id = 0;   // the host id
  std::string title;                // e.g. "Threshold"
  std::string units;                // e.g. "dB"
  int stepCount = 0;                // 0 for a continuous parameter
  double min = 0.0;                 // plain value at normalised 0
  double max = 1.0;                 // plain value at normalised 1
  std::vector<std::string> choices; // the texts of a list parameter, by step
};

// A parameter value to apply: the parameter's id and normalised value.
struct ParameterValue
{
  Steinberg::Vst::ParamID id = 0;
  double normalized = 0.0;
};

// How a render runs.
struct RenderSettings
{
  int presetIndex = -1;                 // the factory preset to load first; -1 for none
  std::vector<ParameterValue> values;   // applied after the preset
  int blockSize = 512;                  // samples per process call
  bool doublePrecision = false;         // 64-bit processing instead of 32-bit
  bool compensateLatency = true;        // drop the plug-in's latency from the output's start
};

// What a render found out.
struct RenderReport
{
  int latency = 0;               // the plug-in's latency in samples
  double processSeconds = 0.0;   // wall-clock time of the processing itself
  std::string parameterSummary;  // every parameter's display text, e.g. "Mode Clip, ..."
};

// A loaded plug-in module with the description of its one effect.
class Renderer
{
public:
  // Loads the bundle and reads its effect's presets and parameters; null with
  // the reason in error when that fails.
  static std::unique_ptr<Renderer> Load(const std::string& bundlePath, std::string& error);

  // The effect's name, vendor and version, e.g. "Varnook 4.1.0 (Marlpit Audio)".
  const std::string& Description() const { return mDescription; }
  // The factory presets' names, by index.
  const std::vector<std::string>& PresetNames() const { return mPresetNames; }
  // The effect's own parameters (neither bypass nor program change).
  const std::vector<PluginParameter>& Parameters() const { return mParameters; }

  // The preset named (case-insensitively) or numbered by text; false with a message otherwise.
  bool FindPreset(const std::string& text, int& index, std::string& error) const;
  // Turns "Name=Value" into a parameter value; false with a message for an
  // unknown name or a value the parameter cannot take.
  bool ParseParameterValue(const std::string& assignment, ParameterValue& value, std::string& error) const;

  // Renders input (mono or stereo) into output; false with the reason in error.
  bool Render(const AudioBuffer& input, const RenderSettings& settings, AudioBuffer& output, RenderReport& report,
              std::string& error);

private:
  Renderer() = default;
  bool ReadDescription(std::string& error);

  std::unique_ptr<vst3host::Module> mModule;
  std::string mDescription;
  std::vector<std::string> mPresetNames;
  std::vector<PluginParameter> mParameters;
  Steinberg::Vst::ParamID mPresetParamId = 0;
  bool mHasPresetParam = false;
};

} // namespace varnook_render
