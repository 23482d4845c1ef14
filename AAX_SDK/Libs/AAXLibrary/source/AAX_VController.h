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
  ~AAX_VController() override;
  AAX_VController(const AAX_VController&) = delete;
  AAX_VController& operator=(const AAX_VController&) = delete;

  AAX_Result GetEffectID(int64_t* id) const override;
  AAX_Result GetSampleRate(float* rate) const override;
  AAX_Result GetInputStemFormat(int32_t* format) const override;
  AAX_Result GetOutputStemFormat(int32_t* format) const override;
  AAX_Result GetSignalLatency(int64_t* samples) const override;
  AAX_Result GetCycleCount(int64_t* cycles) const override;
  AAX_Result GetTODLocation(int64_t* samples) const override;
  AAX_Result SetSignalLatency(int32_t samples) override;
  AAX_Result SetCycleCount(int64_t* cycles) override;
  AAX_Result PostPacket(AAX_CFieldIndex field, const void* data, uint32_t size) override;
  AAX_Result SendNotification(AAX_CTypeID type) override;
  AAX_Result SendNotification(AAX_CTypeID type, const void* data, uint32_t size) override;
  AAX_Result GetCurrentMeterValue(int64_t* value) const override;
  AAX_Result GetMeterPeakValue(int64_t* value) const override;
  AAX_Result ClearMeterPeakValue(int64_t* value) const override;
  AAX_Result GetMeterCount(int64_t* count) const override;
  AAX_Result GetMeterClipped(int64_t* value) const override;
  AAX_Result ClearMeterClipped(int64_t* value) const override;
  AAX_Result GetNextBufferLength(int64_t* value) const override;
  AAX_Result GetHybridSignalLatency(int64_t* samples) const override;
  AAX_Result GetCurrentAutomationTimestamp(int64_t* stamp) const override;
  AAX_Result GetHostName(int64_t* name) const override;
  AAX_Result GetPlugInTargetPlatform(int64_t* value) const override;
  AAX_Result GetIsAudioSuite(int64_t* value) const override;
  AAX_IPageTable* CreateTableCopyForEffect(int32_t tableType, int32_t pageSize) const override;
  AAX_IPageTable* CreateTableCopyForLayout(int32_t tableType, int32_t pageSize) const override;
  AAX_IPageTable* CreateTableCopyForEffectFromFile(int32_t tableType, int32_t pageSize) const override;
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
