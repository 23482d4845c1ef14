#pragma once

#include "AAX.h"
#include "IACFUnknown.h"

// Transport, first version: tempo, meter, play state and positions.
class AAX_IACFTransport : public IACFUnknown
{
public:
  // Tempo in beats per minute.
  virtual AAX_Result GetCurrentTempo(double* tempo) = 0;
  // Time signature as numerator * 256 + denominator.
  virtual AAX_Result GetCurrentMeter(int64_t* meter) = 0;
  // Non-zero while the transport runs.
  virtual AAX_Result IsTransportPlaying(int64_t* playing) = 0;
  // Position in ticks.
  virtual AAX_Result GetCurrentTickPosition(int64_t* ticks) = 0;
  // The loop: whether it is active, and its start and end in ticks.
  virtual AAX_Result GetCurrentLoopPosition(bool* looping, int64_t* startTicks, int64_t* endTicks) = 0;
  // Position in samples.
  virtual AAX_Result GetCurrentNativeSampleLocation(int64_t* samples) = 0;
  // Ticks at the sample position given in value.
  virtual AAX_Result GetCustomTickPosition(int64_t* value) = 0;
  // Bar number at the sample position given in value.
  virtual AAX_Result GetBarBeatPosition(int64_t* value) = 0;
  // Ticks per quarter note.
  virtual AAX_Result GetTicksPerQuarter(int64_t* ticks) = 0;
  // Ticks per beat of the current meter.
  virtual AAX_Result GetCurrentTicksPerBeat(int64_t* ticks) = 0;

protected:
  ~AAX_IACFTransport() = default;
};

// Transport, second version: selection, time code and metronome.
class AAX_IACFTransport_V2 : public AAX_IACFTransport
{
public:
  // Start of the timeline selection in samples.
  virtual AAX_Result GetTimelineSelectionStartPosition(int64_t* samples) = 0;
  // Time-code frame rate code.
  virtual AAX_Result GetTimeCodeInfo(int64_t* rate) = 0;
  // Feet-and-frames rate code.
  virtual AAX_Result GetFeetFramesInfo(int64_t* rate) = 0;
  // Non-zero when the metronome is on.
  virtual AAX_Result IsMetronomeEnabled(int64_t* enabled) = 0;

protected:
  ~AAX_IACFTransport_V2() = default;
};

// Transport, third version: high-definition time code.
class AAX_IACFTransport_V3 : public AAX_IACFTransport_V2
{
public:
  // High-definition time-code rate code.
  virtual AAX_Result GetHDTimeCodeInfo(int64_t* rate) = 0;

protected:
  ~AAX_IACFTransport_V3() = default;
};

// Transport, fourth version: selection end.
class AAX_IACFTransport_V4 : public AAX_IACFTransport_V3
{
public:
  // End of the timeline selection in samples.
  virtual AAX_Result GetTimelineSelectionEndPosition(int64_t* samples) = 0;

protected:
  ~AAX_IACFTransport_V4() = default;
};

// Transport, fifth version: key signature.
class AAX_IACFTransport_V5 : public AAX_IACFTransport_V4
{
public:
  // Key signature code at the current position.
  virtual AAX_Result GetKeySignature(int64_t* key) = 0;

protected:
  ~AAX_IACFTransport_V5() = default;
};

// Transport control, sixth version (its own interface): start and stop requests.
class AAX_IACFTransportControl : public IACFUnknown
{
public:
  // Asks the host to start the transport.
  virtual AAX_Result RequestTransportStart(int64_t* reserved) = 0;
  // Asks the host to stop the transport.
  virtual AAX_Result RequestTransportStop(int64_t* reserved) = 0;

protected:
  ~AAX_IACFTransportControl() = default;
};
