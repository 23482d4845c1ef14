#pragma once

#include "ACFBaseTypes.h"

// The root interface of every object that crosses between host and plug-in.
class IACFUnknown
{
public:
  // Hands out the interface with the given id (with one reference) or answers ACF_E_NOINTERFACE and null.
  virtual ACFRESULT QueryInterface(const acfIID& iid, void** out) = 0;
  // Adds a reference and answers the new count.
  virtual uint32_t AddRef() = 0;
  // Drops a reference and answers the new count; the object ends at 0.
  virtual uint32_t Release() = 0;

protected:
  ~IACFUnknown() = default;
};
