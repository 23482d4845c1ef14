/*
 * Owns each bus's sample storage plus the AudioBusBuffers that point into it, four SDK lists and a
 * ProcessContext, and joins them into one ProcessData per block. Each block runs as Prepare, then
 * the plug-in's process on the returned data, then Finish with the same count. Prepare empties the
 * output lists, and Finish empties the input lists queued for that block and advances the
 * transport.
 */
#include "ProcessBlock.h"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace vst3host {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr int32 kMaxQueues = 64;
constexpr int32 kMaxEvents = 512;

} // namespace

ProcessBlock::ProcessBlock (int32 symbolicSampleSize, std::vector<int32> inputChannels,
                            std::vector<int32> outputChannels, int32 capacity)
: sampleSize (symbolicSampleSize)
, capacity (std::max (capacity, 0))
, inputChanges (owned (new ParameterChanges (kMaxQueues)))
, outputChanges (owned (new ParameterChanges (kMaxQueues)))
, inputEvents (owned (new EventList (kMaxEvents)))
, outputEvents (owned (new EventList (kMaxEvents)))
{
	MakeBuses (inputChannels, inputs, inputBuffers);
	MakeBuses (outputChannels, outputs, outputBuffers);

	context.sampleRate = 44100.0;
	context.tempo = 120.0;
	context.timeSigNumerator = 4;
	context.timeSigDenominator = 4;
	// kPlaying is left out, so the transport starts stopped; the positions stay 0 from the
	// member's value initialisation.
	context.state = ProcessContext::kTempoValid | ProcessContext::kTimeSigValid |
	                ProcessContext::kProjectTimeMusicValid | ProcessContext::kBarPositionValid |
	                ProcessContext::kContTimeValid;
}

// Only one of the 32- and 64-bit sets is filled per bus, so the other pointer list stays empty;
// the pointer vectors must not grow later, as AudioBusBuffers holds their data pointers.
void ProcessBlock::MakeBuses (const std::vector<int32>& channels, std::vector<Bus>& buses,
                              std::vector<AudioBusBuffers>& buffers)
{
	buses.resize (channels.size ());
	buffers.resize (channels.size ());
	for (std::size_t b = 0; b < channels.size (); ++b)
	{
		const auto count = static_cast<std::size_t> (std::max (channels[b], 0));
		Bus& bus = buses[b];
		if (sampleSize == kSample64)
		{
			bus.samples64.assign (count, std::vector<double> (static_cast<std::size_t> (capacity)));
			for (auto& channel : bus.samples64)
				bus.pointers64.push_back (channel.data ());
			buffers[b].channelBuffers64 = bus.pointers64.data ();
		}
		else
		{
			bus.samples32.assign (count, std::vector<float> (static_cast<std::size_t> (capacity)));
			for (auto& channel : bus.samples32)
				bus.pointers32.push_back (channel.data ());
			buffers[b].channelBuffers32 = bus.pointers32.data ();
		}
		buffers[b].numChannels = static_cast<int32> (count);
		buffers[b].silenceFlags = 0;
	}
}

template <typename T>
T* ProcessBlock::Channel (std::vector<Bus>& buses, int32 bus, int32 channel)
{
	if (bus < 0 || bus >= static_cast<int32> (buses.size ()) || channel < 0)
		return nullptr;
	Bus& b = buses[static_cast<std::size_t> (bus)];
	// Picks the pointer list matching T; for a block of the other sample size that list is empty,
	// so the lookup answers null.
	auto& pointers = [&b] () -> auto& {
		if constexpr (std::is_same_v<T, float>)
			return b.pointers32;
		else
			return b.pointers64;
	}();
	return channel < static_cast<int32> (pointers.size ()) ? pointers[static_cast<std::size_t> (channel)]
	                                                       : nullptr;
}

float* ProcessBlock::Input32 (int32 bus, int32 channel)
{
	return Channel<float> (inputs, bus, channel);
}

double* ProcessBlock::Input64 (int32 bus, int32 channel)
{
	return Channel<double> (inputs, bus, channel);
}

float* ProcessBlock::Output32 (int32 bus, int32 channel)
{
	return Channel<float> (outputs, bus, channel);
}

double* ProcessBlock::Output64 (int32 bus, int32 channel)
{
	return Channel<double> (outputs, bus, channel);
}

bool ProcessBlock::AddParameterChange (ParamID id, int32 sampleOffset, ParamValue value)
{
	int32 index = 0;
	// index first receives the queue's list position and is then reused by addPoint; only the
	// boolean result reaches the caller.
	IParamValueQueue* queue = inputChanges->addParameterData (id, index);
	return queue && queue->addPoint (sampleOffset, value, index) == kResultTrue;
}

void ProcessBlock::SetTransport (double tempo, bool playing)
{
	context.tempo = tempo;
	if (playing)
		context.state |= ProcessContext::kPlaying;
	else
		context.state &= ~static_cast<uint32> (ProcessContext::kPlaying);
}

ProcessData& ProcessBlock::Prepare (int32 numSamples, int32 processMode)
{
	outputChanges->clearQueue ();
	outputEvents->clear ();
	for (auto& buffers : inputBuffers)
		buffers.silenceFlags = 0;
	for (auto& buffers : outputBuffers)
		buffers.silenceFlags = 0;

	// Starts from a value-initialised ProcessData so edits a caller made to the previous block's
	// data do not carry over.
	data = ProcessData ();
	data.processMode = processMode;
	data.symbolicSampleSize = sampleSize;
	// Example: capacity 512 and a request of 1000 gives 512; a negative request gives 0.
	data.numSamples = std::clamp (numSamples, 0, capacity);
	data.numInputs = static_cast<int32> (inputBuffers.size ());
	data.numOutputs = static_cast<int32> (outputBuffers.size ());
	data.inputs = inputBuffers.empty () ? nullptr : inputBuffers.data ();
	data.outputs = outputBuffers.empty () ? nullptr : outputBuffers.data ();
	data.inputParameterChanges = inputChanges;
	data.outputParameterChanges = outputChanges;
	data.inputEvents = inputEvents;
	data.outputEvents = outputEvents;
	data.processContext = &context;
	return data;
}

void ProcessBlock::Finish (int32 numSamples)
{
	inputChanges->clearQueue ();
	inputEvents->clear ();
	// Clamped as Prepare clamps it, so passing the same count advances by the samples the block
	// actually held.
	const int32 n = std::clamp (numSamples, 0, capacity);
	context.continousTimeSamples += n;
	if ((context.state & ProcessContext::kPlaying) != 0)
	{
		context.projectTimeSamples += n;
		if (context.sampleRate > 0.0)
			context.projectTimeMusic += n / context.sampleRate * context.tempo / 60.0;
		// Bar length in quarter notes: 4/4 gives 4, 6/8 gives 3; the max guards a zero
		// denominator.
		const double barLength = 4.0 * context.timeSigNumerator / std::max (context.timeSigDenominator, 1);
		// Start of the current bar, the position rounded down to whole bars: 9.5 quarter notes in
		// 4/4 gives 8.
		context.barPositionMusic = barLength * static_cast<int64> (context.projectTimeMusic / barLength);
	}
}

} // namespace vst3host
