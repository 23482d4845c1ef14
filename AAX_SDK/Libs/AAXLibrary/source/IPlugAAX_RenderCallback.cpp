#include "AAX_Trace.h"
#include "IPlugAAX_Parameters.h"
#include "IPlugAAX_RenderInfo.h"

#include <cstdint>

namespace iplug
{
namespace
{

// Lists taken off the pending queue in one call, at most.
constexpr int32_t kMaxListsPerBlock = 256;
// Above this a list number counts as from before the posted counter wrapped.
constexpr int64_t kWrapThreshold = 65535;

// The source name the callback's assertion reports carry.
constexpr const char* kSourceName = "IPlugAAX_Parameters";

// Reports a failed assertion of the callback; processing goes on.
void ReportAssert(int32_t line, const char* expression) { HostAssert(kSourceName, line, expression, 1); }

// True when the list numbered number is due for a block whose posted counter is posted.
bool Due(int64_t number, int64_t posted)
{
  return number <= posted || (posted < -kWrapThreshold && number > kWrapThreshold);
}

} // namespace

void AAX_CIPlugParameters::RenderCallback(IPlugRenderInfo* const instancesBegin[], const void* instancesEnd)
{
  for (IPlugRenderInfo* const* walk = instancesBegin; walk < instancesEnd; ++walk)
  {
    IPlugRenderInfo* renderInfo = *walk;
    if (!renderInfo || !renderInfo->mPrivateData || !renderInfo->mPrivateData->mSelf)
      continue;
    auto* self = static_cast<AAX_CIPlugParameters*>(renderInfo->mPrivateData->mSelf);
    const int64_t posted = renderInfo->mCurrentStateNum ? *renderInfo->mCurrentStateNum : 0;

    // The due lists, in order; a fixed array on the stack, so no lock or allocation.
    numberedStateList* lists[kMaxListsPerBlock];
    int32_t listCount = 0;
    while (listCount < kMaxListsPerBlock)
    {
      numberedStateList* head = self->mPendingLists.Peek();
      if (!head || !Due(head->number, posted))
        break;
      numberedStateList* popped = self->mPendingLists.Pop();
      if (popped != head)
        ReportAssert(__LINE__, "poppedPair == numberedStateList");
      if (!popped)
        break;
      lists[listCount++] = popped;
    }

    SyncedValueArray synced;
    for (int32_t i = 0; i < listCount; ++i)
    {
      if (SyncedValueArray::kCapacity < synced.count + static_cast<int64_t>(lists[i]->values.size()))
        ReportAssert(__LINE__, "sCap >= mSize + (int64_t)inOther.size()");
      for (SyncedValue* value : lists[i]->values)
      {
        if (synced.count < SyncedValueArray::kCapacity)
          synced.values[synced.count++] = value;
        else
          ReportAssert(__LINE__, "sCap > mSize");
      }
    }

    self->RenderBlock(renderInfo, synced.values, synced.count);

    // Each list still owns its values, the dropped ones included; the host's thread frees them.
    for (int32_t i = 0; i < listCount; ++i)
    {
      const auto pushResult = self->mConsumedLists.Push(lists[i]);
      if (pushResult != AAX_IContainer::eStatus_Success)
      {
        ReportAssert(__LINE__, "AAX_IContainer::eStatus_Success == pushResult");
        FreeStateList(lists[i]);
      }
    }
  }
}

} // namespace iplug
