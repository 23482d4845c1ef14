#pragma once

#include "AAX.h"
#include "IACFUnknown.h"

// The host's descriptor of one effect, first version.
class AAX_IACFEffectDescriptor : public IACFUnknown
{
public:
  // Adds a component (one channel configuration).
  virtual AAX_Result AddComponent(IACFUnknown* componentDescriptor) = 0;
  // Adds one product name.
  virtual AAX_Result AddName(const char* name) = 0;
  // Adds a category bit set.
  virtual AAX_Result AddCategory(uint32_t category) = 0;
  // Adds a category with its bypass parameter.
  virtual AAX_Result AddCategoryBypassParameter(int64_t* value) = 0;
  // Adds a process pointer (a factory) with its id.
  virtual AAX_Result AddProcPtr(void* procPtr, int32_t procId) = 0;
  // Sets the effect's properties.
  virtual AAX_Result SetProperties(IACFUnknown* propertyMap) = 0;
  // Adds resource information.
  virtual AAX_Result AddResourceInfo(int64_t* value) = 0;
  // Adds a meter with its id, name and properties.
  virtual AAX_Result AddMeterDescription(AAX_CTypeID id, const char* name, IACFUnknown* propertyMap) = 0;

protected:
  ~AAX_IACFEffectDescriptor() = default;
};

// Effect descriptor, second version: control MIDI nodes.
class AAX_IACFEffectDescriptor_V2 : public AAX_IACFEffectDescriptor
{
public:
  // Adds a control MIDI node.
  virtual AAX_Result AddControlMIDINode(int64_t* value) = 0;

protected:
  ~AAX_IACFEffectDescriptor_V2() = default;
};
