// A small gain effect built on the SDK layer, used to test the layer and the
// host-side loading code: one parameter, stereo buses, 32- and 64-bit
// processing with sample-accurate parameter changes, an 8-byte state.
// TestGain is a single-component effect; TestGainProcessor and
// TestGainController are the same effect as two objects.
#pragma once

#include "public.sdk/source/vst/vstcomponent.h"
#include "public.sdk/source/vst/vsteditcontroller.h"
#include "public.sdk/source/vst/vstsinglecomponenteffect.h"

#include <atomic>

namespace testgain {

/** The gain parameter: normalised 0..1 maps to a linear gain 0..2 (default 1). */
constexpr Steinberg::Vst::ParamID kGainId = 0;
/** Default normalised gain (linear gain 1). */
constexpr double kDefaultGain = 0.5;

/** Class ids of the single-object effect and of the two-object variant. */
extern const Steinberg::TUID kTestGainUid;
extern const Steinberg::TUID kProcessorUid;
extern const Steinberg::TUID kControllerUid;

/** The normalised gain shared by the audio and the host threads, and the processing. */
class GainCore
{
public:
	/** Applies the block's gain changes sample-accurately and scales every channel. */
	void Process (Steinberg::Vst::ProcessData& data);
	/** Writes the normalised gain as 8 little-endian bytes. */
	Steinberg::tresult Save (Steinberg::IBStream* stream) const;
	/** Reads 8 bytes back; kResultFalse when the stream ends early. */
	Steinberg::tresult Load (Steinberg::IBStream* stream);
	/** The normalised gain. */
	double Gain () const { return gain; }

private:
	std::atomic<double> gain {kDefaultGain};
};

/** The gain effect as one object: component, processor and controller. */
class TestGain : public Steinberg::Vst::SingleComponentEffect
{
public:
	/** Create function for the factory. */
	static Steinberg::FUnknown* Create (void* context);

	/** Declares the stereo buses and the gain parameter. */
	Steinberg::tresult PLUGIN_API initialize (Steinberg::FUnknown* context) SMTG_OVERRIDE;
	/** 32- and 64-bit samples. */
	Steinberg::tresult PLUGIN_API canProcessSampleSize (Steinberg::int32 symbolicSampleSize) SMTG_OVERRIDE;
	/** Accepts start and stop. */
	Steinberg::tresult PLUGIN_API setProcessing (Steinberg::TBool state) SMTG_OVERRIDE;
	/** Scales the block by the gain. */
	Steinberg::tresult PLUGIN_API process (Steinberg::Vst::ProcessData& data) SMTG_OVERRIDE;
	/** Restores the gain, updates the parameter and asks the host to re-read values. */
	Steinberg::tresult PLUGIN_API setState (Steinberg::IBStream* state) SMTG_OVERRIDE;
	/** Saves the gain. */
	Steinberg::tresult PLUGIN_API getState (Steinberg::IBStream* state) SMTG_OVERRIDE;

private:
	GainCore core;
};

/** The processor half of the two-object variant. */
class TestGainProcessor : public Steinberg::Vst::Component, public Steinberg::Vst::IAudioProcessor
{
public:
	/** Create function for the factory. */
	static Steinberg::FUnknown* Create (void* context);

	TestGainProcessor ();

	/** Declares the stereo buses. */
	Steinberg::tresult PLUGIN_API initialize (Steinberg::FUnknown* context) SMTG_OVERRIDE;
	/** Restores the gain. */
	Steinberg::tresult PLUGIN_API setState (Steinberg::IBStream* state) SMTG_OVERRIDE;
	/** Saves the gain. */
	Steinberg::tresult PLUGIN_API getState (Steinberg::IBStream* state) SMTG_OVERRIDE;

	/** Keeps the existing arrangements. */
	Steinberg::tresult PLUGIN_API setBusArrangements (Steinberg::Vst::SpeakerArrangement* inputs,
	                                                  Steinberg::int32 numIns,
	                                                  Steinberg::Vst::SpeakerArrangement* outputs,
	                                                  Steinberg::int32 numOuts) SMTG_OVERRIDE;
	/** Stereo on every bus. */
	Steinberg::tresult PLUGIN_API getBusArrangement (Steinberg::Vst::BusDirection dir, Steinberg::int32 index,
	                                                 Steinberg::Vst::SpeakerArrangement& arr) SMTG_OVERRIDE;
	/** 32-bit samples only. */
	Steinberg::tresult PLUGIN_API canProcessSampleSize (Steinberg::int32 symbolicSampleSize) SMTG_OVERRIDE;
	/** No latency. */
	Steinberg::uint32 PLUGIN_API getLatencySamples () SMTG_OVERRIDE { return 0; }
	/** Accepts a 32-bit setup. */
	Steinberg::tresult PLUGIN_API setupProcessing (Steinberg::Vst::ProcessSetup& setup) SMTG_OVERRIDE;
	/** Accepts start and stop. */
	Steinberg::tresult PLUGIN_API setProcessing (Steinberg::TBool state) SMTG_OVERRIDE;
	/** Scales the block by the gain. */
	Steinberg::tresult PLUGIN_API process (Steinberg::Vst::ProcessData& data) SMTG_OVERRIDE;
	/** No tail. */
	Steinberg::uint32 PLUGIN_API getTailSamples () SMTG_OVERRIDE { return 0; }

	OBJ_METHODS (TestGainProcessor, Component)
	DEFINE_INTERFACES
		DEF_INTERFACE (IAudioProcessor)
	END_DEFINE_INTERFACES (Component)
	REFCOUNT_METHODS (Component)

private:
	GainCore core;
};

/** The controller half of the two-object variant. */
class TestGainController : public Steinberg::Vst::EditController
{
public:
	/** Create function for the factory. */
	static Steinberg::FUnknown* Create (void* context);

	/** Declares the gain parameter. */
	Steinberg::tresult PLUGIN_API initialize (Steinberg::FUnknown* context) SMTG_OVERRIDE;
	/** Takes the gain from the component's state. */
	Steinberg::tresult PLUGIN_API setComponentState (Steinberg::IBStream* state) SMTG_OVERRIDE;
};

} // namespace testgain
