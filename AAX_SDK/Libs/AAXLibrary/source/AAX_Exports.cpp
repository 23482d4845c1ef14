// The library's seven exports. Each one catches everything and answers
// ACF_E_UNEXPECTED instead, so nothing thrown inside reaches the host; a null
// out pointer answers ACF_E_POINTER.
#include "ACFAPI.h"

#include "AAX_Errors.h"
#include "AAX_HostServicesSlot.h"
#include "AAX_RegisterPlugin.h"
#include "AAX_VHostServices.h"
#include "CACFUnknown.h"

#include <memory>

namespace
{

// Written unchanged by ACFGetSDKVersion.
constexpr uint64_t kSDKVersion = 0x0000020601345598ull;

} // namespace

ACFRESULT ACFStartup(IACFUnknown* host)
{
  try
  {
    // A null host removes the wrapper. A repeated startup keeps the first wrapper and builds no
    // new one.
    if (!host)
      AAX::HostServicesSlot::Remove();
    else if (!AAX::HostServicesSlot::Installed())
      AAX::HostServicesSlot::InstallIfEmpty(std::make_unique<AAX_VHostServices>(host));
    return ACF_OK;
  }
  catch (...)
  {
    return ACF_E_UNEXPECTED;
  }
}

ACFRESULT ACFShutdown(IACFUnknown*)
{
  try
  {
    // Remove waits until no lease holds the wrapper, then deletes it.
    AAX::HostServicesSlot::Remove();
    return ACF_OK;
  }
  catch (...)
  {
    return ACF_E_UNEXPECTED;
  }
}

ACFRESULT ACFRegisterPlugin(IACFUnknown* host, IACFUnknown** definition)
{
  try
  {
    if (!definition)
      return ACF_E_POINTER;
    // A null definition is refused before registration is attempted.
    return AAXRegisterPlugin(host, definition);
  }
  catch (...)
  {
    return ACF_E_UNEXPECTED;
  }
}

ACFRESULT ACFRegisterComponent(IACFUnknown*, const acfCLSID&, IACFUnknown** component)
{
  try
  {
    if (!component)
      return ACF_E_POINTER;
    *component = nullptr;
    return ACF_OK;
  }
  catch (...)
  {
    return ACF_E_UNEXPECTED;
  }
}

ACFRESULT ACFGetClassFactory(IACFUnknown*, const acfCLSID&, const acfIID&, void** factory)
{
  try
  {
    if (!factory)
      return ACF_E_POINTER;
    *factory = nullptr;
    return AAX_ERROR_UNIMPLEMENTED;
  }
  catch (...)
  {
    return ACF_E_UNEXPECTED;
  }
}

ACFRESULT ACFGetSDKVersion(uint64_t* version)
{
  try
  {
    if (!version)
      return ACF_E_POINTER;
    *version = kSDKVersion;
    return ACF_OK;
  }
  catch (...)
  {
    return ACF_E_UNEXPECTED;
  }
}

ACFRESULT ACFCanUnloadNow(IACFUnknown*)
{
  try
  {
    // The live object count itself is the answer, so it is zero only when no object is alive.
    return CACFUnknown::LiveObjectCount();
  }
  catch (...)
  {
    return ACF_E_UNEXPECTED;
  }
}
