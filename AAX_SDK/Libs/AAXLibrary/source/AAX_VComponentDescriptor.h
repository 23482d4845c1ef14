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
  ~AAX_VComponentDescriptor() override;
  AAX_VComponentDescriptor(const AAX_VComponentDescriptor&) = delete;
  AAX_VComponentDescriptor& operator=(const AAX_VComponentDescriptor&) = delete;

  AAX_Result Clear(int64_t* reserved) override;
  AAX_Result AddAudioInput(AAX_CFieldIndex field) override;
  AAX_Result AddAudioOutput(AAX_CFieldIndex field) override;
  AAX_Result AddBufferLength(AAX_CFieldIndex field) override;
  AAX_Result AddSampleRate(int64_t* value) override;
  AAX_Result AddContextField(AAX_CFieldIndex field) override;
  AAX_Result AddSideChainInput(AAX_CFieldIndex field) override;
  AAX_Result AddDataPort(AAX_CFieldIndex field, uint32_t size, int32_t buffered) override;
  AAX_Result AddAuxOutputStem(AAX_CFieldIndex field, int32_t stemFormat, const char* name) override;
  AAX_Result AddPrivateData(AAX_CFieldIndex field, int32_t size, uint32_t options) override;
  AAX_Result AddDmaInstance(int64_t* value) override;
  AAX_Result AddTemporaryData(int64_t* value) override;
  AAX_Result AddMeters(AAX_CFieldIndex field, const AAX_CTypeID* meterIds, uint32_t count) override;
  AAX_Result AddMidiNode(AAX_CFieldIndex field, int32_t nodeType, const char* name, uint32_t channelMask) override;
  AAX_Result AddReservedField(int64_t* value) override;
  AAX_IPropertyMap* CreatePropertyMap() override;
  AAX_IPropertyMap* DuplicatePropertyMap(AAX_IPropertyMap* source) override;
  AAX_Result AddNativeProcessProc(void* proc, AAX_IPropertyMap* properties, void* instanceInit, void* background,
                                  int32_t* procId) override;
  AAX_Result AddTIProcessProc(const char* dllName, const char* procName, AAX_IPropertyMap* properties,
                              const char* instanceInit, const char* background, int32_t* procId) override;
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
