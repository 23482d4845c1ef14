/*
 * Creates one plug-in class from a loaded Module and drives it through the VST3 host lifecycle,
 * turning each failure into a message kept in error. Initialize makes the component, its audio
 * processor and, when there is one, its edit controller. It then gives the controller a
 * ComponentHandler, connects the two parts and copies the component's state to the controller. The
 * setup calls (bus arrangements, Setup, SetActive, SetProcessing) come before Process, which
 * relies on the ProcessSetup stored by Setup. Flags record what was done, so Terminate, run by the
 * destructor, undoes only that, in reverse.
 */
#include "PluginInstance.h"

#include "StateStream.h"

#include <cstdio>
#include <utility>

namespace vst3host {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// A VST3 result code as its name, for error messages.
std::string ResultText (tresult result)
{
	switch (result)
	{
		case kResultOk: return "kResultOk";
		case kResultFalse: return "kResultFalse";
		case kNoInterface: return "kNoInterface";
		case kInvalidArgument: return "kInvalidArgument";
		case kNotImplemented: return "kNotImplemented";
		case kInternalError: return "kInternalError";
		case kNotInitialized: return "kNotInitialized";
		case kOutOfMemory: return "kOutOfMemory";
		default: break;
	}
	char text[24];
	// A code not named above prints as hex, so 42 becomes "0x0000002A".
	std::snprintf (text, sizeof (text), "0x%08X", static_cast<unsigned> (result));
	return text;
}

const char* SampleSizeText (int32 symbolicSampleSize)
{
	return symbolicSampleSize == kSample64 ? "64-bit" : symbolicSampleSize == kSample32 ? "32-bit" : "unknown";
}

} // namespace

std::unique_ptr<PluginInstance> PluginInstance::Create (Module& module, const ClassInfo& info,
                                                        const std::string& hostName, std::string& error)
{
	std::unique_ptr<PluginInstance> instance (new PluginInstance);
	// On failure the partly made instance is destroyed on return, and its destructor's Terminate
	// undoes what Initialize finished.
	if (!instance->Initialize (module, info, hostName))
	{
		error = instance->Error ();
		return nullptr;
	}
	error.clear ();
	return instance;
}

std::unique_ptr<PluginInstance> PluginInstance::CreateAudioModule (Module& module,
                                                                   const std::string& hostName,
                                                                   std::string& error)
{
	// This takes the first class of the audio-module category, in factory order.
	const ClassInfo* info = module.FindClass (kVstAudioEffectClass);
	if (info == nullptr)
	{
		error = module.BinaryPath () + " has no audio-module class (category \"" +
		        kVstAudioEffectClass + "\")";
		return nullptr;
	}
	return Create (module, *info, hostName, error);
}

bool PluginInstance::Initialize (Module& module, const ClassInfo& info, const std::string& hostName)
{
	hostContext = owned (new HostContext (hostName));
	handler = owned (new ComponentHandler);
	const std::string name = "\"" + info.name + "\"";

	IComponent* madeComponent = nullptr;
	tresult result = module.Factory ()->createInstance (info.cid, IComponent::iid,
	                                                    reinterpret_cast<void**> (&madeComponent));
	if (result != kResultOk || madeComponent == nullptr)
		return Fail ("cannot create " + name + ": createInstance answered " + ResultText (result));
	// owned takes over the reference createInstance handed back without adding one.
	component = owned (madeComponent);

	processor = FUnknownPtr<IAudioProcessor> (component.get ());
	if (!processor)
		return Fail (name + " is not an audio processor");

	// On failure componentInitialized stays false, so Terminate never calls terminate on a
	// component that was not initialized.
	result = component->initialize (static_cast<IHostApplication*> (hostContext.get ()));
	if (result != kResultOk)
		return Fail ("initialize of " + name + " failed: " + ResultText (result));
	componentInitialized = true;

	// When the component itself answers IEditController, it serves as its own controller, and no
	// second initialize, connection or state copy follows.
	FUnknownPtr<IEditController> sameObject (component.get ());
	if (sameObject)
	{
		controller = sameObject;
		singleObject = true;
	}
	else
	{
		TUID controllerId {};
		// A component that names no controller class leaves controller null, and the instance is
		// then usable without one.
		if (component->getControllerClassId (controllerId) == kResultTrue)
		{
			IEditController* madeController = nullptr;
			result = module.Factory ()->createInstance (controllerId, IEditController::iid,
			                                            reinterpret_cast<void**> (&madeController));
			if (result != kResultOk || madeController == nullptr)
				return Fail ("cannot create the controller of " + name + ": createInstance answered " +
				             ResultText (result));
			controller = owned (madeController);
			result = controller->initialize (static_cast<IHostApplication*> (hostContext.get ()));
			if (result != kResultOk)
				return Fail ("initialize of the controller of " + name + " failed: " + ResultText (result));
			controllerInitialized = true;
		}
	}
	if (!controller)
		return true;

	controller->setComponentHandler (handler);
	if (singleObject)
		return true;

	// The parts are connected in both directions so each side can send messages to the other; this
	// step is skipped when either lacks the interface.
	componentConnection = FUnknownPtr<IConnectionPoint> (component.get ());
	controllerConnection = FUnknownPtr<IConnectionPoint> (controller.get ());
	if (componentConnection && controllerConnection)
	{
		componentConnection->connect (controllerConnection);
		controllerConnection->connect (componentConnection);
	}
	auto stream = owned (new StateStream);
	if (component->getState (stream) == kResultOk)
	{
		// getState leaves the stream at its end, so it is rewound for the controller to read from
		// the first byte.
		stream->seek (0, IBStream::kIBSeekSet, nullptr);
		controller->setComponentState (stream);
	}
	return true;
}

PluginInstance::~PluginInstance ()
{
	Terminate ();
}

bool PluginInstance::Fail (std::string message)
{
	error = std::move (message);
	return false;
}

void PluginInstance::Terminate ()
{
	// Undoes Initialize and the setup calls in reverse: processing stops before deactivation, the
	// parts are disconnected, and the controller is terminated before the component. Each flag is
	// cleared, so a second call does nothing.
	if (processing && processor)
		processor->setProcessing (false);
	processing = false;
	if (active && component)
		component->setActive (false);
	active = false;
	if (componentConnection && controllerConnection)
	{
		componentConnection->disconnect (controllerConnection);
		controllerConnection->disconnect (componentConnection);
	}
	componentConnection = nullptr;
	controllerConnection = nullptr;
	if (controllerInitialized)
		controller->terminate ();
	controllerInitialized = false;
	if (componentInitialized)
		component->terminate ();
	componentInitialized = false;
	controller = nullptr;
	processor = nullptr;
	component = nullptr;
}

std::vector<int32> PluginInstance::AudioChannels (BusDirection direction) const
{
	std::vector<int32> channels;
	if (!component)
		return channels;
	const int32 count = component->getBusCount (kAudio, direction);
	for (int32 i = 0; i < count; ++i)
	{
		BusInfo info {};
		// A bus whose info cannot be read counts as 0 channels, so position i still matches bus i;
		// buses of 2 and 1 channels give {2, 1}.
		channels.push_back (component->getBusInfo (kAudio, direction, i, info) == kResultOk
		                        ? info.channelCount
		                        : 0);
	}
	return channels;
}

bool PluginInstance::SetBusArrangements (std::vector<SpeakerArrangement> inputs,
                                         std::vector<SpeakerArrangement> outputs)
{
	if (!processor)
		return Fail ("the plug-in is terminated");
	// Empty vectors pass data() with a count of 0, and only kResultTrue counts as accepted.
	const tresult result = processor->setBusArrangements (
	    inputs.data (), static_cast<int32> (inputs.size ()), outputs.data (),
	    static_cast<int32> (outputs.size ()));
	if (result != kResultTrue)
		return Fail ("setBusArrangements was refused: " + ResultText (result));
	return true;
}

bool PluginInstance::ActivateBus (MediaType type, BusDirection direction, int32 index, bool state)
{
	if (!component)
		return Fail ("the plug-in is terminated");
	const tresult result = component->activateBus (type, direction, index, state);
	if (result != kResultTrue)
		return Fail ("activateBus was refused: " + ResultText (result));
	return true;
}

bool PluginInstance::Setup (int32 symbolicSampleSize, int32 maxSamplesPerBlock, double sampleRate,
                            int32 processMode)
{
	if (!processor)
		return Fail ("the plug-in is terminated");
	// The sample size is checked first, so an unsupported one gives a clear message before
	// setupProcessing is tried.
	if (processor->canProcessSampleSize (symbolicSampleSize) != kResultTrue)
		return Fail (std::string ("the plug-in cannot process ") + SampleSizeText (symbolicSampleSize) +
		             " samples");
	ProcessSetup wanted {processMode, symbolicSampleSize, maxSamplesPerBlock, sampleRate};
	const tresult result = processor->setupProcessing (wanted);
	if (result != kResultOk)
		return Fail ("setupProcessing was refused: " + ResultText (result));
	// The setup is stored only after the plug-in accepts it. Process checks blocks against it and
	// takes its sample rate and mode from it.
	setup = wanted;
	return true;
}

bool PluginInstance::SetActive (bool state)
{
	if (!component)
		return Fail ("the plug-in is terminated");
	const tresult result = component->setActive (state);
	if (result != kResultOk)
		return Fail (std::string ("setActive (") + (state ? "true" : "false") + ") failed: " +
		             ResultText (result));
	// The state is tracked so that Terminate deactivates only a component that is active.
	active = state;
	return true;
}

bool PluginInstance::SetProcessing (bool state)
{
	if (!processor)
		return Fail ("the plug-in is terminated");
	const tresult result = processor->setProcessing (state);
	// kNotImplemented counts as success, and processing is still set, so Terminate later calls
	// setProcessing (false).
	if (result != kResultOk && result != kNotImplemented)
		return Fail (std::string ("setProcessing (") + (state ? "true" : "false") + ") failed: " +
		             ResultText (result));
	processing = state;
	return true;
}

bool PluginInstance::Process (ProcessBlock& block, int32 numSamples)
{
	if (!processor)
		return Fail ("the plug-in is terminated");
	if (block.SampleSize () != setup.symbolicSampleSize)
		return Fail (std::string ("the block holds ") + SampleSizeText (block.SampleSize ()) +
		             " samples but processing was set up for " +
		             SampleSizeText (setup.symbolicSampleSize));
	// The rate comes from Setup, so the block's context matches what the plug-in was set up for.
	block.Context ().sampleRate = setup.sampleRate;
	ProcessData& data = block.Prepare (numSamples, setup.processMode);
	const tresult result = processor->process (data);
	// Finish runs whatever process answered, before the result is checked.
	block.Finish (numSamples);
	if (result != kResultOk)
		return Fail ("process failed: " + ResultText (result));
	return true;
}

uint32 PluginInstance::LatencySamples () const
{
	// This gives 0 once the plug-in is terminated.
	return processor ? processor->getLatencySamples () : 0;
}

uint32 PluginInstance::TailSamples () const
{
	return processor ? processor->getTailSamples () : 0;
}

bool PluginInstance::GetState (std::vector<std::uint8_t>& state)
{
	if (!component)
		return Fail ("the plug-in is terminated");
	auto stream = owned (new StateStream);
	const tresult result = component->getState (stream);
	if (result != kResultOk)
		return Fail ("getState failed: " + ResultText (result));
	// state is changed only when getState succeeds.
	state = stream->Bytes ();
	return true;
}

bool PluginInstance::SetState (const std::vector<std::uint8_t>& state)
{
	if (!component)
		return Fail ("the plug-in is terminated");
	auto stream = owned (new StateStream (state));
	tresult result = component->setState (stream);
	if (result != kResultOk)
		return Fail ("setState failed: " + ResultText (result));
	if (controller && !singleObject)
	{
		// The controller gets a fresh stream over the same bytes, because the component's read
		// moved the first stream's position. A single-object plug-in already got the bytes through
		// setState.
		auto controllerStream = owned (new StateStream (state));
		result = controller->setComponentState (controllerStream);
		// kNotImplemented is accepted from a controller that does not take component state.
		if (result != kResultOk && result != kNotImplemented)
			return Fail ("setComponentState of the controller failed: " + ResultText (result));
	}
	return true;
}

} // namespace vst3host
