/*
 * Wraps the host's controller. The constructor takes the host's component factory, throwing when a
 * non-null host has none, and queries controller versions 1 to 5. Each call forwards to one fixed
 * version and returns -20004 when version 1 is missing, or unimplemented when a later version is
 * missing. Page-table copies create a host page table through the factory, let version 4 or 5 fill
 * it, and wrap it on success.
 */
#include "AAX_VController.h"

#include "AAX_Errors.h"
#include "AAX_Exception.h"
#include "AAX_UIDs.h"
#include "AAX_VInterfaceRefs.h"
#include "AAX_VPageTable.h"

using namespace AAX::InterfaceRefs;

AAX_VController::AAX_VController(IACFUnknown* host)
{
  if (host)
  {
    void* factory = nullptr;
    // A failed factory query throws the host's code as a ResultError, so construction fails
    // instead of leaving an object without a factory. A successful query with a null result throws
    // ACF_E_POINTER.
    if (const ACFRESULT result = host->QueryInterface(IID_IACFComponentFactory, &factory); result != ACF_OK)
      throw AAX::Exception::ResultError(result);
    if (!factory)
      throw AAX::Exception::ResultError(ACF_E_POINTER);
    mFactory = static_cast<AAX_IACFComponentFactory*>(factory);
  }
  // The versions are queried independently, so a host may offer any subset; each call checks for
  // the one it needs.
  QueryRef(host, IID_IAAXControllerV1, mV1);
  QueryRef(host, IID_IAAXControllerV2, mV2);
  QueryRef(host, IID_IAAXControllerV3, mV3);
  QueryRef(host, IID_IAAXControllerV4, mV4);
  QueryRef(host, IID_IAAXControllerV5, mV5);
}

AAX_VController::~AAX_VController()
{
  // Released in the reverse order they were acquired, with the factory last.
  ReleaseRef(mV5);
  ReleaseRef(mV4);
  ReleaseRef(mV3);
  ReleaseRef(mV2);
  ReleaseRef(mV1);
  ReleaseRef(mFactory);
}

AAX_Result AAX_VController::GetEffectID(int64_t* id) const
{
  return mV1 ? mV1->GetEffectID(id) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::GetSampleRate(float* rate) const
{
  return mV1 ? mV1->GetSampleRate(rate) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::GetInputStemFormat(int32_t* format) const
{
  return mV1 ? mV1->GetInputStemFormat(format) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::GetOutputStemFormat(int32_t* format) const
{
  return mV1 ? mV1->GetOutputStemFormat(format) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::GetSignalLatency(int64_t* samples) const
{
  return mV1 ? mV1->GetSignalLatency(samples) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::GetCycleCount(int64_t* cycles) const
{
  return mV1 ? mV1->GetCycleCount(cycles) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::GetTODLocation(int64_t* samples) const
{
  return mV1 ? mV1->GetTODLocation(samples) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::SetSignalLatency(int32_t samples)
{
  return mV1 ? mV1->SetSignalLatency(samples) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::SetCycleCount(int64_t* cycles)
{
  return mV1 ? mV1->SetCycleCount(cycles) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::PostPacket(AAX_CFieldIndex field, const void* data, uint32_t size)
{
  return mV1 ? mV1->PostPacket(field, data, size) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::SendNotification(AAX_CTypeID type)
{
  // The form without data sends a null payload of size 0.
  return mV2 ? mV2->SendNotification(type, nullptr, 0) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VController::SendNotification(AAX_CTypeID type, const void* data, uint32_t size)
{
  return mV2 ? mV2->SendNotification(type, data, size) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VController::GetCurrentMeterValue(int64_t* value) const
{
  return mV1 ? mV1->GetCurrentMeterValue(value) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::GetMeterPeakValue(int64_t* value) const
{
  return mV1 ? mV1->GetMeterPeakValue(value) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::ClearMeterPeakValue(int64_t* value) const
{
  return mV1 ? mV1->ClearMeterPeakValue(value) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::GetMeterCount(int64_t* count) const
{
  return mV1 ? mV1->GetMeterCount(count) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::GetMeterClipped(int64_t* value) const
{
  return mV1 ? mV1->GetMeterClipped(value) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::ClearMeterClipped(int64_t* value) const
{
  return mV1 ? mV1->ClearMeterClipped(value) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::GetNextBufferLength(int64_t* value) const
{
  return mV1 ? mV1->GetNextBufferLength(value) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::GetHybridSignalLatency(int64_t* samples) const
{
  return mV2 ? mV2->GetHybridSignalLatency(samples) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VController::GetCurrentAutomationTimestamp(int64_t* stamp) const
{
  // Without version 2, the timestamp is still set to 0 when a pointer is given, so a caller
  // reading it after the error sees 0.
  if (mV2)
    return mV2->GetCurrentAutomationTimestamp(stamp);
  if (stamp)
    *stamp = 0;
  return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VController::GetHostName(int64_t* name) const
{
  return mV2 ? mV2->GetHostName(name) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VController::GetPlugInTargetPlatform(int64_t* value) const
{
  return mV3 ? mV3->GetPlugInTargetPlatform(value) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VController::GetIsAudioSuite(int64_t* value) const
{
  return mV3 ? mV3->GetIsAudioSuite(value) : AAX_ERROR_UNIMPLEMENTED;
}

template <class Fill>
AAX_IPageTable* AAX_VController::CopyPageTable(bool available, Fill fill) const
{
  // Returns null when the needed controller version or the factory is missing, when the table
  // cannot be created, or when the fill fails.
  if (!available || !mFactory)
    return nullptr;
  void* object = nullptr;
  // The table is always created as version 2 through the factory, whichever controller version
  // fills it.
  if (mFactory->CreateComponent(CLSID_AAXPageTable, nullptr, IID_IAAXPageTableV2, &object) != ACF_OK || !object)
    return nullptr;
  auto* table = static_cast<IACFUnknown*>(object);
  AAX_IPageTable* copy = nullptr;
  // Example: when CopyTableForEffect returns any code other than success, no wrapper is made and
  // the new table is released, so the call returns null.
  if (fill(table) == AAX_SUCCESS)
    copy = new AAX_VPageTable(table);
  // The reference from CreateComponent is dropped on both paths; the caller gets a newly allocated
  // wrapper or null.
  table->Release();
  return copy;
}

AAX_IPageTable* AAX_VController::CreateTableCopyForEffect(int32_t tableType, int32_t pageSize) const
{
  // The lambda captures by reference and runs inside CopyPageTable while the arguments are still
  // in scope. The flag guards the use of mV4.
  return CopyPageTable(mV4 != nullptr, [&](IACFUnknown* t) { return mV4->CopyTableForEffect(tableType, pageSize, t); });
}

AAX_IPageTable* AAX_VController::CreateTableCopyForLayout(int32_t tableType, int32_t pageSize) const
{
  return CopyPageTable(mV4 != nullptr,
                       [&](IACFUnknown* t) { return mV4->CopyTableOfLayoutForEffect(tableType, pageSize, t); });
}

AAX_IPageTable* AAX_VController::CreateTableCopyForEffectFromFile(int32_t tableType, int32_t pageSize) const
{
  // Copying from file needs version 5; the effect and layout copies from it follow the same route.
  return CopyPageTable(mV5 != nullptr,
                       [&](IACFUnknown* t) { return mV5->CopyTableForEffectFromFile(tableType, pageSize, t); });
}

AAX_IPageTable* AAX_VController::CreateTableCopyForLayoutFromFile(int32_t tableType, int32_t pageSize) const
{
  return CopyPageTable(mV5 != nullptr,
                       [&](IACFUnknown* t) { return mV5->CopyTableOfLayoutFromFile(tableType, pageSize, t); });
}
