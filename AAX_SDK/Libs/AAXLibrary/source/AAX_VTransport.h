#pragma once

#include "AAX_IACFTransport.h"
#include "AAX_ITransport.h"

// The host's transport, versions 1 to 6, queried from the host's unknown.
class AAX_VTransport : public AAX_ITransport
{
public:
  // Queries every version from the host's unknown; missing versions stay null.
  explicit AAX_VTransport(IACFUnknown* host);
  ~AAX_VTransport() override;
  AAX_VTransport(const AAX_VTransport&) = delete;
  AAX_VTransport& operator=(const AAX_VTransport&) = delete;

  AAX_Result GetCurrentTempo(double* tempo) const override;
  AAX_Result GetCurrentMeter(int64_t* meter) const override;
  AAX_Result IsTransportPlaying(int64_t* playing) const override;
  AAX_Result GetCurrentTickPosition(int64_t* ticks) const override;
  AAX_Result GetCurrentLoopPosition(int64_t* ticks) const override;
  AAX_Result GetCurrentNativeSampleLocation(int64_t* samples) const override;
  AAX_Result GetCustomTickPosition(int64_t* value) const override;
  AAX_Result GetBarBeatPosition(int64_t* value) const override;
  AAX_Result GetTicksPerQuarter(int64_t* ticks) const override;
  AAX_Result GetCurrentTicksPerBeat(int64_t* ticks) const override;
  AAX_Result GetTimelineSelectionStartPosition(int64_t* samples) const override;
  AAX_Result GetTimeCodeInfo(int64_t* rate) const override;
  AAX_Result GetFeetFramesInfo(int64_t* rate) const override;
  AAX_Result IsMetronomeEnabled(int64_t* enabled) const override;
  AAX_Result GetHDTimeCodeInfo(int64_t* rate) const override;
  AAX_Result RequestTransportStart(int64_t* reserved) override;
  AAX_Result RequestTransportStop(int64_t* reserved) override;
  AAX_Result GetTimelineSelectionEndPosition(int64_t* samples) const override;
  AAX_Result GetKeySignature(int64_t* key) const override;

private:
  AAX_IACFTransport* mV1 = nullptr;
  AAX_IACFTransport_V2* mV2 = nullptr;
  AAX_IACFTransport_V3* mV3 = nullptr;
  AAX_IACFTransport_V4* mV4 = nullptr;
  AAX_IACFTransport_V5* mV5 = nullptr;
  AAX_IACFTransportControl* mV6 = nullptr;
};
