/*
 * Parameter queues and the set that holds them for one block. Each ParameterValueQueue keeps its
 * points sorted by sample offset, with at most one point per offset. ParameterChanges keeps every
 * queue it has ever made and counts the front ones as in use. clearQueue only resets that count,
 * and addParameterData reuses the next queue, renaming and emptying it, before making a new one.
 */
#include "public.sdk/source/vst/hosting/parameterchanges.h"

#include <new>

namespace Steinberg {
namespace Vst {

ParameterValueQueue::ParameterValueQueue (ParamID paramID) : paramID (paramID)
{
	try
	{
		values.reserve (16);
	}
	catch (...)
	{
		// The queue still works; it grows when points are added.
	}
}

int32 PLUGIN_API ParameterValueQueue::getPointCount ()
{
	return static_cast<int32> (values.size ());
}

tresult PLUGIN_API ParameterValueQueue::getPoint (int32 index, int32& sampleOffset,
                                                  ParamValue& value)
{
	if (index < 0 || index >= static_cast<int32> (values.size ()))
		return kResultFalse;
	const Point& point = values[static_cast<size_t> (index)];
	sampleOffset = point.sampleOffset;
	value = point.value;
	return kResultTrue;
}

tresult PLUGIN_API ParameterValueQueue::addPoint (int32 sampleOffset, ParamValue value,
                                                  int32& index)
{
	size_t at = values.size ();
	// The scan walks back from the end, so points arriving in offset order are appended without
	// shifting.
	while (at > 0 && values[at - 1].sampleOffset > sampleOffset)
		--at;
	// Example: with offsets [0, 10, 20], adding 15 stops at at=2 and is inserted there, giving [0,
	// 10, 15, 20] and index 2. Adding 10 stops at at=2, finds 10 equal and replaces that value,
	// giving index 1.
	if (at > 0 && values[at - 1].sampleOffset == sampleOffset)
	{
		values[at - 1].value = value;
		index = static_cast<int32> (at - 1);
		return kResultTrue;
	}
	try
	{
		values.insert (values.begin () + static_cast<std::ptrdiff_t> (at), Point {sampleOffset, value});
	}
	catch (...)
	{
		return kOutOfMemory;
	}
	index = static_cast<int32> (at);
	return kResultTrue;
}

IMPLEMENT_QUERYINTERFACE (ParameterValueQueue, IParamValueQueue, IParamValueQueue::iid)

ParameterChanges::ParameterChanges (int32 maxParameters)
{
	setMaxParameters (maxParameters);
}

void ParameterChanges::setMaxParameters (int32 maxParameters)
{
	try
	{
		// The count only grows; a smaller or negative maxParameters removes no queue.
		queues.reserve (static_cast<size_t> (maxParameters > 0 ? maxParameters : 0));
		while (static_cast<int32> (queues.size ()) < maxParameters)
		{
			auto* queue = new ParameterValueQueue (kNoParamId);
			// The IPtr adopts the construction reference (false), so the vector holds the single
			// reference to each queue.
			queues.push_back (IPtr<ParameterValueQueue> (queue, false));
		}
	}
	catch (...)
	{
		// Fewer queues made up front; addParameterData makes the rest when needed.
	}
}

void ParameterChanges::clearQueue ()
{
	// Queues past the count keep their old points until addParameterData hands them out again and
	// clears them.
	usedQueueCount = 0;
}

int32 PLUGIN_API ParameterChanges::getParameterCount ()
{
	return usedQueueCount;
}

IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData (int32 index)
{
	// The bound is the number of queues in use, not queues.size(), so queues kept from earlier
	// blocks are not visible.
	if (index < 0 || index >= usedQueueCount)
		return nullptr;
	return queues[static_cast<size_t> (index)];
}

IParamValueQueue* PLUGIN_API ParameterChanges::addParameterData (const ParamID& id, int32& index)
{
	// The search is linear over the queues in use, so each parameter id gets at most one queue per
	// block.
	for (int32 i = 0; i < usedQueueCount; ++i)
	{
		if (queues[static_cast<size_t> (i)]->getParameterId () == id)
		{
			index = i;
			return queues[static_cast<size_t> (i)];
		}
	}
	if (usedQueueCount == static_cast<int32> (queues.size ()))
	{
		auto* queue = new (std::nothrow) ParameterValueQueue (id);
		if (queue == nullptr)
			return nullptr;
		try
		{
			queues.push_back (IPtr<ParameterValueQueue> (queue, false));
		}
		catch (...)
		{
			return nullptr;
		}
	}
	// Example: with two queues made up front, ids 5 and 7 reuse queues 0 and 1. Id 9 finds every
	// queue in use, so a third queue is appended and given index 2.
	ParameterValueQueue* queue = queues[static_cast<size_t> (usedQueueCount)];
	queue->setParamID (id);
	queue->clear ();
	index = usedQueueCount++;
	return queue;
}

IMPLEMENT_QUERYINTERFACE (ParameterChanges, IParameterChanges, IParameterChanges::iid)

} // namespace Vst
} // namespace Steinberg
