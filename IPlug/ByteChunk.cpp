/*
 * Appends to and reads from a ByteChunk's HeapBuffer, with bounds checked against the int32 size.
 */
#include "ByteChunk.h"

#include <cstring>
#include <limits>

namespace iplug
{

int32_t ByteChunk::Put(const void* bytes, int32_t n)
{
  const int32_t size = Size();
  // A sum past the int32 maximum is refused: at size 2147483640, appending 10 bytes changes
  // nothing.
  if (n <= 0 || !bytes || int64_t{size} + n > std::numeric_limits<int32_t>::max())
    return size;
  // Bytes from this chunk's own block stay reachable across the growth.
  const auto from = reinterpret_cast<uintptr_t>(bytes);
  const auto base = reinterpret_cast<uintptr_t>(mBuffer.Get());
  // Growth may move the block, so a source inside it is recorded as an offset and rebuilt
  // afterwards.
  const bool own = mBuffer.Get() && from >= base && from < base + static_cast<uintptr_t>(size);
  mBuffer.Resize(size + n, true);
  // A failed Resize leaves the used size unchanged, so the old size comes back.
  if (Size() != size + n)
    return size;
  if (own)
    bytes = mBuffer.Get() + (from - base);
  std::memmove(mBuffer.Get() + size, bytes, static_cast<size_t>(n));
  return size + n;
}

int32_t ByteChunk::Get(void* destination, int32_t n, int32_t position) const
{
  // Reading 0 bytes at the end answers Size(), so a chain of reads can finish exactly there.
  if (n < 0 || position < 0 || int64_t{position} + n > Size() || (n > 0 && !destination))
    return -1;
  if (n > 0)
    std::memcpy(destination, mBuffer.Get() + position, static_cast<size_t>(n));
  return position + n;
}

} // namespace iplug
