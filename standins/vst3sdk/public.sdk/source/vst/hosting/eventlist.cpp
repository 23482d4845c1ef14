/*
 * A capped host event list. setMaxSize clamps the cap to zero or more, trims any excess events and
 * reserves room. addEvent refuses events beyond the cap, and lookups check the index.
 */
#include "public.sdk/source/vst/hosting/eventlist.h"

namespace Steinberg {
namespace Vst {

EventList::EventList (int32 maxSize)
{
	setMaxSize (maxSize);
}

void EventList::setMaxSize (int32 newMaxSize)
{
	// A negative or zero size gives a cap of 0, so every addEvent then answers kResultFalse.
	maxSize = newMaxSize > 0 ? newMaxSize : 0;
	if (static_cast<int32> (events.size ()) > maxSize)
		events.resize (static_cast<size_t> (maxSize));
	try
	{
		// When this reservation succeeds, additions up to maxSize cause no reallocation, so
		// pointers from getEventByIndex stay valid while the list fills.
		events.reserve (static_cast<size_t> (maxSize));
	}
	catch (...)
	{
		// The list still works; it grows as events are added.
	}
}

Event* EventList::getEventByIndex (int32 index)
{
	if (index < 0 || index >= static_cast<int32> (events.size ()))
		return nullptr;
	return &events[static_cast<size_t> (index)];
}

int32 PLUGIN_API EventList::getEventCount ()
{
	return static_cast<int32> (events.size ());
}

tresult PLUGIN_API EventList::getEvent (int32 index, Event& e)
{
	const Event* event = getEventByIndex (index);
	if (event == nullptr)
		return kInvalidArgument;
	e = *event;
	return kResultTrue;
}

tresult PLUGIN_API EventList::addEvent (Event& e)
{
	// Example: with maxSize 2, the third addEvent returns kResultFalse and the list is left
	// unchanged.
	if (static_cast<int32> (events.size ()) >= maxSize)
		return kResultFalse;
	try
	{
		events.push_back (e);
	}
	catch (...)
	{
		return kOutOfMemory;
	}
	return kResultTrue;
}

IMPLEMENT_QUERYINTERFACE (EventList, IEventList, IEventList::iid)

} // namespace Vst
} // namespace Steinberg
