// A plug-in object that is at once the VST3 component (audio processor) and
// its edit controller, so hosts need no second object and no connection.
#pragma once

#include "public.sdk/source/vst/utility/processcontextrequirements.h"
#include "public.sdk/source/vst/vstbus.h"
#include "public.sdk/source/vst/vsteditcontroller.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"

namespace Steinberg {
namespace Vst {

/** Component, audio processor and edit controller (with units) in one object.
Derive from it, declare buses and parameters in initialize, and override the
processing and state methods. Bus and parameter lists are freed by terminate. */
class SingleComponentEffect : public EditControllerEx1,
                              public IComponent,
                              public IAudioProcessor,
                              public IProcessContextRequirements
{
public:
	SingleComponentEffect ();
	~SingleComponentEffect () override;

	//---from IPluginBase---------
	/** Keeps the host context; fails when the object is already initialised. */
	tresult PLUGIN_API initialize (FUnknown* context) SMTG_OVERRIDE;
	/** Frees parameters, units, program lists and buses, and drops the host context. */
	tresult PLUGIN_API terminate () SMTG_OVERRIDE;

	//---from IComponent---------
	/** No separate controller class: the host finds the controller on this object. */
	tresult PLUGIN_API getControllerClassId (TUID classId) SMTG_OVERRIDE;
	/** I/O modes are not supported. */
	tresult PLUGIN_API setIoMode (IoMode mode) SMTG_OVERRIDE;
	/** Number of buses of a media type in a direction. */
	int32 PLUGIN_API getBusCount (MediaType type, BusDirection dir) SMTG_OVERRIDE;
	/** Description of one bus; kInvalidArgument for a bus that does not exist. */
	tresult PLUGIN_API getBusInfo (MediaType type, BusDirection dir, int32 index,
	                               BusInfo& info) SMTG_OVERRIDE;
	/** Routing information is not supported. */
	tresult PLUGIN_API getRoutingInfo (RoutingInfo& inInfo, RoutingInfo& outInfo) SMTG_OVERRIDE;
	/** Activates or deactivates one bus; kInvalidArgument for a bus that does not exist. */
	tresult PLUGIN_API activateBus (MediaType type, BusDirection dir, int32 index,
	                                TBool state) SMTG_OVERRIDE;
	/** Accepts every activation change; derived classes react to it. */
	tresult PLUGIN_API setActive (TBool state) SMTG_OVERRIDE;
	/** Restores the whole object (component and controller share this method); none by default. */
	tresult PLUGIN_API setState (IBStream* state) SMTG_OVERRIDE;
	/** Saves the whole object (component and controller share this method); none by default. */
	tresult PLUGIN_API getState (IBStream* state) SMTG_OVERRIDE;

	//---from IAudioProcessor---------
	/** Applies the requested arrangements to the existing audio buses (no buses are added). */
	tresult PLUGIN_API setBusArrangements (SpeakerArrangement* inputs, int32 numIns,
	                                       SpeakerArrangement* outputs,
	                                       int32 numOuts) SMTG_OVERRIDE;
	/** The arrangement of one audio bus. */
	tresult PLUGIN_API getBusArrangement (BusDirection dir, int32 index,
	                                      SpeakerArrangement& arr) SMTG_OVERRIDE;
	/** 32-bit samples only by default. */
	tresult PLUGIN_API canProcessSampleSize (int32 symbolicSampleSize) SMTG_OVERRIDE;
	/** No latency by default. */
	uint32 PLUGIN_API getLatencySamples () SMTG_OVERRIDE;
	/** Keeps the setup when its sample size can be processed. */
	tresult PLUGIN_API setupProcessing (ProcessSetup& setup) SMTG_OVERRIDE;
	/** Not implemented by default. */
	tresult PLUGIN_API setProcessing (TBool state) SMTG_OVERRIDE;
	/** Not implemented by default. */
	tresult PLUGIN_API process (ProcessData& data) SMTG_OVERRIDE;
	/** No tail by default. */
	uint32 PLUGIN_API getTailSamples () SMTG_OVERRIDE;

	//---from IProcessContextRequirements---------
	/** The process-context fields this processor asks for. */
	uint32 PLUGIN_API getProcessContextRequirements () SMTG_OVERRIDE;

	//---Bus setup---------
	/** Appends an audio input bus; null when it cannot be allocated. */
	AudioBus* addAudioInput (const TChar* name, SpeakerArrangement arr, BusType busType = kMain,
	                         int32 flags = BusInfo::kDefaultActive);
	/** Appends an audio output bus; null when it cannot be allocated. */
	AudioBus* addAudioOutput (const TChar* name, SpeakerArrangement arr, BusType busType = kMain,
	                          int32 flags = BusInfo::kDefaultActive);
	/** Appends an event input bus; null when it cannot be allocated. */
	EventBus* addEventInput (const TChar* name, int32 channels = 16, BusType busType = kMain,
	                         int32 flags = BusInfo::kDefaultActive);
	/** Appends an event output bus; null when it cannot be allocated. */
	EventBus* addEventOutput (const TChar* name, int32 channels = 16, BusType busType = kMain,
	                          int32 flags = BusInfo::kDefaultActive);
	/** Removes every audio bus. */
	tresult removeAudioBusses ();
	/** Removes every event bus. */
	tresult removeEventBusses ();
	/** Removes every bus. */
	tresult removeAllBusses ();

	//---Interface---------
	OBJ_METHODS (SingleComponentEffect, EditControllerEx1)
	/** The component, processor and context-requirement interfaces, then the controller's. */
	tresult PLUGIN_API queryInterface (const TUID iid, void** obj) SMTG_OVERRIDE;
	REFCOUNT_METHODS (EditControllerEx1)

protected:
	/** The bus list of a media type and direction; null for an unknown media type. */
	BusList* getBusList (MediaType type, BusDirection dir);

	ProcessSetup processSetup;                              ///< the last accepted setup
	ProcessContextRequirements processContextRequirements; ///< answered to the host

	BusList audioInputs;  ///< audio input buses, main first
	BusList audioOutputs; ///< audio output buses, main first
	BusList eventInputs;  ///< event input buses
	BusList eventOutputs; ///< event output buses
};

} // namespace Vst
} // namespace Steinberg
