/*
 * Wraps the host's transport behind one object: the constructor queries six interface versions
 * from the host's unknown, each call forwards to the version that has its method, and the
 * destructor releases what was queried. A version the host lacks stays null, so every method
 * checks its own pointer and answers an error code instead of calling through. Calls that need
 * version 1 answer the null-object error, since without it there is no transport at all. Calls on
 * later versions answer unimplemented, so an older host is told apart from an absent transport.
 */
#include "AAX_VTransport.h"

#include "AAX_Errors.h"
#include "AAX_UIDs.h"
#include "AAX_VInterfaceRefs.h"

using namespace AAX::InterfaceRefs;

AAX_VTransport::AAX_VTransport(IACFUnknown* host)
{
  // Each query stands alone, so a host may offer a newer version without an older one; each method
  // then works exactly when its own version came back.
  QueryRef(host, IID_IAAXTransportV1, mV1);
  QueryRef(host, IID_IAAXTransportV2, mV2);
  QueryRef(host, IID_IAAXTransportV3, mV3);
  QueryRef(host, IID_IAAXTransportV4, mV4);
  QueryRef(host, IID_IAAXTransportV5, mV5);
  QueryRef(host, IID_IAAXTransportV6, mV6);
}

AAX_VTransport::~AAX_VTransport()
{
  // Released in the reverse of the order in which they were queried.
  ReleaseRef(mV6);
  ReleaseRef(mV5);
  ReleaseRef(mV4);
  ReleaseRef(mV3);
  ReleaseRef(mV2);
  ReleaseRef(mV1);
}

AAX_Result AAX_VTransport::GetCurrentTempo(double* tempo) const
{
  return mV1 ? mV1->GetCurrentTempo(tempo) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VTransport::GetCurrentMeter(int64_t* meter) const
{
  return mV1 ? mV1->GetCurrentMeter(meter) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VTransport::IsTransportPlaying(int64_t* playing) const
{
  return mV1 ? mV1->IsTransportPlaying(playing) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VTransport::GetCurrentTickPosition(int64_t* ticks) const
{
  return mV1 ? mV1->GetCurrentTickPosition(ticks) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VTransport::GetCurrentLoopPosition(bool* looping, int64_t* startTicks, int64_t* endTicks) const
{
  return mV1 ? mV1->GetCurrentLoopPosition(looping, startTicks, endTicks) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VTransport::GetCurrentNativeSampleLocation(int64_t* samples) const
{
  return mV1 ? mV1->GetCurrentNativeSampleLocation(samples) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VTransport::GetCustomTickPosition(int64_t* value) const
{
  return mV1 ? mV1->GetCustomTickPosition(value) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VTransport::GetBarBeatPosition(int64_t* value) const
{
  return mV1 ? mV1->GetBarBeatPosition(value) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VTransport::GetTicksPerQuarter(int64_t* ticks) const
{
  return mV1 ? mV1->GetTicksPerQuarter(ticks) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VTransport::GetCurrentTicksPerBeat(int64_t* ticks) const
{
  return mV1 ? mV1->GetCurrentTicksPerBeat(ticks) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VTransport::GetTimelineSelectionStartPosition(int64_t* samples) const
{
  // From here on a missing version answers unimplemented rather than the null-object error of the
  // version-1 calls above.
  return mV2 ? mV2->GetTimelineSelectionStartPosition(samples) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VTransport::GetTimeCodeInfo(int64_t* rate) const
{
  return mV2 ? mV2->GetTimeCodeInfo(rate) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VTransport::GetFeetFramesInfo(int64_t* rate) const
{
  return mV2 ? mV2->GetFeetFramesInfo(rate) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VTransport::IsMetronomeEnabled(int64_t* enabled) const
{
  return mV2 ? mV2->IsMetronomeEnabled(enabled) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VTransport::GetHDTimeCodeInfo(int64_t* rate) const
{
  return mV3 ? mV3->GetHDTimeCodeInfo(rate) : AAX_ERROR_UNIMPLEMENTED;
}

// The two requests are the only non-const calls: they go to the transport-control interface held
// as version 6, and reserved is passed through untouched.
AAX_Result AAX_VTransport::RequestTransportStart(int64_t* reserved)
{
  return mV6 ? mV6->RequestTransportStart(reserved) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VTransport::RequestTransportStop(int64_t* reserved)
{
  return mV6 ? mV6->RequestTransportStop(reserved) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VTransport::GetTimelineSelectionEndPosition(int64_t* samples) const
{
  return mV4 ? mV4->GetTimelineSelectionEndPosition(samples) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VTransport::GetKeySignature(int64_t* key) const
{
  return mV5 ? mV5->GetKeySignature(key) : AAX_ERROR_UNIMPLEMENTED;
}
