#pragma once

#include "AAX.h"

class AAX_IComponentDescriptor;
class AAX_IPropertyMap;

// The library's view of a host effect descriptor.
class AAX_IEffectDescriptor
{
public:
  virtual ~AAX_IEffectDescriptor() = default;
  // A new component descriptor owned by this descriptor.
  virtual AAX_IComponentDescriptor* CreateComponentDescriptor() = 0;
  // Adds a component (one channel configuration).
  virtual AAX_Result AddComponent(AAX_IComponentDescriptor* component) = 0;
  // Adds one product name.
  virtual AAX_Result AddName(const char* name) = 0;
  // Adds a category bit set.
  virtual AAX_Result AddCategory(uint32_t category) = 0;
  // Adds a category with its bypass parameter.
  virtual AAX_Result AddCategoryBypassParameter(int64_t* value) = 0;
  // Adds a factory procedure with its id.
  virtual AAX_Result AddFactoryProc(void* proc, int32_t procId) = 0;
  // A new property map owned by this descriptor, or null.
  virtual AAX_IPropertyMap* CreatePropertyMap() = 0;
  // Sets the effect's properties.
  virtual AAX_Result SetProperties(AAX_IPropertyMap* properties) = 0;
  // Adds resource information.
  virtual AAX_Result AddResourceInfo(int64_t* value) = 0;
  // Adds a meter with its id, name and properties.
  virtual AAX_Result AddMeter(AAX_CTypeID id, const char* name, AAX_IPropertyMap* properties) = 0;
  // Adds a control MIDI node.
  virtual AAX_Result AddControlMIDINode(int64_t* value) = 0;
};
