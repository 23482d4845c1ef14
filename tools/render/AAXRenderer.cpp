/*
 * Renders audio jobs through an AAX plug-in loaded from the Linux library inside its bundle. Load
 * starts the module, registers the plug-in, builds a description from the host's recorded calls,
 * and reads the parameter list from a probe instance; an optional second renderer lends factory
 * presets matched by simplified title. Render then creates one instance per job, applies preset
 * and job values, pre-rolls silence to learn the latency, and streams the input chunk by chunk
 * through every instance. Each job finally gets a summary of its instance's parameter texts.
 */
#include "AAXRenderer.h"

#include "NumberText.h"
#include "SampleFrames.h"
#include "StreamThroughInstances.h"

#include "AAX_IACFEffectParameters.h"
#include "HostController.h"
#include "HostInstance.h"
#include "HostString.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>

namespace varnook_render
{
namespace
{

// Stem formats of the host's channels.
constexpr int32_t kMonoStem = 0x00000001;
// Render uses this stem for any channel count other than one.
constexpr int32_t kStereoStem = 0x00010002;

// Parameter kinds of the AAX host.
constexpr int32_t kKindDiscrete = 0;

// Frames read from the input and written to the outputs per file call, at least.
constexpr long long kChunkFrames = 8192;

// The library inside an AAX bundle: <bundle>/Contents/x86_64-linux/<name>.so.
std::string LibraryPath(const std::string& bundlePath)
{
  // A trailing separator leaves no file name, so parent_path strips it; "/x/Foo.aaxplugin/" gives
  // "/x/Foo.aaxplugin/Contents/x86_64-linux/Foo.so".
  std::filesystem::path bundle(bundlePath);
  if (!bundle.has_filename())
    bundle = bundle.parent_path();
  return (bundle / "Contents" / "x86_64-linux" / bundle.stem()).string() + ".so";
}

// The number at the start of a display text, e.g. -20 for "-20.00dB"; its rest (trimmed) in units.
std::optional<double> LeadingNumber(const std::string& text, std::string& units)
{
  // The leading run takes digits, signs and dots; "-20.00 dB" yields "-20.00" for ParseNumber and
  // units "dB".
  size_t end = 0;
  while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '-' ||
                               text[end] == '+' || text[end] == '.'))
    ++end;
  units = text.substr(end);
  units.erase(0, units.find_first_not_of(' '));
  // When units were all spaces, both erases leave it empty without going out of range.
  units.erase(units.find_last_not_of(' ') + 1);
  return ParseNumber(text.substr(0, end));
}

} // namespace

// One plug-in instance rendering one job.
struct AAXRenderer::Instance
{
  // Points into the caller's job vector, which must not be resized while rendering.
  RenderJob* job = nullptr;
  std::unique_ptr<aaxhost::HostInstance> plug;
  long long skip = 0;  // output frames still to drop from the start
  long long flush = 0; // frames of silence to run after the input
};

// Only opens the library; Load does the rest of the setup.
AAXRenderer::AAXRenderer(const std::string& libraryPath, std::unique_ptr<PluginRenderer> presets)
  : mModule(libraryPath), mPresets(std::move(presets))
{
}

AAXRenderer::~AAXRenderer()
{
  if (mDefinition)
    mDefinition->Release();
  // Shutdown runs only after Startup succeeded, and the definition is released before it.
  if (mStarted)
    mModule.Shutdown()(mHost.Unknown());
}

std::unique_ptr<AAXRenderer> AAXRenderer::Load(const std::string& bundlePath, std::unique_ptr<PluginRenderer> presets,
                                               std::string& error)
{
  std::unique_ptr<AAXRenderer> renderer(new AAXRenderer(LibraryPath(bundlePath), std::move(presets)));
  if (!renderer->mModule.Loaded())
  {
    error = renderer->mModule.Error();
    return nullptr;
  }
  // Registration must come first: the probe instance in ReadParameters needs the factory and
  // process procedures it records.
  if (!renderer->Register(error) || !renderer->ReadParameters(error))
    return nullptr;
  if (renderer->mPresets)
    renderer->mPresetNames = renderer->mPresets->PresetNames();
  return renderer;
}

bool AAXRenderer::Register(std::string& error)
{
  if (mModule.Startup()(mHost.Unknown()) != 0)
  {
    error = "the AAX plug-in did not start";
    return false;
  }
  mStarted = true;
  const ACFRESULT registered = mModule.RegisterPlugin()(mHost.Unknown(), &mDefinition);
  // Registration also counts as failed when the host did not receive a factory or process
  // procedure.
  if (registered != 0 || !mHost.FactoryProc(0) || !mHost.ProcessProc())
  {
    error = "the AAX plug-in's description failed (" + std::to_string(registered) + ")";
    return false;
  }
  std::string name;
  std::string maker;
  uint32_t version = 0;
  // Reads what the plug-in told the host during registration: the first descriptor name, the last
  // maker text and the packed version.
  for (const aaxhost::HostCall& call : mHost.Calls())
  {
    if (call.family == "EffectDescriptor" && call.op == 4 && name.empty())
      name = call.detail;
    else if (call.family == "Collection" && call.op == 8)
      maker = call.detail;
    else if (call.family == "Collection" && call.op == 10)
      version = static_cast<uint32_t>(ParseInteger(call.detail).value_or(0));
  }
  // The version packs three fields, so 0x010203 reads "1.2.3"; everything above bit 16 is the
  // first field.
  mDescription = name + " " + std::to_string(version >> 16) + "." + std::to_string((version >> 8) & 0xFF) + "." +
                 std::to_string(version & 0xFF) + " (" + maker + ")";
  // Clearing the log keeps later instance calls from mixing with registration's.
  mHost.ClearCalls();
  return true;
}

bool AAXRenderer::ReadParameters(std::string& error)
{
  // A throwaway instance used only to read parameters; it is destroyed when this method returns.
  aaxhost::HostInstance probe(mHost);
  if (!probe.Valid())
  {
    error = "the AAX plug-in's instance did not initialise (" + std::to_string(probe.InitResult()) + ")";
    return false;
  }
  AAX_IACFEffectParameters_V4& effect = *probe.Effect();
  aaxhost::HostString bypassId;
  effect.GetMasterBypassId(&bypassId);
  int32_t count = 0;
  effect.GetParameterCount(&count);
  for (int32_t i = 0; i < count; ++i)
  {
    aaxhost::HostString id;
    // Failed lookups and the master bypass are left out of the list.
    if (effect.GetParameterIdFromIndex(i, &id) != 0 || std::strcmp(id.Get(), bypassId.Get()) == 0)
      continue;
    // Only ids that read as non-negative integers are kept; Start sends them back as decimal text.
    const auto number = ParseInteger(id.Get());
    if (!number || *number < 0)
      continue;
    PluginParameter described;
    described.id = static_cast<std::uint32_t>(*number);
    aaxhost::HostString title;
    effect.GetParameterName(id.Get(), &title);
    described.title = title.Get();
    int32_t kind = 0;
    int32_t steps = 0;
    effect.GetParameterType(id.Get(), &kind);
    effect.GetParameterStepCount(id.Get(), &steps);
    // Discrete parameters get one choice text per step, read at k / (steps - 1): three steps read
    // 0, 0.5 and 1.
    if (kind == kKindDiscrete && steps > 1)
    {
      described.stepCount = steps - 1;
      for (int32_t k = 0; k < steps; ++k)
      {
        aaxhost::HostString text;
        effect.GetParameterStringFromValue(id.Get(), static_cast<double>(k) / (steps - 1), &text, 64);
        described.choices.push_back(text.Get());
      }
    }
    else
    {
      aaxhost::HostString low;
      aaxhost::HostString high;
      // Continuous ranges come from the display texts at 0 and 1, units from the upper text,
      // falling back to 0 and 1.
      effect.GetParameterStringFromValue(id.Get(), 0.0, &low, 64);
      effect.GetParameterStringFromValue(id.Get(), 1.0, &high, 64);
      std::string units;
      described.min = LeadingNumber(low.Get(), units).value_or(0.0);
      described.max = LeadingNumber(high.Get(), described.units).value_or(1.0);
    }
    mParameters.push_back(described);
  }
  return true;
}

// Fills values in the order of mParameters, which Start relies on when pairing them with ids.
bool AAXRenderer::PresetValues(int presetIndex, std::vector<double>& values, std::string& error) const
{
  if (!mPresets)
  {
    error = "the AAX plug-in has no factory presets";
    return false;
  }
  std::vector<double> lent;
  if (!mPresets->PresetValues(presetIndex, lent, error))
    return false;
  values.clear();
  for (const PluginParameter& parameter : mParameters)
  {
    const auto& lender = mPresets->Parameters();
    const auto found = std::find_if(lender.begin(), lender.end(), [&](const PluginParameter& p) {
      return SimplifiedName(p.title) == SimplifiedName(parameter.title);
    });
    if (found == lender.end())
    {
      error = "the presets' plug-in has no parameter \"" + parameter.title + "\"";
      return false;
    }
    // Takes the lent value at the position of the parameter whose simplified title matched.
    values.push_back(lent[static_cast<size_t>(found - lender.begin())]);
  }
  return true;
}

bool AAXRenderer::Start(Instance& instance, const RenderFormat& format, int channels, double sampleRate,
                        std::string& error)
{
  // Every job gets its own instance, created fresh here.
  instance.plug = std::make_unique<aaxhost::HostInstance>(mHost);
  aaxhost::HostInstance& plug = *instance.plug;
  if (!plug.Valid())
  {
    error = "the AAX plug-in's instance did not initialise (" + std::to_string(plug.InitResult()) + ")";
    return false;
  }
  // The preset's values, then the job's own, as the host's parameter updates.
  const RenderSettings& settings = instance.job->settings;
  std::vector<ParameterValue> values;
  // A negative preset index means the job starts from the plug-in's defaults.
  if (settings.presetIndex >= 0)
  {
    std::vector<double> preset;
    if (!PresetValues(settings.presetIndex, preset, error))
      return false;
    for (size_t i = 0; i < mParameters.size(); ++i)
      values.push_back({mParameters[i].id, preset[i]});
  }
  // Job values follow the preset's, so they are applied later and win for the same parameter.
  values.insert(values.end(), settings.values.begin(), settings.values.end());
  for (const ParameterValue& value : values)
  {
    const std::string id = std::to_string(value.id);
    if (plug.Effect()->UpdateParameterFromHost(id.c_str(), value.normalized, 0) != 0)
    {
      error = "the AAX plug-in refused a value for parameter " + id;
      return false;
    }
  }

  // Silence lets the instance settle on its values (a Mode or Oversample change ramps
  // in over the first blocks) and report its latency at its first block.
  const int32_t block = format.blockSize;
  std::vector<float> silence(static_cast<size_t>(block), 0.0f);
  // Two channels of output scratch; both inputs read the same silence.
  std::vector<float> discard(static_cast<size_t>(block) * 2, 0.0f);
  float* in[2] = {silence.data(), silence.data()};
  float* out[2] = {discard.data(), discard.data() + block};
  // The last pre-roll block is shortened: 1000 frames left at block 512 run as 512, then 488.
  for (auto left = std::lround(kPreRollSeconds * sampleRate); left > 0; left -= block)
    plug.Render(in, channels, out, channels, static_cast<int32_t>(std::min<long>(left, block)));
  // The latency is read only after the instance has processed blocks.
  instance.job->report.latency = mHost.Controller().Latency();
  return true;
}

bool AAXRenderer::Render(AudioSource& input, const RenderFormat& format, std::vector<RenderJob>& jobs,
                         ProgressLine& progress, RenderRun& run, std::string& error)
{
  const int channels = input.Channels();
  if (!CheckRenderFormat(channels, format, error))
    return false;
  if (format.doublePrecision)
  {
    error = "the AAX plug-in processes 32-bit samples only";
    return false;
  }
  // Rate and stem format are set on the host before any instance is created, so each starts with
  // them.
  mHost.SetSampleRate(static_cast<float>(input.SampleRate()));
  const int32_t stem = channels == 1 ? kMonoStem : kStereoStem;
  mHost.SetStemFormats(stem, stem);
  std::vector<Instance> instances(jobs.size());
  for (size_t i = 0; i < jobs.size(); ++i)
  {
    instances[i].job = &jobs[i];
    if (!Start(instances[i], format, channels, input.SampleRate(), error))
      return false;
    RenderReport& report = jobs[i].report;
    report.outputPeaks.assign(static_cast<size_t>(channels), 0.0);
    // With compensation, the first latency frames of output are dropped and as many frames of
    // silence are run after the input, keeping the output as long as the input.
    instances[i].skip = jobs[i].settings.compensateLatency ? report.latency : 0;
    instances[i].flush = instances[i].skip;
  }

  // Timing starts after setup and pre-roll.
  const auto started = std::chrono::steady_clock::now();
  run.started = started;
  const auto blockSize = static_cast<long long>(format.blockSize);
  // The chunk is rounded down to whole blocks but never below one: block 512 gives 8192, block
  // 3000 gives 6000, block 10000 gives 10000.
  const long long chunk = std::max(blockSize, kChunkFrames / blockSize * blockSize);
  std::vector<float> interleaved(static_cast<size_t>(chunk * channels));
  std::vector<std::vector<float>> planar(static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(chunk)));
  std::vector<std::vector<float>> rendered(static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(chunk)));
  std::vector<float*> planarChannels;
  std::vector<float*> renderedChannels;
  for (int c = 0; c < channels; ++c)
  {
    planarChannels.push_back(planar[static_cast<size_t>(c)].data());
    renderedChannels.push_back(rendered[static_cast<size_t>(c)].data());
  }

  // Runs frames of the planar input through an instance and writes what it keeps.
  auto feed = [&](Instance& instance, long long frames) {
    long long keptFrames = 0;
    // The last block of a call is short when frames is not a multiple of the block size.
    for (long long first = 0; first < frames; first += blockSize)
    {
      const auto n = static_cast<int32_t>(std::min(blockSize, frames - first));
      float* in[2] = {};
      float* out[2] = {};
      for (int c = 0; c < channels; ++c)
      {
        in[c] = planarChannels[static_cast<size_t>(c)] + first;
        out[c] = renderedChannels[static_cast<size_t>(c)] + first;
      }
      instance.plug->Render(in, channels, out, channels, n);
      // Kept frames are gathered into interleaved, counted by keptFrames, and written once per
      // call below.
      KeepOutput<float>(instance, out, channels, n, interleaved.data(), keptFrames);
    }
    return WriteKeptOutput(instance, interleaved.data(), keptFrames, error);
  };

  const bool streamed =
    StreamThroughInstances(input, chunk, interleaved, planar, instances, feed, progress, run, error);
  // The progress line is finished whether or not streaming succeeded.
  progress.Finish();
  if (!streamed)
    return false;
  run.processSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  for (Instance& instance : instances)
    instance.job->report.parameterSummary = ParameterSummary(instance);
  return true;
}

std::string AAXRenderer::ParameterSummary(Instance& instance) const
{
  std::string summary;
  for (const PluginParameter& parameter : mParameters)
  {
    aaxhost::HostString text;
    // The parameter's value as display text, asked for by its decimal id with at most 64
    // characters.
    instance.plug->Effect()->GetParameterValueString(std::to_string(parameter.id).c_str(), &text, 64);
    if (!summary.empty())
      summary += ", ";
    summary += parameter.title + " " + text.Get();
  }
  return summary;
}

} // namespace varnook_render
