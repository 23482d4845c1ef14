#pragma once

#include "AAX_CString.h"
#include "AAX_HostChunk.h"

#include <vector>

// Writes a list of named, typed values as the data of a state chunk and reads it back.
// Data: the prefix 01 01 01 01, then records aligned to 4 bytes: a two-character tag
// ("d_" double, "f_" float, "l_" int32, "s_" int16, "r_" text), the name and a zero
// byte, padding, then the value in big-endian order.
class AAX_CChunkDataParser
{
public:
  // Record types.
  enum RecordType : int32_t
  {
    kTypeNone = 0,
    kTypeFloat = 1,
    kTypeInt32 = 2,
    kTypeDouble = 3,
    kTypeInt16 = 4,
    kTypeString = 5
  };

  AAX_CChunkDataParser() = default;
  virtual ~AAX_CChunkDataParser() = default;

  // Drops every record; the last-found index and the chunk version become -1.
  void Clear();
  // Appends a double record.
  void AddDouble(const char* name, double value);
  // Appends a 32-bit integer record.
  void AddInt32(const char* name, int32_t value);
  // Appends a text record.
  void AddString(const char* name, const char* value);
  // The value of the double record with that name (a null name is the empty name).
  bool FindDouble(const char* name, double* value);
  // The value of the 32-bit integer record with that name.
  bool FindInt32(const char* name, int32_t* value);
  // The text of the text record with that name.
  bool FindString(const char* name, AAX_IString* value);
  // The size of the data the records make.
  int32_t GetChunkDataSize() const;
  // Writes the data area and the size field; -333 (traced) when a record would overrun the size.
  AAX_Result GetChunkData(HostChunk* chunk) const;
  // Replaces the records by those of a chunk. A tag-and-name text over 255 characters is
  // cut there and reading goes on after the cut; zero padding loads as records of no type.
  // A chunk without the prefix or with a record that runs past its size (a missing
  // terminator, a truncated value) loads no records and answers AAX_ERROR_MALFORMED_CHUNK.
  AAX_Result LoadChunk(const HostChunk* chunk);
  // The version field of the chunk loaded last, -1 before.
  int32_t ChunkVersion() const { return mChunkVersion; }

private:
  struct ChunkRecord
  {
    int32_t type = kTypeNone;
    AAX_CString name;
    uint64_t value = 0; // a double's bits, or a float's or an integer's in the low part
    AAX_CString text;
  };

  // The index of the record with that name, searched from just after the one found last.
  int32_t FindIndex(const char* name);

  int32_t mLastFound = -1;
  int32_t mChunkVersion = -1;
  std::vector<ChunkRecord> mRecords;
};
