// The tagged chunk format: its byte layout, reading it back, and safety on damaged data.
#include "AAX_CChunkDataParser.h"
#include "AAX_Errors.h"
#include "HostFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace
{

// A host chunk buffer with room for a data area.
struct ChunkBuffer
{
  explicit ChunkBuffer(size_t dataBytes) : bytes(sizeof(HostChunk) + dataBytes, 0xEE) {}
  HostChunk* Chunk() { return reinterpret_cast<HostChunk*>(bytes.data()); }
  std::vector<unsigned char> Data() const
  {
    const auto* chunk = reinterpret_cast<const HostChunk*>(bytes.data());
    return {bytes.begin() + sizeof(HostChunk), bytes.begin() + sizeof(HostChunk) + chunk->fSize};
  }
  alignas(8) std::vector<unsigned char> bytes;
};

TEST(ChunkDataParser, ByteExactLayout)
{
  AAX_CChunkDataParser parser;
  parser.AddDouble("abcd", 1.0);
  parser.AddInt32("efgh", -2);
  ASSERT_EQ(parser.GetChunkDataSize(), 32);
  ChunkBuffer buffer(64);
  ASSERT_EQ(parser.GetChunkData(buffer.Chunk()), 0);
  const std::vector<unsigned char> expected = {
    1, 1, 1, 1,                                          // prefix
    'd', '_', 'a', 'b', 'c', 'd', 0, 0,                  // tag, name, zero, one padding byte
    0x3F, 0xF0, 0, 0, 0, 0, 0, 0,                        // 1.0, big-endian
    'l', '_', 'e', 'f', 'g', 'h', 0, 0,                  // tag, name, zero, one padding byte
    0xFF, 0xFF, 0xFF, 0xFE,                              // -2, big-endian
  };
  EXPECT_EQ(buffer.Data(), expected);
}

TEST(ChunkDataParser, SizesOfNamesAndTexts)
{
  const struct
  {
    const char* name;
    const char* text;
    int32_t size;
  } cases[] = {{"n", "abc", 4 + 4 + 4}, {"n", "abcd", 4 + 4 + 8}, {"name", "", 4 + 8 + 4}};
  for (const auto& c : cases)
  {
    AAX_CChunkDataParser parser;
    parser.AddString(c.name, c.text);
    EXPECT_EQ(parser.GetChunkDataSize(), c.size) << c.name << " " << c.text;
  }
  AAX_CChunkDataParser oneCharacter;
  oneCharacter.AddInt32("x", 7);
  ChunkBuffer buffer(16);
  oneCharacter.GetChunkData(buffer.Chunk());
  const std::vector<unsigned char> expected = {1, 1, 1, 1, 'l', '_', 'x', 0, 0, 0, 0, 7};
  EXPECT_EQ(buffer.Data(), expected);
}

TEST(ChunkDataParser, ReadsBackByNameAndType)
{
  AAX_CChunkDataParser writer;
  writer.AddString("id", "Limit");
  writer.AddDouble("gain", -6.5);
  writer.AddInt32("mode", 2);
  ChunkBuffer buffer(64);
  ASSERT_EQ(writer.GetChunkData(buffer.Chunk()), 0);
  buffer.Chunk()->fVersion = 3;

  AAX_CChunkDataParser reader;
  ASSERT_EQ(reader.LoadChunk(buffer.Chunk()), 0);
  EXPECT_EQ(reader.ChunkVersion(), 3);
  AAX_CString text;
  double gain = 0;
  int32_t mode = 0;
  EXPECT_TRUE(reader.FindString("id", &text));
  EXPECT_STREQ(text.Get(), "Limit");
  EXPECT_TRUE(reader.FindDouble("gain", &gain));
  EXPECT_EQ(gain, -6.5);
  EXPECT_TRUE(reader.FindInt32("mode", &mode));
  EXPECT_EQ(mode, 2);
  EXPECT_FALSE(reader.FindInt32("gain", &mode)); // the name matches, the type does not
  EXPECT_FALSE(reader.FindDouble("missing", &gain));
  EXPECT_FALSE(reader.FindDouble(nullptr, &gain));
  EXPECT_TRUE(reader.FindDouble("gain", &gain)); // found again after a miss, searching around
}

TEST(ChunkDataParser, FloatAndShortRecordsAreReadButNotAnswered)
{
  ChunkBuffer buffer(32);
  const unsigned char data[] = {1, 1, 1, 1, 'f', '_', 'a', 0, 0x3F, 0x80, 0, 0, 's', '_', 'b', 0, 0, 5, 0, 0,
                                'x', '_', 'c', 0};
  std::memcpy(buffer.Chunk()->Data(), data, sizeof(data));
  buffer.Chunk()->fSize = sizeof(data);
  AAX_CChunkDataParser parser;
  EXPECT_EQ(parser.LoadChunk(buffer.Chunk()), 0);
  double d = 0;
  int32_t i = 0;
  EXPECT_FALSE(parser.FindDouble("a", &d));
  EXPECT_FALSE(parser.FindInt32("b", &i));
  EXPECT_FALSE(parser.FindInt32("c", &i));
}

TEST(ChunkDataParser, MalformedChunksLoadNothing)
{
  const std::vector<std::vector<unsigned char>> cases = {
    {1, 1, 1, 1},                                   // too small
    {1, 1, 1, 2, 'l', '_', 'a', 0, 0, 0, 0, 1},     // no prefix
    {1, 1, 1, 1, 'l', '_', 'a', 'b'},               // name without terminator
    {1, 1, 1, 1, 'r', '_', 'a', 0},                 // text value missing
    {1, 1, 1, 1, 'd', '_', 'a', 0, 0x3F, 0xF0, 0},  // truncated double
    {1, 1, 1, 1, 'r', '_', 'a', 0, 'x', 'y'},       // text without terminator
  };
  for (const auto& data : cases)
  {
    ChunkBuffer buffer(data.size());
    std::memcpy(buffer.Chunk()->Data(), data.data(), data.size());
    buffer.Chunk()->fSize = static_cast<int32_t>(data.size());
    AAX_CChunkDataParser parser;
    parser.AddInt32("a", 1);
    EXPECT_EQ(parser.LoadChunk(buffer.Chunk()), AAX_ERROR_MALFORMED_CHUNK) << data.size();
    int32_t value = 0;
    EXPECT_FALSE(parser.FindInt32("a", &value));
  }
  AAX_CChunkDataParser parser;
  EXPECT_EQ(parser.LoadChunk(nullptr), AAX_ERROR_MALFORMED_CHUNK);
}

// Chunks the format allows beyond what the writer makes: zero padding after the last
// record, a name cut at 255 characters, a tag without a name.
TEST(ChunkDataParser, PaddingLongNamesAndBareTagsLoad)
{
  AAX_CChunkDataParser writer;
  writer.AddDouble("gain", -6.5);
  writer.AddInt32("mode", 2);
  ChunkBuffer padded(64);
  ASSERT_EQ(writer.GetChunkData(padded.Chunk()), 0);
  // Nine zero bytes, where the buffer ends.
  padded.bytes.resize(sizeof(HostChunk) + padded.Chunk()->fSize);
  padded.bytes.resize(padded.bytes.size() + 9, 0);
  padded.Chunk()->fSize += 9;

  const std::string longName(300, 'x');
  std::vector<unsigned char> data = {1, 1, 1, 1, 'l', '_', 'a', 0, 0, 0, 0, 7, 'd', '_'};
  data.insert(data.end(), longName.begin(), longName.end());
  data.insert(data.end(), {0, 0, 0, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0});
  ChunkBuffer longNamed(data.size());
  std::memcpy(longNamed.Chunk()->Data(), data.data(), data.size());
  longNamed.Chunk()->fSize = static_cast<int32_t>(data.size());

  const unsigned char bare[] = {1, 1, 1, 1, 'l', 0, 0, 0, 0, 0, 0, 1};
  ChunkBuffer bareTag(sizeof(bare));
  std::memcpy(bareTag.Chunk()->Data(), bare, sizeof(bare));
  bareTag.Chunk()->fSize = sizeof(bare);

  {
    AAX_CChunkDataParser reader;
    ASSERT_EQ(reader.LoadChunk(padded.Chunk()), 0);
    double gain = 0;
    int32_t mode = 0;
    EXPECT_TRUE(reader.FindDouble("gain", &gain));
    EXPECT_EQ(gain, -6.5);
    EXPECT_TRUE(reader.FindInt32("mode", &mode));
    EXPECT_EQ(mode, 2);
  }
  {
    // The cut name keeps 253 characters after the tag; its value starts after the cut.
    AAX_CChunkDataParser reader;
    ASSERT_EQ(reader.LoadChunk(longNamed.Chunk()), 0);
    int32_t a = 0;
    EXPECT_TRUE(reader.FindInt32("a", &a));
    EXPECT_EQ(a, 7);
    double cut = 0;
    EXPECT_TRUE(reader.FindDouble(longName.substr(0, 253).c_str(), &cut));
    EXPECT_FALSE(reader.FindDouble(longName.c_str(), &cut));
  }
  {
    AAX_CChunkDataParser reader;
    ASSERT_EQ(reader.LoadChunk(bareTag.Chunk()), 0);
    int32_t value = 0;
    EXPECT_TRUE(reader.FindInt32(nullptr, &value));
    EXPECT_EQ(value, 1);
  }
}

// Truncated and bit-flipped chunks never read past their size (the sanitizer build
// watches); a refused one leaves no records behind, not even those of the chunk before,
// and an accepted one writes back to data that loads to the same records.
TEST(ChunkDataParser, FuzzedChunks)
{
  AAX_CChunkDataParser writer;
  writer.AddDouble("threshold", -3.0);
  writer.AddString("mode", "Limit");
  writer.AddInt32("oversample", 1);
  writer.AddDouble("x", 0.25);
  const int32_t size = writer.GetChunkDataSize();
  std::vector<unsigned char> original(sizeof(HostChunk) + size);
  writer.GetChunkData(reinterpret_cast<HostChunk*>(original.data()));

  std::mt19937 random(7);
  AAX_CChunkDataParser reader;
  int accepted = 0, rewritten = 0, refused = 0;
  for (int round = 0; round < 4000; ++round)
  {
    SCOPED_TRACE(round);
    ASSERT_EQ(reader.LoadChunk(reinterpret_cast<HostChunk*>(original.data())), 0);
    std::vector<unsigned char> bytes = original;
    const int32_t cut = round < size ? round : static_cast<int32_t>(random() % (size + 1));
    for (int flips = round % 4; flips > 0; --flips)
      bytes[sizeof(HostChunk) + random() % size] ^= static_cast<unsigned char>(1u << (random() % 8));
    bytes.resize(sizeof(HostChunk) + cut); // the host's buffer ends where the size says
    auto* chunk = reinterpret_cast<HostChunk*>(bytes.data());
    chunk->fSize = cut;
    const AAX_Result result = reader.LoadChunk(chunk);
    if (result != 0)
    {
      ++refused;
      ASSERT_EQ(result, AAX_ERROR_MALFORMED_CHUNK);
      EXPECT_EQ(reader.GetChunkDataSize(), 4) << "records left behind";
      double value = 0;
      EXPECT_FALSE(reader.FindDouble("threshold", &value));
      EXPECT_FALSE(reader.FindDouble("x", &value));
      continue;
    }
    ++accepted;
    std::vector<unsigned char> written(sizeof(HostChunk) + reader.GetChunkDataSize());
    if (reader.GetChunkData(reinterpret_cast<HostChunk*>(written.data())) != 0)
      continue; // records of no type have no value to write
    ++rewritten;
    AAX_CChunkDataParser again;
    ASSERT_EQ(again.LoadChunk(reinterpret_cast<HostChunk*>(written.data())), 0);
    std::vector<unsigned char> rewrittenBytes(written.size());
    ASSERT_EQ(again.GetChunkData(reinterpret_cast<HostChunk*>(rewrittenBytes.data())), 0);
    EXPECT_TRUE(std::equal(written.begin() + sizeof(HostChunk), written.end(), rewrittenBytes.begin() + sizeof(HostChunk)));
  }
  EXPECT_GT(refused, 0);
  EXPECT_GT(rewritten, 0);
  EXPECT_GE(accepted, rewritten);

  ASSERT_EQ(reader.LoadChunk(reinterpret_cast<HostChunk*>(original.data())), 0);
  std::vector<unsigned char> written(original.size());
  ASSERT_EQ(reader.GetChunkData(reinterpret_cast<HostChunk*>(written.data())), 0);
  EXPECT_TRUE(std::equal(original.begin() + sizeof(HostChunk), original.end(), written.begin() + sizeof(HostChunk)));
}

class ChunkWriteFailure : public HostFixture
{
};

TEST_F(ChunkWriteFailure, TracedWhenARecordWouldOverrun)
{
  // A record of no type (loaded from an unknown tag) has no value room in the size formula.
  const unsigned char data[] = {1, 1, 1, 1, 'x', '_', 'a', 0};
  ChunkBuffer source(sizeof(data));
  std::memcpy(source.Chunk()->Data(), data, sizeof(data));
  source.Chunk()->fSize = sizeof(data);
  AAX_CChunkDataParser parser;
  ASSERT_EQ(parser.LoadChunk(source.Chunk()), 0);
  ChunkBuffer target(64);
  target.Chunk()->fSize = 1234;
  EXPECT_EQ(parser.GetChunkData(target.Chunk()), -333);
  EXPECT_EQ(target.Chunk()->fSize, 1234);
  ASSERT_EQ(host.Traces().size(), 1u);
  EXPECT_EQ(host.Traces()[0], "AAX_CChunkDataParser::GetChunkData ERROR: aborting: chunk data will overflow buffer");
}

} // namespace
