// Renders audio through a VST3 effect loaded as a host loads it: one fresh
// instance per render whose preset and parameter values are restored as its
// state before it is activated, audio streamed through it block by block, and
// the plug-in's latency compensated.
#pragma once

#include "AudioFileWriter.h"
#include "AudioSource.h"
#include "ProgressLine.h"

#include "Module.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/vsttypes.h"

#include <chrono>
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

// How one render sets the plug-in up.
struct RenderSettings
{
  int presetIndex = -1;                 // the factory preset to load first; -1 for none
  std::vector<ParameterValue> values;   // applied after the preset
  bool compensateLatency = true;        // drop the plug-in's latency from the output's start
};

// How the audio is handed to the plug-in.
struct RenderFormat
{
  int blockSize = 4096;                 // samples per process call
  bool doublePrecision = false;         // 64-bit processing instead of 32-bit
};

// What a render found out.
struct RenderReport
{
  int latency = 0;                  // the plug-in's latency in samples
  std::string parameterSummary;     // every parameter's display text, e.g. "Mode Clip, ..."
  std::vector<double> outputPeaks;  // the largest absolute output sample of each channel
};

// One render of the shared input: its settings, where its output goes and its report.
struct RenderJob
{
  RenderSettings settings;               // the preset and values of this render
  AudioFileWriter* output = nullptr;     // receives the rendered audio; not owned
  RenderReport report;                   // filled in by the render
};

// What the renders of one input have in common.
struct RenderRun
{
  long long frames = 0;              // input frames read (and output frames written per render)
  std::vector<double> inputPeaks;    // the largest absolute input sample of each channel
  std::chrono::steady_clock::time_point started; // when the first block was about to be processed
  double processSeconds = 0.0;       // from then until the last output was written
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

  // Streams input (mono or stereo) once through one fresh plug-in instance per
  // job into the jobs' outputs, block by block; progress is shown on the way.
  // False with the reason in error when the plug-in, the input or an output fails.
  bool Render(AudioSource& input, const RenderFormat& format, std::vector<RenderJob>& jobs, ProgressLine& progress,
              RenderRun& run, std::string& error);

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
  std::string mDescription;
  std::vector<std::string> mPresetNames;
  std::vector<PluginParameter> mParameters;
  Steinberg::Vst::ParamID mPresetParamId = 0;
  bool mHasPresetParam = false;
};

} // namespace varnook_render
