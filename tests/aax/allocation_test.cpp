// The AAX render path never allocates: blocks through the process procedure in every
// mode, with oversampling, bypass and host updates between them, while every
// allocation made on the rendering thread is counted.
//
// Global operator new is replaced here, and the C allocation functions are wrapped at
// link time (--wrap), so both C++ and C allocations are seen.
#include "AAX_RegisterPlugin.h"
#include "ACFAPI.h"
#include "Host.h"
#include "HostInstance.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

extern "C" void* __real_malloc(std::size_t size);
extern "C" void* __real_calloc(std::size_t count, std::size_t size);
extern "C" void* __real_realloc(void* pointer, std::size_t size);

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

} // namespace

extern "C" void* __wrap_malloc(std::size_t size)
{
  Count();
  return __real_malloc(size);
}
extern "C" void* __wrap_calloc(std::size_t count, std::size_t size)
{
  Count();
  return __real_calloc(count, size);
}
extern "C" void* __wrap_realloc(void* pointer, std::size_t size)
{
  Count();
  return __real_realloc(pointer, size);
}

void* operator new(std::size_t size)
{
  if (void* p = Allocate(size))
    return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment)
{
  if (void* p = AllocateAligned(size, alignment))
    return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) { return operator new(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
  return AllocateAligned(size, alignment);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace
{

TEST(AAXRenderAllocation, NoBlockAllocates)
{
  aaxhost::Host host;
  ASSERT_EQ(ACFStartup(host.Unknown()), 0);
  IACFUnknown* definition = nullptr;
  ASSERT_EQ(ACFRegisterPlugin(host.Unknown(), &definition), 0);
  {
    aaxhost::HostInstance instance(host);
    ASSERT_TRUE(instance.Valid());
    constexpr int kFrames = 1024;
    std::vector<float> inL(kFrames), inR(kFrames), outL(kFrames), outR(kFrames);
    for (int i = 0; i < kFrames; ++i)
    {
      inL[static_cast<size_t>(i)] = (i % 37 < 18 ? 1.7f : -1.3f) * static_cast<float>(i % 11) / 10.0f;
      inR[static_cast<size_t>(i)] = -inL[static_cast<size_t>(i)];
    }
    float* in[2] = {inL.data(), inR.data()};
    float* out[2] = {outL.data(), outR.data()};
    // The first block of the largest size grows the buffers, as any host's first block does.
    instance.Render(in, 2, out, 2, kFrames);

    const struct
    {
      const char* id;  // a host update before the blocks, or null
      double value;
      int frames;
      int32_t stem;
    } steps[] = {
      {nullptr, 0.0, kFrames, 0x00010002}, {"1", 0.4, 512, 0x00010002},      {"4", 0.0, kFrames, 0x00010002},
      {"4", 0.5, 333, 0x00010002},         {"5", 1.0, kFrames, 0x00010002},   {"3", 0.8, 64, 0x00010002},
      {"MasterBypassID", 1.0, kFrames, 0x00010002}, {"MasterBypassID", 0.0, 700, 0x00010002},
      {"4", 1.0, kFrames, 0x00000001},     {"5", 0.0, kFrames, 0x00000001},
    };
    for (const auto& step : steps)
    {
      if (step.id)
        instance.Effect()->UpdateParameterFromHost(step.id, step.value, 0);
      host.SetStemFormats(step.stem, step.stem);
      host.SetRecording(false);
      gAllocations = 0;
      gCounting = true;
      for (int block = 0; block < 12; ++block)
        instance.Render(in, 2, out, 2, step.frames);
      gCounting = false;
      host.SetRecording(true);
      EXPECT_EQ(gAllocations, 0) << (step.id ? step.id : "start") << " " << step.value;
    }

    // The count sees allocations: a block longer than any before grows the buffers.
    std::vector<float> longL(4 * kFrames), longR(4 * kFrames), longOutL(4 * kFrames), longOutR(4 * kFrames);
    float* longIn[2] = {longL.data(), longR.data()};
    float* longOut[2] = {longOutL.data(), longOutR.data()};
    gAllocations = 0;
    gCounting = true;
    instance.Render(longIn, 2, longOut, 2, 4 * kFrames);
    gCounting = false;
    EXPECT_GT(gAllocations, 0);
  }
  definition->Release();
  ACFShutdown(nullptr);
}

} // namespace
