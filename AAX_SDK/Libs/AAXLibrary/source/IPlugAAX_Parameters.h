#pragma once

#include "AAX_CAtomicQueue.h"
#include "AAX_CEffectParameters.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <set>
#include <string>

class AAX_IParameter;
class AAX_IParameterValue;

namespace iplug
{

struct IPlugRenderInfo;

// The render record's private data: the address of the effect-parameters object.
struct AAX_SIPlugPrivateData
{
  void* mSelf;
};

// One synchronised parameter change: the parameter's own identifier (not copied) and a
// snapshot of its value, which the record owns.
struct SyncedValue
{
  SyncedValue(AAX_CParamID id, AAX_IParameterValue* value);
  ~SyncedValue();
  SyncedValue(const SyncedValue&) = delete;
  SyncedValue& operator=(const SyncedValue&) = delete;

  AAX_CParamID identifier;
  AAX_IParameterValue* snapshot;
};

// The synchronised changes of one state-counter value.
struct numberedStateList
{
  int64_t number = 0;
  std::list<SyncedValue*> values;
};

// Up to 128 synchronised changes for one block.
struct SyncedValueArray
{
  static constexpr int32_t kCapacity = 128;
  SyncedValue* values[kCapacity] = {};
  int32_t count = 0;
};

// The framework's effect-parameters base: sample-accurate delivery of host updates of
// synchronised parameters, numbered by a state counter and handed to the audio thread
// through lock-free queues; also the render record's private data.
class AAX_CIPlugParameters : public AAX_CEffectParameters
{
public:
  AAX_CIPlugParameters() = default;
  // Frees every change record still held, pending ones included.
  ~AAX_CIPlugParameters() override;

  // The base update; then a synchronised parameter is marked for the next state posting.
  AAX_Result UpdateParameterFromHost(AAX_CParamID id, double normalized, int32_t source) override;
  // The base dispatch; then the marked changes are queued under the counter's value, which is
  // posted to the host as 8 bytes on field 25; the counter advances by one.
  AAX_Result PostStateCounter() override;
  // Field 23 receives this object's address; other fields are zero-filled.
  AAX_Result SetPrivateData(AAX_CFieldIndex field, void* data, uint32_t iDataSize) override;
  // Frees the change lists and values the render has consumed.
  AAX_Result FreeConsumedChanges() override;
  // The render hook: one block with its synchronised changes; empty here.
  virtual void RenderBlock(IPlugRenderInfo* renderInfo, const SyncedValue* const* values, int32_t count);

  // Delivers a parameter's host updates sample-accurately.
  void AddSynchronizedParameter(AAX_CParamID id);

  // Lists waiting for the audio thread.
  AAX_CAtomicQueue<numberedStateList, 256> mPendingLists;
  // Emptied lists waiting to be freed.
  AAX_CAtomicQueue<numberedStateList, 256> mConsumedLists;
  // Delivered values waiting to be freed.
  AAX_CAtomicQueue<SyncedValue, 512> mConsumedValues;

private:
  std::set<std::string> mSynchronizedIds;
  std::atomic<int64_t> mStateCounter{0};
  // Updates and postings come from different host threads.
  std::mutex mDirtyLock;
  std::set<AAX_IParameter*> mDirty;
};

} // namespace iplug
