// One plug-in instance driven as a host drives it: created from a module's
// class, initialised with a host context, its controller found (same object
// or a separate one, then connected), buses arranged, processing set up,
// activated, processed, its state saved and restored, and finally terminated.
#pragma once

#include "ComponentHandler.h"
#include "HostContext.h"
#include "Module.h"
#include "ProcessBlock.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstmessage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vst3host {

/** A created and initialised plug-in. Every operation answers true on success;
on failure it answers false and Error () says what failed. Destroying the
instance stops processing, deactivates and terminates it. */
class PluginInstance
{
public:
	/** Creates an instance of `info` from `module` (which must outlive it), initialises
	it with a host context named `hostName`, and installs a recording component
	handler on its controller. Null on failure, with the reason in `error`. */
	static std::unique_ptr<PluginInstance> Create (Module& module, const ClassInfo& info,
	                                               const std::string& hostName, std::string& error);

	/** Create () for the module's first audio-module class ("Audio Module Class");
	null with an error naming the module when it has none. */
	static std::unique_ptr<PluginInstance> CreateAudioModule (Module& module, const std::string& hostName,
	                                                          std::string& error);

	~PluginInstance ();
	PluginInstance (const PluginInstance&) = delete;
	PluginInstance& operator= (const PluginInstance&) = delete;

	/** What the last failed operation reported. */
	const std::string& Error () const { return error; }

	/** The component. */
	Steinberg::Vst::IComponent* Component () const { return component; }
	/** The audio processor (same object as the component). */
	Steinberg::Vst::IAudioProcessor* Processor () const { return processor; }
	/** The edit controller; null when the plug-in has none. */
	Steinberg::Vst::IEditController* Controller () const { return controller; }
	/** Whether the controller is the component object itself. */
	bool SingleObject () const { return singleObject; }
	/** The handler that records the controller's calls to the host. */
	ComponentHandler& Handler () const { return *handler; }
	/** The host context the plug-in was initialised with. */
	HostContext& Context () const { return *hostContext; }

	/** The channel count of every audio bus in a direction, from the bus information. */
	std::vector<Steinberg::int32> AudioChannels (Steinberg::Vst::BusDirection direction) const;
	/** Asks the processor for these speaker arrangements (one per bus). */
	bool SetBusArrangements (std::vector<Steinberg::Vst::SpeakerArrangement> inputs,
	                         std::vector<Steinberg::Vst::SpeakerArrangement> outputs);
	/** Activates or deactivates one bus. */
	bool ActivateBus (Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection direction,
	                  Steinberg::int32 index, bool state);
	/** Checks the sample size is supported and sets up processing. */
	bool Setup (Steinberg::int32 symbolicSampleSize, Steinberg::int32 maxSamplesPerBlock,
	            double sampleRate, Steinberg::int32 processMode = Steinberg::Vst::kRealtime);
	/** The setup last accepted. */
	const Steinberg::Vst::ProcessSetup& CurrentSetup () const { return setup; }
	/** Activates or deactivates the component. */
	bool SetActive (bool state);
	/** Starts or stops processing; a plug-in that does not implement it is accepted. */
	bool SetProcessing (bool state);
	/** Processes one block of numSamples through `block` (whose sample size must match
	the setup); the block's transport then advances. */
	bool Process (ProcessBlock& block, Steinberg::int32 numSamples);
	/** The latency the processor reports, in samples. */
	Steinberg::uint32 LatencySamples () const;
	/** The tail the processor reports, in samples. */
	Steinberg::uint32 TailSamples () const;

	/** Saves the component state. */
	bool GetState (std::vector<std::uint8_t>& state);
	/** Restores the component state (and hands it to a separate controller). */
	bool SetState (const std::vector<std::uint8_t>& state);

	/** Stops, deactivates, disconnects and terminates; later calls do nothing. */
	void Terminate ();

private:
	PluginInstance () = default;
	bool Initialize (Module& module, const ClassInfo& info, const std::string& hostName);
	bool Fail (std::string message);

	std::string error;
	Steinberg::IPtr<HostContext> hostContext;
	Steinberg::IPtr<ComponentHandler> handler;
	Steinberg::IPtr<Steinberg::Vst::IComponent> component;
	Steinberg::IPtr<Steinberg::Vst::IAudioProcessor> processor;
	Steinberg::IPtr<Steinberg::Vst::IEditController> controller;
	Steinberg::IPtr<Steinberg::Vst::IConnectionPoint> componentConnection;
	Steinberg::IPtr<Steinberg::Vst::IConnectionPoint> controllerConnection;
	Steinberg::Vst::ProcessSetup setup {};
	bool singleObject {false};
	bool componentInitialized {false};
	bool controllerInitialized {false};
	bool active {false};
	bool processing {false};
};

} // namespace vst3host
