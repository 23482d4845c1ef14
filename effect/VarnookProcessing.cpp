/*
 * Runs the effect's audio in pieces of at most mWorkLength frames, and each piece repeats the same
 * order of steps. It first takes the mode and oversampling requests and reports latency, then
 * reads the settings. It runs the clipper engine either at the base rate or between the
 * oversampler's up- and down-samplers, then clamps to the ceiling and applies the transition
 * fades. The settings live in mSettings, which is read, changed as a copy and written back whole.
 * The fade positions are separate members that the ramp functions reset. A change of mode or
 * oversampling first fades out, then puts the pending value in force, then fades in. The bypass
 * path writes no output but keeps feeding the engine, the oversampler, the bypass delay and the
 * meter with the input.
 */
#include "Varnook.h"

#include "DenormalGuard.h"
#include "TransitionFade.h"

#include <algorithm>
#include <cstring>

using namespace varnook;

namespace
{

// Moves one transition towards the requested value; answers true when the
// settings changed. Idle: a different value starts a fade-out. Fading out: a
// new value replaces the pending one, and the value in force turns the ramp
// back into a fade-in from the level reached. Fading in: a different value
// starts a fade-out from the level reached.
template <class T>
bool Retarget(T requested, T inForce, T& pending, int32_t& state, int32_t& length, int32_t& position,
              int32_t rampLength)
{
  // Any state other than idle and fading out, such as kFadeIn, takes the default branch.
  switch (state)
  {
  case kFadeIdle:
    if (requested == inForce)
      return false;
    pending = requested;
    state = kFadeOut;
    // A new fade-out always starts from position 0 and runs for the full ramp length.
    length = rampLength;
    position = 0;
    return true;
  case kFadeOut:
    // A request equal to the one already pending does not restart the ramp and reports no change.
    if (requested == pending)
      return false;
    pending = requested;
    if (requested == inForce)
    {
      state = kFadeIn;
      // The length is passed twice because turning a fade-out back into a fade-in keeps the ramp's
      // length.
      position = ReversedPosition(position, length, length);
    }
    return true;
  default:
    if (requested == inForce)
      return false;
    pending = requested;
    state = kFadeOut;
    // The position is mapped before the length is replaced, because ReversedPosition needs the old
    // length as well as the new ramp length.
    position = ReversedPosition(position, length, rampLength);
    length = rampLength;
    return true;
  }
}

// Limits the first n samples of each channel to +-ceiling.
void ClampToCeiling(double* const* out, int nChannels, int n, double ceiling)
{
  // Only the first nChannels entries of out are touched, so in mono a null out[1] is never read.
  for (int c = 0; c < nChannels; ++c)
  {
    double* samples = out[c];
    for (int i = 0; i < n; ++i)
      samples[i] = samples[i] > ceiling ? ceiling : (samples[i] < -ceiling ? -ceiling : samples[i]);
  }
}

} // namespace

void Varnook::TakeRequests()
{
  // Both transitions update this one copy, and the copy is written back only when one of them
  // changed.
  EngineSettings s = mSettings.Read();
  const double sampleRate = GetSampleRate();
  // The ramp length in samples is seconds times the sample rate, truncated; a ramp of 0.01 s at
  // 48000 Hz would give 480.
  bool changed = Retarget(ModeRequest(), s.mode, s.pendingMode, s.modeFadeState, s.modeFadeLength, mModeFadePosition,
                          static_cast<int32_t>(kModeRampSeconds * sampleRate));
  // The |= operator, unlike ||, means the oversampling request is still taken when the mode
  // request has already changed something.
  changed |= Retarget(OversamplingRequest(), s.oversampling, s.pendingOversampling, s.oversamplingFadeState,
                      s.oversamplingFadeLength, mOversamplingFadePosition,
                      static_cast<int32_t>(kOversamplingRampSeconds * sampleRate));
  if (!changed)
    return;
  // Latency is computed from the pending values, so it describes the settings that the fades are
  // heading towards.
  const int32_t latency = EngineLatency(s.pendingMode, s.pendingOversampling, mOversamplerLatency);
  if (latency != s.latency)
  {
    s.latency = latency;
    // The flag tells ReportLatency that there is a new value to pass on.
    mLatencyChanged = true;
  }
  mSettings.Write(s);
}

void Varnook::ReportLatency()
{
  // Only the AAX API reports latency here; under any other API the flag is left as it is.
  if (GetAPI() != iplug::kAPIAAX || !mLatencyChanged)
    return;
  const int32_t latency = mSettings.Read().latency;
  ChangeLatency(latency);
  // appliedLatency records the value that was just handed to ChangeLatency.
  mSettings.Update([latency](EngineSettings& s) { s.appliedLatency = latency; });
  mLatencyChanged = false;
}

void Varnook::RenderBlock(double** inputs, double** outputs, int32_t nFrames)
{
  DenormalGuard guard;
  // A call with no frames still takes requests and reports latency, so changes go through even
  // without audio.
  if (nFrames < 1)
  {
    TakeRequests();
    ReportLatency();
    return;
  }
  // Stereo depends on whether input channel 1 is connected; in mono the second in and out pointers
  // stay null.
  const bool stereo = IsChannelConnected(iplug::kInput, 1);
  double minGain = 1.0;
  // The block is cut into pieces: with 1000 frames and an mWorkLength of 256, the pieces are 256,
  // 256, 256 and 232.
  for (int32_t offset = 0; offset < nFrames; offset += mWorkLength)
  {
    const int n = std::min(nFrames - offset, mWorkLength);
    double* in[2] = {inputs[0] + offset, stereo ? inputs[1] + offset : nullptr};
    double* out[2] = {outputs[0] + offset, stereo ? outputs[1] + offset : nullptr};
    minGain = std::min(minGain, ProcessPiece(in, out, n, stereo));
  }
  // Gain reduction comes from the lowest gain of any piece; a minimum of 0.7 gives 0.3.
  mGainReduction = std::clamp(1.0 - minGain, 0.0, 1.0);
  // With a mono input and a connected second output, that output is zeroed for the whole block.
  if (!stereo && IsChannelConnected(iplug::kOutput, 1))
    std::memset(outputs[1], 0, sizeof(double) * static_cast<size_t>(nFrames));

  const EngineSettings s = mSettings.Read();
  // The meter receives the finished output of the whole block after every piece has run.
  mMeter.PushFrames(outputs, stereo, nFrames, LevelMeter::RingLength(s, mOversamplerLatency), s.latency,
                    LevelMeter::Now());
}

double Varnook::ProcessPiece(double* const* in, double* const* out, int n, bool stereo)
{
  // Coefficients are read before the requests are taken, and the settings after, so this piece
  // runs with the freshly retargeted settings.
  const GainCoefficients g = mCoefficients.Read();
  TakeRequests();
  ReportLatency();
  const EngineSettings s = mSettings.Read();
  const int nChannels = stereo ? 2 : 1;

  const bool oversampled = RateFactor(s.oversampling) > 1;
  const int32_t h = ClipperEngine::RingLength(s.mode, RateFactor(s.oversampling));
  // The engine's ring is prepared on every piece, because mode or oversampling may have changed
  // since the last one.
  mEngine.PrepareRing(h, stereo);
  mMeter.FeedInput(in, stereo, n, LevelMeter::RingLength(s, mOversamplerLatency));
  // The meter and the bypass delay receive the input on every piece, whichever path produces the
  // output.
  mBypassDelay.Write(in, stereo, n);

  double minGain = 1.0;
  if (oversampled)
  {
    minGain = ProcessOversampled(in, out, n, stereo, s.mode, h, g);
  }
  else
  {
    // At the base rate a usable oversampler still runs silent on both channels for n frames.
    if (mOversampler && mOversampler->Usable())
    {
      mOversampler->RunSilent(0, n);
      mOversampler->RunSilent(1, n);
    }
    minGain = mEngine.Process(in, out, n, stereo, s.mode, h, g);
  }

  // The ceiling is applied after the engine and before the fades.
  ClampToCeiling(out, nChannels, n, g.ceilingGain);
  AdvanceTransitions(s, out, nChannels, n);
  if (GetBypassed())
    mBypassDelay.Read(out, stereo, n, GetLatency());
  return minGain;
}

double Varnook::ProcessOversampled(double* const* in, double* const* out, int n, bool stereo, int32_t mode, int32_t h,
                                   const GainCoefficients& g)
{
  // The engine works in place on the up-samplers' output, which the down-samplers then read.
  double* up[2] = {nullptr, nullptr};
  // m is the up-sampled length; in stereo it is the smaller of the two channels' lengths.
  const int m = Upsample(in, n, stereo, up);
  // When nothing was up-sampled, the engine does not run and the gain is 1.
  const double minGain = m > 0 ? mEngine.Process(up, up, m, stereo, mode, h, g) : 1.0;

  int filled = n;
  for (int c = 0; c < (stereo ? 2 : 1); ++c)
  {
    const double* down = nullptr;
    // filled carries over from channel 0, so channel 1 copies no more samples than channel 0 did.
    filled = std::min(filled, mOversampler->Downsample(c, up[c], m, down));
    std::copy(down, down + filled, out[c]);
    // Frames the down-sampler did not deliver are zeroed; with n = 256 and 250 delivered, 6 zeros
    // follow.
    std::fill(out[c] + filled, out[c] + n, 0.0);
  }
  return minGain;
}

int Varnook::Upsample(double* const* in, int n, bool stereo, double* (&up)[2])
{
  int m = mOversampler->Upsample(0, in[0], n, up[0]);
  if (stereo)
    m = std::min(m, mOversampler->Upsample(1, in[1], n, up[1]));
  else
    mOversampler->RunSilent(1, n);
  return m;
}

void Varnook::AdvanceTransitions(const EngineSettings& s, double* const* out, int nChannels, int n)
{
  // The oversampling fade is applied first, then the mode fade, both to the same output.
  if (s.oversamplingFadeState != kFadeIdle)
  {
    const bool ended = ApplyFade(out, nChannels, n, s.oversamplingFadeState, s.oversamplingFadeLength,
                                 mOversamplingFadePosition);
    // The position advances by n even when the ramp ends, because EndOversamplingRamp resets it to
    // 0 for the fade-in.
    mOversamplingFadePosition += n;
    if (ended)
      EndOversamplingRamp(s.oversamplingFadeState);
  }
  if (s.modeFadeState != kFadeIdle)
  {
    const bool ended = ApplyFade(out, nChannels, n, s.modeFadeState, s.modeFadeLength, mModeFadePosition);
    mModeFadePosition += n;
    if (ended)
      EndModeRamp(s.modeFadeState);
  }
}

void Varnook::AdvanceModeWithoutAudio(int n)
{
  const EngineSettings s = mSettings.Read();
  if (s.modeFadeState == kFadeOut)
  {
    // The widening to int64_t keeps the sum from overflowing; a length below 1 ends the fade-out
    // at once.
    if (s.modeFadeLength < 1 || int64_t{mModeFadePosition} + n >= s.modeFadeLength)
      EndModeRamp(kFadeOut);
    else
      mModeFadePosition += n;
  }
  else if (s.modeFadeState == kFadeIn)
  {
    mModeFadePosition += n;
  }
  // The settings are read again because EndModeRamp may have just turned the fade-out into a
  // fade-in.
  const EngineSettings now = mSettings.Read();
  if (now.modeFadeState == kFadeIn && (now.modeFadeLength < 1 || mModeFadePosition >= now.modeFadeLength))
    EndModeRamp(kFadeIn);
}

void Varnook::EndOversamplingRamp(int32_t state)
{
  EngineSettings s = mSettings.Read();
  if (state == kFadeIn)
  {
    s.oversamplingFadeState = kFadeIdle;
    mSettings.Write(s);
    return;
  }
  // At the end of a fade-out, the pending value comes into force and a fade-in starts from
  // position 0.
  s.oversampling = s.pendingOversampling;
  s.oversamplingFadeState = kFadeIn;
  mSettings.Write(s);
  mOversamplingFadePosition = 0;
}

void Varnook::EndModeRamp(int32_t state)
{
  EngineSettings s = mSettings.Read();
  if (state == kFadeIn)
  {
    s.modeFadeState = kFadeIdle;
    mSettings.Write(s);
    return;
  }
  const bool switched = s.mode != s.pendingMode;
  s.mode = s.pendingMode;
  s.modeFadeState = kFadeIn;
  // The engine is cleared only on an actual switch into limit mode, sized for limit mode at the
  // oversampling now in force.
  if (switched && s.mode == kModeLimit)
    mEngine.Clear(ClipperEngine::RingLength(kModeLimit, RateFactor(s.oversampling)));
  mSettings.Write(s);
  mModeFadePosition = 0;
}

void Varnook::RenderBypassed(double** inputs, int32_t nFrames)
{
  DenormalGuard guard;
  const bool stereo = IsChannelConnected(iplug::kInput, 1);
  if (nFrames < 1)
  {
    TakeRequests();
    ReportLatency();
    return;
  }
  // The block is cut into pieces as in RenderBlock, but no output is written.
  for (int32_t offset = 0; offset < nFrames; offset += mWorkLength)
  {
    const int n = std::min(nFrames - offset, mWorkLength);
    double* in[2] = {inputs[0] + offset, stereo ? inputs[1] + offset : nullptr};
    BypassPiece(in, n, stereo);
  }
}

void Varnook::BypassPiece(double* const* in, int n, bool stereo)
{
  TakeRequests();
  ReportLatency();
  // In bypass only the mode ramp advances; the oversampling fade position is left where it is.
  AdvanceModeWithoutAudio(n);

  const EngineSettings s = mSettings.Read();
  const int32_t h = ClipperEngine::RingLength(s.mode, RateFactor(s.oversampling));
  mEngine.PrepareRing(h, stereo);
  mBypassDelay.Write(in, stereo, n);
  // With oversampling, the input is up-sampled, fed to the engine in place and down-sampled, and
  // the down-sampled result is discarded.
  if (RateFactor(s.oversampling) > 1)
  {
    double* up[2] = {nullptr, nullptr};
    const int m = Upsample(in, n, stereo, up);
    mEngine.Feed(up, up, m, stereo, h);
    for (int c = 0; c < (stereo ? 2 : 1); ++c)
    {
      const double* down = nullptr;
      mOversampler->Downsample(c, up[c], m, down);
    }
  }
  else
  {
    // At the base rate the engine is fed with no output buffer.
    mEngine.Feed(in, nullptr, n, stereo, h);
  }
  // The meter receives the bypassed input together with the current ring length and latency.
  mMeter.FeedBypassed(in, stereo, n, LevelMeter::RingLength(s, mOversamplerLatency), s.latency);
}
