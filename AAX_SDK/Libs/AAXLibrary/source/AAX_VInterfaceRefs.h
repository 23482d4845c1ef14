#pragma once

#include "AAX_IACFComponentFactory.h"
#include "IACFUnknown.h"

// Helpers of the versioned host wrappers: each field holds one reference to a
// host interface, or null when the host did not provide it.
namespace AAX::InterfaceRefs
{

// Releases the interface held in field and clears it.
template <class I>
void ReleaseRef(I*& field)
{
  if (field)
  {
    I* held = field;
    field = nullptr;
    held->Release();
  }
}

// Fills field by a query of from; a failed query leaves it null.
template <class I>
void QueryRef(IACFUnknown* from, const acfIID& iid, I*& field)
{
  ReleaseRef(field);
  void* out = nullptr;
  if (from && from->QueryInterface(iid, &out) == ACF_OK)
    field = static_cast<I*>(out);
}

// Fills field by a creation through the host's component factory; a failed creation leaves it null.
template <class I>
void CreateRef(AAX_IACFComponentFactory* factory, const acfCLSID& clsid, const acfIID& iid, I*& field)
{
  ReleaseRef(field);
  void* out = nullptr;
  if (factory && factory->CreateComponent(clsid, nullptr, iid, &out) == ACF_OK)
    field = static_cast<I*>(out);
}

// The host's component factory queried from host (one reference), or null when the
// query fails; a query that succeeds with a null factory throws ACF_E_POINTER.
AAX_IACFComponentFactory* QueryFactory(IACFUnknown* host);

} // namespace AAX::InterfaceRefs
