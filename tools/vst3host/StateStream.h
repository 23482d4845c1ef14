// An in-memory IBStream for saving and restoring plug-in state, with the
// behaviours of different hosts' streams at their end selectable.
#pragma once

#include "pluginterfaces/base/ibstream.h"
#include "public.sdk/source/common/refcountedobject.h"

#include <cstdint>
#include <vector>

namespace vst3host {

/** A byte stream in memory. Reads past the end deliver what is left; whether
such a short read answers kResultOk or kResultFalse is chosen per stream, as
hosts differ there. Seeks to negative positions are refused. */
class StateStream : public Steinberg::RefCountedObject<Steinberg::IBStream, Steinberg::ISizeableStream>
{
public:
	/** How a read that cannot deliver every byte asked for answers. */
	enum class ShortRead
	{
		kOk,   ///< kResultOk with the bytes that were there (also none)
		kFails ///< kResultFalse, still with the bytes that were there
	};

	/** An empty stream, to be written. */
	StateStream () = default;
	/** A stream over `bytes`, positioned at `start` (a host's own data may come before it). */
	explicit StateStream (std::vector<std::uint8_t> bytes, Steinberg::int64 start = 0,
	                      ShortRead shortRead = ShortRead::kOk);
	virtual ~StateStream () = default;

	/** Everything the stream holds. */
	const std::vector<std::uint8_t>& Bytes () const { return bytes; }
	/** The current position. */
	Steinberg::int64 Position () const { return cursor; }
	/** Makes writes that would end beyond `limit` bytes fail (kResultFalse, nothing written). */
	void SetWriteLimit (Steinberg::int64 limit) { writeLimit = limit; }

	//---from IBStream---------
	/** Reads up to numBytes; see ShortRead for reads past the end. */
	Steinberg::tresult PLUGIN_API read (void* buffer, Steinberg::int32 numBytes,
	                                    Steinberg::int32* numBytesRead) SMTG_OVERRIDE;
	/** Writes numBytes at the position, growing the stream; fails beyond the write limit. */
	Steinberg::tresult PLUGIN_API write (void* buffer, Steinberg::int32 numBytes,
	                                     Steinberg::int32* numBytesWritten) SMTG_OVERRIDE;
	/** Moves the position; kInvalidArgument (position unchanged) for a result below zero
	or beyond the largest 64-bit offset. */
	Steinberg::tresult PLUGIN_API seek (Steinberg::int64 pos, Steinberg::int32 mode,
	                                    Steinberg::int64* result) SMTG_OVERRIDE;
	/** The position. */
	Steinberg::tresult PLUGIN_API tell (Steinberg::int64* pos) SMTG_OVERRIDE;

	//---from ISizeableStream---------
	/** The stream's size in bytes. */
	Steinberg::tresult PLUGIN_API getStreamSize (Steinberg::int64& size) SMTG_OVERRIDE;
	/** Truncates or zero-extends the stream. */
	Steinberg::tresult PLUGIN_API setStreamSize (Steinberg::int64 size) SMTG_OVERRIDE;

	//---from FUnknown---------
	/** FUnknown, IBStream and ISizeableStream. */
	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) SMTG_OVERRIDE;

private:
	std::vector<std::uint8_t> bytes;
	Steinberg::int64 cursor {0};
	Steinberg::int64 writeLimit {INT64_MAX};
	ShortRead shortRead {ShortRead::kOk};
};

} // namespace vst3host
