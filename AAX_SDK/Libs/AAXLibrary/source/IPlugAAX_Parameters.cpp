/*
 * Carries host updates of synchronised parameters to the render. An update marks the parameter
 * dirty. PostStateCounter snapshots the marked parameters into a list numbered by the state
 * counter, queues the list for the audio thread and posts the number to the host. Consumed lists
 * and values are later freed off their own queues, and SetPrivateData hands the render record this
 * object's address.
 */
#include "IPlugAAX_Parameters.h"

#include "AAX_Errors.h"
#include "AAX_IController.h"
#include "AAX_IParameter.h"
#include "AAX_IParameterValue.h"
#include "AAX_Trace.h"

#include <cstring>

namespace iplug
{
namespace
{

constexpr AAX_CFieldIndex kPrivateDataField = 23;
constexpr AAX_CFieldIndex kStateCounterField = 25;

// Frees both the list and each of its values, whose destructor frees its snapshot.
void FreeList(numberedStateList* list)
{
  for (SyncedValue* value : list->values)
    delete value;
  delete list;
}

} // namespace

SyncedValue::SyncedValue(AAX_CParamID id, AAX_IParameterValue* value) : identifier(id), snapshot(value) {}

SyncedValue::~SyncedValue() { delete snapshot; }

AAX_CIPlugParameters::~AAX_CIPlugParameters()
{
  FreeConsumedChanges();
  while (numberedStateList* list = mPendingLists.Pop())
    FreeList(list);
}

void AAX_CIPlugParameters::AddSynchronizedParameter(AAX_CParamID id)
{
  if (id)
    mSynchronizedIds.insert(id);
}

AAX_Result AAX_CIPlugParameters::UpdateParameterFromHost(AAX_CParamID id, double normalized, int32_t source)
{
  if (const AAX_Result result = AAX_CEffectParameters::UpdateParameterFromHost(id, normalized, source);
      result != AAX_SUCCESS)
    return result;
  if (mSynchronizedIds.count(id))
  {
    std::lock_guard lock(mDirtyLock);
    // mDirty is a set, so three updates of one parameter before a posting leave one entry, which
    // is snapshotted with its value at posting time.
    mDirty.insert(mParameterManager.Find(id));
  }
  return AAX_SUCCESS;
}

AAX_Result AAX_CIPlugParameters::PostStateCounter()
{
  if (const AAX_Result result = AAX_CEffectParameters::PostStateCounter(); result != AAX_SUCCESS)
    return result;
  // fetch_add answers the old value, so the first posting numbers its list 0 and leaves the
  // counter at 1. The number advances and is posted even when no change was marked.
  int64_t number = mStateCounter.fetch_add(1);
  auto list = std::make_unique<numberedStateList>();
  list->number = number;
  {
    std::lock_guard lock(mDirtyLock);
    for (AAX_IParameter* parameter : mDirty)
      list->values.push_back(new SyncedValue(parameter->ParamId(), parameter->SnapshotValue()));
    mDirty.clear();
  }
  if (!list->values.empty())
  {
    // On a successful push the queue holds the list; otherwise it is freed here, values and all.
    const auto pushResult = mPendingLists.Push(list.get());
    AAX_ASSERT(AAX_IContainer::eStatus_Success == pushResult);
    if (pushResult == AAX_IContainer::eStatus_Success)
      list.release();
    else
      FreeList(list.release());
  }
  AAX_IController* controller = Controller();
  return controller ? controller->PostPacket(kStateCounterField, &number, sizeof(number)) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_CIPlugParameters::SetPrivateData(AAX_CFieldIndex field, void* data, uint32_t iDataSize)
{
  if (field != kPrivateDataField)
    return AAX_CEffectParameters::SetPrivateData(field, data, iDataSize);
  AAX_ASSERT(iDataSize == sizeof(AAX_SIPlugPrivateData));
  if (!data)
    return AAX_ERROR_NULL_ARGUMENT;
  // The whole buffer is zeroed first, so no stale bytes remain beside the address.
  std::memset(data, 0, iDataSize);
  // A field too small for the address gets none rather than an overrun.
  if (iDataSize >= sizeof(AAX_SIPlugPrivateData))
  {
    const AAX_SIPlugPrivateData privateData{this};
    std::memcpy(data, &privateData, sizeof(privateData));
  }
  return AAX_SUCCESS;
}

AAX_Result AAX_CIPlugParameters::FreeConsumedChanges()
{
  while (numberedStateList* list = mConsumedLists.Pop())
    FreeList(list);
  while (SyncedValue* value = mConsumedValues.Pop())
    delete value;
  return AAX_SUCCESS;
}

void AAX_CIPlugParameters::RenderBlock(IPlugRenderInfo*, const SyncedValue* const*, int32_t) {}

} // namespace iplug
