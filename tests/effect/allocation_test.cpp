// The audio path never allocates: blocks in every mode and layout,
// parameter changes, transitions, bypass, restarts and idle ticks are run
// while every allocation made on this thread is counted.
//
// Global operator new is replaced here, and the C allocation functions are
// wrapped at link time (--wrap), so both C++ and C allocations are seen.

#include "PluginHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

extern "C" void* __real_malloc(std::size_t size);

namespace
{

thread_local bool gCounting = false;
thread_local int gAllocations = 0;

void Count()
{
  if (gCounting)
    ++gAllocations;
}

void* Allocate(std::size_t size)
{
  Count();
  return __real_malloc(size ? size : 1);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment)
{
  Count();
  const std::size_t align = static_cast<std::size_t>(alignment);
  return std::aligned_alloc(align, (size + align - 1) / align * align);
}

// Counts the allocations made on this thread while it lives.
class AllocationCounter
{
public:
  AllocationCounter()
  {
    gAllocations = 0;
    gCounting = true;
  }
  ~AllocationCounter() { gCounting = false; }
  int Count() const { return gAllocations; }
};

} // namespace

void* operator new(std::size_t size)
{
  if (void* p = Allocate(size))
    return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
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

extern "C"
{
void* __real_calloc(std::size_t count, std::size_t size);
void* __real_realloc(void* p, std::size_t size);
void* __wrap_malloc(std::size_t size)
{
  Count();
  return __real_malloc(size);
}
void* __wrap_calloc(std::size_t count, std::size_t size)
{
  Count();
  return __real_calloc(count, size);
}
void* __wrap_realloc(void* p, std::size_t size)
{
  Count();
  return __real_realloc(p, size);
}
}

namespace
{

using namespace varnook;
using namespace varnook::testing;

constexpr int kLongest = 20000;

// Host buffers made before counting starts.
struct Buffers
{
  std::vector<double> in[2] = {Sine(kLongest, 1.4, 301.0), Sine(kLongest, 0.9, 77.0)};
  std::vector<double> out[2] = {std::vector<double>(kLongest), std::vector<double>(kLongest)};
  double* inputs[2] = {in[0].data(), in[1].data()};
  double* outputs[2] = {out[0].data(), out[1].data()};
};

TEST(Allocation, TheCountingSeesCAndCppAllocations)
{
  AllocationCounter counter;
  std::vector<double> cpp(3);
  iplug::HeapBuffer c(16);
  c.Resize(100);
  EXPECT_EQ(counter.Count(), 2);
}

TEST(Allocation, NoBlockParameterChangeTransitionOrRestartAllocates)
{
  for (iplug::ApiType api : {iplug::kAPIVST3, iplug::kAPIAAX})
  {
    PluginHarness h(api);
    Varnook& p = h.Plugin();
    Buffers b;
    // The host's set-up: the processor's block size for the longest block.
    p.ProcessBlock(b.inputs, 2, b.outputs, 2, kLongest);

    AllocationCounter counter;
    for (int mode : {kModeClip, kModeOff, kModeLimit})
    {
      for (double oversample : {0.0, 1.0, 0.0})
      {
        h.Set(kMode, mode);
        h.Set(kOversample, oversample);
        for (int block = 0; block < 12; ++block)
        {
          h.Set(kThreshold, -0.5 * block);
          h.Set(kCeiling, -0.25 * block);
          h.Set(kSoftClip, 0.5 * block);
          const int frames = block % 3 == 0 ? 1 : 256 + 61 * block;
          p.ProcessBlock(b.inputs, block % 2 ? 2 : 1, b.outputs, 2, frames);
          p.Tick();
        }
        p.SetBypassed(true);
        p.ProcessBlock(b.inputs, 2, b.outputs, 2, 700);
        p.RenderBypassed(b.inputs, 700);
        p.PassThrough(b.inputs, 2, b.outputs, 2, 700);
        p.SetBypassed(false);
        // A host may stop processing from its audio thread, which silences the delay lines.
        p.OnProcessingReset();
        p.OnActiveChanged(false);
        p.OnActiveChanged(true);
        p.PassThrough(b.inputs, 2, b.outputs, 2, 300);
      }
    }
    p.ProcessBlock(b.inputs, 2, b.outputs, 2, kLongest);
    EXPECT_EQ(counter.Count(), 0) << "API type " << api;
  }
}

} // namespace
