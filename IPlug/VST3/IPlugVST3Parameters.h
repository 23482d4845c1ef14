#pragma once

#include "IParam.h"

#include "public.sdk/source/vst/vstparameters.h"

namespace iplug
{

// Parameter ids of the controller beside the plug-in's own 0 .. count - 1.
enum IPlugVST3ParamIds : Steinberg::Vst::ParamID
{
  kBypassParam = 65536,       // the host's bypass switch
  kPresetParam = 65537,       // program change; also the id of the program list
  kMIDICCParamStartIdx = 65538 // first MIDI controller parameter (controller 0, channel 0)
};

// Per MIDI channel: 128 controllers, channel pressure and pitch bend.
inline constexpr int32_t kMIDICCParamsPerChannel = 130;
// Controller index of channel pressure within a channel's block.
inline constexpr int32_t kMIDICCChannelPressure = 128;
// Controller index of pitch bend within a channel's block.
inline constexpr int32_t kMIDICCPitchBend = 129;

// A normalised value a host passed, made safe: NaN gives 0, the rest is held in 0 .. 1.
double SanitizeNormalized(double value);

// A host-visible parameter mirroring one framework parameter: its texts,
// ranges and conversions are the framework parameter's.
class IPlugVST3Parameter : public Steinberg::Vst::Parameter
{
public:
  // Describes param under id in unit: title, units, steps, flags, default, precision.
  IPlugVST3Parameter(const IParam* param, Steinberg::Vst::ParamID id, Steinberg::Vst::UnitID unitId);

  // The framework parameter's display text for a normalised value.
  void toString(Steinberg::Vst::ParamValue valueNormalized, Steinberg::Vst::String128 string) const override;
  // The normalised value of whatever the framework parameter parses from the text; never fails.
  bool fromString(const Steinberg::Vst::TChar* string, Steinberg::Vst::ParamValue& valueNormalized) const override;
  // The plain value of a normalised one, held in the parameter's range.
  Steinberg::Vst::ParamValue toPlain(Steinberg::Vst::ParamValue valueNormalized) const override;
  // The normalised value of a plain one.
  Steinberg::Vst::ParamValue toNormalized(Steinberg::Vst::ParamValue plainValue) const override;

  // The framework parameter mirrored.
  const IParam* GetIParam() const { return mParam; }

  OBJ_METHODS(IPlugVST3Parameter, Parameter)

private:
  const IParam* mParam;
};

// The program-change parameter: its plain values are the preset indices 0 .. step count.
class IPlugVST3PresetParameter : public Steinberg::Vst::Parameter
{
public:
  // "Preset" with id 65537 and stepCount steps (the number of presets - 1).
  explicit IPlugVST3PresetParameter(int32_t stepCount);

  // The preset index nearest to stepCount x the normalised value (halves away from zero).
  Steinberg::Vst::ParamValue toPlain(Steinberg::Vst::ParamValue valueNormalized) const override;
  // index / stepCount (0 with no steps), held in 0 .. 1.
  Steinberg::Vst::ParamValue toNormalized(Steinberg::Vst::ParamValue plainValue) const override;

  OBJ_METHODS(IPlugVST3PresetParameter, Parameter)
};

// The bypass switch, with the two entries "off" and "on".
class IPlugVST3BypassParameter : public Steinberg::Vst::StringListParameter
{
public:
  // "Bypass" with id 65536, automatable, a list, flagged as the bypass.
  IPlugVST3BypassParameter();

  OBJ_METHODS(IPlugVST3BypassParameter, StringListParameter)
};

} // namespace iplug
