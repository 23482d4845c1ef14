#pragma once

#include "AAX.h"

// The library's view of the host's transport.
class AAX_ITransport
{
public:
  virtual ~AAX_ITransport() = default;
  // Tempo in beats per minute.
  virtual AAX_Result GetCurrentTempo(double* tempo) const = 0;
  // Time signature as numerator * 256 + denominator.
  virtual AAX_Result GetCurrentMeter(int64_t* meter) const = 0;
  // Non-zero while the transport runs.
  virtual AAX_Result IsTransportPlaying(int64_t* playing) const = 0;
  // Position in ticks.
  virtual AAX_Result GetCurrentTickPosition(int64_t* ticks) const = 0;
  // The loop: whether it is active, and its start and end in ticks.
  virtual AAX_Result GetCurrentLoopPosition(bool* looping, int64_t* startTicks, int64_t* endTicks) const = 0;
  // Position in samples.
  virtual AAX_Result GetCurrentNativeSampleLocation(int64_t* samples) const = 0;
  // Ticks at the sample position given in value.
  virtual AAX_Result GetCustomTickPosition(int64_t* value) const = 0;
  // Bar number at the sample position given in value.
  virtual AAX_Result GetBarBeatPosition(int64_t* value) const = 0;
  // Ticks per quarter note.
  virtual AAX_Result GetTicksPerQuarter(int64_t* ticks) const = 0;
  // Ticks per beat of the current meter.
  virtual AAX_Result GetCurrentTicksPerBeat(int64_t* ticks) const = 0;
  // Start of the timeline selection in samples.
  virtual AAX_Result GetTimelineSelectionStartPosition(int64_t* samples) const = 0;
  // Time-code frame rate code.
  virtual AAX_Result GetTimeCodeInfo(int64_t* rate) const = 0;
  // Feet-and-frames rate code.
  virtual AAX_Result GetFeetFramesInfo(int64_t* rate) const = 0;
  // Non-zero when the metronome is on.
  virtual AAX_Result IsMetronomeEnabled(int64_t* enabled) const = 0;
  // High-definition time-code rate code.
  virtual AAX_Result GetHDTimeCodeInfo(int64_t* rate) const = 0;
  // Asks the host to start the transport.
  virtual AAX_Result RequestTransportStart(int64_t* reserved) = 0;
  // Asks the host to stop the transport.
  virtual AAX_Result RequestTransportStop(int64_t* reserved) = 0;
  // End of the timeline selection in samples.
  virtual AAX_Result GetTimelineSelectionEndPosition(int64_t* samples) const = 0;
  // Key signature code at the current position.
  virtual AAX_Result GetKeySignature(int64_t* key) const = 0;
};
