#include "DemoSignal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace varnook_render
{

namespace
{

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kBeatSeconds = 0.5; // 120 beats per minute
constexpr double kLevel = 0.6;       // brings the mix's peaks to about +6 dBFS

// A kick drum t seconds after its hit: a falling sine with a fast decay.
double Kick(double t)
{
  const double phase = kTwoPi * (45.0 * t + (110.0 / 18.0) * (1.0 - std::exp(-18.0 * t)));
  return std::sin(phase) * std::exp(-7.0 * t);
}

// The bass note of a beat: a root that moves every bar.
double BassFrequency(long long beat)
{
  static constexpr double kRoots[] = {55.0, 55.0, 65.41, 49.0};
  return kRoots[(beat / 4) % 4];
}

} // namespace

double DemoSignal::Noise::Next()
{
  mState ^= mState << 13;
  mState ^= mState >> 7;
  mState ^= mState << 17;
  return static_cast<double>(mState >> 11) * (2.0 / 9007199254740992.0) - 1.0;
}

DemoSignal::DemoSignal(double seconds, double sampleRate)
: mSampleRate(sampleRate)
, mFrames(std::max(0LL, static_cast<long long>(seconds * sampleRate)))
{
}

long long DemoSignal::Read(float* interleaved, long long frames)
{
  return Generate(interleaved, frames);
}

long long DemoSignal::Read(double* interleaved, long long frames)
{
  return Generate(interleaved, frames);
}

template <class T>
long long DemoSignal::Generate(T* interleaved, long long frames)
{
  const long long count = std::clamp(mFrames - mPosition, 0LL, std::max(frames, 0LL));
  for (long long i = 0; i < count; ++i)
  {
    const double t = static_cast<double>(mPosition + i) / mSampleRate;
    const long long beat = static_cast<long long>(t / kBeatSeconds);
    const double sinceBeat = t - static_cast<double>(beat) * kBeatSeconds;
    const double sinceHalf = std::fmod(t, kBeatSeconds / 2.0);

    const double kick = 2.2 * Kick(sinceBeat);
    // Snare on beats 2 and 4: filtered noise with a short tone.
    mSnareBody += 0.35 * (mNoise.Next() - mSnareBody);
    const double snare = (beat % 2 == 1) ? (1.4 * mSnareBody + 0.5 * std::sin(kTwoPi * 190.0 * sinceBeat)) *
                                             std::exp(-16.0 * sinceBeat)
                                         : 0.0;
    // Hi-hat on every half beat: bright noise, very short.
    const double hat = 0.25 * (mNoise.Next() - mSnareBody) * std::exp(-60.0 * sinceHalf);
    const double bass = 0.7 * std::sin(kTwoPi * BassFrequency(beat) * t) * (1.0 - 0.5 * std::exp(-10.0 * sinceBeat));
    // A chord swelling over each bar.
    const double swell = 0.5 - 0.5 * std::cos(kTwoPi * t / (4.0 * kBeatSeconds));
    const double chordLeft = 0.3 * swell * (std::sin(kTwoPi * 220.0 * t) + std::sin(kTwoPi * 277.18 * t));
    const double chordRight = 0.3 * swell * (std::sin(kTwoPi * 329.63 * t) + std::sin(kTwoPi * 220.0 * 1.002 * t));

    interleaved[2 * i] = static_cast<T>(kLevel * (kick + 0.9 * snare + 0.8 * hat + bass + chordLeft));
    interleaved[2 * i + 1] = static_cast<T>(kLevel * (kick + 1.1 * snare + 1.2 * hat + bass + chordRight));
  }
  mPosition += count;
  return count;
}

} // namespace varnook_render
