/*
 * Converts one typed value between plain, normalised and text forms, through its owned copies of a
 * taper and a display. A change takes two stages: Request works out the normalised value and
 * either sends it to a bound delegate inside a touch/release pair or calls ApplyNormalized at
 * once, and only ApplyNormalized stores the value. The typed overloads for bool, int32, float and
 * double act only when their type equals T and otherwise return false. mReportPending makes the
 * next ApplyNormalized store and report even an unchanged value.
 */
#pragma once

#include "AAX_CParameterValue.h"
#include "AAX_CString.h"
#include "AAX_IAutomationDelegate.h"
#include "AAX_IDisplayDelegate.h"
#include "AAX_IParameter.h"
#include "AAX_ITaperDelegate.h"
#include "AAX_Trace.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <type_traits>

// A parameter of type T (bool, int32 or double) with its own copies of a taper and a
// display. Requests go to the host through the automation delegate; the host's answer
// comes back through ApplyNormalized. Without a delegate a request applies at once.
template <class T>
class AAX_CParameter : public AAX_IParameter
{
public:
  // A parameter starting at its default passed through the taper both ways, with 128 steps.
  AAX_CParameter(AAX_CParamID identifier, const AAX_CString& name, T defaultValue,
                 const AAX_ITaperDelegate<T>& taper, const AAX_IDisplayDelegate<T>& display, bool automatable)
    : mName(name), mAutomatable(automatable), mTaper(taper.Copy()), mDisplay(display.Copy()),
      mValue(CheckedIdentifier(identifier), T()), mDefault(defaultValue)
  {
    // Overwrites the member's initial 0; 128 steps lie 1/127 apart in normalised terms.
    mStepCount = 128;
    // Makes the ApplyNormalized below store the default even when it equals the T() the value
    // record starts with; no delegate is bound yet, so nothing is reported.
    mReportPending = true;
    ApplyNormalized(mTaper->NormalizedFromPlain(mDefault));
  }
  AAX_CParameter(const AAX_CParameter&) = delete;
  AAX_CParameter& operator=(const AAX_CParameter&) = delete;

  // Unregisters the identifier from an attached delegate.
  ~AAX_CParameter() override
  {
    // mAutomation is not owned; only the registration made in BindAutomation is undone.
    if (mAutomation)
      mAutomation->UnregisterParameter(mValue.ParamId());
  }

  AAX_IParameterValue* SnapshotValue() const override { return new AAX_CParameterValue<T>(mValue.ParamId(), Value()); }
  AAX_CParamID ParamId() const override { return mValue.ParamId(); }
  void Rename(const AAX_IString& name) override
  {
    mName.Set(name.Get());
    if (mAutomation)
      mAutomation->ParameterNameChanged(mValue.ParamId());
  }
  const AAX_CString& FullName() const override { return mName; }
  // Keyed by length, so a later name with the same number of characters replaces the earlier one.
  void AddShortName(const AAX_IString& name) override { mShortNames[AAX_CString(name).Length()] = AAX_CString(name); }
  // The full name when it fits (or the limit is negative, or there are no shortened names); else the
  // longest shortened name within the limit, or the shortest one when none fits.
  AAX_CString NameForLength(int32_t limit) const override
  {
    if (limit < 0 || mShortNames.empty() || static_cast<uint32_t>(limit) >= mName.Length())
      return mName;
    // With full name Frequency (9) and short names of lengths 2 and 4: limit 3 makes upper_bound
    // point at the length-4 entry and prev gives the length-2 name; limit 1 leaves it at begin, so
    // the length-2 name comes back although it exceeds the limit.
    auto fit = mShortNames.upper_bound(static_cast<uint32_t>(limit));
    if (fit == mShortNames.begin())
      return fit->second;
    return std::prev(fit)->second;
  }
  void DropShortNames() override { mShortNames.clear(); }
  bool CanAutomate() const override { return mAutomatable; }
  void BindAutomation(AAX_IAutomationDelegate* delegate) override
  {
    // The old delegate is unregistered before the swap, so rebinding the same delegate unregisters
    // and registers it again; a null delegate simply detaches.
    if (mAutomation)
      mAutomation->UnregisterParameter(mValue.ParamId());
    mAutomation = delegate;
    if (mAutomation)
      mAutomation->RegisterParameter(mValue.ParamId());
  }
  void BeginTouch() override
  {
    if (mAutomation)
      mAutomation->TouchParameter(mValue.ParamId());
  }
  void EndTouch() override
  {
    if (mAutomation)
      mAutomation->ReleaseParameter(mValue.ParamId());
  }
  void RequestNormalized(double normalized) override { Request(mTaper->PlainFromNormalized(normalized)); }
  double NormalizedValue() const override { return mTaper->NormalizedFromPlain(Value()); }
  void SetDefaultFromNormalized(double normalized) override
  {
    // Only the default changes; Constrain keeps it in the taper's range and nothing is requested
    // or reported.
    mDefault = mTaper->Constrain(mTaper->PlainFromNormalized(normalized));
  }
  double NormalizedDefault() const override { return mTaper->NormalizedFromPlain(mDefault); }
  void RequestDefault() override { Request(mDefault); }
  void SetStepCount(uint32_t numSteps) override
  {
    AAX_ASSERT(0 < numSteps);
    if (numSteps > 0)
      mStepCount = numSteps;
  }
  uint32_t StepCount() const override { return mStepCount; }
  uint32_t CurrentStep() const override { return StepForNormalized(NormalizedValue()); }
  double NormalizedForStep(uint32_t step) const override
  {
    if (mStepCount < 2)
      return 0.0;
    // With 128 steps, step 64 gives 64/127, about 0.504; steps past the last clamp to 1.
    return std::clamp((1.0 / (mStepCount - 1)) * step, 0.0, 1.0);
  }
  uint32_t StepForNormalized(double normalized) const override
  {
    if (mStepCount < 2)
      return 0;
    // Rounds to the nearest step: with 128 steps, normalised 0.5 gives 0.5 * 127 + 0.5 = 64.0, so
    // step 64; results clamp to 0..127.
    const double step = normalized / (1.0 / (mStepCount - 1)) + 0.5;
    if (std::isnan(step)) // NaN passes std::clamp unchanged and cannot become an integer
      return 0;
    return static_cast<uint32_t>(std::clamp(step, 0.0, static_cast<double>(mStepCount - 1)));
  }
  void RequestStep(uint32_t step) override
  {
    // With fewer than two steps there is no spacing, so nothing is requested.
    if (mStepCount >= 2)
      RequestNormalized(NormalizedForStep(step));
  }
  bool ValueText(int32_t limit, AAX_CString& text) const override
  {
    return mDisplay->TextForLimited(Value(), limit, text);
  }
  bool ValueText(AAX_CString& text) const override { return mDisplay->TextFor(Value(), text); }
  // Only the overload whose argument type is T converts; the others return false and leave
  // normalized untouched.
  bool NormalizedFromPlain(bool value, double* normalized) const override { return Normalized(value, normalized); }
  bool NormalizedFromPlain(int32_t value, double* normalized) const override { return Normalized(value, normalized); }
  bool NormalizedFromPlain(float value, double* normalized) const override { return Normalized(value, normalized); }
  bool NormalizedFromPlain(double value, double* normalized) const override { return Normalized(value, normalized); }
  bool NormalizedFromText(const AAX_CString& text, double* normalized) const override
  {
    T value{};
    if (!mDisplay->ValueFor(text, &value))
      return false;
    if (normalized)
      *normalized = mTaper->NormalizedFromPlain(value);
    return true;
  }
  bool PlainFromNormalized(double normalized, bool* value) const override { return Plain(normalized, value); }
  bool PlainFromNormalized(double normalized, int32_t* value) const override { return Plain(normalized, value); }
  bool PlainFromNormalized(double normalized, float* value) const override { return Plain(normalized, value); }
  bool PlainFromNormalized(double normalized, double* value) const override { return Plain(normalized, value); }
  bool TextForNormalized(double normalized, int32_t limit, AAX_CString& text) const override
  {
    const T plain = mTaper->PlainFromNormalized(normalized);
    // The text is written even for a plain value outside Minimum() to Maximum() as the taper
    // reports them; the result is then false.
    return mDisplay->TextForLimited(plain, limit, text) && InRange(plain);
  }
  bool TextForNormalized(double normalized, AAX_CString& text) const override
  {
    const T plain = mTaper->PlainFromNormalized(normalized);
    return mDisplay->TextFor(plain, text) && InRange(plain);
  }
  bool RequestFromText(const AAX_CString& text) override
  {
    T value{};
    if (!mDisplay->ValueFor(text, &value))
      return false;
    Request(value);
    return true;
  }
  bool ValueAsType(bool* value) const override { return mValue.AsType(value); }
  bool ValueAsType(int32_t* value) const override { return mValue.AsType(value); }
  bool ValueAsType(float* value) const override { return mValue.AsType(value); }
  bool ValueAsType(double* value) const override { return mValue.AsType(value); }
  bool ValueAsText(AAX_IString* text) const override
  {
    if (!text)
      return false;
    // Formatted into a local string first, so the caller's text is set only when the display
    // succeeds.
    AAX_CString temporary;
    const bool ok = ValueText(temporary);
    if (ok)
      text->Set(temporary.Get());
    return ok;
  }
  // A value of a type other than T requests nothing and returns false; no conversion between types
  // is attempted.
  bool RequestPlain(bool value) override { return Typed(value); }
  bool RequestPlain(int32_t value) override { return Typed(value); }
  bool RequestPlain(float value) override { return Typed(value); }
  bool RequestPlain(double value) override { return Typed(value); }
  bool RequestFromString(const AAX_IString& text) override { return RequestFromText(AAX_CString(text)); }
  void SetKind(int32_t kind) override { mKind = kind; }
  int32_t Kind() const override { return mKind; }
  void SetOrientationFlags(int32_t flags) override { mOrientation = flags; }
  int32_t OrientationFlags() const override { return mOrientation; }
  // Takes a copy of a new taper of type T; the value is then requested again (keepPlain) or re-applied
  // from its normalised position, and reported either way. A taper of another type is ignored.
  void ReplaceTaper(const AAX_ITaperDelegateBase& taper, bool keepPlain) override
  {
    const auto* typed = dynamic_cast<const AAX_ITaperDelegate<T>*>(&taper);
    if (!typed)
      return;
    // Read before the swap, so keepPlain false maps the old position onto the new range: old range
    // 0 to 10 at 5, new range 0 to 20, keepPlain requests 5 (position 0.25), otherwise 0.5 applies
    // as 10.
    const double normalized = NormalizedValue();
    mTaper.reset(typed->Copy());
    // With a delegate bound and keepPlain set, the forced store and report happen only when the
    // host answers the request.
    mReportPending = true;
    if (keepPlain)
      Request(Value());
    else
      ApplyNormalized(normalized);
  }
  // Takes a copy of a new display of type T and reports the current value. A display of another
  // type is ignored.
  void ReplaceDisplay(const AAX_IDisplayDelegateBase& display) override
  {
    const auto* typed = dynamic_cast<const AAX_IDisplayDelegate<T>*>(&display);
    if (!typed)
      return;
    mDisplay.reset(typed->Copy());
    if (mAutomation)
      mAutomation->ReportValue(mValue.ParamId(), NormalizedValue());
  }
  void ApplyNormalized(double normalized) override
  {
    const T plain = mTaper->PlainFromNormalized(normalized);
    // Returns early only when no report is pending and the plain value equals the stored one, so
    // repeated host answers with the same value are not reported twice.
    if (!mReportPending.load() && plain == Value())
      return;
    mValue.Set(plain);
    if (mAutomation)
      mAutomation->ReportValue(mValue.ParamId(), normalized);
    mReportPending.store(false);
  }

  // The current plain value.
  T Value() const { return mValue.Get(); }
  // The default plain value.
  T DefaultValue() const { return mDefault; }

private:
  // The identifier as the value record will hold it; 32 characters or more are reported and cut.
  static AAX_CParamID CheckedIdentifier(AAX_CParamID identifier)
  {
    const size_t len = identifier ? std::strlen(identifier) : 0;
    AAX_ASSERT(len < eParameterDefaultMaxIdentifierSize);
    return identifier;
  }
  // The request cycle: through the delegate when attached, else applied at once.
  void Request(T value)
  {
    const double normalized = mTaper->NormalizedFromPlain(value);
    // With a delegate the stored value does not change here; it arrives later through
    // ApplyNormalized when the host answers.
    if (mAutomation)
    {
      BeginTouch();
      mAutomation->RequestValue(mValue.ParamId(), normalized);
      EndTouch();
      return;
    }
    // Without a delegate the pending flag makes ApplyNormalized store the value even when it
    // equals the current one.
    mReportPending = true;
    ApplyNormalized(normalized);
  }
  template <class U>
  bool Typed(U value)
  {
    if constexpr (std::is_same_v<U, T>)
    {
      Request(value);
      return true;
    }
    return false;
  }
  template <class U>
  bool Normalized(U value, double* normalized) const
  {
    if constexpr (std::is_same_v<U, T>)
    {
      if (normalized)
        *normalized = mTaper->NormalizedFromPlain(value);
      return true;
    }
    return false;
  }
  template <class U>
  bool Plain(double normalized, U* value) const
  {
    if constexpr (std::is_same_v<U, T>)
    {
      if (value)
        *value = mTaper->PlainFromNormalized(normalized);
      return true;
    }
    return false;
  }
  bool InRange(T plain) const { return mTaper->Minimum() <= plain && plain <= mTaper->Maximum(); }

  AAX_CString mName;
  std::map<uint32_t, AAX_CString> mShortNames;
  bool mAutomatable;
  uint32_t mStepCount = 0;
  int32_t mKind = 1;
  int32_t mOrientation = 0;
  std::unique_ptr<AAX_ITaperDelegate<T>> mTaper;
  std::unique_ptr<AAX_IDisplayDelegate<T>> mDisplay;
  // Not owned; set and cleared only by BindAutomation.
  AAX_IAutomationDelegate* mAutomation = nullptr;
  // Starts true and is also set in the constructor, ReplaceTaper and Request; only ApplyNormalized
  // clears it.
  std::atomic<bool> mReportPending{true};
  AAX_CParameterValue<T> mValue;
  T mDefault;
};
