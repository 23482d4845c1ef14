#pragma once

#include "AAX.h"
#include "IACFUnknown.h"

// The host's controller of one effect instance, first version.
class AAX_IACFController : public IACFUnknown
{
public:
  // The effect's id code.
  virtual AAX_Result GetEffectID(int64_t* id) = 0;
  // The sample rate.
  virtual AAX_Result GetSampleRate(float* rate) = 0;
  // The input stem format; the channel count is in its low 16 bits.
  virtual AAX_Result GetInputStemFormat(int32_t* format) = 0;
  // The output stem format.
  virtual AAX_Result GetOutputStemFormat(int32_t* format) = 0;
  // The reported signal latency in samples.
  virtual AAX_Result GetSignalLatency(int64_t* samples) = 0;
  // The reported processing cycle count.
  virtual AAX_Result GetCycleCount(int64_t* cycles) = 0;
  // The time-of-day position of the current block.
  virtual AAX_Result GetTODLocation(int64_t* samples) = 0;
  // Reports a new signal latency in samples.
  virtual AAX_Result SetSignalLatency(int32_t samples) = 0;
  // Reports a processing cycle count.
  virtual AAX_Result SetCycleCount(int64_t* cycles) = 0;
  // Posts a data packet for a field of the render record.
  virtual AAX_Result PostPacket(AAX_CFieldIndex field, const void* data, uint32_t size) = 0;
  // The current value of a meter (index in value, value out).
  virtual AAX_Result GetCurrentMeterValue(int64_t* value) = 0;
  // The peak value of a meter.
  virtual AAX_Result GetMeterPeakValue(int64_t* value) = 0;
  // Clears a meter's peak.
  virtual AAX_Result ClearMeterPeakValue(int64_t* value) = 0;
  // A meter's clip flag.
  virtual AAX_Result GetMeterClipped(int64_t* value) = 0;
  // Clears a meter's clip flag.
  virtual AAX_Result ClearMeterClipped(int64_t* value) = 0;
  // The number of meters.
  virtual AAX_Result GetMeterCount(int64_t* count) = 0;
  // The host's next render buffer length.
  virtual AAX_Result GetNextBufferLength(int64_t* value) = 0;

protected:
  ~AAX_IACFController() = default;
};

// Controller, second version: notifications and timing.
class AAX_IACFController_V2 : public AAX_IACFController
{
public:
  // Sends a notification of a type with its data.
  virtual AAX_Result SendNotification(AAX_CTypeID type, const void* data, uint32_t size) = 0;
  // The hybrid signal latency.
  virtual AAX_Result GetHybridSignalLatency(int64_t* samples) = 0;
  // The time stamp of the current automation change.
  virtual AAX_Result GetCurrentAutomationTimestamp(int64_t* stamp) = 0;
  // The host's name code.
  virtual AAX_Result GetHostName(int64_t* name) = 0;

protected:
  ~AAX_IACFController_V2() = default;
};

// Controller, third version: the plug-in's location.
class AAX_IACFController_V3 : public AAX_IACFController_V2
{
public:
  // The plug-in's slot index.
  virtual AAX_Result GetPlugInTargetPlatform(int64_t* value) = 0;
  // Non-zero for an auxiliary instance.
  virtual AAX_Result GetIsAudioSuite(int64_t* value) = 0;

protected:
  ~AAX_IACFController_V3() = default;
};

// Controller, fourth version (its own interface): page tables by effect.
class AAX_IACFPageTableController : public IACFUnknown
{
public:
  // Fills pageTable with the host's table of a type and page size for this effect.
  virtual AAX_Result CopyTableForEffect(int32_t tableType, int32_t pageSize, IACFUnknown* pageTable) = 0;
  // Fills pageTable with the host's table of a type and page size for this effect's layout.
  virtual AAX_Result CopyTableOfLayoutForEffect(int32_t tableType, int32_t pageSize, IACFUnknown* pageTable) = 0;

protected:
  ~AAX_IACFPageTableController() = default;
};

// Controller, fifth version: page tables read from a file.
class AAX_IACFPageTableController_V2 : public AAX_IACFPageTableController
{
public:
  // Fills pageTable from the host's table file for a type and page size.
  virtual AAX_Result CopyTableForEffectFromFile(int32_t tableType, int32_t pageSize, IACFUnknown* pageTable) = 0;
  // Fills pageTable from the host's table file for this effect's layout.
  virtual AAX_Result CopyTableOfLayoutFromFile(int32_t tableType, int32_t pageSize, IACFUnknown* pageTable) = 0;

protected:
  ~AAX_IACFPageTableController_V2() = default;
};
