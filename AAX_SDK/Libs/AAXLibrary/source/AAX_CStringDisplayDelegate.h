#pragma once

#include "AAX_CString.h"
#include "AAX_IDisplayDelegate.h"

#include <map>

// Texts from a table of values; a text that several values share stands for the smallest.
template <class T>
class AAX_CStringDisplayDelegate : public AAX_IDisplayDelegate<T>
{
public:
  // A display over a copy of the table.
  explicit AAX_CStringDisplayDelegate(const std::map<T, AAX_CString>& texts) : mTexts(texts)
  {
    for (const auto& [value, text] : mTexts)
      mValues.emplace(text, value);
  }

  AAX_CStringDisplayDelegate* Copy() const override { return new AAX_CStringDisplayDelegate(*this); }
  bool TextFor(T value, AAX_CString& text) const override
  {
    const auto found = mTexts.find(value);
    if (found == mTexts.end())
    {
      text = AAX_CString("String Not Found");
      return false;
    }
    text = found->second;
    return true;
  }
  // The limit is not applied to table texts.
  bool TextForLimited(T value, int32_t, AAX_CString& text) const override { return TextFor(value, text); }
  bool ValueFor(const AAX_CString& text, T* value) const override
  {
    const auto found = mValues.find(text);
    if (value)
      *value = found == mValues.end() ? T(0) : found->second;
    return found != mValues.end();
  }

private:
  std::map<T, AAX_CString> mTexts;
  std::map<AAX_CString, T> mValues;
};
