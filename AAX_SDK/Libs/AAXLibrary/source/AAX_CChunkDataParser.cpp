/*
 * Turns a list of named double, int32 and text values into the bytes of a state chunk, and turns
 * those bytes back into a list. The Add methods append records in call order. GetChunkDataSize
 * measures the padded layout, and GetChunkData writes that layout into the chunk's data area,
 * which it zeroes first so every padding byte is 0. LoadChunk parses into a local list and swaps
 * it in only when the whole chunk parses. All the Find methods share one cursor, mLastFound, so
 * looking names up in stored order finds each one on the first try.
 */
#include "AAX_CChunkDataParser.h"

#include "AAX_Errors.h"
#include "AAX_Trace.h"

#include <bit>
#include <cstring>
#include <stdexcept>

namespace
{

// Every chunk starts with these four bytes; LoadChunk refuses data that does not.
constexpr unsigned char kPrefix[4] = {1, 1, 1, 1};
constexpr size_t kMaxNameText = 255;

// Rounds up to a multiple of 4. Example: 7 becomes 10 & ~3 = 8, and 8 stays 8.
constexpr size_t RoundUp4(size_t n) { return (n + 3) & ~size_t{3}; }

// The tag-and-name part: two tag characters, the name and its zero byte, padded.
size_t NamePart(const AAX_CString& name) { return RoundUp4(2 + name.Length() + 1); }

// Writes the low `bytes` bytes, most significant first, and drops any higher bits. Example: 0x0102
// written with 2 bytes gives 01 02.
void WriteBigEndian(unsigned char* out, uint64_t value, int bytes)
{
  for (int i = 0; i < bytes; ++i)
    out[i] = static_cast<unsigned char>(value >> (8 * (bytes - 1 - i)));
}

// The reverse of WriteBigEndian: the bytes 01 02 read with 2 bytes give 0x0102.
uint64_t ReadBigEndian(const unsigned char* in, int bytes)
{
  uint64_t value = 0;
  for (int i = 0; i < bytes; ++i)
    value = (value << 8) | in[i];
  return value;
}

} // namespace

void AAX_CChunkDataParser::Clear()
{
  mRecords.clear();
  mLastFound = -1;
  mChunkVersion = -1;
}

void AAX_CChunkDataParser::AddDouble(const char* name, double value)
{
  mRecords.push_back({kTypeDouble, AAX_CString(name), std::bit_cast<uint64_t>(value), {}});
}

void AAX_CChunkDataParser::AddInt32(const char* name, int32_t value)
{
  // The int32 is kept as its 32-bit pattern. Example: -1 is stored as 0xFFFFFFFF and written as FF
  // FF FF FF, and FindInt32 casts it back to -1.
  mRecords.push_back({kTypeInt32, AAX_CString(name), static_cast<uint32_t>(value), {}});
}

void AAX_CChunkDataParser::AddString(const char* name, const char* value)
{
  mRecords.push_back({kTypeString, AAX_CString(name), 0, AAX_CString(value)});
}

int32_t AAX_CChunkDataParser::FindIndex(const char* name)
{
  const AAX_CString wanted(name);
  const auto count = static_cast<int32_t>(mRecords.size());
  int32_t last = mLastFound;
  // If the record found last is the final one, or the index is past the end after a shorter list
  // was loaded, the search starts at 0 and covers the list once.
  if (last >= count - 1)
    last = -1;
  // The search wraps around. Example: with 3 records and mLastFound 1, it tries index 2, then 0,
  // then 1.
  for (int32_t i = last + 1; i < count; ++i)
    if (mRecords[i].name == wanted)
      return mLastFound = i;
  for (int32_t i = 0; i <= last; ++i)
    if (mRecords[i].name == wanted)
      return mLastFound = i;
  // Answers -1 when no record has the name; mLastFound keeps its value.
  return -1;
}

bool AAX_CChunkDataParser::FindDouble(const char* name, double* value)
{
  const int32_t index = FindIndex(name);
  // A name stored under another type answers false, just like a missing name, and *value is not
  // touched.
  if (index < 0 || mRecords[index].type != kTypeDouble)
    return false;
  if (value)
    *value = std::bit_cast<double>(mRecords[index].value);
  return true;
}

bool AAX_CChunkDataParser::FindInt32(const char* name, int32_t* value)
{
  const int32_t index = FindIndex(name);
  if (index < 0 || mRecords[index].type != kTypeInt32)
    return false;
  if (value)
    *value = static_cast<int32_t>(static_cast<uint32_t>(mRecords[index].value));
  return true;
}

bool AAX_CChunkDataParser::FindString(const char* name, AAX_IString* value)
{
  const int32_t index = FindIndex(name);
  if (index < 0 || mRecords[index].type != kTypeString)
    return false;
  if (value)
    value->Set(mRecords[index].text.Get());
  return true;
}

int32_t AAX_CChunkDataParser::GetChunkDataSize() const
{
  // Example: one double named "gain" takes the 4-byte prefix, plus RoundUp4(2+4+1) = 8 for tag and
  // name, plus 8 for the value, 20 bytes in all. An int16 takes a full 4-byte slot.
  size_t size = sizeof(kPrefix);
  for (const ChunkRecord& record : mRecords)
  {
    size += NamePart(record.name);
    switch (record.type)
    {
    case kTypeDouble: size += 8; break;
    case kTypeFloat:
    case kTypeInt32:
    case kTypeInt16: size += 4; break;
    case kTypeString: size += RoundUp4(record.text.Length() + 1); break;
    // A record of no type adds only its name part.
    default: break;
    }
  }
  return static_cast<int32_t>(size);
}

AAX_Result AAX_CChunkDataParser::GetChunkData(HostChunk* chunk) const
{
  if (!chunk)
    return AAX_ERROR_NULL_ARGUMENT;
  try
  {
    const auto size = static_cast<size_t>(GetChunkDataSize());
    unsigned char* data = chunk->Data();
    // Writes `size` bytes into chunk->Data(), so the chunk must have room for GetChunkDataSize
    // bytes. Zeroing first supplies the padding and the zero after each name and text.
    std::memset(data, 0, size);
    std::memcpy(data, kPrefix, sizeof(kPrefix));
    size_t position = sizeof(kPrefix);
    for (const ChunkRecord& record : mRecords)
    {
      const size_t valueBytes = record.type == kTypeDouble   ? 8
                                : record.type == kTypeInt16  ? 2
                                : record.type == kTypeString ? record.text.Length() + 1
                                                             : 4;
      // Compares the unpadded end of the record with the total size.
      if (position + 2 + record.name.Length() + 1 + valueBytes > size)
        throw std::out_of_range("aborting: chunk data will overflow buffer");
      const char* tag = record.type == kTypeDouble  ? "d_"
                        : record.type == kTypeFloat ? "f_"
                        : record.type == kTypeInt32 ? "l_"
                        : record.type == kTypeInt16 ? "s_"
                                                    : "r_";
      std::memcpy(data + position, tag, 2);
      std::memcpy(data + position + 2, record.name.Get(), record.name.Length() + 1);
      // Example: at position 4, "d_" and "gain" with its zero byte end at 11, so the value starts
      // at 12 and the next record at 20.
      position = RoundUp4(position + 2 + record.name.Length() + 1);
      switch (record.type)
      {
      case kTypeDouble:
        WriteBigEndian(data + position, record.value, 8);
        position += 8;
        break;
      case kTypeInt16:
        WriteBigEndian(data + position, record.value, 2);
        // An int16 fills 2 bytes but moves on a full 4, matching GetChunkDataSize.
        position += 4;
        break;
      case kTypeString:
        std::memcpy(data + position, record.text.Get(), record.text.Length() + 1);
        position += RoundUp4(record.text.Length() + 1);
        break;
      default:
        WriteBigEndian(data + position, record.value, 4);
        position += 4;
        break;
      }
    }
    // The size field is set only on success.
    chunk->fSize = static_cast<int32_t>(size);
    return AAX_SUCCESS;
  }
  catch (const std::out_of_range& error)
  {
    HostTrace(kAAX_Trace_Priority_High, "AAX_CChunkDataParser::GetChunkData ERROR: %s", error.what());
    return AAX_ERROR_CHUNK_WRITE;
  }
  catch (...)
  {
    return AAX_ERROR_CHUNK_WRITE;
  }
}

AAX_Result AAX_CChunkDataParser::LoadChunk(const HostChunk* chunk)
{
  // Clear runs first, so every failure below leaves no records. The version is stored only when
  // the chunk is not null.
  Clear();
  if (!chunk)
    return AAX_ERROR_MALFORMED_CHUNK;
  mChunkVersion = chunk->fVersion;
  const unsigned char* data = chunk->Data();
  // Needs the prefix and at least one byte after it.
  if (chunk->fSize < 5 || std::memcmp(data, kPrefix, sizeof(kPrefix)) != 0)
    return AAX_ERROR_MALFORMED_CHUNK;
  const auto size = static_cast<size_t>(chunk->fSize);
  // Records go into a local list, so mRecords stays empty unless the whole chunk parses.
  std::vector<ChunkRecord> records;
  size_t position = sizeof(kPrefix);
  while (position < size)
  {
    // The tag-and-name text ends at its zero byte or is cut at the length limit; one that
    // runs to the end of the data is malformed. Zero padding reads as records of no type.
    size_t end = position;
    while (end < size && end - position < kMaxNameText && data[end] != 0)
      ++end;
    if (end >= size)
      return AAX_ERROR_MALFORMED_CHUNK;
    ChunkRecord record;
    // The name needs more than the two tag characters; "d_" alone gives an empty name.
    if (end - position > 2)
      record.name.Set(std::string(reinterpret_cast<const char*>(data + position + 2), end - position - 2).c_str());
    // Example: a name text that starts at 4 with its zero byte at 10 gives a value start of
    // RoundUp4(11) = 12.
    const size_t valueStart = RoundUp4(end + 1);
    // Tests valueStart before the subtraction, so size - valueStart cannot wrap around when a
    // value would start past the end.
    auto needs = [&](size_t bytes) { return valueStart <= size && size - valueStart >= bytes; };
    switch (data[position])
    {
    case 'd':
      if (!needs(8))
        return AAX_ERROR_MALFORMED_CHUNK;
      record.type = kTypeDouble;
      record.value = ReadBigEndian(data + valueStart, 8);
      position = valueStart + 8;
      break;
    case 'f':
    case 'l':
      if (!needs(4))
        return AAX_ERROR_MALFORMED_CHUNK;
      record.type = data[position] == 'f' ? kTypeFloat : kTypeInt32;
      record.value = ReadBigEndian(data + valueStart, 4);
      position = valueStart + 4;
      break;
    case 's':
      if (!needs(2))
        return AAX_ERROR_MALFORMED_CHUNK;
      record.type = kTypeInt16;
      record.value = ReadBigEndian(data + valueStart, 2);
      // Moves on by the writer's full 4-byte slot. If that passes the size, the loop simply ends.
      position = valueStart + 4;
      break;
    case 'r':
    {
      size_t textEnd = valueStart;
      while (textEnd < size && data[textEnd] != 0)
        ++textEnd;
      if (textEnd >= size)
        return AAX_ERROR_MALFORMED_CHUNK;
      record.type = kTypeString;
      record.text.Set(std::string(reinterpret_cast<const char*>(data + valueStart), textEnd - valueStart).c_str());
      position = RoundUp4(textEnd + 1);
      break;
    }
    default:
      // For zero padding data[position] is 0 and the name is empty. When aligned, valueStart is
      // position + 4, so each 4 zero bytes load as one record of no type.
      position = valueStart;
      break;
    }
    records.push_back(std::move(record));
  }
  // The records are replaced only here; mLastFound is still -1 from Clear.
  mRecords = std::move(records);
  return AAX_SUCCESS;
}
