// What the render host asks of a plug-in, whichever format loads it: its
// description, presets and parameters, and the rendering of audio through
// fresh instances of it.
#pragma once

#include "AudioFileWriter.h"
#include "AudioSource.h"
#include "ProgressLine.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace varnook_render
{

// One parameter of the plug-in as a host sees it.
struct PluginParameter
{
  std::uint32_t id = 0;             // the format's id (a VST3 parameter id, or the AAX identifier's number)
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
  std::uint32_t id = 0;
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

// A loaded plug-in with the description of its one effect.
class PluginRenderer
{
public:
  virtual ~PluginRenderer() = default;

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

  // The normalised value of every parameter (in the order of Parameters()) that a
  // factory preset sets; false with the reason in error when it cannot be had.
  virtual bool PresetValues(int presetIndex, std::vector<double>& values, std::string& error) const = 0;

  // Streams input (mono or stereo) once through one fresh plug-in instance per
  // job into the jobs' outputs, block by block; progress is shown on the way.
  // False with the reason in error when the plug-in, the input or an output fails.
  virtual bool Render(AudioSource& input, const RenderFormat& format, std::vector<RenderJob>& jobs,
                      ProgressLine& progress, RenderRun& run, std::string& error) = 0;

protected:
  // False with the reason in error unless the input has one or two channels and
  // the format's block holds at least one sample.
  static bool CheckRenderFormat(int channels, const RenderFormat& format, std::string& error);

  std::string mDescription;
  std::vector<std::string> mPresetNames;
  std::vector<PluginParameter> mParameters;
};

// Loads a plug-in bundle by its kind: a folder ending in ".aaxplugin" through the
// simulated AAX host, anything else as a VST3 bundle. The AAX plug-in carries no
// factory presets of its own: they are taken from the VST3 bundle presetBundle (when
// it loads). Null with the reason in error when loading fails.
std::unique_ptr<PluginRenderer> LoadPluginRenderer(const std::string& bundlePath, const std::string& presetBundle,
                                                   std::string& error);

// text lower-cased, without blanks, hyphens and underscores, for forgiving name matches.
std::string SimplifiedName(const std::string& text);

} // namespace varnook_render
