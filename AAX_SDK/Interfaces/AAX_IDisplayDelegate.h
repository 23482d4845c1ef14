#pragma once

class AAX_CString;

// The untyped base of every display delegate.
class AAX_IDisplayDelegateBase
{
public:
  virtual ~AAX_IDisplayDelegateBase() = default;
};

// Turns a parameter's plain values into texts and back.
template <class T>
class AAX_IDisplayDelegate : public AAX_IDisplayDelegateBase
{
public:
  // A new copy (owned by the caller).
  virtual AAX_IDisplayDelegate* Copy() const = 0;
  // The text of a value in at most limit characters.
  virtual bool TextForLimited(T value, int32_t limit, AAX_CString& text) const = 0;
  // The text of a value.
  virtual bool TextFor(T value, AAX_CString& text) const = 0;
  // The value a text stands for.
  virtual bool ValueFor(const AAX_CString& text, T* value) const = 0;
};
