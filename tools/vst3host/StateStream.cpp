/*
 * An IBStream over a byte vector, with one cursor shared by read, write and seek. The cursor may
 * sit past the end after a seek or a large start. Reads there deliver nothing, and a write there
 * first zero-fills the gap.
 */
#include "StateStream.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace vst3host {

using namespace Steinberg;

StateStream::StateStream (std::vector<std::uint8_t> bytes, int64 start, ShortRead shortRead)
: bytes (std::move (bytes))
, cursor (std::max<int64> (start, 0))
, shortRead (shortRead)
{
}

tresult PLUGIN_API StateStream::read (void* buffer, int32 numBytes, int32* numBytesRead)
{
	if (numBytesRead)
		*numBytesRead = 0;
	if (numBytes < 0 || (buffer == nullptr && numBytes > 0))
		return kInvalidArgument;
	const int64 size = static_cast<int64> (bytes.size ());
	// Example: 10 bytes, cursor 8, 4 asked: 2 are copied and the cursor becomes 10; with
	// ShortRead::kFails the call answers kResultFalse. A cursor beyond the end gives 0 bytes.
	const int32 count = static_cast<int32> (std::clamp<int64> (size - cursor, 0, numBytes));
	if (count > 0)
		std::memcpy (buffer, bytes.data () + cursor, static_cast<size_t> (count));
	cursor += count;
	if (numBytesRead)
		*numBytesRead = count;
	return count < numBytes && shortRead == ShortRead::kFails ? kResultFalse : kResultOk;
}

tresult PLUGIN_API StateStream::write (void* buffer, int32 numBytes, int32* numBytesWritten)
{
	if (numBytesWritten)
		*numBytesWritten = 0;
	if (numBytes < 0 || (buffer == nullptr && numBytes > 0))
		return kInvalidArgument;
	// Compared without forming cursor + numBytes, which could overflow after a far seek.
	if (numBytes > writeLimit - cursor)
		return kResultFalse;
	const int64 end = cursor + numBytes;
	try
	{
		// Example: 4 bytes, cursor 10, 2 written: the stream grows to 12 with bytes 4 to 9 zero.
		if (end > static_cast<int64> (bytes.size ()))
			bytes.resize (static_cast<size_t> (end));
	}
	catch (...)
	{
		// Allocation failure leaves bytes and cursor as they were.
		return kOutOfMemory;
	}
	if (numBytes > 0)
		std::memcpy (bytes.data () + cursor, buffer, static_cast<size_t> (numBytes));
	cursor = end;
	if (numBytesWritten)
		*numBytesWritten = numBytes;
	return kResultOk;
}

tresult PLUGIN_API StateStream::seek (int64 pos, int32 mode, int64* result)
{
	int64 base = 0;
	switch (mode)
	{
		case kIBSeekSet: base = 0; break;
		case kIBSeekCur: base = cursor; break;
		case kIBSeekEnd: base = static_cast<int64> (bytes.size ()); break;
		default: return kInvalidArgument;
	}
	// Positions below zero or beyond the largest offset are refused.
	if (pos < -base || pos > INT64_MAX - base)
		return kInvalidArgument;
	// base is never negative, so the check's -base cannot overflow; with kIBSeekEnd on 10 bytes,
	// pos -10 lands on 0 while -11 was refused above.
	cursor = base + pos;
	if (result)
		*result = cursor;
	return kResultOk;
}

tresult PLUGIN_API StateStream::tell (int64* pos)
{
	if (pos == nullptr)
		return kInvalidArgument;
	*pos = cursor;
	return kResultOk;
}

tresult PLUGIN_API StateStream::getStreamSize (int64& size)
{
	size = static_cast<int64> (bytes.size ());
	return kResultOk;
}

tresult PLUGIN_API StateStream::setStreamSize (int64 size)
{
	if (size < 0)
		return kInvalidArgument;
	try
	{
		// The cursor is left alone and may end up beyond the new size.
		bytes.resize (static_cast<size_t> (size));
	}
	catch (...)
	{
		return kOutOfMemory;
	}
	return kResultOk;
}

tresult PLUGIN_API StateStream::queryInterface (const TUID iid, void** obj)
{
	if (obj == nullptr)
		return kInvalidArgument;
	// FUnknown is answered with the IBStream base.
	QUERY_INTERFACE (iid, obj, FUnknown::iid, IBStream)
	QUERY_INTERFACE (iid, obj, IBStream::iid, IBStream)
	QUERY_INTERFACE (iid, obj, ISizeableStream::iid, ISizeableStream)
	*obj = nullptr;
	return kNoInterface;
}

} // namespace vst3host
