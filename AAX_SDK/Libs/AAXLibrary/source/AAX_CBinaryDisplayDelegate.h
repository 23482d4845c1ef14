#pragma once

#include "AAX_CString.h"
#include "AAX_IDisplayDelegate.h"

#include <algorithm>
#include <vector>

// Two texts for a switch, with shortened pairs for small limits.
template <class T>
class AAX_CBinaryDisplayDelegate : public AAX_IDisplayDelegate<T>
{
public:
  AAX_CBinaryDisplayDelegate(const char* falseText, const char* trueText)
    : mFalseText(falseText), mTrueText(trueText),
      mLongest(static_cast<int32_t>(std::max(mFalseText.Length(), mTrueText.Length())))
  {
  }

  AAX_CBinaryDisplayDelegate* Copy() const override { return new AAX_CBinaryDisplayDelegate(*this); }
  bool TextFor(T value, AAX_CString& text) const override
  {
    text = value ? mTrueText : mFalseText;
    return true;
  }
  // The full text when it fits; otherwise the pair with the largest limit not above
  // the given one, or the pair with the smallest limit when none fits.
  bool TextForLimited(T value, int32_t limit, AAX_CString& text) const override
  {
    if (mShortTexts.empty() || std::max(0, limit) >= mLongest)
      return TextFor(value, text);
    const ShortTextPair* chosen = &mShortTexts.front();
    for (auto pair = mShortTexts.rbegin(); pair != mShortTexts.rend(); ++pair)
      if (pair->limit <= limit)
      {
        chosen = &*pair;
        break;
      }
    text = value ? chosen->trueText : chosen->falseText;
    return true;
  }
  bool ValueFor(const AAX_CString& text, T* value) const override
  {
    const bool isTrue = text == mTrueText;
    if (value)
      *value = isTrue;
    return isTrue || text == mFalseText;
  }
  // Adds a shortened pair for limits from limit on.
  virtual void AddShortTexts(const char* falseText, const char* trueText, int32_t limit)
  {
    mShortTexts.push_back({limit, AAX_CString(falseText), AAX_CString(trueText)});
    std::stable_sort(mShortTexts.begin(), mShortTexts.end(),
                     [](const ShortTextPair& a, const ShortTextPair& b) { return a.limit < b.limit; });
  }

private:
  struct ShortTextPair
  {
    int32_t limit;
    AAX_CString falseText;
    AAX_CString trueText;
  };

  AAX_CString mFalseText;
  AAX_CString mTrueText;
  int32_t mLongest;
  std::vector<ShortTextPair> mShortTexts;
};
