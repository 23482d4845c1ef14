#pragma once

#include "AAX_ITaperDelegate.h"

// The taper of a switch: any normalised value above 0 is true.
template <class T>
class AAX_CBinaryTaperDelegate : public AAX_ITaperDelegate<T>
{
public:
  AAX_CBinaryTaperDelegate* Copy() const override { return new AAX_CBinaryTaperDelegate(*this); }
  T Maximum() const override { return true; }
  T Minimum() const override { return false; }
  T Constrain(T value) const override { return value; }
  T PlainFromNormalized(double normalized) const override { return normalized > 0.0; }
  double NormalizedFromPlain(T value) const override { return value ? 1.0 : 0.0; }
};
