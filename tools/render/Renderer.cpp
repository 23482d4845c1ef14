#include "Renderer.h"

#include "NumberText.h"

#include "PluginInstance.h"
#include "ProcessBlock.h"
#include "Utf16.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstunits.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <thread>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace varnook_render
{

namespace
{

// The name the plug-in is told its host has.
constexpr const char* kHostName = "Varnook Render";

// Silence processed before the audio, so that parameter transitions (a few
// tens of milliseconds) are over when the audio starts.
constexpr double kPreRollSeconds = 0.1;

// A plug-in may report a latency change from its idle timer, some tens of
// milliseconds after a parameter change; after this time the latency stands.
constexpr auto kLatencySettleTime = std::chrono::milliseconds(200);

// text lower-cased, without blanks, hyphens and underscores, for forgiving name matches.
std::string Simplified(const std::string& text)
{
  std::string simple;
  for (unsigned char c : text)
  {
    if (c != ' ' && c != '-' && c != '_')
      simple += static_cast<char>(std::tolower(c));
  }
  return simple;
}

// The items joined as "a, b or c".
std::string JoinChoices(const std::vector<std::string>& items)
{
  std::string joined;
  for (size_t i = 0; i < items.size(); ++i)
  {
    if (i > 0)
      joined += i + 1 == items.size() ? " or " : ", ";
    joined += items[i];
  }
  return joined;
}

// The speaker arrangement of a mono or stereo file.
SpeakerArrangement ArrangementFor(int channels)
{
  return channels == 1 ? SpeakerArr::kMono : SpeakerArr::kStereo;
}

// Copies frames of the input from `first` into the block (silence past the input's end).
void FillBlock(vst3host::ProcessBlock& block, const AudioBuffer& input, long long first, int32 frames, bool use64)
{
  for (int c = 0; c < input.Channels(); ++c)
  {
    const std::vector<double>& source = input.samples[static_cast<size_t>(c)];
    for (int32 s = 0; s < frames; ++s)
    {
      const long long n = first + s;
      const double sample = n >= 0 && n < static_cast<long long>(source.size()) ? source[static_cast<size_t>(n)] : 0.0;
      if (use64)
        block.Input64(0, c)[s] = sample;
      else
        block.Input32(0, c)[s] = static_cast<float>(sample);
    }
  }
}

// Appends the block's output frames from `skip` on to the output.
void TakeBlock(vst3host::ProcessBlock& block, AudioBuffer& output, int32 skip, int32 frames, bool use64)
{
  for (int c = 0; c < output.Channels(); ++c)
  {
    std::vector<double>& target = output.samples[static_cast<size_t>(c)];
    for (int32 s = skip; s < frames; ++s)
      target.push_back(use64 ? block.Output64(0, c)[s] : static_cast<double>(block.Output32(0, c)[s]));
  }
}

} // namespace

std::unique_ptr<Renderer> Renderer::Load(const std::string& bundlePath, std::string& error)
{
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
  const std::string vendor = info->vendor.empty() ? mModule->Info().vendor : info->vendor;
  mDescription = info->name + " " + info->version + " (" + vendor + ")";

  IEditController* controller = probe->Controller();
  if (!controller)
  {
    error = mModule->BinaryPath() + " has no edit controller: its parameters cannot be set";
    return false;
  }
  for (int32 i = 0; i < controller->getParameterCount(); ++i)
  {
    ParameterInfo parameter{};
    if (controller->getParameterInfo(i, parameter) != kResultOk)
      continue;
    if (parameter.flags & ParameterInfo::kIsProgramChange)
    {
      mPresetParamId = parameter.id;
      mHasPresetParam = true;
      continue;
    }
    if (parameter.flags & (ParameterInfo::kIsBypass | ParameterInfo::kIsReadOnly | ParameterInfo::kIsHidden))
      continue;
    PluginParameter described;
    described.id = parameter.id;
    described.title = vst3host::ToUtf8(parameter.title, 128);
    described.units = vst3host::ToUtf8(parameter.units, 128);
    described.stepCount = parameter.stepCount;
    described.min = controller->normalizedParamToPlain(parameter.id, 0.0);
    described.max = controller->normalizedParamToPlain(parameter.id, 1.0);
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

bool Renderer::FindPreset(const std::string& text, int& index, std::string& error) const
{
  for (size_t i = 0; i < mPresetNames.size(); ++i)
  {
    if (Simplified(mPresetNames[i]) == Simplified(text))
    {
      index = static_cast<int>(i);
      return true;
    }
  }
  if (const auto number = ParseInteger(text); number && *number >= 0 && *number < static_cast<long long>(mPresetNames.size()))
  {
    index = static_cast<int>(*number);
    return true;
  }
  std::vector<std::string> quoted;
  for (const std::string& name : mPresetNames)
    quoted.push_back("\"" + name + "\"");
  error = "no preset \"" + text + "\": the presets are " + JoinChoices(quoted) + " (or their numbers 0 to " +
          std::to_string(static_cast<int>(mPresetNames.size()) - 1) + ")";
  return false;
}

bool Renderer::ParseParameterValue(const std::string& assignment, ParameterValue& value, std::string& error) const
{
  const size_t equals = assignment.find('=');
  if (equals == std::string::npos)
  {
    error = "\"" + assignment + "\" is not of the form Name=Value";
    return false;
  }
  const std::string name = assignment.substr(0, equals);
  const std::string text = assignment.substr(equals + 1);
  const auto found = std::find_if(mParameters.begin(), mParameters.end(),
                                  [&](const PluginParameter& p) { return Simplified(p.title) == Simplified(name); });
  if (found == mParameters.end())
  {
    std::vector<std::string> titles;
    for (const PluginParameter& p : mParameters)
      titles.push_back(p.title);
    error = "no parameter \"" + name + "\": the parameters are " + JoinChoices(titles);
    return false;
  }
  const PluginParameter& parameter = *found;
  value.id = parameter.id;

  if (!parameter.choices.empty())
  {
    for (size_t k = 0; k < parameter.choices.size(); ++k)
    {
      if (Simplified(parameter.choices[k]) == Simplified(text))
      {
        value.normalized = static_cast<double>(k) / parameter.stepCount;
        return true;
      }
    }
    error = "bad value \"" + text + "\" for " + parameter.title + ": expected " + JoinChoices(parameter.choices);
    return false;
  }

  // Blanks around the number and its unit, as in "Threshold = -6 dB", are not part of it.
  auto trim = [](std::string& t) {
    t.erase(0, t.find_first_not_of(' '));
    t.erase(t.find_last_not_of(' ') + 1);
  };
  std::string number = text;
  trim(number);
  if (!parameter.units.empty() && number.size() > parameter.units.size() &&
      Simplified(number.substr(number.size() - parameter.units.size())) == Simplified(parameter.units))
    number.erase(number.size() - parameter.units.size());
  trim(number);
  const double low = std::min(parameter.min, parameter.max);
  const double high = std::max(parameter.min, parameter.max);
  const auto plain = ParseNumber(number);
  if (!plain || *plain < low || *plain > high)
  {
    error = "bad value \"" + text + "\" for " + parameter.title + ": expected a number from " + FormatFixed(low, 1) +
            " to " + FormatFixed(high, 1) + (parameter.units.empty() ? "" : " " + parameter.units);
    return false;
  }
  value.normalized = std::clamp((*plain - parameter.min) / (parameter.max - parameter.min), 0.0, 1.0);
  return true;
}

bool Renderer::Render(const AudioBuffer& input, const RenderSettings& settings, AudioBuffer& output,
                      RenderReport& report, std::string& error)
{
  if (input.Channels() != 1 && input.Channels() != 2)
  {
    error = "the plug-in takes mono or stereo audio, not " + std::to_string(input.Channels()) + " channels";
    return false;
  }
  if (settings.blockSize < 1)
  {
    error = "the block size must be at least 1 sample";
    return false;
  }
  auto plug = vst3host::PluginInstance::CreateAudioModule(*mModule, kHostName, error);
  if (!plug)
    return false;
  const SpeakerArrangement arrangement = ArrangementFor(input.Channels());
  if (!plug->SetBusArrangements({arrangement}, {arrangement}) ||
      !plug->ActivateBus(kAudio, kInput, 0, true) || !plug->ActivateBus(kAudio, kOutput, 0, true))
  {
    error = plug->Error();
    return false;
  }

  // The controller takes the preset and the values, as a host's editor would.
  IEditController* controller = plug->Controller();
  if (settings.presetIndex >= 0 && mHasPresetParam && mPresetNames.size() > 1)
    controller->setParamNormalized(mPresetParamId,
                                   static_cast<double>(settings.presetIndex) / (mPresetNames.size() - 1));
  for (const ParameterValue& value : settings.values)
    controller->setParamNormalized(value.id, value.normalized);
  const auto changed = std::chrono::steady_clock::now();

  const int32 sampleSize = settings.doublePrecision ? kSample64 : kSample32;
  const bool use64 = settings.doublePrecision;
  if (!plug->Setup(sampleSize, settings.blockSize, input.sampleRate, kOffline) || !plug->SetActive(true) ||
      !plug->SetProcessing(true))
  {
    error = plug->Error();
    return false;
  }

  // The processor hears every parameter's value in the first block, then silence.
  vst3host::ProcessBlock block(sampleSize, {input.Channels()}, {input.Channels()}, settings.blockSize);
  for (const PluginParameter& parameter : mParameters)
    block.AddParameterChange(parameter.id, 0, controller->getParamNormalized(parameter.id));
  const long long preRoll = static_cast<long long>(std::ceil(kPreRollSeconds * input.sampleRate));
  for (long long done = 0; done < preRoll; done += settings.blockSize)
  {
    // Positions before the input's start read silence.
    FillBlock(block, input, -static_cast<long long>(settings.blockSize), settings.blockSize, use64);
    if (!plug->Process(block, settings.blockSize))
    {
      error = plug->Error();
      return false;
    }
  }
  std::this_thread::sleep_until(changed + kLatencySettleTime);
  report.latency = static_cast<int>(plug->LatencySamples());

  output.sampleRate = input.sampleRate;
  output.samples.assign(static_cast<size_t>(input.Channels()), {});
  for (auto& channel : output.samples)
    channel.reserve(static_cast<size_t>(input.Frames()));
  const long long skip = settings.compensateLatency ? report.latency : 0;
  const long long total = input.Frames() + skip;
  const auto start = std::chrono::steady_clock::now();
  for (long long first = 0; first < total; first += settings.blockSize)
  {
    const int32 frames = static_cast<int32>(std::min<long long>(settings.blockSize, total - first));
    FillBlock(block, input, first, frames, use64);
    if (!plug->Process(block, frames))
    {
      error = plug->Error();
      return false;
    }
    const int32 dropped = static_cast<int32>(std::clamp<long long>(skip - first, 0, frames));
    TakeBlock(block, output, dropped, frames, use64);
  }
  report.processSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  report.parameterSummary.clear();
  for (const PluginParameter& parameter : mParameters)
  {
    String128 text{};
    controller->getParamStringByValue(parameter.id, controller->getParamNormalized(parameter.id), text);
    if (!report.parameterSummary.empty())
      report.parameterSummary += ", ";
    report.parameterSummary += parameter.title + " " + vst3host::ToUtf8(text, 128) +
                               (parameter.units.empty() ? "" : " " + parameter.units);
  }
  plug->Terminate();
  return true;
}

} // namespace varnook_render
