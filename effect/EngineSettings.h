#pragma once

#include <cstdint>

namespace varnook
{

// The values of the "Mode" parameter.
enum EngineMode : int32_t
{
  kModeClip = 0,
  kModeOff = 1,
  kModeLimit = 2
};

// Where a mode or oversampling transition stands.
enum FadeState : int32_t
{
  kFadeIdle = 0,
  kFadeOut = 1,
  kFadeIn = 2
};

// The engine's structure and its transitions. Only the audio thread writes it
// once the instance is running: requests from other threads reach it as
// parameter values, which the block processor takes up at the start of a block.
struct EngineSettings
{
  int32_t mode = kModeLimit;                 // mode in force
  bool oversampling = false;                 // oversampling in force
  int32_t latency = 0;                       // latency the engine heads for (its pending mode and oversampling)
  int32_t appliedLatency = 0;                // latency last reported to the host from the audio thread
  int32_t pendingMode = kModeLimit;          // mode adopted when its fade-out ends
  bool pendingOversampling = false;          // oversampling adopted when its fade-out ends
  int32_t oversamplingFadeState = kFadeIdle; // FadeState of the oversampling transition
  int32_t oversamplingFadeLength = 0;        // samples per oversampling ramp
  int32_t modeFadeState = kFadeIdle;         // FadeState of the mode transition
  int32_t modeFadeLength = 0;                // samples per mode ramp
};

// Lookahead of the limiter in base-rate samples.
inline constexpr int32_t kLookahead = 2048;

// Total latency of the engine: the oversampler's delay when oversampling plus the lookahead in Limit.
constexpr int32_t EngineLatency(int32_t mode, bool oversampling, int32_t oversamplerLatency)
{
  return (oversampling ? oversamplerLatency : 0) + (mode == kModeLimit ? kLookahead : 0);
}

} // namespace varnook
