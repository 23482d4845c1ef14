/*
 * Implements SingleComponentEffect, which answers the host's component and processor calls from
 * four bus lists held as fields, while parameters and the host context go through the
 * EditControllerEx1 base. getBusList maps a media type and direction to one of those lists. Every
 * bus query, activation and arrangement call goes through it and checks the index first. Buses are
 * appended by the add methods, and terminate clears parameters and buses before the base terminate
 * runs.
 */
#include "public.sdk/source/vst/vstsinglecomponenteffect.h"

#include <new>
#include <utility>

namespace Steinberg {
namespace Vst {

namespace {

// Appends a new bus to a list; null when either allocation fails.
template <typename BusType, typename... Args>
BusType* appendBus (BusList& list, Args&&... args)
{
	// Nothrow new turns an allocation failure into null rather than an exception, and the add
	// methods hand that null to their caller.
	auto* bus = new (std::nothrow) BusType (std::forward<Args> (args)...);
	if (bus == nullptr)
		return nullptr;
	try
	{
		// Passing false makes the IPtr adopt the reference new created instead of adding one, so
		// the list holds the bus's only count.
		list.push_back (IPtr<Bus> (bus, false));
	}
	catch (...)
	{
		// If push_back throws, the temporary IPtr is destroyed during unwinding and releases the
		// bus, so a failed append leaks nothing.
		return nullptr;
	}
	return bus;
}

} // namespace

SingleComponentEffect::SingleComponentEffect ()
: audioInputs (kAudio, kInput)
, audioOutputs (kAudio, kOutput)
, eventInputs (kEvent, kInput)
, eventOutputs (kEvent, kOutput)
{
	// These defaults stand until the host calls setupProcessing with its own setup.
	processSetup.processMode = kRealtime;
	processSetup.symbolicSampleSize = kSample32;
	processSetup.maxSamplesPerBlock = 1024;
	processSetup.sampleRate = 44100.0;
}

SingleComponentEffect::~SingleComponentEffect () = default;

tresult PLUGIN_API SingleComponentEffect::initialize (FUnknown* context)
{
	return EditControllerEx1::initialize (context);
}

tresult PLUGIN_API SingleComponentEffect::terminate ()
{
	// Parameters and buses are freed before the base terminate, while the object is still
	// initialised.
	parameters.removeAll ();
	removeAllBusses ();
	return EditControllerEx1::terminate ();
}

tresult PLUGIN_API SingleComponentEffect::getControllerClassId (TUID /*classId*/)
{
	return kNotImplemented;
}

tresult PLUGIN_API SingleComponentEffect::setIoMode (IoMode /*mode*/)
{
	return kNotImplemented;
}

BusList* SingleComponentEffect::getBusList (MediaType type, BusDirection dir)
{
	// Any direction other than kInput selects the output list. Any media type other than kAudio or
	// kEvent falls through to null.
	if (type == kAudio)
		return dir == kInput ? &audioInputs : &audioOutputs;
	if (type == kEvent)
		return dir == kInput ? &eventInputs : &eventOutputs;
	return nullptr;
}

int32 PLUGIN_API SingleComponentEffect::getBusCount (MediaType type, BusDirection dir)
{
	BusList* list = getBusList (type, dir);
	// An unknown media type reports zero buses rather than an error.
	return list ? static_cast<int32> (list->size ()) : 0;
}

tresult PLUGIN_API SingleComponentEffect::getBusInfo (MediaType type, BusDirection dir,
                                                      int32 index, BusInfo& info)
{
	BusList* list = getBusList (type, dir);
	// The index is range-checked here, so the at call below cannot throw.
	if (list == nullptr || index < 0 || index >= static_cast<int32> (list->size ()))
		return kInvalidArgument;
	// Type and direction are filled in here, and the bus's getInfo fills in the rest.
	info.mediaType = type;
	info.direction = dir;
	return list->at (static_cast<size_t> (index))->getInfo (info) ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API SingleComponentEffect::getRoutingInfo (RoutingInfo& /*inInfo*/,
                                                          RoutingInfo& /*outInfo*/)
{
	return kNotImplemented;
}

tresult PLUGIN_API SingleComponentEffect::activateBus (MediaType type, BusDirection dir,
                                                       int32 index, TBool state)
{
	BusList* list = getBusList (type, dir);
	if (list == nullptr || index < 0 || index >= static_cast<int32> (list->size ()))
		return kInvalidArgument;
	list->at (static_cast<size_t> (index))->setActive (state);
	return kResultTrue;
}

tresult PLUGIN_API SingleComponentEffect::setActive (TBool /*state*/)
{
	return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::setState (IBStream* /*state*/)
{
	return kNotImplemented;
}

tresult PLUGIN_API SingleComponentEffect::getState (IBStream* /*state*/)
{
	return kNotImplemented;
}

tresult PLUGIN_API SingleComponentEffect::setBusArrangements (SpeakerArrangement* inputs,
                                                              int32 numIns,
                                                              SpeakerArrangement* outputs,
                                                              int32 numOuts)
{
	// A null array is accepted only when its count is zero.
	if (numIns < 0 || numOuts < 0 || (numIns > 0 && inputs == nullptr) ||
	    (numOuts > 0 && outputs == nullptr))
		return kInvalidArgument;
	// More arrangements than buses are refused before anything changes. Fewer leaves the later
	// buses as they were: with two input buses and numIns 1, only bus 0 is set.
	if (numIns > static_cast<int32> (audioInputs.size ()) ||
	    numOuts > static_cast<int32> (audioOutputs.size ()))
		return kResultFalse;

	for (int32 i = 0; i < numIns; ++i)
	{
		// FCast yields null for a bus that is not an AudioBus, and such a bus is skipped without
		// an error.
		if (auto* bus = FCast<AudioBus> (audioInputs[static_cast<size_t> (i)].get ()))
			bus->setArrangement (inputs[i]);
	}
	for (int32 i = 0; i < numOuts; ++i)
	{
		if (auto* bus = FCast<AudioBus> (audioOutputs[static_cast<size_t> (i)].get ()))
			bus->setArrangement (outputs[i]);
	}
	return kResultTrue;
}

tresult PLUGIN_API SingleComponentEffect::getBusArrangement (BusDirection dir, int32 index,
                                                             SpeakerArrangement& arr)
{
	BusList* list = getBusList (kAudio, dir);
	if (list == nullptr || index < 0 || index >= static_cast<int32> (list->size ()))
		return kInvalidArgument;
	if (auto* bus = FCast<AudioBus> (list->at (static_cast<size_t> (index)).get ()))
	{
		arr = bus->getArrangement ();
		return kResultTrue;
	}
	return kResultFalse;
}

tresult PLUGIN_API SingleComponentEffect::canProcessSampleSize (int32 symbolicSampleSize)
{
	// kSample64 and any other value are refused, so setupProcessing accepts 32-bit setups only.
	return symbolicSampleSize == kSample32 ? kResultTrue : kResultFalse;
}

uint32 PLUGIN_API SingleComponentEffect::getLatencySamples ()
{
	return 0;
}

tresult PLUGIN_API SingleComponentEffect::setupProcessing (ProcessSetup& setup)
{
	// A refused setup leaves the previous processSetup in place.
	if (canProcessSampleSize (setup.symbolicSampleSize) != kResultTrue)
		return kResultFalse;
	processSetup = setup;
	return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::setProcessing (TBool /*state*/)
{
	return kNotImplemented;
}

tresult PLUGIN_API SingleComponentEffect::process (ProcessData& /*data*/)
{
	return kNotImplemented;
}

uint32 PLUGIN_API SingleComponentEffect::getTailSamples ()
{
	return kNoTail;
}

uint32 PLUGIN_API SingleComponentEffect::getProcessContextRequirements ()
{
	// Derived classes chain builder calls, such as needTempo().needTransportState(), to set
	// exactly those two bits here.
	return processContextRequirements.flags;
}

AudioBus* SingleComponentEffect::addAudioInput (const TChar* name, SpeakerArrangement arr,
                                                BusType busType, int32 flags)
{
	// The constructor arguments go in bus order: name, bus type, flags, and then the arrangement
	// last.
	return appendBus<AudioBus> (audioInputs, name, busType, flags, arr);
}

AudioBus* SingleComponentEffect::addAudioOutput (const TChar* name, SpeakerArrangement arr,
                                                 BusType busType, int32 flags)
{
	return appendBus<AudioBus> (audioOutputs, name, busType, flags, arr);
}

EventBus* SingleComponentEffect::addEventInput (const TChar* name, int32 channels,
                                                BusType busType, int32 flags)
{
	return appendBus<EventBus> (eventInputs, name, busType, flags, channels);
}

EventBus* SingleComponentEffect::addEventOutput (const TChar* name, int32 channels,
                                                 BusType busType, int32 flags)
{
	return appendBus<EventBus> (eventOutputs, name, busType, flags, channels);
}

tresult SingleComponentEffect::removeAudioBusses ()
{
	audioInputs.clear ();
	audioOutputs.clear ();
	return kResultOk;
}

tresult SingleComponentEffect::removeEventBusses ()
{
	eventInputs.clear ();
	eventOutputs.clear ();
	return kResultOk;
}

tresult SingleComponentEffect::removeAllBusses ()
{
	// Audio buses are cleared first, then event buses, and the call always reports kResultOk.
	removeAudioBusses ();
	removeEventBusses ();
	return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::queryInterface (const TUID iid, void** obj)
{
	// A matching DEF_INTERFACE returns at once; only unmatched ids reach the controller's
	// queryInterface.
	DEF_INTERFACE (IComponent)
	DEF_INTERFACE (IAudioProcessor)
	DEF_INTERFACE (IProcessContextRequirements)
	return EditControllerEx1::queryInterface (iid, obj);
}

} // namespace Vst
} // namespace Steinberg
