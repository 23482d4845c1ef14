#pragma once

#include "HeapString.h"
#include "IPlugAPIBase.h"
#include "IPlugVST3Parameters.h"

#include "public.sdk/source/vst/vsteditcontroller.h"
#include "pluginterfaces/vst/ivstattributes.h"

#include <cstdint>

namespace iplug
{

// The edit-controller half of the VST3 binding: publishes the plug-in's
// parameters with a bypass and a program-change parameter, groups them into
// units, offers the presets as one program list, adds the MIDI controller
// parameters for plug-ins with MIDI input, and keeps the host's track
// information.
class IPlugVST3ControllerBase
{
public:
  // Parameters go into the given container (the SDK controller's own).
  explicit IPlugVST3ControllerBase(Steinberg::Vst::ParameterContainer& parameters);

  // Builds the controller's parameters, units and program list for plug (once
  // per initialize); controller is the SDK controller that holds units and lists.
  void Initialize(IPlugAPIBase& plug, Steinberg::Vst::EditControllerEx1& controller, bool isInstrument, bool midiIn);
  // Reads the host's track information; false for a null list.
  bool SetChannelContextInfos(Steinberg::Vst::IAttributeList* list);

  // The bypass parameter, null before Initialize and for instruments.
  IPlugVST3BypassParameter* GetBypassParameter() const { return mBypassParameter; }

protected:
  Steinberg::Vst::ParameterContainer* mParameters;
  IPlugVST3BypassParameter* mBypassParameter = nullptr;
  HeapString mChannelName;
  HeapString mChannelNamespace;
  HeapString mChannelUID;
  int32_t mChannelNamespaceIndex = 0;
  int32_t mChannelIndex = 0;
  uint32_t mChannelColor = 0;

private:
  // Reads one text attribute whose length in characters comes under lengthKey.
  static void ReadTextAttribute(Steinberg::Vst::IAttributeList* list, Steinberg::Vst::IAttributeList::AttrID lengthKey,
                                Steinberg::Vst::IAttributeList::AttrID textKey, HeapString& out);
  // The program list "Factory Presets" with the presets' names and the plug-in's note names.
  void AddProgramList(IPlugAPIBase& plug, Steinberg::Vst::EditControllerEx1& controller);
  // The unit of a parameter group, adding the group and its unit when they are new.
  static Steinberg::Vst::UnitID UnitForGroup(IPlugAPIBase& plug, Steinberg::Vst::EditControllerEx1& controller,
                                             const char* group);
  // The MIDI controller parameters of channel 1 with their units.
  void AddMidiControllerParams(Steinberg::Vst::EditControllerEx1& controller);
};

} // namespace iplug
