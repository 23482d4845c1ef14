#pragma once

#include "AAX_IACFTransport.h"
#include "AAX_ITransport.h"

// The host's transport, versions 1 to 6, queried from the host's unknown.
class AAX_VTransport : public AAX_ITransport
{
public:
  // Queries every version from the host's unknown; missing versions stay null.
  explicit AAX_VTransport(IACFUnknown* host);
  // Releases every version, newest first.
  ~AAX_VTransport() override;
  AAX_VTransport(const AAX_VTransport&) = delete;
  AAX_VTransport& operator=(const AAX_VTransport&) = delete;

  // Forwards to GetCurrentTempo of version 1; -20004 without it.
  AAX_Result GetCurrentTempo(double* tempo) const override;
  // Forwards to GetCurrentMeter of version 1; -20004 without it.
  AAX_Result GetCurrentMeter(int64_t* meter) const override;
  // Forwards to IsTransportPlaying of version 1; -20004 without it.
  AAX_Result IsTransportPlaying(int64_t* playing) const override;
  // Forwards to GetCurrentTickPosition of version 1; -20004 without it.
  AAX_Result GetCurrentTickPosition(int64_t* ticks) const override;
  // Forwards to GetCurrentLoopPosition of version 1; -20004 without it.
  AAX_Result GetCurrentLoopPosition(bool* looping, int64_t* startTicks, int64_t* endTicks) const override;
  // Forwards to GetCurrentNativeSampleLocation of version 1; -20004 without it.
  AAX_Result GetCurrentNativeSampleLocation(int64_t* samples) const override;
  // Forwards to GetCustomTickPosition of version 1; -20004 without it.
  AAX_Result GetCustomTickPosition(int64_t* value) const override;
  // Forwards to GetBarBeatPosition of version 1; -20004 without it.
  AAX_Result GetBarBeatPosition(int64_t* value) const override;
  // Forwards to GetTicksPerQuarter of version 1; -20004 without it.
  AAX_Result GetTicksPerQuarter(int64_t* ticks) const override;
  // Forwards to GetCurrentTicksPerBeat of version 1; -20004 without it.
  AAX_Result GetCurrentTicksPerBeat(int64_t* ticks) const override;
  // Forwards to GetTimelineSelectionStartPosition of version 2; -20009 without it.
  AAX_Result GetTimelineSelectionStartPosition(int64_t* samples) const override;
  // Forwards to GetTimeCodeInfo of version 2; -20009 without it.
  AAX_Result GetTimeCodeInfo(int64_t* rate) const override;
  // Forwards to GetFeetFramesInfo of version 2; -20009 without it.
  AAX_Result GetFeetFramesInfo(int64_t* rate) const override;
  // Forwards to IsMetronomeEnabled of version 2; -20009 without it.
  AAX_Result IsMetronomeEnabled(int64_t* enabled) const override;
  // Forwards to GetHDTimeCodeInfo of version 3; -20009 without it.
  AAX_Result GetHDTimeCodeInfo(int64_t* rate) const override;
  // Forwards to RequestTransportStart of version 6; -20009 without it.
  AAX_Result RequestTransportStart(int64_t* reserved) override;
  // Forwards to RequestTransportStop of version 6; -20009 without it.
  AAX_Result RequestTransportStop(int64_t* reserved) override;
  // Forwards to GetTimelineSelectionEndPosition of version 4; -20009 without it.
  AAX_Result GetTimelineSelectionEndPosition(int64_t* samples) const override;
  // Forwards to GetKeySignature of version 5; -20009 without it.
  AAX_Result GetKeySignature(int64_t* key) const override;

private:
  AAX_IACFTransport* mV1 = nullptr;
  AAX_IACFTransport_V2* mV2 = nullptr;
  AAX_IACFTransport_V3* mV3 = nullptr;
  AAX_IACFTransport_V4* mV4 = nullptr;
  AAX_IACFTransport_V5* mV5 = nullptr;
  AAX_IACFTransportControl* mV6 = nullptr;
};
