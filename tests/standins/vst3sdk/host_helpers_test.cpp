// The host's per-block helpers and its state stream: parameter queues keep
// their points in offset order, sets and lists are reused and bounded, and the
// stream's end and seek behaviour is what a host's stream may show.
#include "StateStream.h"

#include "public.sdk/source/vst/hosting/eventlist.h"
#include "public.sdk/source/vst/hosting/parameterchanges.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

// Reads every point of a queue in index order and flags any index that getPoint refuses, so a
// whole queue can be compared in one expectation.
std::vector<std::pair<int32, double>> Points (IParamValueQueue& queue)
{
	std::vector<std::pair<int32, double>> points;
	for (int32 i = 0; i < queue.getPointCount (); ++i)
	{
		int32 offset = 0;
		double value = 0.0;
		EXPECT_EQ (queue.getPoint (i, offset, value), kResultTrue);
		points.emplace_back (offset, value);
	}
	return points;
}

TEST (ParameterChangesHelper, KeepsPointsInOffsetOrderAndOneQueuePerParameter)
{
	auto changes = owned (new ParameterChanges (1));
	int32 index = -1;
	IParamValueQueue* gain = changes->addParameterData (7, index);
	ASSERT_NE (gain, nullptr);
	EXPECT_EQ (index, 0);
	// The points arrive out of order and offset 100 comes twice; the check below shows the queue
	// sorts by offset and the later 0.9 replaces 0.7, leaving three points.
	for (auto [offset, value] : {std::pair {100, 0.7}, {0, 0.2}, {50, 0.5}, {100, 0.9}})
		ASSERT_EQ (gain->addPoint (offset, value, index), kResultTrue);
	EXPECT_EQ (Points (*gain), (std::vector<std::pair<int32, double>> {{0, 0.2}, {50, 0.5}, {100, 0.9}}));
	int32 dummy = 0;
	double value = 0.0;
	// Index 3 is one past the three stored points, so getPoint answers kResultFalse.
	EXPECT_EQ (gain->getPoint (3, dummy, value), kResultFalse);

	EXPECT_EQ (changes->addParameterData (7, index), gain) << "same parameter, same queue";
	IParamValueQueue* other = changes->addParameterData (9, index);
	// The set was made with room for one queue, yet adding parameter 9 still succeeds and gets
	// index 1.
	ASSERT_NE (other, nullptr) << "grows beyond the queues made up front";
	EXPECT_EQ (index, 1);
	EXPECT_EQ (changes->getParameterCount (), 2);
	// Index 2 equals the count of two, one past the last queue, so no queue is returned.
	EXPECT_EQ (changes->getParameterData (2), nullptr);

	// clearQueue sets the count to 0 but keeps the queue objects; the next add hands back the
	// first queue, renamed to id 3 and with no points.
	changes->clearQueue ();
	EXPECT_EQ (changes->getParameterCount (), 0);
	IParamValueQueue* reused = changes->addParameterData (3, index);
	EXPECT_EQ (reused, gain) << "queues are reused";
	EXPECT_EQ (reused->getParameterId (), 3u);
	EXPECT_EQ (reused->getPointCount (), 0);
}

TEST (EventListHelper, HoldsAtMostItsSize)
{
	// The list holds at most two events: a third add is refused, and reading at index 2 answers
	// kInvalidArgument.
	auto events = owned (new EventList (2));
	Event e {};
	e.type = Event::kNoteOnEvent;
	for (int32 offset : {0, 5})
	{
		e.sampleOffset = offset;
		EXPECT_EQ (events->addEvent (e), kResultTrue);
	}
	EXPECT_EQ (events->addEvent (e), kResultFalse);
	Event read {};
	ASSERT_EQ (events->getEvent (1, read), kResultTrue);
	EXPECT_EQ (read.sampleOffset, 5);
	EXPECT_EQ (events->getEvent (2, read), kInvalidArgument);
	events->clear ();
	EXPECT_EQ (events->getEventCount (), 0);
}

// One way the stream can answer a read that runs into its end: mode selects it, and partialResult
// is the tresult that each such read must give.
struct ShortReadCase
{
	const char* name;
	vst3host::StateStream::ShortRead mode;
	tresult partialResult;
};

// Test names and failure messages show the case by name.
void PrintTo (const ShortReadCase& c, std::ostream* os)
{
	*os << c.name;
}

class StateStreamEnd : public ::testing::TestWithParam<ShortReadCase>
{
};

TEST_P (StateStreamEnd, DeliversWhatIsLeftAndAnswersAsConfigured)
{
	const ShortReadCase& c = GetParam ();
	// Six bytes read from offset 2. The read of 2 gets 3 and 4, the read of 8 gets only 5 and 6,
	// and the next read gets nothing. In both modes the byte count is exact; only the result
	// differs.
	auto stream = owned (new vst3host::StateStream ({1, 2, 3, 4, 5, 6}, 2, c.mode));
	std::uint8_t buffer[8] = {};
	int32 read = -1;
	ASSERT_EQ (stream->read (buffer, 2, &read), kResultOk);
	EXPECT_EQ (read, 2);
	EXPECT_EQ (buffer[0], 3) << "reading starts at the given start";
	EXPECT_EQ (stream->read (buffer, 8, &read), c.partialResult);
	EXPECT_EQ (read, 2);
	EXPECT_EQ (buffer[1], 6);
	EXPECT_EQ (stream->read (buffer, 4, &read), c.partialResult);
	EXPECT_EQ (read, 0);
}

INSTANTIATE_TEST_SUITE_P (Modes, StateStreamEnd,
                          ::testing::Values (ShortReadCase {"Ok", vst3host::StateStream::ShortRead::kOk, kResultOk},
                                             ShortReadCase {"Fails", vst3host::StateStream::ShortRead::kFails,
                                                            kResultFalse}),
                          [] (const ::testing::TestParamInfo<ShortReadCase>& info) {
	                          return std::string (info.param.name);
                          });

TEST (StateStreamSeek, RefusesNegativePositionsAndWritesBeyondTheLimit)
{
	auto stream = owned (new vst3host::StateStream ({1, 2, 3, 4}));
	int64 position = -7;
	// On four bytes, seek set to -1 and seek end to -5 both land before 0 and are refused, and the
	// position stays at 0.
	EXPECT_EQ (stream->seek (-1, IBStream::kIBSeekSet, &position), kInvalidArgument);
	EXPECT_EQ (stream->seek (-5, IBStream::kIBSeekEnd, &position), kInvalidArgument);
	EXPECT_EQ (stream->Position (), 0);
	ASSERT_EQ (stream->seek (-1, IBStream::kIBSeekEnd, &position), kResultOk);
	EXPECT_EQ (position, 3);
	// Seeking to 6, past the end of four bytes, is allowed; a write there fills bytes 4 and 5 with
	// zeros, giving seven bytes.
	ASSERT_EQ (stream->seek (6, IBStream::kIBSeekSet, &position), kResultOk);
	std::uint8_t byte = 9;
	int32 written = 0;
	ASSERT_EQ (stream->write (&byte, 1, &written), kResultOk);
	EXPECT_EQ (stream->Bytes (), (std::vector<std::uint8_t> {1, 2, 3, 4, 0, 0, 9}));

	// With a limit of 8, writing two bytes at position 7 would make nine, so the whole write is
	// refused and nothing is written.
	stream->SetWriteLimit (8);
	std::uint8_t two[2] = {7, 7};
	EXPECT_EQ (stream->write (two, 2, &written), kResultFalse);
	EXPECT_EQ (written, 0);
	EXPECT_EQ (stream->Bytes ().size (), 7u);
}

TEST (StateStreamSeek, RefusesPositionsAndWritesBeyondTheLargestOffset)
{
	auto stream = owned (new vst3host::StateStream ({1, 2, 3, 4}));
	int64 position = 0;
	// INT64_MAX is itself a valid position, but one more step, or INT64_MAX past the end, would
	// overflow; both are refused without moving.
	ASSERT_EQ (stream->seek (INT64_MAX, IBStream::kIBSeekSet, &position), kResultOk);
	EXPECT_EQ (stream->seek (1, IBStream::kIBSeekCur, &position), kInvalidArgument);
	EXPECT_EQ (stream->seek (INT64_MAX, IBStream::kIBSeekEnd, &position), kInvalidArgument);
	EXPECT_EQ (stream->Position (), INT64_MAX);
	std::uint8_t byte = 9;
	int32 written = -1;
	// A byte at INT64_MAX would end past the largest offset, so the write fails and the bytes stay
	// as they were.
	EXPECT_EQ (stream->write (&byte, 1, &written), kResultFalse);
	EXPECT_EQ (written, 0);
	EXPECT_EQ (stream->Bytes (), (std::vector<std::uint8_t> {1, 2, 3, 4}));
}

} // namespace
