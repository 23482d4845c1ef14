#pragma once

#include "AAX.h"

class AAX_IString;

// A snapshot of one parameter's identifier and value.
class AAX_IParameterValue
{
public:
  virtual ~AAX_IParameterValue() = default;
  // A new copy (owned by the caller).
  virtual AAX_IParameterValue* Copy() const = 0;
  // The parameter's identifier.
  virtual AAX_CParamID ParamId() const = 0;
  // The value when it is a bool.
  virtual bool AsType(bool* value) const = 0;
  // The value when it is an int32.
  virtual bool AsType(int32_t* value) const = 0;
  // The value when it is a float.
  virtual bool AsType(float* value) const = 0;
  // The value when it is a double.
  virtual bool AsType(double* value) const = 0;
  // The value when it is a text.
  virtual bool AsType(AAX_IString* value) const = 0;
};
