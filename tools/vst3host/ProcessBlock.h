// Everything one process call needs: audio buffers per bus and channel (32- or
// 64-bit), parameter changes and event lists in both directions, and a
// process context whose transport advances from block to block.
#pragma once

#include "public.sdk/source/vst/hosting/eventlist.h"
#include "public.sdk/source/vst/hosting/parameterchanges.h"
#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstprocesscontext.h"

#include <vector>

namespace vst3host {

/** Buffers and lists for process calls. The buffers hold `capacity` samples per
channel, which may exceed the processor's maximum block size on purpose. */
class ProcessBlock
{
public:
	/** Buffers of the sample size (kSample32 or kSample64) for audio buses with the
	given channel counts, `capacity` samples each, all zero; the context at 44.1 kHz,
	120 BPM, 4/4, stopped at sample 0. */
	ProcessBlock (Steinberg::int32 symbolicSampleSize, std::vector<Steinberg::int32> inputChannels,
	              std::vector<Steinberg::int32> outputChannels, Steinberg::int32 capacity);

	ProcessBlock (const ProcessBlock&) = delete;
	ProcessBlock& operator= (const ProcessBlock&) = delete;

	/** The sample size of the buffers. */
	Steinberg::int32 SampleSize () const { return sampleSize; }
	/** Samples per channel buffer. */
	Steinberg::int32 Capacity () const { return capacity; }

	/** A 32-bit input channel; null when the bus, channel or sample size does not exist. */
	float* Input32 (Steinberg::int32 bus, Steinberg::int32 channel);
	/** A 64-bit input channel; null when the bus, channel or sample size does not exist. */
	double* Input64 (Steinberg::int32 bus, Steinberg::int32 channel);
	/** A 32-bit output channel; null when the bus, channel or sample size does not exist. */
	float* Output32 (Steinberg::int32 bus, Steinberg::int32 channel);
	/** A 64-bit output channel; null when the bus, channel or sample size does not exist. */
	double* Output64 (Steinberg::int32 bus, Steinberg::int32 channel);

	/** Adds a parameter point for the next block; false when no queue could be made. */
	bool AddParameterChange (Steinberg::Vst::ParamID id, Steinberg::int32 sampleOffset,
	                         Steinberg::Vst::ParamValue value);
	/** Changes queued for the next block. */
	Steinberg::Vst::ParameterChanges& InputParameterChanges () { return *inputChanges; }
	/** Changes the plug-in sends during the last block. */
	Steinberg::Vst::ParameterChanges& OutputParameterChanges () { return *outputChanges; }
	/** Events for the next block. */
	Steinberg::Vst::EventList& InputEvents () { return *inputEvents; }
	/** Events the plug-in sent during the last block. */
	Steinberg::Vst::EventList& OutputEvents () { return *outputEvents; }

	/** The process context of the next block. */
	Steinberg::Vst::ProcessContext& Context () { return context; }
	/** Sets the tempo and starts or stops the transport. */
	void SetTransport (double tempo, bool playing);

	/** The process data for a block of numSamples (clamped to 0..capacity); the output
	lists are emptied. Callers may change the data (e.g. drop the context) before use. */
	Steinberg::Vst::ProcessData& Prepare (Steinberg::int32 numSamples,
	                                      Steinberg::int32 processMode = Steinberg::Vst::kRealtime);
	/** After a block of numSamples: empties the input lists and advances the transport. */
	void Finish (Steinberg::int32 numSamples);

private:
	struct Bus
	{
		std::vector<std::vector<float>> samples32;
		std::vector<std::vector<double>> samples64;
		std::vector<float*> pointers32;
		std::vector<double*> pointers64;
	};

	void MakeBuses (const std::vector<Steinberg::int32>& channels, std::vector<Bus>& buses,
	                std::vector<Steinberg::Vst::AudioBusBuffers>& buffers);
	template <typename T>
	T* Channel (std::vector<Bus>& buses, Steinberg::int32 bus, Steinberg::int32 channel);

	Steinberg::int32 sampleSize;
	Steinberg::int32 capacity;
	std::vector<Bus> inputs;
	std::vector<Bus> outputs;
	std::vector<Steinberg::Vst::AudioBusBuffers> inputBuffers;
	std::vector<Steinberg::Vst::AudioBusBuffers> outputBuffers;
	Steinberg::IPtr<Steinberg::Vst::ParameterChanges> inputChanges;
	Steinberg::IPtr<Steinberg::Vst::ParameterChanges> outputChanges;
	Steinberg::IPtr<Steinberg::Vst::EventList> inputEvents;
	Steinberg::IPtr<Steinberg::Vst::EventList> outputEvents;
	Steinberg::Vst::ProcessContext context {};
	Steinberg::Vst::ProcessData data {};
};

} // namespace vst3host
