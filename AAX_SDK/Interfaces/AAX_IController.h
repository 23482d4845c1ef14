#pragma once

#include "AAX.h"

class AAX_IPageTable;

// The library's view of the host's controller of one effect instance.
class AAX_IController
{
public:
  virtual ~AAX_IController() = default;
  // The effect's id code.
  virtual AAX_Result GetEffectID(int64_t* id) const = 0;
  // The sample rate.
  virtual AAX_Result GetSampleRate(float* rate) const = 0;
  // The input stem format; the channel count is in its low 16 bits.
  virtual AAX_Result GetInputStemFormat(int32_t* format) const = 0;
  // The output stem format.
  virtual AAX_Result GetOutputStemFormat(int32_t* format) const = 0;
  // The reported signal latency.
  virtual AAX_Result GetSignalLatency(int64_t* samples) const = 0;
  // The reported cycle count.
  virtual AAX_Result GetCycleCount(int64_t* cycles) const = 0;
  // The time-of-day position of the current block.
  virtual AAX_Result GetTODLocation(int64_t* samples) const = 0;
  // Reports a new signal latency in samples.
  virtual AAX_Result SetSignalLatency(int32_t samples) = 0;
  // Reports a processing cycle count.
  virtual AAX_Result SetCycleCount(int64_t* cycles) = 0;
  // Posts a data packet for a field of the render record.
  virtual AAX_Result PostPacket(AAX_CFieldIndex field, const void* data, uint32_t size) = 0;
  // Sends a notification of a type without data.
  virtual AAX_Result SendNotification(AAX_CTypeID type) = 0;
  // Sends a notification of a type with its data.
  virtual AAX_Result SendNotification(AAX_CTypeID type, const void* data, uint32_t size) = 0;
  // The current value of a meter.
  virtual AAX_Result GetCurrentMeterValue(int64_t* value) const = 0;
  // The peak value of a meter.
  virtual AAX_Result GetMeterPeakValue(int64_t* value) const = 0;
  // Clears a meter's peak.
  virtual AAX_Result ClearMeterPeakValue(int64_t* value) const = 0;
  // The number of meters.
  virtual AAX_Result GetMeterCount(int64_t* count) const = 0;
  // A meter's clip flag.
  virtual AAX_Result GetMeterClipped(int64_t* value) const = 0;
  // Clears a meter's clip flag.
  virtual AAX_Result ClearMeterClipped(int64_t* value) const = 0;
  // The host's next render buffer length.
  virtual AAX_Result GetNextBufferLength(int64_t* value) const = 0;
  // The hybrid signal latency.
  virtual AAX_Result GetHybridSignalLatency(int64_t* samples) const = 0;
  // The time stamp of the current automation change; 0 when the host cannot tell.
  virtual AAX_Result GetCurrentAutomationTimestamp(int64_t* stamp) const = 0;
  // The host's name code.
  virtual AAX_Result GetHostName(int64_t* name) const = 0;
  // The plug-in's target platform.
  virtual AAX_Result GetPlugInTargetPlatform(int64_t* value) const = 0;
  // Non-zero for an auxiliary instance.
  virtual AAX_Result GetIsAudioSuite(int64_t* value) const = 0;
  // A new copy of the host's page table for this effect (owned by the caller), or null.
  virtual AAX_IPageTable* CreateTableCopyForEffect(int32_t tableType, int32_t pageSize) const = 0;
  // A new copy of the host's page table for this effect's layout, or null.
  virtual AAX_IPageTable* CreateTableCopyForLayout(int32_t tableType, int32_t pageSize) const = 0;
  // A new page table read from the host's table file, or null.
  virtual AAX_IPageTable* CreateTableCopyForEffectFromFile(int32_t tableType, int32_t pageSize) const = 0;
  // A new page table of this effect's layout read from the host's table file, or null.
  virtual AAX_IPageTable* CreateTableCopyForLayoutFromFile(int32_t tableType, int32_t pageSize) const = 0;
};
