/*
 * Wraps each framework parameter, plus the controller-only preset and bypass parameters, as SDK
 * parameters. A mirrored parameter keeps a pointer to its framework parameter and sends texts and
 * value conversions through it. The conversions that take a normalised value from the host pass it
 * through SanitizeNormalized first.
 */
#include "IPlugVST3Parameters.h"

#include "TextConversion.h"

#include <cmath>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace iplug
{

double SanitizeNormalized(double value)
{
  // The NaN test comes first because NaN fails every comparison: -0.2 gives 0, 1.7 gives 1, and
  // 0.4 stays 0.4.
  if (std::isnan(value) || value < 0.0)
    return 0.0;
  return value > 1.0 ? 1.0 : value;
}

IPlugVST3Parameter::IPlugVST3Parameter(const IParam* param, ParamID id, UnitID unitId)
  : mParam(param)
{
  Utf8ToUtf16Field(info.title, 128, param->Name());
  Utf8ToUtf16Field(info.units, 128, param->UnitLabel());
  Utf8ToUtf16Field(info.shortTitle, 128, "");
  info.id = id;
  info.unitId = unitId;
  // Continuous parameters report 0 steps; others report max - min, so an integer parameter over 0
  // .. 10 has 10 steps, that is 11 values.
  info.stepCount = param->Type() == kTypeDouble ? 0 : static_cast<int32>(param->Max() - param->Min());
  // The default goes into the info the host reads and also becomes the current value.
  info.defaultNormalizedValue = valueNormalized = param->NormalizeValue(param->DefaultValue());
  info.flags = (param->Flags() & kFlagCannotAutomate) ? 0 : ParameterInfo::kCanAutomate;
  if (param->Type() == kTypeEnum)
    info.flags |= ParameterInfo::kIsList;
  precision = param->Precision();
}

void IPlugVST3Parameter::toString(ParamValue valueNormalized, String128 string) const
{
  HeapString text;
  // Sanitised first, so the formatter only sees values in 0 .. 1.
  mParam->FormatDisplay(SanitizeNormalized(valueNormalized), true, text, true);
  Utf8ToUtf16Field(string, 128, text.Get());
}

bool IPlugVST3Parameter::fromString(const TChar* string, ParamValue& valueNormalized) const
{
  HeapString text;
  Utf16FieldToUtf8(text, string, 128);
  // Returns true for any text, so the host always gets a value from whatever ParseDisplayText
  // makes of it.
  valueNormalized = mParam->NormalizeValue(mParam->ParseDisplayText(text.Get()));
  return true;
}

ParamValue IPlugVST3Parameter::toPlain(ParamValue valueNormalized) const
{
  return mParam->ClampValue(mParam->GetShape().NormalToValue(SanitizeNormalized(valueNormalized), *mParam));
}

ParamValue IPlugVST3Parameter::toNormalized(ParamValue plainValue) const
{
  return mParam->NormalizeValue(plainValue);
}

IPlugVST3PresetParameter::IPlugVST3PresetParameter(int32_t stepCount)
{
  Utf8ToUtf16Field(info.title, 128, "Preset");
  Utf8ToUtf16Field(info.units, 128, "");
  Utf8ToUtf16Field(info.shortTitle, 128, "");
  info.id = kPresetParam;
  info.unitId = kRootUnitId;
  // A negative step count, as an empty preset list gives (0 - 1), is held at 0.
  info.stepCount = stepCount > 0 ? stepCount : 0;
  info.defaultNormalizedValue = valueNormalized = 0.0;
  info.flags = ParameterInfo::kIsProgramChange;
}

ParamValue IPlugVST3PresetParameter::toPlain(ParamValue valueNormalized) const
{
  // With 4 steps, 0.6 gives round(2.4) = 2 and 0.7 gives round(2.8) = 3.
  return std::round(info.stepCount * SanitizeNormalized(valueNormalized));
}

ParamValue IPlugVST3PresetParameter::toNormalized(ParamValue plainValue) const
{
  if (info.stepCount <= 0)
    return 0.0;
  // Index 2 of 4 steps gives 0.5; an index above the step count is held at 1.
  return SanitizeNormalized(plainValue / info.stepCount);
}

IPlugVST3BypassParameter::IPlugVST3BypassParameter()
  : StringListParameter(u"Bypass", kBypassParam, nullptr,
                        ParameterInfo::kCanAutomate | ParameterInfo::kIsList | ParameterInfo::kIsBypass, kRootUnitId)
{
  String128 entry;
  Utf8ToUtf16Field(entry, 128, "off");
  appendString(entry);
  Utf8ToUtf16Field(entry, 128, "on");
  appendString(entry);
}

} // namespace iplug
