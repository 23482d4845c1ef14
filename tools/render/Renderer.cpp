/*
 * Hosts a VST3 effect for offline rendering. Load opens the module, and ReadDescription probes one
 * throwaway instance for the effect's name, its settable parameters (list choices included) and
 * the preset names behind its program-change parameter. Render makes one instance per job through
 * Start, which applies the preset and values on the controller, round-trips the component state
 * and activates the processor. Stream then pushes the input through all instances in chunks by way
 * of StreamThroughInstances, trimming each instance's latency from the start of its output and
 * feeding as many silent frames at the end. PresetValues uses another probe instance to read what
 * a preset sets.
 */
#include "Renderer.h"

#include "SampleFrames.h"
#include "StreamThroughInstances.h"

#include "PluginInstance.h"
#include "ProcessBlock.h"
#include "Utf16.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstunits.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <type_traits>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace varnook_render
{

namespace
{

// The name the plug-in is told its host has.
constexpr const char* kHostName = "Varnook Render";

// The speaker arrangement of a mono or stereo file.
SpeakerArrangement ArrangementFor(int channels)
{
  // Any channel count other than one is taken as stereo; Render calls CheckRenderFormat before any
  // instance is set up with this.
  return channels == 1 ? SpeakerArr::kMono : SpeakerArr::kStereo;
}

// Frames read from the input and written to the outputs per file call, at least.
constexpr long long kChunkFrames = 8192;

// A channel's buffer of the block in the sample type T.
template <class T>
T* InputChannel(vst3host::ProcessBlock& block, int32 channel)
{
  // Resolved at compile time, so Stream<float> only touches the 32-bit buffers and Stream<double>
  // only the 64-bit ones, matching the sample size each ProcessBlock is built with in Start.
  if constexpr (std::is_same_v<T, float>)
    return block.Input32(0, channel);
  else
    return block.Input64(0, channel);
}

// The output-side twin of InputChannel, on bus 0 as well.
template <class T>
T* OutputChannel(vst3host::ProcessBlock& block, int32 channel)
{
  if constexpr (std::is_same_v<T, float>)
    return block.Output32(0, channel);
  else
    return block.Output64(0, channel);
}

} // namespace

std::unique_ptr<Renderer> Renderer::Load(const std::string& bundlePath, std::string& error)
{
  // The constructor is private, hence new rather than make_unique; a module that loads but cannot
  // be described also yields null, with ReadDescription's error.
  std::unique_ptr<Renderer> renderer(new Renderer);
  renderer->mModule = vst3host::Module::Load(bundlePath, error);
  if (!renderer->mModule || !renderer->ReadDescription(error))
    return nullptr;
  return renderer;
}

bool Renderer::ReadDescription(std::string& error)
{
  auto probe = vst3host::PluginInstance::CreateAudioModule(*mModule, kHostName, error);
  if (!probe)
    return false;
  const vst3host::ClassInfo* info = mModule->FindClass(kVstAudioEffectClass);
  // The class's own vendor wins, and an empty one falls back to the module's; e.g. name "Comp",
  // version "1.2" and vendor "Acme" give "Comp 1.2 (Acme)".
  const std::string vendor = info->vendor.empty() ? mModule->Info().vendor : info->vendor;
  mDescription = info->name + " " + info->version + " (" + vendor + ")";

  IEditController* controller = probe->Controller();
  if (!controller)
  {
    error = mModule->BinaryPath() + " has no edit controller: its parameters cannot be set";
    return false;
  }
  // Parameters are kept in the controller's index order, which mParameters, PresetValues' values
  // and ParameterSummary all follow; indices whose info cannot be read are skipped.
  for (int32 i = 0; i < controller->getParameterCount(); ++i)
  {
    ParameterInfo parameter{};
    if (controller->getParameterInfo(i, parameter) != kResultOk)
      continue;
    // The program-change parameter is remembered as the preset selector rather than listed; if
    // several carry the flag, the last one wins.
    if (parameter.flags & ParameterInfo::kIsProgramChange)
    {
      mPresetParamId = parameter.id;
      mHasPresetParam = true;
      continue;
    }
    // Bypass, read-only and hidden parameters are left out, so they are neither settable nor
    // summarised.
    if (parameter.flags & (ParameterInfo::kIsBypass | ParameterInfo::kIsReadOnly | ParameterInfo::kIsHidden))
      continue;
    PluginParameter described;
    described.id = parameter.id;
    described.title = vst3host::ToUtf8(parameter.title, 128);
    described.units = vst3host::ToUtf8(parameter.units, 128);
    described.stepCount = parameter.stepCount;
    described.min = controller->normalizedParamToPlain(parameter.id, 0.0);
    described.max = controller->normalizedParamToPlain(parameter.id, 1.0);
    // A list with stepCount s has s+1 entries, one for each normalized value k/s; e.g. stepCount 2
    // gives the texts for 0, 0.5 and 1.
    if ((parameter.flags & ParameterInfo::kIsList) && parameter.stepCount > 0)
    {
      for (int32 k = 0; k <= parameter.stepCount; ++k)
      {
        String128 text{};
        controller->getParamStringByValue(parameter.id, static_cast<double>(k) / parameter.stepCount, text);
        described.choices.push_back(vst3host::ToUtf8(text, 128));
      }
    }
    mParameters.push_back(described);
  }

  FUnknownPtr<IUnitInfo> units(controller);
  // Preset names are read only when a program-change parameter exists, and only from the first
  // program list; otherwise mPresetNames stays empty and PresetValues accepts no index.
  if (units && mHasPresetParam && units->getProgramListCount() > 0)
  {
    ProgramListInfo list{};
    if (units->getProgramListInfo(0, list) == kResultOk)
    {
      for (int32 i = 0; i < list.programCount; ++i)
      {
        String128 name{};
        units->getProgramName(list.id, i, name);
        mPresetNames.push_back(vst3host::ToUtf8(name, 128));
      }
    }
  }
  return true;
}

bool Renderer::PresetValues(int presetIndex, std::vector<double>& values, std::string& error) const
{
  if (presetIndex < 0 || presetIndex >= static_cast<int>(mPresetNames.size()) || !mHasPresetParam)
  {
    error = "the plug-in has no preset " + std::to_string(presetIndex);
    return false;
  }
  auto probe = vst3host::PluginInstance::CreateAudioModule(*mModule, kHostName, error);
  if (!probe || !probe->Controller())
    return false;
  IEditController& controller = *probe->Controller();
  // Preset i of n maps to normalized i/(n-1): with 5 presets, preset 3 becomes 0.75. With a single
  // preset nothing is sent and the fresh instance's values are read as they are.
  if (mPresetNames.size() > 1)
    controller.setParamNormalized(mPresetParamId, static_cast<double>(presetIndex) / (mPresetNames.size() - 1));
  values.clear();
  // The values line up with mParameters by position.
  for (const PluginParameter& parameter : mParameters)
    values.push_back(controller.getParamNormalized(parameter.id));
  probe->Terminate();
  return true;
}

// One plug-in instance rendering one job.
struct Renderer::Instance
{
  // Points into the caller's jobs vector; each report is written through it.
  RenderJob* job = nullptr;
  std::unique_ptr<vst3host::PluginInstance> plug;
  std::unique_ptr<vst3host::ProcessBlock> block;
  // Both start at the latency when compensation is on, so output and input lengths match: with
  // latency 64, the first 64 output frames are dropped and 64 silent frames are fed after the
  // input.
  long long skip = 0;  // output frames still to drop from the start
  long long flush = 0; // frames of silence to run after the input
};

bool Renderer::Render(AudioSource& input, const RenderFormat& format, std::vector<RenderJob>& jobs,
                      ProgressLine& progress, RenderRun& run, std::string& error)
{
  const int channels = input.Channels();
  if (!CheckRenderFormat(channels, format, error))
    return false;
  // Every instance is created and activated before any audio is read, so a failing job stops the
  // run before anything is written.
  std::vector<Instance> instances(jobs.size());
  for (size_t i = 0; i < jobs.size(); ++i)
  {
    instances[i].job = &jobs[i];
    if (!Start(instances[i], format, channels, input.SampleRate(), error))
      return false;
  }
  for (Instance& instance : instances)
  {
    RenderReport& report = instance.job->report;
    // Read after Start has set up and activated the instance.
    report.latency = static_cast<int>(instance.plug->LatencySamples());
    report.outputPeaks.assign(static_cast<size_t>(channels), 0.0);
    instance.skip = instance.job->settings.compensateLatency ? report.latency : 0;
    instance.flush = instance.skip;
  }

  // Timing starts once the instances are ready, so processSeconds covers only the streaming.
  const auto started = std::chrono::steady_clock::now();
  run.started = started;
  const bool streamed = format.doublePrecision ? Stream<double>(input, format, instances, progress, run, error)
                                               : Stream<float>(input, format, instances, progress, run, error);
  // The progress line is finished whether or not streaming succeeded.
  progress.Finish();
  if (!streamed)
    return false;
  run.processSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  for (Instance& instance : instances)
  {
    // The summary is read from each instance's controller after all audio has passed, before
    // Terminate.
    instance.job->report.parameterSummary = ParameterSummary(*instance.plug->Controller());
    instance.plug->Terminate();
  }
  return true;
}

bool Renderer::Start(Instance& instance, const RenderFormat& format, int channels, double sampleRate,
                     std::string& error)
{
  instance.plug = vst3host::PluginInstance::CreateAudioModule(*mModule, kHostName, error);
  if (!instance.plug)
    return false;
  vst3host::PluginInstance& plug = *instance.plug;
  const SpeakerArrangement arrangement = ArrangementFor(channels);
  if (!plug.SetBusArrangements({arrangement}, {arrangement}) || !plug.ActivateBus(kAudio, kInput, 0, true) ||
      !plug.ActivateBus(kAudio, kOutput, 0, true))
  {
    error = plug.Error();
    return false;
  }

  // The controller takes the preset and the values, as a host's editor would;
  // the component's state that results is then restored, as a host restores a
  // saved project, so the processor holds them before it is activated.
  IEditController* controller = plug.Controller();
  plug.Handler().Clear();
  const RenderSettings& settings = instance.job->settings;
  // A negative presetIndex means no preset; the mapping is the same i/(n-1) as in PresetValues.
  if (settings.presetIndex >= 0 && mHasPresetParam && mPresetNames.size() > 1)
    controller->setParamNormalized(mPresetParamId,
                                   static_cast<double>(settings.presetIndex) / (mPresetNames.size() - 1));
  // Values are set after the preset, so an explicit value overrides what the preset set.
  for (const ParameterValue& value : settings.values)
    controller->setParamNormalized(value.id, value.normalized);
  std::vector<std::uint8_t> state;
  if (!plug.GetState(state) || !plug.SetState(state))
  {
    error = plug.Error();
    return false;
  }

  const int32 sampleSize = format.doublePrecision ? kSample64 : kSample32;
  // The instance is set up in offline mode with the render's block size and the input's sample
  // rate.
  if (!plug.Setup(sampleSize, format.blockSize, sampleRate, kOffline) || !plug.SetActive(true) ||
      !plug.SetProcessing(true))
  {
    error = plug.Error();
    return false;
  }
  // The processor also hears every parameter's value with the first block, for
  // a plug-in whose controller and processor are separate.
  instance.block = std::make_unique<vst3host::ProcessBlock>(sampleSize, std::vector<int32>{channels},
                                                            std::vector<int32>{channels}, format.blockSize);
  // Each change is queued at sample offset 0 of the first block.
  for (const PluginParameter& parameter : mParameters)
    instance.block->AddParameterChange(parameter.id, 0, controller->getParamNormalized(parameter.id));
  return true;
}

template <class T>
bool Renderer::Stream(AudioSource& input, const RenderFormat& format, std::vector<Instance>& instances,
                      ProgressLine& progress, RenderRun& run, std::string& error)
{
  const int channels = input.Channels();
  const auto blockSize = static_cast<long long>(format.blockSize);
  // The chunk is the largest whole multiple of the block size within kChunkFrames, but at least
  // one block: block 4096 gives 8192, block 3000 gives 6000, block 10000 gives 10000.
  const long long chunk = std::max(blockSize, kChunkFrames / blockSize * blockSize);
  // interleaved first holds each input read and then, once that is split into planar, serves as
  // every instance's output staging buffer, which is why each feed writes its kept frames before
  // the next instance runs.
  std::vector<T> interleaved(static_cast<size_t>(chunk * channels));
  std::vector<std::vector<T>> planar(static_cast<size_t>(channels), std::vector<T>(static_cast<size_t>(chunk)));

  // Runs frames of the planar input through an instance and writes what it keeps.
  auto feed = [&](Instance& instance, long long frames) {
    vst3host::ProcessBlock& block = *instance.block;
    long long keptFrames = 0;
    for (long long first = 0; first < frames; first += blockSize)
    {
      // The last block of a chunk may be short: 5000 frames at block 4096 run as 4096 and 904.
      const auto n = static_cast<int32>(std::min(blockSize, frames - first));
      for (int c = 0; c < channels; ++c)
        std::memcpy(InputChannel<T>(block, c), planar[static_cast<size_t>(c)].data() + first, sizeof(T) * n);
      if (!instance.plug->Process(block, n))
      {
        error = instance.plug->Error();
        return false;
      }
      // Two slots suffice because ArrangementFor only yields mono or stereo.
      const T* outputs[2] = {};
      for (int c = 0; c < channels; ++c)
        outputs[c] = OutputChannel<T>(block, c);
      // KeepOutput drops what remains of skip, so keptFrames can fall short of frames, and stays
      // zero while whole blocks are skipped at the start.
      KeepOutput(instance, outputs, channels, n, interleaved.data(), keptFrames);
    }
    return WriteKeptOutput(instance, interleaved.data(), keptFrames, error);
  };

  return StreamThroughInstances(input, chunk, interleaved, planar, instances, feed, progress, run, error);
}

std::string Renderer::ParameterSummary(IEditController& controller) const
{
  std::string summary;
  for (const PluginParameter& parameter : mParameters)
  {
    String128 text{};
    controller.getParamStringByValue(parameter.id, controller.getParamNormalized(parameter.id), text);
    if (!summary.empty())
      summary += ", ";
    // E.g. "Threshold -6.0 dB, Mode Clip"; units are appended only when the parameter has any.
    summary += parameter.title + " " + vst3host::ToUtf8(text, 128) + (parameter.units.empty() ? "" : " " + parameter.units);
  }
  return summary;
}

} // namespace varnook_render
