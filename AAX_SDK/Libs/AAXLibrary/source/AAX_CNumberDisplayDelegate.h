#pragma once

#include "AAX_CString.h"
#include "AAX_IDisplayDelegate.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

// Numbers with Precision decimals followed by Spaces blanks, written and read
// without the process locale.
template <class T, int32_t Precision, int32_t Spaces>
class AAX_CNumberDisplayDelegate : public AAX_IDisplayDelegate<T>
{
public:
  AAX_CNumberDisplayDelegate* Copy() const override { return new AAX_CNumberDisplayDelegate(*this); }
  bool TextFor(T value, AAX_CString& text) const override
  {
    text.Clear();
    text.AppendNumber(static_cast<double>(value), Precision);
    for (int32_t i = 0; i < Spaces; ++i)
      text += AAX_CString(" ");
    return true;
  }
  // The text cut to the limit; a cut that leaves a trailing decimal point drops it too.
  bool TextForLimited(T value, int32_t limit, AAX_CString& text) const override
  {
    TextFor(value, text);
    const auto bound = static_cast<uint32_t>(std::max(0, limit));
    if (text.Length() > bound)
      text.Erase(bound, text.Length() - bound);
    if (bound > 0 && text.Length() == bound && text[bound - 1] == '.')
      text.Erase(bound - 1, 1);
    return true;
  }
  bool ValueFor(const AAX_CString& text, T* value) const override
  {
    double number = 0.0;
    const bool ok = text.ToDouble(&number);
    if (value)
      *value = ok ? FromNumber(number) : T(0);
    return ok;
  }

private:
  // An integer takes the number truncated towards zero, limited to what the type holds.
  static T FromNumber(double number)
  {
    if constexpr (std::is_integral_v<T>)
      return static_cast<T>(std::clamp(std::trunc(number), static_cast<double>(std::numeric_limits<T>::lowest()),
                                       static_cast<double>(std::numeric_limits<T>::max())));
    else
      return static_cast<T>(number);
  }
};
