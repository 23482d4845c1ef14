// The state chunk exchanged with the host.
#include "HostController.h"
#include "VarnookAAXFixture.h"

namespace varnook_aax_test
{
namespace
{

// The one chunk id the plug-in offers; the description writes the same code to property 12 as
// "w796".
constexpr AAX_CTypeID kChunkId = 0x77373936; // 'w796'

TEST_F(VarnookAAX, ChunkOfAFreshInstance)
{
  aaxhost::HostInstance instance(host);
  ASSERT_TRUE(instance.Valid());
  AAX_IACFEffectParameters_V4& effect = *instance.Effect();
  int32_t count = 0;
  EXPECT_EQ(effect.GetChunkCount(&count), 0);
  EXPECT_EQ(count, 1);
  AAX_CTypeID id = 1;
  EXPECT_EQ(effect.GetChunkIdForIndex(0, &id), 0);
  EXPECT_EQ(id, kChunkId);
  // An index past the single chunk returns -20006 and sets the id to 0, overwriting the sentinel
  // 1.
  EXPECT_EQ(effect.GetChunkIdForIndex(1, &id), -20006);
  EXPECT_EQ(id, 0u);
  uint32_t size = 7;
  EXPECT_EQ(effect.GetChunkSize(kChunkId, &size), 0);
  // 40 bytes hold the five 8-byte double values.
  EXPECT_EQ(size, 40u);
  // An unknown chunk id returns -20007 and sets the size to 0.
  EXPECT_EQ(effect.GetChunkSize(AAX_FourCC("elck"), &size), -20007);
  EXPECT_EQ(size, 0u);

  ChunkBuffer chunk;
  ASSERT_EQ(effect.GetChunk(kChunkId, chunk.Get()), 0);
  EXPECT_EQ(chunk.Get()->fSize, 40);
  for (size_t i = 4; i < 56; ++i)
    EXPECT_EQ(chunk.bytes[i], 0xEE) << "header byte " << i << " is the host's";
  // The defaults in plain units match the default texts: Ceiling -0.2 dB and Mode 2, which is
  // Limit.
  const ParamValues defaults = {0.0, -0.2, 0.0, 2.0, 0.0};
  EXPECT_EQ(chunk.Values(), defaults);
  ChunkBuffer untouched;
  EXPECT_EQ(effect.GetChunk(AAX_FourCC("elck"), untouched.Get()), -20007);
  // A refused GetChunk writes no byte at all.
  EXPECT_EQ(untouched.bytes, ChunkBuffer().bytes);
}

TEST_F(VarnookAAX, ChunkSavedByOneInstanceRestoresAnother)
{
  aaxhost::HostInstance first(host);
  aaxhost::HostInstance second(host);
  ASSERT_TRUE(first.Valid() && second.Valid());
  // The values are normalised; the second instance receives them only through the chunk.
  for (const auto& [id, value] : {std::pair{"1", 0.37}, {"2", 0.123456789}, {"3", 0.9}, {"4", 0.0}, {"5", 1.0}})
    ASSERT_EQ(first.Effect()->UpdateParameterFromHost(id, value, 0), 0);
  ChunkBuffer saved;
  ASSERT_EQ(first.Effect()->GetChunk(kChunkId, saved.Get()), 0);
  ASSERT_EQ(second.Effect()->SetChunk(kChunkId, saved.Get()), 0);
  EXPECT_EQ(SavedValues(second), saved.Values());
  bool equal = false;
  EXPECT_EQ(second.Effect()->CompareActiveChunk(saved.Get(), &equal), 0);
  EXPECT_TRUE(equal);
  // The host learns every restored value; applying its answers changes nothing.
  EXPECT_GE(second.ApplyRequests(), 5);
  EXPECT_EQ(SavedValues(second), saved.Values());
  for (const char* id : {"1", "2", "3", "4", "5"})
  {
    double a = -1.0, b = -2.0;
    first.Effect()->GetParameterNormalizedValue(id, &a);
    second.Effect()->GetParameterNormalizedValue(id, &b);
    // DOUBLE_EQ allows the few ulps a plain-to-normalised round trip can move.
    EXPECT_DOUBLE_EQ(a, b) << id;
  }
}

TEST_F(VarnookAAX, ShortChunkChangesOnlyTheValuesItHolds)
{
  aaxhost::HostInstance instance(host);
  ASSERT_TRUE(instance.Valid());
  // Soft Clip is moved to 0.5 (3.0 over 0..6) first, so it must survive a chunk that does not hold
  // it.
  ASSERT_EQ(instance.Effect()->UpdateParameterFromHost("3", 0.5, 0), 0);
  // Exactly the header and 16 data bytes: nothing past them may be read.
  ChunkBuffer chunk(16);
  chunk.Get()->fSize = 16;
  chunk.Get()->fChunkID = kChunkId;
  const double two[2] = {-7.5, -3.0};
  std::memcpy(chunk.Get()->Data(), two, sizeof(two));
  const size_t requestsBefore = host.Controller().Requests().size();
  int32_t changes = 0, after = 0;
  instance.Effect()->GetChangeCount(&changes);
  ASSERT_EQ(instance.Effect()->SetChunk(kChunkId, chunk.Get()), 0);
  // Only Threshold and Ceiling come from the chunk; Soft Clip keeps 3.0, and Mode and Oversample
  // keep their defaults.
  const ParamValues expected = {-7.5, -3.0, 3.0, 2.0, 0.0};
  EXPECT_EQ(SavedValues(instance), expected);
  EXPECT_EQ(host.Controller().Requests().size(), requestsBefore + 5) << "all five values go to the host";
  instance.Effect()->GetChangeCount(&after);
  // The whole chunk counts as one change, not one per value.
  EXPECT_EQ(after, changes + 1);
  bool equal = true;
  EXPECT_EQ(instance.Effect()->CompareActiveChunk(chunk.Get(), &equal), 0);
  EXPECT_FALSE(equal) << "a chunk too short for the state does not match it";
}

TEST_F(VarnookAAX, BadChunksAreRefused)
{
  aaxhost::HostInstance instance(host);
  ASSERT_TRUE(instance.Valid());
  AAX_IACFEffectParameters_V4& effect = *instance.Effect();
  const ParamValues before = SavedValues(instance);
  // ChunkBuffer(0) holds no data bytes, so every size here is refused before any data is read; a
  // valid size with another id gives -20007.
  const struct
  {
    int32_t size;
    AAX_CTypeID id;
    AAX_Result result;
  } rows[] = {{-1, kChunkId, -20008}, {-40, kChunkId, -20008}, {0x7FFFFFFF, kChunkId, -20008},
              {40, AAX_FourCC("elck"), -20007}};
  for (const auto& row : rows)
  {
    ChunkBuffer chunk(0);
    chunk.Get()->fSize = row.size;
    EXPECT_EQ(effect.SetChunk(row.id, chunk.Get()), row.result) << row.size;
  }
  // A null chunk is refused with -20044.
  EXPECT_EQ(effect.SetChunk(kChunkId, nullptr), -20044);
  // None of the refused calls changed the plug-in's values.
  EXPECT_EQ(SavedValues(instance), before);

  // A foreign chunk compares equal; a changed one does not; out values are always set.
  ChunkBuffer own;
  ASSERT_EQ(effect.GetChunk(kChunkId, own.Get()), 0);
  // The id is set by hand because GetChunk leaves the header's id field as the host filled it.
  own.Get()->fChunkID = kChunkId;
  bool equal = false;
  EXPECT_EQ(effect.CompareActiveChunk(own.Get(), &equal), 0);
  EXPECT_TRUE(equal);
  own.Get()->Data()[7] ^= 0x40; // Threshold 0 becomes 2
  EXPECT_EQ(effect.CompareActiveChunk(own.Get(), &equal), 0);
  EXPECT_FALSE(equal);
  own.Get()->fChunkID = AAX_FourCC("elck");
  EXPECT_EQ(effect.CompareActiveChunk(own.Get(), &equal), 0);
  EXPECT_TRUE(equal);
  own.Get()->fChunkID = kChunkId;
  own.Get()->fSize = -5;
  equal = true;
  // A negative size with the plug-in's own id still returns 0 but reports the chunk as unequal.
  EXPECT_EQ(effect.CompareActiveChunk(own.Get(), &equal), 0);
  EXPECT_FALSE(equal) << "the size is checked before the data";
  // A null out-pointer returns -20044, both here and for GetChunkSize.
  EXPECT_EQ(effect.CompareActiveChunk(own.Get(), nullptr), -20044);
  uint32_t* noSize = nullptr;
  EXPECT_EQ(effect.GetChunkSize(kChunkId, noSize), -20044);
}

} // namespace
} // namespace varnook_aax_test
