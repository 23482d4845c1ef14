#pragma once

// The untyped base of every taper delegate.
class AAX_ITaperDelegateBase
{
public:
  virtual ~AAX_ITaperDelegateBase() = default;
};

// A mapping between a parameter's plain value and the normalised range 0 to 1.
template <class T>
class AAX_ITaperDelegate : public AAX_ITaperDelegateBase
{
public:
  // A new copy (owned by the caller).
  virtual AAX_ITaperDelegate* Copy() const = 0;
  // The largest plain value.
  virtual T Maximum() const = 0;
  // The smallest plain value.
  virtual T Minimum() const = 0;
  // The value held in the plain range.
  virtual T Constrain(T value) const = 0;
  // The plain value of a normalised one.
  virtual T PlainFromNormalized(double normalized) const = 0;
  // The normalised value of a plain one.
  virtual double NormalizedFromPlain(T value) const = 0;
};
