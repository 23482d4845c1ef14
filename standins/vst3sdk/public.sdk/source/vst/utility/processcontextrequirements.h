// The set of process-context fields a processor asks the host to fill.
#pragma once

#include "pluginterfaces/vst/ivstaudioprocessor.h"

namespace Steinberg {
namespace Vst {

/** Builder for the IProcessContextRequirements flags; each call adds one field. */
class ProcessContextRequirements
{
public:
	using Self = ProcessContextRequirements;
	using Flags = IProcessContextRequirements::Flags;

	/** Asks for the system time. */
	Self& needSystemTime () { return add (Flags::kNeedSystemTime); }
	/** Asks for the continuous time in samples. */
	Self& needContinousTimeSamples () { return add (Flags::kNeedContinousTimeSamples); }
	/** Asks for the project time in quarter notes. */
	Self& needProjectTimeMusic () { return add (Flags::kNeedProjectTimeMusic); }
	/** Asks for the position of the last bar start. */
	Self& needBarPositionMusic () { return add (Flags::kNeedBarPositionMusic); }
	/** Asks for the cycle start and end. */
	Self& needCycleMusic () { return add (Flags::kNeedCycleMusic); }
	/** Asks for the samples to the next MIDI clock. */
	Self& needSamplesToNextClock () { return add (Flags::kNeedSamplesToNextClock); }
	/** Asks for the tempo. */
	Self& needTempo () { return add (Flags::kNeedTempo); }
	/** Asks for the time signature. */
	Self& needTimeSignature () { return add (Flags::kNeedTimeSignature); }
	/** Asks for the chord. */
	Self& needChord () { return add (Flags::kNeedChord); }
	/** Asks for the frame rate. */
	Self& needFrameRate () { return add (Flags::kNeedFrameRate); }
	/** Asks for the transport state (playing, cycle, recording). */
	Self& needTransportState () { return add (Flags::kNeedTransportState); }

	/** The flags collected so far (IProcessContextRequirements::Flags bits). */
	uint32 flags {0};

private:
	Self& add (uint32 flag)
	{
		flags |= flag;
		return *this;
	}
};

} // namespace Vst
} // namespace Steinberg
