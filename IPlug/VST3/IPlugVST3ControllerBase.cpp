/*
 * Builds the SDK controller's units, program list and parameters from the framework plug-in, and
 * records the host's track information. `Initialize` is the entry point and works in a fixed
 * order: presets and their list, the bypass parameter, the root unit, one parameter per framework
 * parameter, then the MIDI controller parameters. The parameters go into the container given at
 * construction, while units and lists go to the controller passed to each call.
 * `SetChannelContextInfos` fills the channel name, id, index, colour and namespace fields from a
 * host attribute list, reading text through `ReadTextAttribute`.
 */
#include "IPlugVST3ControllerBase.h"

#include "TextConversion.h"

#include "base/source/fobject.h"
#include "pluginterfaces/vst/ivstchannelcontextinfo.h"

#include <algorithm>
#include <cstdio>
#include <new>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace iplug
{

namespace
{

// The longest host track text read, in UTF-16 units.
constexpr int64 kMaxChannelTextUnits = 4096;

// The names of the 128 MIDI controllers, by controller number.
constexpr const char* kControllerNames[128] = {
  "BankSel.MSB", "Modulation",   "BreathCtrl",   "Contr. 3",     "Foot Ctrl",    "Porta.Time",   "DataEntMSB",
  "MainVolume",  "Balance",      "Contr. 9",     "Pan",          "Expression",   "FXControl1",   "FXControl2",
  "Contr. 14",   "Contr. 15",    "Gen.Purp.1",   "Gen.Purp.2",   "Gen.Purp.3",   "Gen.Purp.4",   "Contr. 20",
  "Contr. 21",   "Contr. 22",    "Contr. 23",    "Contr. 24",    "Contr. 25",    "Contr. 26",    "Contr. 27",
  "Contr. 28",   "Contr. 29",    "Contr. 30",    "Contr. 31",    "BankSel.LSB",  "Modul. LSB",   "BrthCt LSB",
  "Contr. 35",   "FootCt LSB",   "Port.T LSB",   "DataEntLSB",   "MainVolLSB",   "BalanceLSB",   "Contr. 41",
  "Pan LSB",     "Expr. LSB",    "Contr. 44",    "Contr. 45",    "Contr. 46",    "Contr. 47",    "Gen.P.1LSB",
  "Gen.P.2LSB",  "Gen.P.3LSB",   "Gen.P.4LSB",   "Contr. 52",    "Contr. 53",    "Contr. 54",    "Contr. 55",
  "Contr. 56",   "Contr. 57",    "Contr. 58",    "Contr. 59",    "Contr. 60",    "Contr. 61",    "Contr. 62",
  "Contr. 63",   "Damper Ped",   "Porta. Ped",   "Sostenuto ",   "Soft Pedal",   "Legato Sw",    "Hold 2",
  "SoundCont 1", "SoundCont 2",  "SoundCont 3",  "SoundCont 4",  "SoundCont 5",  "SoundCont 6",  "SoundCont 7",
  "SoundCont 8", "SoundCont 9",  "SoundCont 10", "Gen.Purp.5",   "Gen.Purp.6",   "Gen.Purp.7",   "Gen.Purp.8",
  "Portamento",  "Contr. 85",    "Contr. 86",    "Contr. 87",    "Contr. 88",    "Contr. 89",    "Contr. 90",
  "FX 1 Depth",  "FX 2 Depth",   "FX 3 Depth",   "FX 4 Depth",   "FX 5 Depth",   "Data Incr",    "Data Decr",
  "Non-RegLSB",  "Non-RegMSB",   "Reg LSB",      "Reg MSB",      "Contr. 102",   "Contr. 103",   "Contr. 104",
  "Contr. 105",  "Contr. 106",   "Contr. 107",   "Contr. 108",   "Contr. 109",   "Contr. 110",   "Contr. 111",
  "Contr. 112",  "Contr. 113",   "Contr. 114",   "Contr. 115",   "Contr. 116",   "Contr. 117",   "Contr. 118",
  "Contr. 119",  "Contr. 120",   "Reset Ctrl",   "Local Ctrl",   "AllNoteOff",   "OmniModOff",   "OmniModeOn",
  "MonoModeOn",  "PolyModeOn"};

// Adds a unit to the controller (the controller keeps it).
void AddUnit(EditControllerEx1& controller, const char* name, UnitID id, UnitID parent, ProgramListID list)
{
  String128 name16;
  Utf8ToUtf16Field(name16, 128, name);
  // When the allocation fails, the unit is silently left out; otherwise the controller takes
  // ownership of it.
  if (auto* unit = new (std::nothrow) Unit(name16, id, parent, list))
    controller.addUnit(unit);
}

// True when the controller has a unit with that id.
bool HasUnit(EditControllerEx1& controller, UnitID id)
{
  const int32 count = controller.getUnitCount();
  // A linear scan by index, because the controller is only asked about units through
  // `getUnitInfo`.
  for (int32 i = 0; i < count; ++i)
  {
    UnitInfo info{};
    if (controller.getUnitInfo(i, info) == kResultTrue && info.id == id)
      return true;
  }
  return false;
}

// Adds a plain SDK parameter (a MIDI controller) to the container.
void AddPlainParameter(ParameterContainer& parameters, const char* title, ParamID id, double defaultValue, UnitID unit)
{
  String128 title16;
  Utf8ToUtf16Field(title16, 128, title);
  // The parameter uses the SDK's continuous form (step count 0, no flags) with an empty units
  // string.
  if (auto* parameter = new (std::nothrow) Parameter(title16, id, u"", defaultValue, 0, 0, unit))
    parameters.addParameter(parameter);
}

} // namespace

IPlugVST3ControllerBase::IPlugVST3ControllerBase(ParameterContainer& parameters)
  : mParameters(&parameters)
{
}

void IPlugVST3ControllerBase::AddProgramList(IPlugAPIBase& plug, EditControllerEx1& controller)
{
  const int nPresets = plug.NPresets();
  // The preset parameter is built from the highest preset index, so with 3 presets it gets 2.
  if (auto* preset = new (std::nothrow) IPlugVST3PresetParameter(nPresets - 1))
    mParameters->addParameter(preset);
  // Registered under the id the controller reports, so the SDK's queries by id find it too.
  auto* list = new (std::nothrow) ProgramListWithPitchNames(u"Factory Presets", kPresetParam, kRootUnitId);
  if (!list)
    return;
  for (int i = 0; i < nPresets; ++i)
  {
    String128 name;
    Utf8ToUtf16Field(name, 128, plug.PresetNameAt(i));
    list->addProgram(name);
    // For every preset, each of the 128 notes is offered a name, so 3 presets make 384
    // `GetNoteName` calls. Notes the plug-in does not name get no pitch name.
    for (int16 note = 0; note < 128; ++note)
    {
      HeapString noteName;
      if (plug.GetNoteName(note, noteName))
      {
        String128 noteName16;
        // Note names are cut to 32 UTF-16 units, although the field holds 128.
        Utf8ToUtf16Field(noteName16, 32, noteName.Get());
        list->setPitchName(i, note, noteName16);
      }
    }
  }
  // The controller takes ownership of the list. Every preset name has been added before this
  // point.
  controller.addProgramList(list);
}

UnitID IPlugVST3ControllerBase::UnitForGroup(IPlugAPIBase& plug, EditControllerEx1& controller, const char* group)
{
  const int index = plug.AddParamGroup(group);
  // A negative group index leaves the parameter in the root unit.
  if (index < 0)
    return kRootUnitId;
  // Unit ids are group index plus one, which keeps them clear of the root unit: group 0 becomes
  // unit 1, group 2 becomes unit 3.
  const UnitID unitId = index + 1;
  // A group seen by an earlier initialize keeps its id; its unit is added again after a terminate.
  if (!HasUnit(controller, unitId))
    AddUnit(controller, group, unitId, kRootUnitId, kNoProgramListId);
  return unitId;
}

void IPlugVST3ControllerBase::AddMidiControllerParams(EditControllerEx1& controller)
{
  // The ids follow the current unit count. For example, the root plus two group units (count 3)
  // give this unit id 4, and the channel unit below then gets id 5.
  const UnitID ccUnit = controller.getUnitCount() + 1;
  AddUnit(controller, "MIDI CCs", ccUnit, kRootUnitId, kNoProgramListId);
  char channelName[33];
  std::snprintf(channelName, sizeof channelName, "CH%i", 1);
  const UnitID channelUnit = controller.getUnitCount() + 1;
  AddUnit(controller, channelName, channelUnit, ccUnit, kNoProgramListId);
  // Each controller number k gets its own parameter id, `kMIDICCParamStartIdx` + k, so the host
  // can map controller numbers straight to parameters.
  for (int k = 0; k < 128; ++k)
    AddPlainParameter(*mParameters, kControllerNames[k], kMIDICCParamStartIdx + k, 0.0, channelUnit);
  AddPlainParameter(*mParameters, "Channel Aftertouch", kMIDICCParamStartIdx + kMIDICCChannelPressure, 0.0,
                    channelUnit);
  // Pitch bend defaults to 0.5, the centre of its normalised range; aftertouch starts at 0.
  AddPlainParameter(*mParameters, "Pitch Bend", kMIDICCParamStartIdx + kMIDICCPitchBend, 0.5, channelUnit);
}

void IPlugVST3ControllerBase::Initialize(IPlugAPIBase& plug, EditControllerEx1& controller, bool isInstrument,
                                         bool midiIn)
{
  const bool hasPresets = plug.NPresets() > 0;
  if (hasPresets)
    AddProgramList(plug, controller);

  // The pointer is cleared first so that an instrument, which gets no bypass parameter, never
  // keeps a pointer from an earlier initialize.
  mBypassParameter = nullptr;
  if (!isInstrument)
  {
    mBypassParameter = new (std::nothrow) IPlugVST3BypassParameter();
    if (mBypassParameter)
      mParameters->addParameter(mBypassParameter);
  }

  // The root unit names the preset list by the same id the list was registered under, but only
  // when there are presets.
  AddUnit(controller, "Root", kRootUnitId, kNoParentUnitId, hasPresets ? ProgramListID(kPresetParam) : kNoProgramListId);

  for (int i = 0; i < plug.NParams(); ++i)
  {
    const IParam* param = plug.GetParam(i);
    const char* group = param->GroupName();
    // An empty group name keeps the parameter in the root unit; any other name gets, or reuses,
    // its group's unit.
    const UnitID unit = group[0] ? UnitForGroup(plug, controller, group) : kRootUnitId;
    // The SDK parameter id is the framework index, so ids run from 0 to `NParams()` - 1.
    if (auto* parameter = new (std::nothrow) IPlugVST3Parameter(param, static_cast<ParamID>(i), unit))
      mParameters->addParameter(parameter);
  }

  if (midiIn)
    AddMidiControllerParams(controller);
}

void IPlugVST3ControllerBase::ReadTextAttribute(IAttributeList* list, IAttributeList::AttrID lengthKey, IAttributeList::AttrID textKey,
                                                HeapString& out)
{
  int64 length = 0;
  // Without a length key, `out` keeps its previous text.
  if (list->getInt(lengthKey, length) != kResultTrue)
    return;
  // The length is clamped to 0 to 4096 units, plus one unit for the terminator. For example, a
  // length of 10 gives 11 units (22 bytes), and a negative length gives 1 unit, an empty string.
  const int64 units = std::clamp<int64>(length, 0, kMaxChannelTextUnits) + 1;
  HeapBuffer buffer(4096);
  auto* text = reinterpret_cast<TChar*>(buffer.Resize(static_cast<int32_t>(units * sizeof(TChar))));
  if (!text)
    return;
  // Zero-filling keeps the text terminated when the host writes fewer units than it announced.
  std::fill(text, text + units, TChar(0));
  // If the host refuses the read, `out` is left unchanged.
  if (list->getString(textKey, text, static_cast<uint32>(units * sizeof(TChar))) != kResultTrue)
    return;
  // The host fills the whole buffer when its text is longer than it said.
  text[units - 1] = 0;
  Utf16FieldToUtf8(out, text, static_cast<int32_t>(units));
}

bool IPlugVST3ControllerBase::SetChannelContextInfos(IAttributeList* list)
{
  // A null list changes nothing and reports false.
  if (!list)
    return false;
  ReadTextAttribute(list, ChannelContext::kChannelNameLengthKey, ChannelContext::kChannelNameKey, mChannelName);
  ReadTextAttribute(list, ChannelContext::kChannelUIDLengthKey, ChannelContext::kChannelUIDKey, mChannelUID);
  int64 value = 0;
  // Each integer field changes only when its key is present, so a partial update keeps the earlier
  // values.
  if (list->getInt(ChannelContext::kChannelIndexKey, value) == kResultTrue)
    mChannelIndex = static_cast<int32_t>(value);
  if (list->getInt(ChannelContext::kChannelColorKey, value) == kResultTrue)
    mChannelColor = static_cast<uint32_t>(value);
  if (list->getInt(ChannelContext::kChannelIndexNamespaceOrderKey, value) == kResultTrue)
    mChannelNamespaceIndex = static_cast<int32_t>(value);
  ReadTextAttribute(list, ChannelContext::kChannelIndexNamespaceLengthKey, ChannelContext::kChannelIndexNamespaceKey,
                    mChannelNamespace);
  // This is true whenever a list was given, even if no attribute was found in it.
  return true;
}

} // namespace iplug
