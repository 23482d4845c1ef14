#pragma once

#include "AAX.h"

class AAX_CString;
class AAX_IAutomationDelegate;
class AAX_IDisplayDelegateBase;
class AAX_IParameterValue;
class AAX_IString;
class AAX_ITaperDelegateBase;

// One parameter as the AAX side knows it: identifier, names, value, default, steps,
// kind and the conversions between plain values, normalised values and texts.
class AAX_IParameter
{
public:
  virtual ~AAX_IParameter() = default;
  // A new record of the identifier and the current value (owned by the caller).
  virtual AAX_IParameterValue* SnapshotValue() const = 0;
  // The identifier.
  virtual AAX_CParamID ParamId() const = 0;
  // Replaces the full name and tells the automation delegate.
  virtual void Rename(const AAX_IString& name) = 0;
  // The full name.
  virtual const AAX_CString& FullName() const = 0;
  // Stores a shortened name under its length.
  virtual void AddShortName(const AAX_IString& name) = 0;
  // The name for a length limit.
  virtual AAX_CString NameForLength(int32_t limit) const = 0;
  // Removes every shortened name.
  virtual void DropShortNames() = 0;
  // The automatable flag.
  virtual bool CanAutomate() const = 0;
  // Attaches an automation delegate (null detaches); registration follows it.
  virtual void BindAutomation(AAX_IAutomationDelegate* delegate) = 0;
  // Starts a gesture.
  virtual void BeginTouch() = 0;
  // Ends a gesture.
  virtual void EndTouch() = 0;
  // Requests a normalised value.
  virtual void RequestNormalized(double normalized) = 0;
  // The current normalised value.
  virtual double NormalizedValue() const = 0;
  // Sets the default from a normalised value.
  virtual void SetDefaultFromNormalized(double normalized) = 0;
  // The normalised default.
  virtual double NormalizedDefault() const = 0;
  // Requests the default.
  virtual void RequestDefault() = 0;
  // Sets the step count (0 is refused).
  virtual void SetStepCount(uint32_t steps) = 0;
  // The step count.
  virtual uint32_t StepCount() const = 0;
  // The step of the current value.
  virtual uint32_t CurrentStep() const = 0;
  // The normalised value of a step.
  virtual double NormalizedForStep(uint32_t step) const = 0;
  // The step of a normalised value.
  virtual uint32_t StepForNormalized(double normalized) const = 0;
  // Requests a step.
  virtual void RequestStep(uint32_t step) = 0;
  // The text of the current value in at most limit characters.
  virtual bool ValueText(int32_t limit, AAX_CString& text) const = 0;
  // The text of the current value.
  virtual bool ValueText(AAX_CString& text) const = 0;
  // The normalised value of a plain bool (bool parameters only).
  virtual bool NormalizedFromPlain(bool value, double* normalized) const = 0;
  // The normalised value of a plain int32 (int parameters only).
  virtual bool NormalizedFromPlain(int32_t value, double* normalized) const = 0;
  // The normalised value of a plain float (no parameter of this system).
  virtual bool NormalizedFromPlain(float value, double* normalized) const = 0;
  // The normalised value of a plain double (double parameters only).
  virtual bool NormalizedFromPlain(double value, double* normalized) const = 0;
  // The normalised value a text stands for.
  virtual bool NormalizedFromText(const AAX_CString& text, double* normalized) const = 0;
  // The plain bool of a normalised value.
  virtual bool PlainFromNormalized(double normalized, bool* value) const = 0;
  // The plain int32 of a normalised value.
  virtual bool PlainFromNormalized(double normalized, int32_t* value) const = 0;
  // The plain float of a normalised value.
  virtual bool PlainFromNormalized(double normalized, float* value) const = 0;
  // The plain double of a normalised value.
  virtual bool PlainFromNormalized(double normalized, double* value) const = 0;
  // The text of a normalised value in at most limit characters; false outside the plain range.
  virtual bool TextForNormalized(double normalized, int32_t limit, AAX_CString& text) const = 0;
  // The text of a normalised value; false outside the plain range.
  virtual bool TextForNormalized(double normalized, AAX_CString& text) const = 0;
  // Requests the value a text stands for.
  virtual bool RequestFromText(const AAX_CString& text) = 0;
  // The current value as a bool.
  virtual bool ValueAsType(bool* value) const = 0;
  // The current value as an int32.
  virtual bool ValueAsType(int32_t* value) const = 0;
  // The current value as a float.
  virtual bool ValueAsType(float* value) const = 0;
  // The current value as a double.
  virtual bool ValueAsType(double* value) const = 0;
  // The text of the current value into a host-facing string.
  virtual bool ValueAsText(AAX_IString* text) const = 0;
  // Requests a plain bool.
  virtual bool RequestPlain(bool value) = 0;
  // Requests a plain int32.
  virtual bool RequestPlain(int32_t value) = 0;
  // Requests a plain float.
  virtual bool RequestPlain(float value) = 0;
  // Requests a plain double.
  virtual bool RequestPlain(double value) = 0;
  // Requests the value a host-facing string stands for.
  virtual bool RequestFromString(const AAX_IString& text) = 0;
  // Sets the kind (0 stepped, 1 continuous).
  virtual void SetKind(int32_t kind) = 0;
  // The kind.
  virtual int32_t Kind() const = 0;
  // Sets the orientation word.
  virtual void SetOrientationFlags(int32_t flags) = 0;
  // The orientation word.
  virtual int32_t OrientationFlags() const = 0;
  // Takes a copy of a new taper of the parameter's type (any other is ignored); the
  // value is then requested again (keepPlain) or re-applied from its normalised position.
  virtual void ReplaceTaper(const AAX_ITaperDelegateBase& taper, bool keepPlain) = 0;
  // Takes a copy of a new display of the parameter's type (any other is ignored) and
  // reports the current value.
  virtual void ReplaceDisplay(const AAX_IDisplayDelegateBase& display) = 0;
  // Applies a normalised value that the host has confirmed.
  virtual void ApplyNormalized(double normalized) = 0;
};
