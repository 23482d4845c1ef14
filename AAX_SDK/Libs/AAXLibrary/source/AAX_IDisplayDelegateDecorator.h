/*
 * A base for displays that wrap another. It holds its own copy of the wrapped display and forwards
 * every conversion to it, so subclasses call these methods and adjust the result.
 */
#pragma once

#include "AAX_IDisplayDelegate.h"

#include <memory>

// A display that owns another and passes every operation to it.
template <class T>
class AAX_IDisplayDelegateDecorator : public AAX_IDisplayDelegate<T>
{
public:
  // Decorates a copy of the given display.
  explicit AAX_IDisplayDelegateDecorator(const AAX_IDisplayDelegate<T>& decorated) : mDecorated(decorated.Copy()) {}
  // Copies the wrapped display too, so each decorator owns a separate one.
  AAX_IDisplayDelegateDecorator(const AAX_IDisplayDelegateDecorator& other) : mDecorated(other.mDecorated->Copy()) {}
  AAX_IDisplayDelegateDecorator& operator=(const AAX_IDisplayDelegateDecorator&) = delete;

  AAX_IDisplayDelegateDecorator* Copy() const override { return new AAX_IDisplayDelegateDecorator(*this); }
  bool TextForLimited(T value, int32_t limit, AAX_CString& text) const override
  {
    return mDecorated->TextForLimited(value, limit, text);
  }
  bool TextFor(T value, AAX_CString& text) const override { return mDecorated->TextFor(value, text); }
  bool ValueFor(const AAX_CString& text, T* value) const override { return mDecorated->ValueFor(text, value); }

private:
  std::unique_ptr<AAX_IDisplayDelegate<T>> mDecorated;
};
