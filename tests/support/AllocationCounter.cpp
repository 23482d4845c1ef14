/*
 * Counts heap allocations per thread and makes C allocations fail on demand. Global operator new
 * and delete are replaced, and malloc, calloc and realloc are reached through the linker's --wrap
 * as the __wrap_ functions, which call the __real_ ones. Three thread-local flags are shared:
 * AllocationCounter zeroes the count and turns counting on for its life, and FailingCAllocations
 * makes the C wrappers answer null. The C++ operators call __real_malloc directly, so each new is
 * counted once and is never failed by FailingCAllocations.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

extern "C"
{
void* __real_malloc(std::size_t size);
void* __real_calloc(std::size_t count, std::size_t size);
void* __real_realloc(void* pointer, std::size_t size);
}

namespace
{

// Thread-local, so each thread counts and fails only its own allocations.
thread_local bool gCounting = false;
thread_local int gAllocations = 0;
thread_local bool gFailingC = false;

void Count()
{
  if (gCounting)
    ++gAllocations;
}

void* Allocate(std::size_t size)
{
  Count();
  // A zero-byte new must still return a distinct non-null pointer, so 1 byte is requested instead.
  return __real_malloc(size ? size : 1);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment)
{
  Count();
  const std::size_t align = static_cast<std::size_t>(alignment);
  // aligned_alloc takes a size that is a multiple of the alignment: 40 bytes at alignment 32
  // become (40 + 31) / 32 * 32 = 64.
  return std::aligned_alloc(align, (size + align - 1) / align * align);
}

} // namespace

namespace varnook::testing
{

AllocationCounter::AllocationCounter()
{
  // Reset before counting is enabled, so the count starts at zero.
  gAllocations = 0;
  gCounting = true;
}

AllocationCounter::~AllocationCounter()
{
  gCounting = false;
}

int AllocationCounter::Count() const
{
  return gAllocations;
}

FailingCAllocations::FailingCAllocations()
{
  gFailingC = true;
}

FailingCAllocations::~FailingCAllocations()
{
  gFailingC = false;
}

} // namespace varnook::testing

extern "C"
{
void* __wrap_malloc(std::size_t size)
{
  Count();
  // Counted even when failing, so a refused attempt still shows in the count.
  return gFailingC ? nullptr : __real_malloc(size);
}
void* __wrap_calloc(std::size_t count, std::size_t size)
{
  Count();
  return gFailingC ? nullptr : __real_calloc(count, size);
}
void* __wrap_realloc(void* pointer, std::size_t size)
{
  Count();
  return gFailingC ? nullptr : __real_realloc(pointer, size);
}
}

void* operator new(std::size_t size)
{
  if (void* p = Allocate(size))
    return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
  // Forwards to the scalar form, so the allocation is counted once.
  return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
  return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
  return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
  if (void* p = AllocateAligned(size, alignment))
    return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
  return operator new(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
  return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
  return AllocateAligned(size, alignment);
}
void operator delete(void* p) noexcept
{
  // Every block here came from malloc or aligned_alloc, so free releases every form.
  std::free(p);
}
void operator delete[](void* p) noexcept
{
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
  std::free(p);
}
