/*
 * Builds and drives one plug-in instance for the host. It keeps a render record of pointers into
 * the instance's own fields, and an effect-parameters interface taken from a factory or from a
 * passed-in object. Render runs the state-counter posting, then Process, then FreeConsumedChanges,
 * in that order. Process only refreshes the channel tables and the frame count, then calls the
 * process procedure with a range that holds one record.
 */
#include "HostInstance.h"

#include "AAX_UIDs.h"
#include "Host.h"
#include "HostController.h"

#include <algorithm>

namespace aaxhost
{
namespace
{

using FactoryProc = IACFUnknown* (*)();
using ProcessProc = void (*)(void* const* instancesBegin, const void* instancesEnd);

// Fields of the render record.
constexpr int kFieldsWithoutSideChain = 26;
// Slot of the render record that points at mPrivateData; the same index is passed to
// SetPrivateData.
constexpr int kPrivateDataField = 23;
// Render asks the controller for the latest packet on this field, written into mPostedCounter,
// which this slot points at.
constexpr AAX_CFieldIndex kStateCounterField = 25;

} // namespace

HostInstance::HostInstance(Host& host, bool sideChainField) : mHost(host)
{
  MakeRecord(sideChainField);
  auto factory = reinterpret_cast<FactoryProc>(host.FactoryProc(0));
  Adopt(factory ? factory() : nullptr);
}

HostInstance::HostInstance(Host& host, IACFUnknown* object) : mHost(host)
{
  MakeRecord(false);
  Adopt(object);
}

void HostInstance::MakeRecord(bool sideChainField)
{
  // Example: with a side chain the record has 27 slots, indices 0 to 26. Slots not assigned below
  // stay null because make_unique value-initialises the array.
  const int fields = sideChainField ? kFieldsWithoutSideChain + 1 : kFieldsWithoutSideChain;
  mRecord = std::make_unique<void*[]>(static_cast<size_t>(fields));
  // The taps point into mMeters, so the meter values the plug-in writes land where Meter() reads
  // them.
  mMeterTaps = {&mMeters[0], &mMeters[1], &mMeters[2]};
  void** record = mRecord.get();
  record[0] = mInputs.data();
  record[1] = mOutputs.data();
  record[2] = &mFrames;
  record[4] = static_cast<AAX_IMIDINode*>(&mInputNode);
  record[5] = static_cast<AAX_IMIDINode*>(&mOutputNode);
  record[7] = static_cast<AAX_IMIDINode*>(&mTransportNode);
  record[kPrivateDataField] = &mPrivateData;
  record[24] = mMeterTaps.data();
  record[kStateCounterField] = &mPostedCounter;
  if (sideChainField)
    record[26] = &mSideChainChannel;
}

void HostInstance::Adopt(IACFUnknown* object)
{
  if (!object)
    return;
  // AddRef and Release bracket the query, so the object's count ends where it started apart from
  // what QueryInterface itself adds.
  object->AddRef();
  void* effect = nullptr;
  const ACFRESULT queried = object->QueryInterface(IID_IAAXEffectParametersV4, &effect);
  object->Release();
  // On failure mEffect stays null and mInitResult stays -1, so Valid() is false and Render returns
  // at once.
  if (queried != ACF_OK || !effect)
    return;
  mEffect = static_cast<AAX_IACFEffectParameters_V4*>(effect);
  mInitResult = mEffect->Initialize(mHost.ControllerUnknown());
  mEffect->SetPrivateData(kPrivateDataField, &mPrivateData, sizeof(mPrivateData));
}

HostInstance::~HostInstance()
{
  if (!mEffect)
    return;
  mEffect->Uninitialize();
  mEffect->Release();
}

void HostInstance::Render(float* const* inputs, int nInputs, float* const* outputs, int nOutputs, int32_t frames)
{
  if (!mEffect)
    return;
  // Only a successful posting refreshes mPostedCounter; otherwise the record keeps the last routed
  // value.
  if (mEffect->PostStateCounter() == AAX_SUCCESS)
    mHost.Controller().LatestPacket(kStateCounterField, &mPostedCounter, sizeof(mPostedCounter));
  Process(inputs, nInputs, outputs, nOutputs, frames);
  mEffect->FreeConsumedChanges();
}

void HostInstance::Process(float* const* inputs, int nInputs, float* const* outputs, int nOutputs, int32_t frames)
{
  auto process = reinterpret_cast<ProcessProc>(mHost.ProcessProc());
  if (!process)
    return;
  std::fill(mInputs.begin(), mInputs.end(), nullptr);
  std::fill(mOutputs.begin(), mOutputs.end(), nullptr);
  // Channel counts are clamped to 0..16 and the rest of each table stays null. Example: nInputs 20
  // copies 16 pointers, and -1 copies none.
  std::copy_n(inputs, std::clamp(nInputs, 0, kMaxChannels), mInputs.begin());
  std::copy_n(outputs, std::clamp(nOutputs, 0, kMaxChannels), mOutputs.begin());
  mFrames = frames;
  // The procedure takes a begin/end range of record pointers; here the range holds exactly one.
  void* const instances[1] = {mRecord.get()};
  process(instances, instances + 1);
}

int HostInstance::ApplyRequests()
{
  const auto requests = mHost.Controller().Requests();
  int applied = 0;
  // mAppliedRequests persists across calls, so each request is delivered once. Example: with 5
  // requests and 3 already applied, 2 are delivered and 2 is returned.
  for (; mAppliedRequests < requests.size(); ++mAppliedRequests, ++applied)
    mEffect->UpdateParameterFromHost(requests[mAppliedRequests].first.c_str(), requests[mAppliedRequests].second, 0);
  return applied;
}

} // namespace aaxhost
