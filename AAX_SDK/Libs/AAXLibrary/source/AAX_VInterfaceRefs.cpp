/*
 * Finds the host's component factory, telling a refused query (null) apart from a query that
 * succeeds without an object (throw).
 */
#include "AAX_VInterfaceRefs.h"

#include "AAX_Exception.h"
#include "AAX_UIDs.h"

namespace AAX::InterfaceRefs
{

AAX_IACFComponentFactory* QueryFactory(IACFUnknown* host)
{
  if (!host)
    return nullptr;
  void* out = nullptr;
  if (host->QueryInterface(IID_IACFComponentFactory, &out) != ACF_OK)
    return nullptr;
  if (!out)
    throw AAX::Exception::ResultError(ACF_E_POINTER);
  return static_cast<AAX_IACFComponentFactory*>(out);
}

} // namespace AAX::InterfaceRefs
