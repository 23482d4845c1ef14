/*
 * Wraps another display, through the owning decorator base, and adds a unit to its texts. Value to
 * text appends the unit after the wrapped text. Text to value strips a trailing unit before
 * handing the text on.
 */
#pragma once

#include "AAX_CString.h"
#include "AAX_IDisplayDelegateDecorator.h"

#include <algorithm>
#include <cstring>

// A display whose texts carry a unit directly after the number.
template <class T>
class AAX_CUnitDisplayDelegateDecorator : public AAX_IDisplayDelegateDecorator<T>
{
public:
  AAX_CUnitDisplayDelegateDecorator(const AAX_IDisplayDelegate<T>& decorated, const char* unit)
    : AAX_IDisplayDelegateDecorator<T>(decorated), mUnit(unit)
  {
  }

  AAX_CUnitDisplayDelegateDecorator* Copy() const override { return new AAX_CUnitDisplayDelegateDecorator(*this); }
  bool TextFor(T value, AAX_CString& text) const override
  {
    const bool ok = AAX_IDisplayDelegateDecorator<T>::TextFor(value, text);
    // The unit is appended even when the wrapped display failed, and the wrapped result is
    // returned.
    text += mUnit;
    return ok;
  }
  // The unit is added only when it fits whole within the limit.
  bool TextForLimited(T value, int32_t limit, AAX_CString& text) const override
  {
    const bool ok = AAX_IDisplayDelegateDecorator<T>::TextForLimited(value, limit, text);
    const auto bound = static_cast<uint32_t>(std::max(0, limit));
    // The first test keeps the unsigned subtraction from wrapping; e.g. limit 8, text 12.5 and
    // unit dB give 12.5dB, while text 123456 with a three-character unit leaves 2 free and gets no
    // unit.
    if (text.Length() < bound && bound - text.Length() >= mUnit.Length())
      text += mUnit;
    return ok;
  }
  bool ValueFor(const AAX_CString& text, T* value) const override
  {
    const std::string& whole = text.StdString();
    const std::string& unit = mUnit.StdString();
    // Only a text longer than the unit is stripped, so a text that is just the unit goes on whole.
    if (whole.size() > unit.size() && whole.compare(whole.size() - unit.size(), unit.size(), unit) == 0)
      return AAX_IDisplayDelegateDecorator<T>::ValueFor(AAX_CString(whole.substr(0, whole.size() - unit.size()).c_str()),
                                                        value);
    return AAX_IDisplayDelegateDecorator<T>::ValueFor(text, value);
  }

private:
  AAX_CString mUnit;
};
