// Host-side event list of one processing block (notes, data, legacy MIDI),
// for ProcessData::inputEvents and ProcessData::outputEvents.
#pragma once

#include "pluginterfaces/vst/ivstevents.h"
#include "public.sdk/source/common/refcountedobject.h"

#include <vector>

namespace Steinberg {
namespace Vst {

/** A bounded list of events. Events are copied as they are: data events keep
pointing at the bytes their sender gave. */
class EventList : public RefCountedObject<IEventList>
{
public:
	/** A list that holds at most maxSize events, with room made up front. */
	explicit EventList (int32 maxSize = 50);
	virtual ~EventList () = default;

	/** Changes the capacity; events beyond it are dropped. */
	void setMaxSize (int32 maxSize);
	/** Removes every event. */
	void clear () { events.clear (); }
	/** One event in place; null for an index out of range. */
	Event* getEventByIndex (int32 index);

	//---from IEventList---------
	/** Number of events. */
	int32 PLUGIN_API getEventCount () SMTG_OVERRIDE;
	/** Copies one event; kInvalidArgument for an index out of range. */
	tresult PLUGIN_API getEvent (int32 index, Event& e) SMTG_OVERRIDE;
	/** Appends an event; kResultFalse when the list is full. */
	tresult PLUGIN_API addEvent (Event& e) SMTG_OVERRIDE;

	//---from FUnknown---------
	/** FUnknown and IEventList. */
	tresult PLUGIN_API queryInterface (const TUID iid, void** obj) SMTG_OVERRIDE;

private:
	std::vector<Event> events;
	int32 maxSize {0};
};

} // namespace Vst
} // namespace Steinberg
