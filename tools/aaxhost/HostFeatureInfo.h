#pragma once

#include "AAX_IACFFeatureInfo.h"
#include "HostObject.h"

namespace aaxhost
{

// The host's information about one feature, with a property map of it.
class HostFeatureInfo final : public HostObject<AAX_IACFFeatureInfo>
{
public:
  explicit HostFeatureInfo(Host& host) : HostObject(host, "FeatureInfo", 0) {}

  void* Interface(const acfIID& iid) override;
  AAX_Result SupportLevel(int32_t* level) override;
  AAX_Result AcquireProperties(IACFUnknown** propertyMap) override;
};

} // namespace aaxhost
