#pragma once

#include "AAX.h"
#include "IACFUnknown.h"

// A host property map: integer properties by id, first version.
class AAX_IACFPropertyMap : public IACFUnknown
{
public:
  // Non-zero when the property is set; its value goes to value.
  virtual int32_t GetValue(AAX_EProperty id, AAX_CPropertyValue* value) = 0;
  // Sets a property.
  virtual AAX_Result AddProperty(AAX_EProperty id, AAX_CPropertyValue value) = 0;
  // Removes a property.
  virtual AAX_Result RemoveProperty(AAX_EProperty id) = 0;

protected:
  ~AAX_IACFPropertyMap() = default;
};

// Property map, second version: properties holding id arrays.
class AAX_IACFPropertyMap_V2 : public AAX_IACFPropertyMap
{
public:
  // Sets a property to an id array.
  virtual AAX_Result AddPropertyWithIDArray(AAX_EProperty id, const acfUID* ids, uint32_t count) = 0;
  // Non-zero when the property holds an id array; its count goes to count.
  virtual int32_t GetPropertyWithIDArray(AAX_EProperty id, const acfUID** ids, uint32_t* count) = 0;

protected:
  ~AAX_IACFPropertyMap_V2() = default;
};

// Property map, third version: pointer properties.
class AAX_IACFPropertyMap_V3 : public AAX_IACFPropertyMap_V2
{
public:
  // Non-zero when the pointer property is set; its value goes to value.
  virtual int32_t GetPointerValue(AAX_EProperty id, AAX_CPointerPropertyValue* value) = 0;
  // Sets a pointer property.
  virtual AAX_Result AddPointerProperty(AAX_EProperty id, AAX_CPointerPropertyValue value) = 0;

protected:
  ~AAX_IACFPropertyMap_V3() = default;
};
