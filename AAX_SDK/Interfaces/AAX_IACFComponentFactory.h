#pragma once

#include "IACFUnknown.h"

// The host's factory of host objects (descriptors, property maps, page tables, services).
class AAX_IACFComponentFactory : public IACFUnknown
{
public:
  // Creates an object of the class and hands out its interface iid (outer is always null here).
  virtual ACFRESULT CreateComponent(const acfCLSID& clsid, IACFUnknown* outer, const acfIID& iid, void** out) = 0;

protected:
  ~AAX_IACFComponentFactory() = default;
};
