#pragma once

#include "AAX_IACFComponentFactory.h"
#include "AAX_IACFDescriptionHost.h"
#include "HostObject.h"

namespace aaxhost
{

// The host's own unknown: its component factory and its description host.
class HostContext final : public HostObject<AAX_IACFComponentFactory, AAX_IACFDescriptionHost_V2>
{
public:
  explicit HostContext(Host& host) : HostObject(host, "Context", 1) {}

  void* Interface(const acfIID& iid) override;
  // Creates a host services, collection, descriptor, property-map or page-table object.
  ACFRESULT CreateComponent(const acfCLSID& clsid, IACFUnknown* outer, const acfIID& iid, void** out) override;
  AAX_Result AcquireFeatureProperties(const acfUID& feature, IACFUnknown** featureInfo) override;
  AAX_Result GetAttributeSize(const acfUID& id, uint32_t* size) override;
  AAX_Result GetAttribute(const acfUID& id, uint32_t size, void* data) override;

  // The component factory with one added reference.
  void* Factory()
  {
    Ref();
    return static_cast<AAX_IACFComponentFactory*>(this);
  }
};

} // namespace aaxhost
