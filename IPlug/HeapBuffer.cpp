/*
 * Keeps a byte block with spare capacity behind the used size. Resize picks the allocation from
 * the granularity through BlockSizeFor, grows with realloc or a malloc-and-copy fallback, and
 * gives memory back only when asked to shrink well below the allocation; Free and the destructor
 * release it.
 */
#include "HeapBuffer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

namespace iplug
{

namespace
{
constexpr int64_t kPage = 4096;
constexpr int64_t kMaxPageStep = 4194304;
// Kept free below each page boundary for the heap's own bookkeeping.
constexpr int64_t kHeapOverhead = 96;
} // namespace

HeapBuffer::HeapBuffer(int32_t granularity)
  : mGranularity(granularity)
{
}

HeapBuffer::~HeapBuffer()
{
  Free();
}

// The source is left empty with nothing allocated; only the granularity is copied.
HeapBuffer::HeapBuffer(HeapBuffer&& other) noexcept
  : mData(std::exchange(other.mData, nullptr))
  , mAllocated(std::exchange(other.mAllocated, 0))
  , mUsed(std::exchange(other.mUsed, 0))
  , mGranularity(other.mGranularity)
{
}

int64_t HeapBuffer::BlockSizeFor(int32_t size) const
{
  if (size == 0)
    return 0;
  const int64_t s = size;
  int64_t count;
  if (mGranularity < kPage)
    count = s + std::max<int64_t>(s / 2, mGranularity);
  else
  {
    // With page granularity the step is half the size or the granularity, whichever is larger, in
    // whole pages from one page to 4 MiB.
    const int64_t g = std::clamp<int64_t>(std::max<int64_t>(s / 2, mGranularity) / kPage * kPage, kPage, kMaxPageStep);
    // Size 5000 at granularity 4096: step 4096, (5000 + 96 + 4096) rounds down to 8192, less 96
    // gives 8096. The step is a page or more, so the result never falls below size.
    count = (s + kHeapOverhead + g) / kPage * kPage - kHeapOverhead;
  }
  return count > std::numeric_limits<int32_t>::max() ? -1 : count;
}

uint8_t* HeapBuffer::Resize(int32_t size, bool allowShrink)
{
  size = std::max(size, 0);
  if (size != mUsed)
  {
    int64_t threshold = 0;
    if (allowShrink && size < mUsed)
      threshold = std::max<int64_t>(1, std::min<int64_t>(mAllocated / 2, mAllocated - 4 * int64_t{mGranularity}));

    if (size > mAllocated || size < threshold)
    {
      const int64_t count = BlockSizeFor(size);
      if (count < 0)
        return nullptr;
      if (count != mAllocated)
      {
        if (count == 0)
        {
          Free();
          return nullptr;
        }
        void* block = std::realloc(mData, static_cast<size_t>(count));
        if (!block)
        {
          // A failed realloc keeps the old block, so the data are copied into a fresh one and the
          // old freed.
          block = std::malloc(static_cast<size_t>(count));
          if (!block)
            return nullptr;
          if (mData)
          {
            std::memcpy(block, mData, static_cast<size_t>(std::min(size, mUsed)));
            std::free(mData);
          }
        }
        mData = static_cast<uint8_t*>(block);
        mAllocated = static_cast<int32_t>(count);
      }
    }
  }
  // A size within the allocation only moves the used mark; bytes past the old size are not
  // cleared.
  mUsed = size;
  return mUsed ? mData : nullptr;
}

void HeapBuffer::Assign(const HeapBuffer& other)
{
  if (this == &other)
    return;
  Resize(other.mUsed, true);
  // A short resize empties this buffer rather than leave a partial copy.
  if (mUsed == other.mUsed)
  {
    if (mUsed)
      std::memcpy(mData, other.mData, static_cast<size_t>(mUsed));
  }
  else
    Resize(0, true);
}

void HeapBuffer::Free()
{
  std::free(mData);
  mData = nullptr;
  mAllocated = 0;
  mUsed = 0;
}

} // namespace iplug
