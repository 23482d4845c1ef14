#pragma once

#include "AAX.h"

class AAX_IPropertyMap;

// The library's view of a host component descriptor.
class AAX_IComponentDescriptor
{
public:
  virtual ~AAX_IComponentDescriptor() = default;
  // Empties the descriptor.
  virtual AAX_Result Clear(int64_t* reserved) = 0;
  // Adds the audio input field.
  virtual AAX_Result AddAudioInput(AAX_CFieldIndex field) = 0;
  // Adds the audio output field.
  virtual AAX_Result AddAudioOutput(AAX_CFieldIndex field) = 0;
  // Adds the block-length field.
  virtual AAX_Result AddBufferLength(AAX_CFieldIndex field) = 0;
  // Adds the sample-rate field.
  virtual AAX_Result AddSampleRate(int64_t* value) = 0;
  // Adds a context field.
  virtual AAX_Result AddContextField(AAX_CFieldIndex field) = 0;
  // Adds the sidechain input field.
  virtual AAX_Result AddSideChainInput(AAX_CFieldIndex field) = 0;
  // Adds a data input port.
  virtual AAX_Result AddDataPort(AAX_CFieldIndex field, uint32_t size, int32_t buffered) = 0;
  // Adds an auxiliary output stem.
  virtual AAX_Result AddAuxOutputStem(AAX_CFieldIndex field, int32_t stemFormat, const char* name) = 0;
  // Adds a private-data field.
  virtual AAX_Result AddPrivateData(AAX_CFieldIndex field, int32_t size, uint32_t options) = 0;
  // Adds a DMA field.
  virtual AAX_Result AddDmaInstance(int64_t* value) = 0;
  // Adds a temporary-data field.
  virtual AAX_Result AddTemporaryData(int64_t* value) = 0;
  // Adds the meters field with its meter ids.
  virtual AAX_Result AddMeters(AAX_CFieldIndex field, const AAX_CTypeID* meterIds, uint32_t count) = 0;
  // Adds a MIDI node.
  virtual AAX_Result AddMidiNode(AAX_CFieldIndex field, int32_t nodeType, const char* name, uint32_t channelMask) = 0;
  // Adds a reserved field.
  virtual AAX_Result AddReservedField(int64_t* value) = 0;
  // A new property map owned by this descriptor, or null.
  virtual AAX_IPropertyMap* CreatePropertyMap() = 0;
  // A copy of a property map (ids 10 to 401) owned by this descriptor, or null.
  virtual AAX_IPropertyMap* DuplicatePropertyMap(AAX_IPropertyMap* source) = 0;
  // Adds the native process procedure with its property map.
  virtual AAX_Result AddNativeProcessProc(void* proc, AAX_IPropertyMap* properties, void* instanceInit,
                                          void* background, int32_t* procId) = 0;
  // Adds a TI process procedure with its property map.
  virtual AAX_Result AddTIProcessProc(const char* dllName, const char* procName, AAX_IPropertyMap* properties,
                                      const char* instanceInit, const char* background, int32_t* procId) = 0;
  // Adds every process procedure the map names; their ids go to procIds followed by a 0.
  virtual AAX_Result AddProcessProcs(AAX_IPropertyMap* properties, int32_t* procIds, int32_t capacity) = 0;
};
