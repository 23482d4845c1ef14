#pragma once

#include "AAX_IACFComponentDescriptor.h"
#include "AAX_IComponentDescriptor.h"

#include <memory>
#include <vector>

class AAX_VPropertyMap;

// A host component descriptor, versions 1 to 3, with the property maps made for it.
class AAX_VComponentDescriptor : public AAX_IComponentDescriptor
{
public:
  // Creates the descriptor through the host's component factory; keeps a reference to the host object.
  explicit AAX_VComponentDescriptor(IACFUnknown* host);
  // Deletes the maps it made, then releases the host interfaces.
  ~AAX_VComponentDescriptor() override;
  AAX_VComponentDescriptor(const AAX_VComponentDescriptor&) = delete;
  AAX_VComponentDescriptor& operator=(const AAX_VComponentDescriptor&) = delete;

  // Forwards to Clear of version 1; -20004 without it.
  AAX_Result Clear(int64_t* reserved) override;
  // Forwards to AddAudioIn of version 1; -20004 without it.
  AAX_Result AddAudioInput(AAX_CFieldIndex field) override;
  // Forwards to AddAudioOut of version 1; -20004 without it.
  AAX_Result AddAudioOutput(AAX_CFieldIndex field) override;
  // Forwards to AddAudioBufferLength of version 1; -20004 without it.
  AAX_Result AddBufferLength(AAX_CFieldIndex field) override;
  // Forwards to AddSampleRate of version 1; -20004 without it.
  AAX_Result AddSampleRate(int64_t* value) override;
  // Forwards to AddClock of version 1; -20004 without it.
  AAX_Result AddContextField(AAX_CFieldIndex field) override;
  // Forwards to AddSideChainIn of version 1; -20004 without it.
  AAX_Result AddSideChainInput(AAX_CFieldIndex field) override;
  // Forwards to AddDataInPort of version 1; -20004 without it.
  AAX_Result AddDataPort(AAX_CFieldIndex field, uint32_t size, int32_t buffered) override;
  // Forwards to AddAuxOutputStem of version 1; -20004 without it.
  AAX_Result AddAuxOutputStem(AAX_CFieldIndex field, int32_t stemFormat, const char* name) override;
  // Forwards to AddPrivateData of version 1; -20004 without it.
  AAX_Result AddPrivateData(AAX_CFieldIndex field, int32_t size, uint32_t options) override;
  // Forwards to AddDmaInstance of version 2; -20009 without it.
  AAX_Result AddDmaInstance(int64_t* value) override;
  // Forwards to AddTemporaryData of version 1; -20004 without it.
  AAX_Result AddTemporaryData(int64_t* value) override;
  // Forwards to AddMeters of version 1; -20004 without it.
  AAX_Result AddMeters(AAX_CFieldIndex field, const AAX_CTypeID* meterIds, uint32_t count) override;
  // Forwards to AddMIDINode of version 1; -20004 without it.
  AAX_Result AddMidiNode(AAX_CFieldIndex field, int32_t nodeType, const char* name, uint32_t channelMask) override;
  // Forwards to AddReservedField of version 1; -20004 without it.
  AAX_Result AddReservedField(int64_t* value) override;
  // A new property map owned by this descriptor, or null without a component factory.
  AAX_IPropertyMap* CreatePropertyMap() override;
  // A new owned map with the values and pointers of ids 10 to 401 of the source.
  AAX_IPropertyMap* DuplicatePropertyMap(AAX_IPropertyMap* source) override;
  // Forwards to AddProcessProc_Native of version 1 with the map's newest interface; -20004 without it.
  AAX_Result AddNativeProcessProc(void* proc, AAX_IPropertyMap* properties, void* instanceInit, void* background,
                                  int32_t* procId) override;
  // Forwards to AddProcessProc_TI of version 1 with the map's newest interface; -20004 without it.
  AAX_Result AddTIProcessProc(const char* dllName, const char* procName, AAX_IPropertyMap* properties,
                              const char* instanceInit, const char* background, int32_t* procId) override;
  // Forwards to AddProcessProcs of version 3; without it the procedures are added one by one
  // (version 1 and a map needed, else -20004).
  AAX_Result AddProcessProcs(AAX_IPropertyMap* properties, int32_t* procIds, int32_t capacity) override;

  // The first-version interface handed to the host when the component is added, or null.
  IACFUnknown* GetIUnknown() const { return mV1; }

private:
  // Adds the procedures a property map names one by one, for hosts without version 3.
  AAX_Result ManuallyAddProcessProcs(AAX_IPropertyMap* properties, int32_t* procIds, int32_t capacity);

  IACFUnknown* mHost = nullptr;
  AAX_IACFComponentDescriptor* mV1 = nullptr;
  AAX_IACFComponentDescriptor_V2* mV2 = nullptr;
  AAX_IACFComponentDescriptor_V3* mV3 = nullptr;
  std::vector<std::unique_ptr<AAX_VPropertyMap>> mPropertyMaps;
};
