#pragma once

#include "AAX_IACFDescriptionHost.h"
#include "AAX_IDescriptionHost.h"

// The description host, versions 1 and 2, queried from the collection's host object.
class AAX_VDescriptionHost : public AAX_IDescriptionHost
{
public:
  // Queries both versions from the host object (either may be missing).
  explicit AAX_VDescriptionHost(IACFUnknown* host);
  // Releases both versions.
  ~AAX_VDescriptionHost() override;
  AAX_VDescriptionHost(const AAX_VDescriptionHost&) = delete;
  AAX_VDescriptionHost& operator=(const AAX_VDescriptionHost&) = delete;

  // New feature information from version 1 (owned by the caller), or null.
  AAX_IFeatureInfo* AcquireFeatureProperties(const acfUID& feature) const override;

  // True when the host provides the first version.
  bool Supported() const { return mV1 != nullptr; }
  // The second-version interface, or null.
  AAX_IACFDescriptionHost_V2* V2() const { return mV2; }

private:
  AAX_IACFDescriptionHost* mV1 = nullptr;
  AAX_IACFDescriptionHost_V2* mV2 = nullptr;
};
