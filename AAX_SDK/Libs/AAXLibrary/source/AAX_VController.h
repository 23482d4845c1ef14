#pragma once

#include "AAX_IACFComponentFactory.h"
#include "AAX_IACFController.h"
#include "AAX_IController.h"

// The host's controller of one effect instance, versions 1 to 5, with the host's
// component factory for page-table copies.
class AAX_VController : public AAX_IController
{
public:
  // Queries the factory and every version from the host's unknown; throws the
  // factory query's result when it fails (ACF_E_POINTER for a null factory).
  explicit AAX_VController(IACFUnknown* host);
  // Releases every version and the factory.
  ~AAX_VController() override;
  AAX_VController(const AAX_VController&) = delete;
  AAX_VController& operator=(const AAX_VController&) = delete;

  // Forwards to GetEffectID of version 1; -20004 without it.
  AAX_Result GetEffectID(int64_t* id) const override;
  // Forwards to GetSampleRate of version 1; -20004 without it.
  AAX_Result GetSampleRate(float* rate) const override;
  // Forwards to GetInputStemFormat of version 1; -20004 without it.
  AAX_Result GetInputStemFormat(int32_t* format) const override;
  // Forwards to GetOutputStemFormat of version 1; -20004 without it.
  AAX_Result GetOutputStemFormat(int32_t* format) const override;
  // Forwards to GetSignalLatency of version 1; -20004 without it.
  AAX_Result GetSignalLatency(int64_t* samples) const override;
  // Forwards to GetCycleCount of version 1; -20004 without it.
  AAX_Result GetCycleCount(int64_t* cycles) const override;
  // Forwards to GetTODLocation of version 1; -20004 without it.
  AAX_Result GetTODLocation(int64_t* samples) const override;
  // Forwards to SetSignalLatency of version 1; -20004 without it.
  AAX_Result SetSignalLatency(int32_t samples) override;
  // Forwards to SetCycleCount of version 1; -20004 without it.
  AAX_Result SetCycleCount(int64_t* cycles) override;
  // Forwards to PostPacket of version 1; -20004 without it.
  AAX_Result PostPacket(AAX_CFieldIndex field, const void* data, uint32_t size) override;
  // Forwards to SendNotification of version 2; -20009 without it.
  AAX_Result SendNotification(AAX_CTypeID type) override;
  // Forwards to SendNotification of version 2; -20009 without it.
  AAX_Result SendNotification(AAX_CTypeID type, const void* data, uint32_t size) override;
  // Forwards to GetCurrentMeterValue of version 1; -20004 without it.
  AAX_Result GetCurrentMeterValue(int64_t* value) const override;
  // Forwards to GetMeterPeakValue of version 1; -20004 without it.
  AAX_Result GetMeterPeakValue(int64_t* value) const override;
  // Forwards to ClearMeterPeakValue of version 1; -20004 without it.
  AAX_Result ClearMeterPeakValue(int64_t* value) const override;
  // Forwards to GetMeterCount of version 1; -20004 without it.
  AAX_Result GetMeterCount(int64_t* count) const override;
  // Forwards to GetMeterClipped of version 1; -20004 without it.
  AAX_Result GetMeterClipped(int64_t* value) const override;
  // Forwards to ClearMeterClipped of version 1; -20004 without it.
  AAX_Result ClearMeterClipped(int64_t* value) const override;
  // Forwards to GetNextBufferLength of version 1; -20004 without it.
  AAX_Result GetNextBufferLength(int64_t* value) const override;
  // Forwards to GetHybridSignalLatency of version 2; -20009 without it.
  AAX_Result GetHybridSignalLatency(int64_t* samples) const override;
  // Forwards to GetCurrentAutomationTimestamp of version 2; without it the stamp is 0 and the answer -20009.
  AAX_Result GetCurrentAutomationTimestamp(int64_t* stamp) const override;
  // Forwards to GetHostName of version 2; -20009 without it.
  AAX_Result GetHostName(int64_t* name) const override;
  // Forwards to GetPlugInTargetPlatform of version 3; -20009 without it.
  AAX_Result GetPlugInTargetPlatform(int64_t* value) const override;
  // Forwards to GetIsAudioSuite of version 3; -20009 without it.
  AAX_Result GetIsAudioSuite(int64_t* value) const override;
  // A page table filled by version 4 (owned by the caller), or null.
  AAX_IPageTable* CreateTableCopyForEffect(int32_t tableType, int32_t pageSize) const override;
  // A page table of the layout filled by version 4 (owned by the caller), or null.
  AAX_IPageTable* CreateTableCopyForLayout(int32_t tableType, int32_t pageSize) const override;
  // A page table filled from the table file by version 5 (owned by the caller), or null.
  AAX_IPageTable* CreateTableCopyForEffectFromFile(int32_t tableType, int32_t pageSize) const override;
  // A layout page table filled from the table file by version 5 (owned by the caller), or null.
  AAX_IPageTable* CreateTableCopyForLayoutFromFile(int32_t tableType, int32_t pageSize) const override;

private:
  // A host page table filled by fill, wrapped for the caller, or null.
  template <class Fill>
  AAX_IPageTable* CopyPageTable(bool available, Fill fill) const;

  AAX_IACFController* mV1 = nullptr;
  AAX_IACFController_V2* mV2 = nullptr;
  AAX_IACFController_V3* mV3 = nullptr;
  AAX_IACFPageTableController* mV4 = nullptr;
  AAX_IACFPageTableController_V2* mV5 = nullptr;
  AAX_IACFComponentFactory* mFactory = nullptr;
};
