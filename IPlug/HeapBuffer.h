#pragma once

#include <cstdint>

namespace iplug
{

// A growable block of bytes on the C heap. Growth is geometric (half the size
// again, or the granularity) and page-rounded for granularities of 4096 and
// more; the block shrinks only when a resize asks for it. Not synchronised.
class HeapBuffer
{
public:
  // An empty buffer that grows in steps of at least granularity bytes.
  explicit HeapBuffer(int32_t granularity = 4096);
  // Releases the block.
  ~HeapBuffer();
  // Takes the other's block over, leaving it empty.
  HeapBuffer(HeapBuffer&& other) noexcept;
  HeapBuffer& operator=(HeapBuffer&&) = delete;
  HeapBuffer(const HeapBuffer&) = delete;
  HeapBuffer& operator=(const HeapBuffer&) = delete;

  // Sets the used size (a negative size counts as 0) and answers the data, or
  // null when the used size is 0. A resize that cannot get its block answers
  // null and leaves the buffer unchanged, so a non-null answer always holds
  // the asked size.
  uint8_t* Resize(int32_t size, bool allowShrink = true);
  // Becomes a copy of the other's bytes, or empty when it cannot grow enough.
  void Assign(const HeapBuffer& other);
  // Releases the block; the buffer becomes empty.
  void Free();

  // The block, null when nothing is allocated.
  uint8_t* Get() const { return mData; }
  // Bytes in use.
  int32_t GetSize() const { return mUsed; }
  // Bytes allocated.
  int32_t GetAllocated() const { return mAllocated; }
  // The growth step given at construction.
  int32_t GetGranularity() const { return mGranularity; }

private:
  // The byte count of a new block for size bytes, or -1 when it does not fit in 32 bits.
  int64_t BlockSizeFor(int32_t size) const;

  uint8_t* mData = nullptr;
  int32_t mAllocated = 0;
  int32_t mUsed = 0;
  int32_t mGranularity;
};

} // namespace iplug
