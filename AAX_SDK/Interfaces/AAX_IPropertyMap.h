#pragma once

#include "AAX.h"
#include "ACFBaseTypes.h"

class IACFUnknown;

// The library's view of a host property map.
class AAX_IPropertyMap
{
public:
  virtual ~AAX_IPropertyMap() = default;
  // True when the property is set; its value goes to value.
  virtual bool GetProperty(AAX_EProperty id, AAX_CPropertyValue* value) const = 0;
  // True when the pointer property is set; its value goes to value.
  virtual bool GetPointer(AAX_EProperty id, const void** value) const = 0;
  // Sets an integer property (stem formats are checked first).
  virtual AAX_Result AddProperty(AAX_EProperty id, AAX_CPropertyValue value) = 0;
  // Sets a pointer property given as a text pointer.
  virtual AAX_Result AddPointer(AAX_EProperty id, const char* value) = 0;
  // Sets a pointer property.
  virtual AAX_Result AddPointer(AAX_EProperty id, const void* value) = 0;
  // Removes a property.
  virtual AAX_Result RemoveProperty(AAX_EProperty id) = 0;
  // Sets a property to an id array.
  virtual AAX_Result AddPropertyWithIDArray(AAX_EProperty id, const acfUID* ids, uint32_t count) = 0;
  // True when the property holds an id array.
  virtual bool GetPropertyWithIDArray(AAX_EProperty id, const acfUID** ids, uint32_t* count) const = 0;
  // The newest host interface the map holds, as handed to the host.
  virtual IACFUnknown* GetNewestInterface() const = 0;
};
