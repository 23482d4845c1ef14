// The reference counts of the SDK objects a plug-in is made of, under threads
// that add and drop references on one object at the same time.
#include "ReferenceCountRaces.h"

#include "base/source/fobject.h"
#include "public.sdk/source/common/memorystream.h"
#include "public.sdk/source/common/refcountedobject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

using namespace Steinberg;

namespace varnook_test
{
namespace
{

std::atomic<int> gDestroyed{0};

// An SDK object counted by FObject.
class CountedFObject : public FObject
{
public:
  ~CountedFObject() override { gDestroyed.fetch_add(1); }
};

// An SDK object counted by IMPLEMENT_REFCOUNT.
class CountedMemoryStream : public MemoryStream
{
public:
  ~CountedMemoryStream() override { gDestroyed.fetch_add(1); }
};

// An object counted by our own base.
class CountedRefObject : public RefCountedObject<FUnknown>
{
public:
  ~CountedRefObject() override { gDestroyed.fetch_add(1); }
  tresult PLUGIN_API queryInterface(const TUID, void** obj) override
  {
    *obj = nullptr;
    return kNoInterface;
  }
};

struct Kind
{
  const char* name;
  std::function<FUnknown*()> make; // a new object holding one reference
};

const Kind kKinds[] = {
  {"FObject", [] { return static_cast<FUnknown*>(new CountedFObject); }},
  {"MemoryStream", [] { return static_cast<FUnknown*>(new CountedMemoryStream); }},
  {"RefCountedObject", [] { return static_cast<FUnknown*>(new CountedRefObject); }},
};

constexpr int kThreads = 8;

TEST(ReferenceCountTest, PairsFromManyThreadsLeaveTheCountIntact)
{
  for (const Kind& kind : kKinds)
  {
    SCOPED_TRACE(kind.name);
    gDestroyed = 0;
    FUnknown* object = kind.make();
    EXPECT_EQ(AddAndDropTogether(object, kThreads, 20000).impossibleAnswers, 0);
    EXPECT_EQ(object->addRef(), 2u);
    EXPECT_EQ(object->release(), 1u);
    EXPECT_EQ(gDestroyed.load(), 0);
    EXPECT_EQ(object->release(), 0u);
    EXPECT_EQ(gDestroyed.load(), 1);
  }
}

TEST(ReferenceCountTest, LastReferencesDroppedTogetherDeleteOnce)
{
  for (const Kind& kind : kKinds)
  {
    SCOPED_TRACE(kind.name);
    for (int round = 0; round < 100; ++round)
    {
      gDestroyed = 0;
      FUnknown* object = kind.make();
      for (int t = 1; t < kThreads; ++t)
        object->addRef();
      ASSERT_EQ(DropLastReferencesTogether(object, kThreads).zeroAnswers, 1) << "round " << round;
      ASSERT_EQ(gDestroyed.load(), 1) << "round " << round;
    }
  }
}

} // namespace
} // namespace varnook_test
