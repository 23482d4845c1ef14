#pragma once

#include "AAX_IParameterValue.h"
#include "AAX_IString.h"

#include <atomic>
#include <cstring>
#include <type_traits>

// A parameter's identifier (at most 31 characters) and its value of type T. The value
// is written by the host's update thread and read by the audio thread, so it is atomic.
template <class T>
class AAX_CParameterValue : public AAX_IParameterValue
{
public:
  // A record with the identifier cut to 31 characters.
  AAX_CParameterValue(AAX_CParamID identifier, T value) : mValue(value)
  {
    if (identifier)
      std::memcpy(mIdentifier, identifier, strnlen(identifier, eParameterDefaultMaxIdentifierSize - 1));
  }

  AAX_IParameterValue* Copy() const override { return new AAX_CParameterValue(mIdentifier, Get()); }
  AAX_CParamID ParamId() const override { return mIdentifier; }
  bool AsType(bool* value) const override { return Typed(value); }
  bool AsType(int32_t* value) const override { return Typed(value); }
  bool AsType(float* value) const override { return Typed(value); }
  bool AsType(double* value) const override { return Typed(value); }
  bool AsType(AAX_IString*) const override { return false; }

  // The value.
  T Get() const { return mValue.load(std::memory_order_relaxed); }
  // Replaces the value.
  void Set(T value) { mValue.store(value, std::memory_order_relaxed); }

private:
  template <class U>
  bool Typed(U* value) const
  {
    if constexpr (std::is_same_v<U, T>)
    {
      if (value)
        *value = Get();
      return true;
    }
    return false;
  }

  char mIdentifier[eParameterDefaultMaxIdentifierSize] = {};
  std::atomic<T> mValue;
};
