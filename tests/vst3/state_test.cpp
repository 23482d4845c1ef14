// The state stream a host saves with its project: 40 bytes of parameter
// doubles and a 32-bit bypass flag, written and read whatever the stream does.
#include "VarnookHarness.h"

#include "pluginterfaces/base/ibstream.h"

#include <algorithm>
#include <limits>
#include <utility>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace varnook_test
{
namespace
{

using StateTest = VarnookHost;
using ShortRead = vst3host::StateStream::ShortRead;

// Five plain values in the layout StateBytes writes. ExpectControllerShows reads them as
// values[id] for each id from kThresholdId to kOversampleId, so their order follows those ids. A
// fresh instance must save exactly these.
const ParamValues kDefaults = {0, -0.2, 0, 2, 0};

// A stream that answers kResultOk while it delivers bytes and fails a read at its end.
class EndFailingStream : public vst3host::StateStream
{
public:
  using StateStream::StateStream;

  tresult PLUGIN_API read(void* buffer, int32 numBytes, int32* numBytesRead) override
  {
    int32 got = 0;
    // The inner read fills got whatever the caller passed, so the byte count is still reported
    // after the result is turned into a failure.
    const tresult result = StateStream::read(buffer, numBytes, &got);
    if (numBytesRead)
      *numBytesRead = got;
    // Only a read that asks for bytes and gets none fails. A short read that still delivers
    // something, and a zero-byte request, keep the inner result.
    return got == 0 && numBytes > 0 ? kResultFalse : result;
  }
};

// A stream that delivers at most a few bytes per read, as some hosts' streams do.
class DribblingStream : public vst3host::StateStream
{
public:
  DribblingStream(std::vector<std::uint8_t> bytes, int32 perRead) : StateStream(std::move(bytes)), mPerRead(perRead) {}

  tresult PLUGIN_API read(void* buffer, int32 numBytes, int32* numBytesRead) override
  {
    // Caps each request at mPerRead bytes. With perRead 3, one 8-byte double arrives as reads of
    // 3, 3 and 2, so the component must keep reading until its count is met.
    return StateStream::read(buffer, std::min(numBytes, mPerRead), numBytesRead);
  }

private:
  int32 mPerRead;
};

// A stream that cannot seek.
class UnseekableStream : public vst3host::StateStream
{
public:
  using StateStream::StateStream;

  // Every seek fails and never writes the position out-pointer.
  tresult PLUGIN_API seek(int64, int32, int64*) override { return kResultFalse; }
};

// Every value differs from kDefaults, so a value silently left at its default shows up as a
// mismatch.
const ParamValues kCustom = {-6.5, -1.5, 3.0, 0, 1};

// Checks the controller shows the values the component's state holds.
void ExpectControllerShows(IEditController& controller, const ParamValues& values)
{
  for (ParamID id = kThresholdId; id <= kOversampleId; ++id)
  {
    SCOPED_TRACE(id);
    // The expected normalised value comes from the controller's own plain-to-normalised
    // conversion, so parameter ranges are not written into the test.
    EXPECT_NEAR(controller.getParamNormalized(id), controller.plainParamToNormalized(id, values[id]), 1e-12);
  }
}

TEST_F(StateTest, FreshInstanceWritesTheDefaultsAndAZeroFlag)
{
  // Forty bytes of kDefaults doubles followed by a 32-bit zero, 44 bytes in all.
  EXPECT_EQ(State(), StateBytes(kDefaults, 0));
}

TEST_F(StateTest, AnotherInstanceTakesTheStateOver)
{
  ASSERT_TRUE(instance->SetState(StateBytes(kCustom, 0))) << instance->Error();
  const std::vector<std::uint8_t> saved = State();
  auto other = CreateInstance();
  ASSERT_TRUE(other->SetState(saved)) << other->Error();
  std::vector<std::uint8_t> restored;
  ASSERT_TRUE(other->GetState(restored));
  // The second instance must write back byte for byte what it was given.
  EXPECT_EQ(restored, saved);
  // kCustom's first value, -6.5, shows as 0.675 normalised; its oversample value, 1, is the top of
  // its range and reads exactly 1.0.
  EXPECT_NEAR(other->Controller()->getParamNormalized(kThresholdId), 0.675, 1e-12);
  EXPECT_EQ(other->Controller()->getParamNormalized(kOversampleId), 1.0);
}

TEST_F(StateTest, ReadsFromWhereverTheStreamStandsAndCopesWithShortStreams)
{
  struct Case
  {
    const char* name;
    std::vector<std::uint8_t> bytes;
    Steinberg::int64 start;
    bool failsAtEnd;
    tresult result;
    ParamValues values;
    double bypassParameter;
  };
  // Sixteen bytes of filler sit before the state and eight after it. The stream starts at 16, so
  // the component must read from the current position and stop after the 44 state bytes.
  std::vector<std::uint8_t> behindHostData(16, 0xEE);
  const std::vector<std::uint8_t> full = StateBytes(kCustom, 1);
  behindHostData.insert(behindHostData.end(), full.begin(), full.end());
  behindHostData.insert(behindHostData.end(), 8, 0xEE);
  // The five doubles without the bypass flag.
  const std::vector<std::uint8_t> paramsOnly(full.begin(), full.begin() + 40);
  // Two whole doubles and the first half of the third.
  const std::vector<std::uint8_t> twoValues(full.begin(), full.begin() + 20);
  // A missing flag is accepted as not bypassed, whether the last read fails or answers ok. A cut
  // inside the doubles is refused but keeps the values read whole before the cut. An empty stream
  // keeps the defaults.
  const Case cases[] = {
    {"whole state", full, 0, false, kResultOk, kCustom, 1.0},
    {"behind the host's own data", behindHostData, 16, true, kResultOk, kCustom, 1.0},
    {"no flag, read fails", paramsOnly, 0, true, kResultFalse, kCustom, 0.0},
    {"no flag, read answers ok", paramsOnly, 0, false, kResultOk, kCustom, 0.0},
    {"two and a half values", twoValues, 0, false, kResultFalse, {-6.5, -1.5, 0, 2, 0}, 0.0},
    {"empty", {}, 0, true, kResultFalse, kDefaults, 0.0},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    Load("Varnook Tests");
    IPtr<IBStream> stream = c.failsAtEnd ? owned<IBStream>(new EndFailingStream(c.bytes, c.start))
                                         : owned<IBStream>(new vst3host::StateStream(c.bytes, c.start));
    EXPECT_EQ(Component()->setState(stream), c.result);
    ExpectValues(Values(), c.values);
    ExpectControllerShows(*Controller(), c.values);
    if (c.result == kResultOk)
    {
      // The bypass parameter is checked only on acceptance, where the flag was either read or
      // taken as absent.
      EXPECT_EQ(Controller()->getParamNormalized(kBypassId), c.bypassParameter);
    }
    else if (!c.bytes.empty())
    {
      // The host took the state as refused: it is told the values changed.
      EXPECT_TRUE(WaitForRestart(kParamValuesChanged));
    }
  }
}

TEST_F(StateTest, StreamsThatDeliverAFewBytesPerReadKeepTheBypassFlag)
{
  // Reads of 1 and of 3 bytes, the second splitting every 8-byte double unevenly.
  for (int32 perRead : {1, 3})
  {
    SCOPED_TRACE(perRead);
    Load("Varnook Tests");
    auto stream = owned(new DribblingStream(StateBytes(kCustom, 1), perRead));
    ASSERT_EQ(Component()->setState(stream), kResultOk);
    ExpectValues(Values(), kCustom);
    EXPECT_EQ(Controller()->getParamNormalized(kBypassId), 1.0);
    // The saved state keeps the flag, so bypass survived the piecemeal read.
    EXPECT_EQ(State(), StateBytes(kCustom, 1));
  }
}

TEST_F(StateTest, AStreamThatCannotSeekIsRefusedButTheControllerShowsWhatWasApplied)
{
  auto stream = owned(new UnseekableStream(StateBytes(kCustom, 1)));
  // The values are applied before the failed seek ends the call. The bypass flag, which is still 1
  // in the bytes, is not applied.
  EXPECT_EQ(Component()->setState(stream), kResultFalse);
  ExpectValues(Values(), kCustom);
  ExpectControllerShows(*Controller(), kCustom);
  EXPECT_EQ(Controller()->getParamNormalized(kBypassId), 0.0);
  EXPECT_TRUE(WaitForRestart(kParamValuesChanged));
}

TEST_F(StateTest, OnlyWaveLabStreamsMayReportErrorsWithGoodBytes)
{
  // Asked for 128 bytes, a stream of 44 answers them with an error status.
  for (const auto& [host, accepted] : {std::pair{"Varnook Tests", false}, std::pair{"WaveLab 11", true}})
  {
    SCOPED_TRACE(host);
    Load(host);
    // The stream starts at 0 and uses ShortRead::kFails.
    auto stream = owned(new vst3host::StateStream(StateBytes(kCustom, 0), 0, ShortRead::kFails));
    const tresult result = Component()->setState(stream);
    EXPECT_EQ(result == kResultOk, accepted);
    // When refused, the instance keeps its defaults, so no part of the stream was applied.
    ExpectValues(Values(), accepted ? kCustom : kDefaults);
  }
}

TEST_F(StateTest, NonFiniteAndOutOfRangeValuesAreHeld)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // The second value, 1e9, comes back as 0 and not as the default -0.2. The flag 5 is nonzero and
  // reads as bypassed.
  ASSERT_TRUE(instance->SetState(StateBytes({nan, 1e9, -inf, 7.0, -3.0}, 5)));
  ExpectValues(Values(), {0, 0, 0, 2, 0});
  EXPECT_EQ(Controller()->getParamNormalized(kBypassId), 1.0);
}

TEST_F(StateTest, WriteFailuresAreReported)
{
  // Each limit leaves the 44-byte state without room: none, part of the doubles, all doubles but
  // no flag, and a flag one byte short.
  for (Steinberg::int64 limit : {0, 10, 40, 43})
  {
    auto stream = owned(new vst3host::StateStream);
    stream->SetWriteLimit(limit);
    EXPECT_EQ(Component()->getState(stream), kResultFalse) << "room for " << limit << " bytes";
  }
  auto roomy = owned(new vst3host::StateStream);
  // Exactly 44 bytes is enough.
  roomy->SetWriteLimit(44);
  EXPECT_EQ(Component()->getState(roomy), kResultOk);
  // Null streams are refused in both directions.
  EXPECT_EQ(Component()->getState(nullptr), kResultFalse);
  EXPECT_EQ(Component()->setState(nullptr), kResultFalse);
}

} // namespace
} // namespace varnook_test
