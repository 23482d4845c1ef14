// The binding object's one reference count, shared by all of its interfaces,
// under threads that add and drop references at the same time.
#include "ReferenceCountRaces.h"
#include "TestMidiPlug.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace varnook_test
{
namespace
{

// Counts destructor runs. It is atomic because the last release may happen on any racing thread.
std::atomic<int> gDestroyed{0};

class CountedPlug : public TestMidiPlug
{
public:
  ~CountedPlug() override { gDestroyed.fetch_add(1); }
};

constexpr int kThreads = 8;

TEST(PluginReferenceCountTest, PairsOnEveryInterfaceLeaveTheCountIntact)
{
  gDestroyed = 0;
  auto* plug = new CountedPlug;
  IAudioProcessor* processor = plug;
  IEditController* controller = plug;
  // Racing addRef/release pairs through either interface must leave the single shared count at 1.
  // addRef through the other interface then answers 2, and two releases reach 0 and delete once.
  EXPECT_EQ(AddAndDropTogether(processor, kThreads / 2, 20000).impossibleAnswers, 0);
  EXPECT_EQ(AddAndDropTogether(controller, kThreads / 2, 20000).impossibleAnswers, 0);
  EXPECT_EQ(controller->addRef(), 2u);
  EXPECT_EQ(processor->release(), 1u);
  EXPECT_EQ(gDestroyed.load(), 0);
  EXPECT_EQ(processor->release(), 0u);
  EXPECT_EQ(gDestroyed.load(), 1);
}

TEST(PluginReferenceCountTest, LastReferencesDroppedTogetherDeleteOnce)
{
  for (int round = 0; round < 50; ++round)
  {
    gDestroyed = 0;
    auto* plug = new CountedPlug;
    FUnknown* unknown = static_cast<IAudioProcessor*>(plug);
    // Seven more references make eight, one per thread. When all threads drop together, exactly
    // one release must answer 0, and 50 rounds give the race more chances.
    for (int t = 1; t < kThreads; ++t)
      unknown->addRef();
    ASSERT_EQ(DropLastReferencesTogether(unknown, kThreads).zeroAnswers, 1) << "round " << round;
    ASSERT_EQ(gDestroyed.load(), 1) << "round " << round;
  }
}

} // namespace
} // namespace varnook_test
