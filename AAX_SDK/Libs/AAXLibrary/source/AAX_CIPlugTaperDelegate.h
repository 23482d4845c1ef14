#pragma once

#include "AAX_ITaperDelegate.h"
#include "IParam.h"

namespace iplug
{

// The taper of a framework parameter: its range, clamping and shape.
template <class T>
class AAX_CIPlugTaperDelegate : public AAX_ITaperDelegate<T>
{
public:
  // A taper over a parameter that outlives it.
  explicit AAX_CIPlugTaperDelegate(const IParam& param) : mParam(&param) {}

  AAX_CIPlugTaperDelegate* Copy() const override { return new AAX_CIPlugTaperDelegate(*this); }
  T Maximum() const override { return static_cast<T>(mParam->Max()); }
  T Minimum() const override { return static_cast<T>(mParam->Min()); }
  T Constrain(T value) const override { return static_cast<T>(mParam->ClampValue(value)); }
  T PlainFromNormalized(double normalized) const override
  {
    return static_cast<T>(mParam->ClampValue(mParam->GetShape().NormalToValue(normalized, *mParam)));
  }
  double NormalizedFromPlain(T value) const override { return mParam->NormalizeValue(value); }

private:
  const IParam* mParam;
};

} // namespace iplug
