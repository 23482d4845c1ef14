/*
 * Implements the test gain plug-in in two forms, sharing GainCore for processing and state. One
 * form is a single object that is both processor and controller; the other is a processor with a
 * separate controller. GainCore::Process finds the gain queue of a block, applies each point from
 * its sample offset with a linear factor of twice the normalised value, and keeps the last value
 * for the next block. The state is that normalised gain as one raw double, written by Save and
 * read, checked and clamped by Load. The single object and the controller copy a loaded value into
 * their gain parameter.
 */
#include "TestGain.h"

#include "pluginterfaces/base/ibstream.h"
#include "pluginterfaces/base/ustring.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace testgain {

using namespace Steinberg;
using namespace Steinberg::Vst;

// Class ids that the factories register for the three classes.
const TUID kTestGainUid = INLINE_UID (0x3A0B7F21, 0x5C6D4E8F, 0x9A1B2C3D, 0x4E5F6071);
const TUID kProcessorUid = INLINE_UID (0x1F2E3D4C, 0x5B6A7988, 0x97A6B5C4, 0xD3E2F101);
const TUID kControllerUid = INLINE_UID (0x0A1B2C3D, 0x4E5F6071, 0x8293A4B5, 0xC6D7E8F9);

namespace {

// The gain queue of a block's changes; null when the block has none.
IParamValueQueue* FindGainQueue (IParameterChanges* changes)
{
	if (changes == nullptr)
		return nullptr;
	const int32 count = changes->getParameterCount ();
	// Returns the first queue whose id is kGainId; queues for any other parameter are skipped.
	for (int32 i = 0; i < count; ++i)
	{
		IParamValueQueue* queue = changes->getParameterData (i);
		if (queue && queue->getParameterId () == kGainId)
			return queue;
	}
	return nullptr;
}

// Walks a queue's readable points in order.
class PointCursor
{
public:
	// count is read once, and the first readable point is fetched at once, so Due and Take work
	// from the start.
	explicit PointCursor (IParamValueQueue* queue)
	: queue (queue), count (queue ? queue->getPointCount () : 0)
	{
		Fetch ();
	}
	// A point is due once the sample reaches its offset, so a point at offset 100 takes effect
	// from sample 100 on.
	bool Due (int32 sample) const { return valid && offset <= sample; }
	bool Valid () const { return valid; }
	double Take ()
	{
		const double taken = value;
		++next;
		Fetch ();
		return taken;
	}

private:
	// Skips points that getPoint refuses, so valid is false only when no readable point is left.
	void Fetch ()
	{
		valid = false;
		while (!valid && next < count)
		{
			valid = queue->getPoint (next, offset, value) == kResultTrue;
			if (!valid)
				++next;
		}
	}

	IParamValueQueue* queue;
	int32 count;
	int32 next {0};
	int32 offset {0};
	double value {0.0};
	bool valid {false};
};

// Chooses the bus's 64-bit or 32-bit channel arrays by the size of the sample type.
template <typename Sample>
Sample** Buffers (AudioBusBuffers& bus)
{
	if constexpr (sizeof (Sample) == sizeof (Sample64))
		return bus.channelBuffers64;
	else
		return bus.channelBuffers32;
}

// Writes every output sample of the block and returns the gain in effect after the last sample.
template <typename Sample>
double ProcessSamples (ProcessData& data, PointCursor& points, double gain)
{
	for (int32 s = 0; s < data.numSamples; ++s)
	{
		// A while rather than an if, so several points due at the same sample all apply and the
		// last one wins.
		while (points.Due (s))
			gain = points.Take ();
		// Normalised 0.5 gives a factor of 1.0, and 0.25 gives 0.5.
		const double linear = 2.0 * gain;
		for (int32 b = 0; b < data.numOutputs; ++b)
		{
			AudioBusBuffers& out = data.outputs[b];
			Sample** outChannels = Buffers<Sample> (out);
			// Output bus b reads input bus b. An output bus without a matching input bus, or a
			// channel without input, is filled with silence.
			Sample** inChannels = data.inputs && b < data.numInputs ? Buffers<Sample> (data.inputs[b]) : nullptr;
			const int32 inCount = inChannels ? data.inputs[b].numChannels : 0;
			for (int32 c = 0; outChannels && c < out.numChannels; ++c)
			{
				if (outChannels[c] == nullptr)
					continue;
				const double in = c < inCount && inChannels[c] ? inChannels[c][s] : 0.0;
				outChannels[c][s] = static_cast<Sample> (in * linear);
			}
		}
	}
	return gain;
}

} // namespace

void GainCore::Process (ProcessData& data)
{
	PointCursor points (FindGainQueue (data.inputParameterChanges));
	double current = gain;
	// With no outputs or no samples nothing is written, but the points are still consumed below.
	if (data.outputs && data.numSamples > 0)
	{
		current = data.symbolicSampleSize == kSample64 ? ProcessSamples<Sample64> (data, points, current)
		                                               : ProcessSamples<Sample32> (data, points, current);
	}
	// Points at or past numSamples never came due in the loop; taking them here leaves the gain at
	// the queue's last readable value.
	while (points.Valid ())
		current = points.Take ();
	gain = current;
}

tresult GainCore::Save (IBStream* stream) const
{
	if (stream == nullptr)
		return kInvalidArgument;
	double value = gain;
	int32 written = 0;
	// Save reports success only when the whole double was written; a short write fails.
	if (stream->write (&value, sizeof (value), &written) != kResultOk || written != sizeof (value))
		return kResultFalse;
	return kResultOk;
}

tresult GainCore::Load (IBStream* stream)
{
	if (stream == nullptr)
		return kInvalidArgument;
	double value = 0.0;
	int32 read = 0;
	// Fewer bytes than a double, a NaN or an infinity is refused and leaves the gain unchanged.
	// Finite values outside 0 to 1 are clamped; 1.5, for example, becomes 1.0.
	if (stream->read (&value, sizeof (value), &read) != kResultOk || read != sizeof (value) ||
	    !std::isfinite (value))
		return kResultFalse;
	gain = std::clamp (value, 0.0, 1.0);
	return kResultOk;
}

FUnknown* TestGain::Create (void* /*context*/)
{
	// Returns the object through its IAudioProcessor base; new (std::nothrow) yields null if
	// allocation fails.
	return static_cast<IAudioProcessor*> (new (std::nothrow) TestGain);
}

tresult PLUGIN_API TestGain::initialize (FUnknown* context)
{
	const tresult result = SingleComponentEffect::initialize (context);
	if (result != kResultOk)
		return result;
	addAudioInput (STR16 ("Stereo In"), SpeakerArr::kStereo);
	addAudioOutput (STR16 ("Stereo Out"), SpeakerArr::kStereo);
	// The gain parameter starts at kDefaultGain under id kGainId, as in the separate controller.
	parameters.addParameter (STR16 ("Gain"), STR16 ("x"), 0, kDefaultGain, ParameterInfo::kCanAutomate, kGainId);
	return kResultOk;
}

tresult PLUGIN_API TestGain::canProcessSampleSize (int32 symbolicSampleSize)
{
	// The single object accepts both sample sizes, while the separate processor accepts only
	// 32-bit.
	return symbolicSampleSize == kSample32 || symbolicSampleSize == kSample64 ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API TestGain::setProcessing (TBool /*state*/)
{
	return kResultOk;
}

tresult PLUGIN_API TestGain::process (ProcessData& data)
{
	core.Process (data);
	return kResultOk;
}

tresult PLUGIN_API TestGain::setState (IBStream* state)
{
	const tresult result = core.Load (state);
	if (result != kResultOk)
		return result;
	// The loaded value goes into the parameter, and the host is asked to reread values only when a
	// handler is connected.
	setParamNormalized (kGainId, core.Gain ());
	if (componentHandler)
		componentHandler->restartComponent (kParamValuesChanged);
	return kResultOk;
}

tresult PLUGIN_API TestGain::getState (IBStream* state)
{
	return core.Save (state);
}

FUnknown* TestGainProcessor::Create (void* /*context*/)
{
	return static_cast<IAudioProcessor*> (new (std::nothrow) TestGainProcessor);
}

TestGainProcessor::TestGainProcessor ()
{
	// Names the controller class, so a host can create the separate controller that belongs to
	// this processor.
	setControllerClass (FUID::fromTUID (kControllerUid));
}

tresult PLUGIN_API TestGainProcessor::initialize (FUnknown* context)
{
	const tresult result = Component::initialize (context);
	if (result != kResultOk)
		return result;
	// IPtr with false takes over the reference that new made instead of adding one.
	audioInputs.push_back (
	    IPtr<Bus> (new AudioBus (STR16 ("Stereo In"), kMain, BusInfo::kDefaultActive, SpeakerArr::kStereo), false));
	audioOutputs.push_back (
	    IPtr<Bus> (new AudioBus (STR16 ("Stereo Out"), kMain, BusInfo::kDefaultActive, SpeakerArr::kStereo), false));
	return kResultOk;
}

tresult PLUGIN_API TestGainProcessor::setState (IBStream* state)
{
	return core.Load (state);
}

tresult PLUGIN_API TestGainProcessor::getState (IBStream* state)
{
	return core.Save (state);
}

tresult PLUGIN_API TestGainProcessor::setBusArrangements (SpeakerArrangement* /*inputs*/, int32 numIns,
                                                          SpeakerArrangement* /*outputs*/, int32 numOuts)
{
	// Only one input bus and one output bus are accepted; the arrangements themselves are not
	// read.
	return numIns == 1 && numOuts == 1 ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API TestGainProcessor::getBusArrangement (BusDirection /*dir*/, int32 index,
                                                         SpeakerArrangement& arr)
{
	// Bus 0 is the only bus in each direction, and it always reports stereo.
	if (index != 0)
		return kInvalidArgument;
	arr = SpeakerArr::kStereo;
	return kResultTrue;
}

tresult PLUGIN_API TestGainProcessor::canProcessSampleSize (int32 symbolicSampleSize)
{
	return symbolicSampleSize == kSample32 ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API TestGainProcessor::setupProcessing (ProcessSetup& setup)
{
	// Setup fails for every sample size except 32-bit.
	return canProcessSampleSize (setup.symbolicSampleSize) == kResultTrue ? kResultOk : kResultFalse;
}

tresult PLUGIN_API TestGainProcessor::setProcessing (TBool /*state*/)
{
	return kResultOk;
}

tresult PLUGIN_API TestGainProcessor::process (ProcessData& data)
{
	core.Process (data);
	return kResultOk;
}

FUnknown* TestGainController::Create (void* /*context*/)
{
	return static_cast<IEditController*> (new (std::nothrow) TestGainController);
}

tresult PLUGIN_API TestGainController::initialize (FUnknown* context)
{
	const tresult result = EditController::initialize (context);
	if (result != kResultOk)
		return result;
	parameters.addParameter (STR16 ("Gain"), STR16 ("x"), 0, kDefaultGain, ParameterInfo::kCanAutomate, kGainId);
	return kResultOk;
}

tresult PLUGIN_API TestGainController::setComponentState (IBStream* state)
{
	// A scratch GainCore reads the component's state, so the controller applies the same checks
	// and clamping as the processor.
	GainCore stored;
	const tresult result = stored.Load (state);
	if (result != kResultOk)
		return result;
	return setParamNormalized (kGainId, stored.Gain ());
}

} // namespace testgain
