#pragma once

#include "HeapBuffer.h"

#include <cstdint>
#include <type_traits>

namespace iplug
{

// A growable chunk of raw bytes for serialised state and presets. Values are
// appended and read in the machine's byte order (little-endian on x64). Reads
// take a position and answer the next one, or -1 when the data are too short,
// so that callers can chain them and stop at -1.
class ByteChunk
{
public:
  ByteChunk() = default;
  // Takes the other's bytes over, leaving it empty.
  ByteChunk(ByteChunk&& other) noexcept = default;
  ByteChunk(const ByteChunk&) = delete;
  ByteChunk& operator=(const ByteChunk&) = delete;

  // Appends n bytes (which may come from this chunk itself) and answers the new size; appends nothing and answers the
  // unchanged size when n is negative, bytes is null or the chunk cannot grow.
  int32_t Put(const void* bytes, int32_t n);
  // Copies n bytes at position into destination and answers position + n; answers
  // -1 and copies nothing when the range is negative or reaches past the end.
  int32_t Get(void* destination, int32_t n, int32_t position) const;

  // Appends the bytes of one value.
  template <class T>
  int32_t PutValue(const T& value)
  {
    static_assert(std::is_trivially_copyable_v<T>);
    return Put(&value, static_cast<int32_t>(sizeof(T)));
  }
  // Reads one value at position; answers the next position or -1.
  template <class T>
  int32_t GetValue(T& value, int32_t position) const
  {
    static_assert(std::is_trivially_copyable_v<T>);
    return Get(&value, static_cast<int32_t>(sizeof(T)), position);
  }

  // Bytes held.
  int32_t Size() const { return mBuffer.GetSize(); }
  // The bytes, null when empty.
  const uint8_t* GetData() const { return mBuffer.GetSize() ? mBuffer.Get() : nullptr; }
  // Empties the chunk.
  void Clear() { mBuffer.Resize(0, true); }
  // Bytes allocated behind the chunk.
  int32_t GetAllocated() const { return mBuffer.GetAllocated(); }

private:
  HeapBuffer mBuffer{4096};
};

} // namespace iplug
