/*
 * Serves transport state to the plug-in. Each getter reads one atomic field set from outside, so a
 * test thread can change values while the render thread reads them. Getters backed by a field
 * return null-argument for a null pointer and success otherwise. The remaining queries and both
 * transport requests always return unimplemented and leave their arguments untouched.
 */
#pragma once

#include "AAX_Errors.h"
#include "AAX_ITransport.h"

#include <atomic>
#include <cstdint>

namespace aaxhost
{

// The transport the host hands the plug-in's render through the transport node. Its
// values are set by a test; reading them allocates nothing.
class HostTransport final : public AAX_ITransport
{
public:
  std::atomic<double> tempo{120.0};            // beats per minute
  // Example: the default 4 * 256 + 4 = 1028 encodes 4/4; 3/4 would be 3 * 256 + 4 = 772.
  std::atomic<int64_t> meter{4 * 256 + 4};     // numerator * 256 + denominator
  std::atomic<int64_t> playing{0};             // non-zero while playing
  std::atomic<int64_t> ticks{0};               // position, 960000 ticks per quarter note
  std::atomic<bool> looping{false};            // the loop is active
  std::atomic<int64_t> loopStart{0};           // loop start in ticks
  std::atomic<int64_t> loopEnd{0};             // loop end in ticks
  std::atomic<int64_t> sampleLocation{0};      // position in samples

  // tempo.load() yields a double, which matches the out pointer's type as Out's deduction needs.
  AAX_Result GetCurrentTempo(double* value) const override { return Out(value, tempo.load()); }
  AAX_Result GetCurrentMeter(int64_t* value) const override { return Out(value, meter.load()); }
  AAX_Result IsTransportPlaying(int64_t* value) const override { return Out(value, playing.load()); }
  AAX_Result GetCurrentTickPosition(int64_t* value) const override { return Out(value, ticks.load()); }
  AAX_Result GetCurrentLoopPosition(bool* active, int64_t* start, int64_t* end) const override
  {
    // All three pointers must be given; if any is null, nothing is written.
    if (!active || !start || !end)
      return AAX_ERROR_NULL_ARGUMENT;
    *active = looping.load();
    *start = loopStart.load();
    *end = loopEnd.load();
    return AAX_SUCCESS;
  }
  AAX_Result GetCurrentNativeSampleLocation(int64_t* value) const override { return Out(value, sampleLocation.load()); }
  AAX_Result GetCustomTickPosition(int64_t*) const override { return AAX_ERROR_UNIMPLEMENTED; }
  AAX_Result GetBarBeatPosition(int64_t*) const override { return AAX_ERROR_UNIMPLEMENTED; }
  // Both report the same 960000 ticks used as the unit of the ticks field, whatever the meter.
  AAX_Result GetTicksPerQuarter(int64_t* value) const override { return Out(value, int64_t{960000}); }
  AAX_Result GetCurrentTicksPerBeat(int64_t* value) const override { return Out(value, int64_t{960000}); }
  AAX_Result GetTimelineSelectionStartPosition(int64_t*) const override { return AAX_ERROR_UNIMPLEMENTED; }
  AAX_Result GetTimeCodeInfo(int64_t*) const override { return AAX_ERROR_UNIMPLEMENTED; }
  AAX_Result GetFeetFramesInfo(int64_t*) const override { return AAX_ERROR_UNIMPLEMENTED; }
  AAX_Result IsMetronomeEnabled(int64_t*) const override { return AAX_ERROR_UNIMPLEMENTED; }
  AAX_Result GetHDTimeCodeInfo(int64_t*) const override { return AAX_ERROR_UNIMPLEMENTED; }
  AAX_Result RequestTransportStart(int64_t*) override { return AAX_ERROR_UNIMPLEMENTED; }
  AAX_Result RequestTransportStop(int64_t*) override { return AAX_ERROR_UNIMPLEMENTED; }
  AAX_Result GetTimelineSelectionEndPosition(int64_t*) const override { return AAX_ERROR_UNIMPLEMENTED; }
  AAX_Result GetKeySignature(int64_t*) const override { return AAX_ERROR_UNIMPLEMENTED; }

private:
  // T is deduced from both arguments, so callers pass int64_t{960000} to match an int64_t pointer;
  // a plain int literal would fail deduction.
  template <class T>
  static AAX_Result Out(T* out, T value)
  {
    if (!out)
      return AAX_ERROR_NULL_ARGUMENT;
    *out = value;
    return AAX_SUCCESS;
  }
};

} // namespace aaxhost
