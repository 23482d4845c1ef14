/*
 * Sets up one plug-in instance: its configuration, parameters, presets and the engine state built
 * before audio runs. InitEngine sizes the work length, builds the oversampler, settles Mode and
 * Oversample into the engine settings, allocates the meter ring, bypass delay and latency delay
 * for lookahead plus oversampler latency, and reports the latency. Activation and processing
 * resets clear every delay line, and activation also settles the requests again. Latency changes
 * reach the host from the idle timer, or on AAX through mLatencyChanged.
 */
#include "Varnook.h"

#include "DenormalGuard.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <new>

using namespace varnook;

namespace
{

iplug::PlugConfig MakeConfig()
{
  iplug::PlugConfig config;
  config.nParams = kNumParams;
  config.nPresets = 5;
  config.channelIO = "1-1 2-2";
  config.pluginName = "Varnook";
  config.productName = "Varnook";
  config.makerName = "Marlpit Audio";
  config.version = 0x40100;
  config.uniqueId = iplug::FourCC("w796");
  config.makerId = iplug::FourCC("Mrpt");
  config.latency = 5345;
  config.midiIn = false;
  config.midiOut = false;
  config.mpe = false;
  config.stateChunks = false;
  config.pluginType = 0;
  config.hasUI = true;
  config.editorWidth = 600;
  config.editorHeight = 350;
  config.minWidth = 200;
  config.maxWidth = 1800;
  config.minHeight = 116;
  config.maxHeight = 1050;
  config.hostResize = false;
  config.bundleId = "";
  config.appGroupId = "";
  return config;
}

} // namespace

Varnook::Varnook(const iplug::InstanceInfo& info, ResamplerFactory resamplers, EditorGraphicsFactory editorGraphics)
  : VarnookBinding(info, MakeConfig())
  , mResamplerFactory(resamplers)
  , mMeter(LevelMeter::Now(), 0)
  , mEditorGraphicsFactory(std::move(editorGraphics))
{
  DenormalGuard guard;

  GetParam(kThreshold)->DefineDouble("Threshold", 0.0, -20.0, 0.0, 0.1, "dB");
  GetParam(kCeiling)->DefineDouble("Ceiling", -0.2, -20.0, 0.0, 0.1, "dB");
  GetParam(kSoftClip)->DefineDouble("Soft Clip", 0.0, 0.0, 6.0, 0.1, "dB");
  const int32_t switchFlags = iplug::kFlagCannotAutomate | iplug::kFlagStepped;
  // Mode and Oversample cannot be automated and step through whole values. The display texts map
  // Mode 0 to Clip, 1 to Off and 2 to Limit.
  GetParam(kMode)->DefineEnum("Mode", kModeLimit, 3, "", switchFlags, "");
  GetParam(kMode)->AddDisplayText(0, "Clip");
  GetParam(kMode)->AddDisplayText(1, "Off");
  GetParam(kMode)->AddDisplayText(2, "Limit");
  GetParam(kOversample)->DefineEnum("Oversample", 0, 2, "", switchFlags, "");
  GetParam(kOversample)->AddDisplayText(0, "Off");
  GetParam(kOversample)->AddDisplayText(1, "On");

  AddDefaultPresets(nullptr, 1);
  // The Mode values 0 and 2 in these presets select Clip and Limit, as the display texts above
  // name them.
  AddPreset("Clipper", 0.0, -0.2, 0.0, 0, 0);
  AddPreset("Limiter", 0.0, -0.2, 0.0, 2, 0);
  AddPreset("Analog Warmth", 0.0, -0.2, 1.5, 2, 0);
  AddPreset("Driven HARD", 0.0, -0.2, 4.5, 0, 0);

  // The lambda captures this, so the editor's graphics object is built through the instance only
  // when it is asked for.
  SetGraphicsFactory([this] { return CreateEditorGraphics(); });

  InitEngine();
}

Varnook::~Varnook()
{
  // The timer's ticks call into this object: none may run once its members start to go.
  StopIdleTimer();
}

int32_t Varnook::ModeRequest() const
{
  // The value is truncated, then clamped, so 1.7 reads as 1 and out-of-range values land on Clip
  // or Limit.
  return std::clamp(static_cast<int32_t>(std::trunc(GetParam(kMode)->Value())), int32_t{kModeClip},
                    int32_t{kModeLimit});
}

bool Varnook::OversamplingRequest() const
{
  // Only a value of exactly 1 counts as on.
  return GetParam(kOversample)->Value() == 1.0;
}

GainCoefficients Varnook::ComputeCoefficients() const
{
  return GainCoefficients::FromDecibels(GetParam(kThreshold)->Value(), GetParam(kCeiling)->Value(),
                                        GetParam(kSoftClip)->Value());
}

int32_t Varnook::RequestedLatency() const
{
  // Uses the parameter values, not the engine settings, so a request's latency is known before the
  // audio thread takes it up.
  return EngineLatency(ModeRequest(), OversamplingRequest(), mOversamplerLatency);
}

double Varnook::TakeGainReduction()
{
  const double value = mGainReduction;
  mGainReduction = 0.0;
  return value;
}

int Varnook::RateFactor(bool oversampling) const
{
  // Falls back to 1 when oversampling is off or the oversampler is missing or unusable.
  return oversampling && mOversampler && mOversampler->Usable() ? mOversampler->Factor() : 1;
}

void Varnook::OnParamChange(int)
{
  DenormalGuard guard;
  // Any parameter index recomputes all three coefficients and publishes them as a fresh record.
  mCoefficients.Publish([this] { return ComputeCoefficients(); });
}

void Varnook::InitEngine()
{
  DenormalGuard guard;
  // The work length is at least 8192 frames, or four host blocks if larger; a 4096-frame block
  // gives 16384. This is also the oversampler's largest block.
  mWorkLength = std::max(8192, 4 * GetBlockSize());
  PrepareOversampling();

  // Must follow PrepareOversampling, because EngineLatency reads mOversamplerLatency.
  const EngineSettings settings = SettleRequests();

  mEngine.Clear(ClipperEngine::kRingCapacity);
  // The meter ring, bypass delay and latency delay are all sized for the lookahead plus the
  // oversampler's latency, with oversampling on.
  const int32_t maxLatency = kLookahead + mOversamplerLatency;
  EngineSettings longest;
  longest.latency = maxLatency;
  longest.oversampling = true;
  mMeter.Allocate(LevelMeter::RingLength(longest, mOversamplerLatency));
  mBypassDelay.Reserve(maxLatency, mWorkLength);
  ReserveLatency(maxLatency);
  mCoefficients.Publish([this] { return ComputeCoefficients(); });

  // On AAX only the flag is set, and the latency is reported later.
  if (GetAPI() == iplug::kAPIAAX)
    mLatencyChanged = true;
  else
    ChangeLatency(settings.latency);
}

varnook::EngineSettings Varnook::SettleRequests()
{
  EngineSettings settings;
  settings.mode = settings.pendingMode = ModeRequest();
  settings.oversampling = settings.pendingOversampling = OversamplingRequest();
  settings.latency = settings.appliedLatency = EngineLatency(settings.mode, settings.oversampling, mOversamplerLatency);
  mSettings.Write(settings);
  mSettings.Write(settings);
  // Zeroed positions mean no transition ramp carries over into the settled settings.
  mModeFadePosition = 0;
  mOversamplingFadePosition = 0;
  return settings;
}

void Varnook::PrepareOversampling()
{
  DenormalGuard guard;
  const double sampleRate = GetSampleRate();
  // A zero, negative or NaN rate leaves the previous oversampler and its latency in place.
  if (!(sampleRate > 0.0))
    return;
  mOversampler = Oversampler::Create(kOversampling, kOversamplingQuality, sampleRate, mWorkLength, mResamplerFactory);
  // Without an oversampler the latency counts as 0.
  mOversamplerLatency = mOversampler ? mOversampler->Latency() : 0;
}

void Varnook::OnProcessingReset()
{
  ClearDelayLines();
}

void Varnook::OnActiveChanged(bool active)
{
  if (!active)
    return;
  ClearDelayLines();
  // The delay lines hold only silence now, so there is no sound for a transition
  // fade to protect: the restored or chosen Mode and Oversample hold from the first
  // sample, and the latency the host reads after activation is already theirs.
  const EngineSettings settings = SettleRequests();
  if (GetAPI() == iplug::kAPIAAX)
    mLatencyChanged = true;
  else if (settings.latency != GetLatency())
    ChangeLatency(settings.latency);
}

void Varnook::ClearDelayLines()
{
  DenormalGuard guard;
  mEngine.Clear(ClipperEngine::kRingCapacity);
  mBypassDelay.Clear();
  mMeter.Clear();
  if (mOversampler)
    mOversampler->Clear();
  ClearLatencyDelay();
}

void Varnook::OnIdleTick()
{
  // AAX is left out here, because its latency change goes through mLatencyChanged instead.
  if (GetAPI() != iplug::kAPIAAX)
  {
    const int32_t latency = RequestedLatency();
    if (latency != GetLatency())
      ChangeLatency(latency);
  }
}

void Varnook::OnEditorIdleTick()
{
  // Meter frames are delivered only once an editor exists and has been laid out.
  if (GetGraphics() && EditorReady())
  {
    DenormalGuard guard;
    mMeter.DeliverFrames(*this, LevelMeter::Now(), GetSampleRate());
  }
}

const iplug::PluginClassInfo& iplug::GetPluginClassInfo()
{
  static const PluginClassInfo info{MakeConfig(), "https://www.marlpit.audio", "support@marlpit.audio", "Fx|Dynamics"};
  return info;
}

VarnookBinding* CreatePluginInstance(const iplug::InstanceInfo& info)
{
  // A function-local static, so every instance created in the process shares the one lock.
  static std::mutex creation;
  std::lock_guard<std::mutex> lock(creation);
  return new (std::nothrow) Varnook(info);
}
