#pragma once

#include "AAX_IACFFeatureInfo.h"
#include "AAX_IFeatureInfo.h"

// The host's information about one feature.
class AAX_VFeatureInfo : public AAX_IFeatureInfo
{
public:
  // Keeps the id and queries the feature interface from the host's object.
  AAX_VFeatureInfo(const acfUID& feature, IACFUnknown* featureObject);
  // Releases the feature interface.
  ~AAX_VFeatureInfo() override;
  AAX_VFeatureInfo(const AAX_VFeatureInfo&) = delete;
  AAX_VFeatureInfo& operator=(const AAX_VFeatureInfo&) = delete;

  // Forwards to SupportLevel of the feature interface; -20004 without it.
  AAX_Result SupportLevel(int32_t* level) const override;
  // A new map of the feature's properties (owned by the caller), or null.
  AAX_IPropertyMap* AcquireProperties() const override;
  // The feature id.
  const acfUID* ID() const override { return &mFeature; }

private:
  acfUID mFeature;
  AAX_IACFFeatureInfo* mInfo = nullptr;
};
