#pragma once

#include "AAX.h"
#include "IACFUnknown.h"

// The host's descriptor of one component (channel configuration), first version.
class AAX_IACFComponentDescriptor : public IACFUnknown
{
public:
  // Empties the descriptor.
  virtual AAX_Result Clear(int64_t* reserved) = 0;
  // Adds a reserved field.
  virtual AAX_Result AddReservedField(int64_t* value) = 0;
  // Adds the audio input field.
  virtual AAX_Result AddAudioIn(AAX_CFieldIndex field) = 0;
  // Adds the audio output field.
  virtual AAX_Result AddAudioOut(AAX_CFieldIndex field) = 0;
  // Adds the block-length field.
  virtual AAX_Result AddAudioBufferLength(AAX_CFieldIndex field) = 0;
  // Adds the sample-rate field.
  virtual AAX_Result AddSampleRate(int64_t* value) = 0;
  // Adds a context field (the transport).
  virtual AAX_Result AddClock(AAX_CFieldIndex field) = 0;
  // Adds the sidechain input field.
  virtual AAX_Result AddSideChainIn(AAX_CFieldIndex field) = 0;
  // Adds a data input port of a size with its buffered flag.
  virtual AAX_Result AddDataInPort(AAX_CFieldIndex field, uint32_t size, int32_t buffered) = 0;
  // Adds an auxiliary output stem.
  virtual AAX_Result AddAuxOutputStem(AAX_CFieldIndex field, int32_t stemFormat, const char* name) = 0;
  // Adds a private-data field of a size with options.
  virtual AAX_Result AddPrivateData(AAX_CFieldIndex field, int32_t size, uint32_t options) = 0;
  // Adds a temporary-data field.
  virtual AAX_Result AddTemporaryData(int64_t* value) = 0;
  // Adds a MIDI node.
  virtual AAX_Result AddMIDINode(AAX_CFieldIndex field, int32_t nodeType, const char* name, uint32_t channelMask) = 0;
  // Adds the native process procedure with its property map; its id goes to procId.
  virtual AAX_Result AddProcessProc_Native(void* proc, IACFUnknown* propertyMap, void* instanceInit, void* background,
                                           int32_t* procId) = 0;
  // Adds a TI process procedure (library file and procedure names) with its property map.
  virtual AAX_Result AddProcessProc_TI(const char* dllName, const char* procName, IACFUnknown* propertyMap,
                                       const char* instanceInit, const char* background, int32_t* procId) = 0;
  // Adds the meters field with its meter ids.
  virtual AAX_Result AddMeters(AAX_CFieldIndex field, const AAX_CTypeID* meterIds, uint32_t count) = 0;

protected:
  ~AAX_IACFComponentDescriptor() = default;
};

// Component descriptor, second version: DMA fields.
class AAX_IACFComponentDescriptor_V2 : public AAX_IACFComponentDescriptor
{
public:
  // Adds a DMA field.
  virtual AAX_Result AddDmaInstance(int64_t* value) = 0;

protected:
  ~AAX_IACFComponentDescriptor_V2() = default;
};

// Component descriptor, third version: all process procedures of a property map at once.
class AAX_IACFComponentDescriptor_V3 : public AAX_IACFComponentDescriptor_V2
{
public:
  // Adds every process procedure the map names; their ids go to procIds followed by a 0.
  virtual AAX_Result AddProcessProcs(IACFUnknown* propertyMap, int32_t* procIds, int32_t capacity) = 0;

protected:
  ~AAX_IACFComponentDescriptor_V3() = default;
};
