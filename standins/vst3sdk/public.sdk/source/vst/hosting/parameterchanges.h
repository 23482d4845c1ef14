// Host-side parameter changes of one processing block: one queue of points per
// parameter, handed to the processor as ProcessData::inputParameterChanges.
#pragma once

#include "pluginterfaces/vst/ivstparameterchanges.h"
#include "base/source/fobject.h"
#include "public.sdk/source/common/refcountedobject.h"

#include <vector>

namespace Steinberg {
namespace Vst {

/** The points of one parameter within a block, ordered by sample offset. */
class ParameterValueQueue : public RefCountedObject<IParamValueQueue>
{
public:
	/** An empty queue for a parameter. */
	explicit ParameterValueQueue (ParamID paramID);
	virtual ~ParameterValueQueue () = default;

	/** Changes the parameter this queue belongs to. */
	void setParamID (ParamID pID) { paramID = pID; }
	/** Removes every point. */
	void clear () { values.clear (); }

	//---from IParamValueQueue---------
	/** The parameter's id. */
	ParamID PLUGIN_API getParameterId () SMTG_OVERRIDE { return paramID; }
	/** Number of points. */
	int32 PLUGIN_API getPointCount () SMTG_OVERRIDE;
	/** One point; kResultFalse for an index out of range. */
	tresult PLUGIN_API getPoint (int32 index, int32& sampleOffset, ParamValue& value) SMTG_OVERRIDE;
	/** Inserts a point in offset order; a point at an offset already present replaces it. */
	tresult PLUGIN_API addPoint (int32 sampleOffset, ParamValue value, int32& index) SMTG_OVERRIDE;

	//---from FUnknown---------
	/** FUnknown and IParamValueQueue. */
	tresult PLUGIN_API queryInterface (const TUID iid, void** obj) SMTG_OVERRIDE;

private:
	struct Point
	{
		int32 sampleOffset;
		ParamValue value;
	};

	ParamID paramID;
	std::vector<Point> values;
};

/** The queues of all parameters that change within a block. Queues are reused
between blocks, so clearing and refilling allocates nothing once warmed up. */
class ParameterChanges : public RefCountedObject<IParameterChanges>
{
public:
	/** Room for maxParameters queues made up front. */
	explicit ParameterChanges (int32 maxParameters = 0);
	virtual ~ParameterChanges () = default;

	/** Makes room for this many queues. */
	void setMaxParameters (int32 maxParameters);
	/** Empties the set (the queues are kept for reuse). */
	void clearQueue ();

	//---from IParameterChanges---------
	/** Number of queues in use. */
	int32 PLUGIN_API getParameterCount () SMTG_OVERRIDE;
	/** One queue in use; null for an index out of range. */
	IParamValueQueue* PLUGIN_API getParameterData (int32 index) SMTG_OVERRIDE;
	/** The queue of a parameter, added when it has none yet; null when no queue can be made. */
	IParamValueQueue* PLUGIN_API addParameterData (const ParamID& id, int32& index) SMTG_OVERRIDE;

	//---from FUnknown---------
	/** FUnknown and IParameterChanges. */
	tresult PLUGIN_API queryInterface (const TUID iid, void** obj) SMTG_OVERRIDE;

private:
	std::vector<IPtr<ParameterValueQueue>> queues;
	int32 usedQueueCount {0};
};

} // namespace Vst
} // namespace Steinberg
