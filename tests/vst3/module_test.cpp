// The module as a host first meets it: entry points, factory and class information.
#include "VarnookHarness.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"

#include <cstring>
#include <thread>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace varnook_test
{
namespace
{

using ModuleTest = VarnookHost;

// Besides the names and version strings, the class reports cardinality 0x7FFFFFFF, classFlags 2
// and an empty class vendor. The factory reports only the Unicode flag.
TEST_F(ModuleTest, DescribesOneAudioEffectClassExactly)
{
  const vst3host::FactoryInfo& factory = module->Info();
  EXPECT_EQ(factory.vendor, "Marlpit Audio");
  EXPECT_EQ(factory.flags, PFactoryInfo::kUnicode);
  ASSERT_EQ(module->Classes().size(), 1u);
  const vst3host::ClassInfo& info = module->Classes()[0];
  EXPECT_EQ(info.category, "Audio Module Class");
  EXPECT_EQ(info.name, "Varnook");
  EXPECT_EQ(info.subCategories, "Fx|Dynamics");
  EXPECT_EQ(info.vendor, "");
  EXPECT_EQ(info.version, "4.1.0");
  EXPECT_EQ(info.sdkVersion, "VST 3.8.0");
  EXPECT_EQ(info.cardinality, 0x7FFFFFFF);
  EXPECT_EQ(info.classFlags, 2u);
  const unsigned char expected[16] = {0x0D, 0xE7, 0xAE, 0xF2, 0xDE, 0x00, 0x4E, 0x4F,
                                      'M',  'r',  'p',  't',  'w',  '7',  '9',  '6'};
  EXPECT_EQ(std::memcmp(info.cid, expected, 16), 0);
}

TEST_F(ModuleTest, EntryAndExitKeepOneCount)
{
  // Symbol looks up exported functions by name, and both InitDll and ExitDll must be present.
  auto initDll = reinterpret_cast<bool (*)()>(module->Symbol("InitDll"));
  auto exitDll = reinterpret_cast<bool (*)()>(module->Symbol("ExitDll"));
  ASSERT_TRUE(initDll && exitDll);
  // The harness entered once through ModuleEntry.
  EXPECT_TRUE(initDll());
  // The harness's entry counts one, and the two entries make three. The three exits bring the
  // count back to zero, so the fourth exit has nothing to undo and fails.
  EXPECT_TRUE(initDll());
  EXPECT_TRUE(exitDll());
  EXPECT_TRUE(exitDll());
  EXPECT_TRUE(exitDll()) << "the exit that reaches zero runs the module's exit hook";
  EXPECT_FALSE(exitDll()) << "an exit without an entry";
  EXPECT_TRUE(initDll());
  EXPECT_TRUE(initDll()) << "back to the harness's own entry";
  EXPECT_EQ(module->Symbol("CreateVST3PluginInstance"), nullptr) << "only the entry points are exported";
}

// Every call returns the same factory with one more reference, so the two releases balance the two
// calls. addRef followed by release must return one less than addRef did.
TEST_F(ModuleTest, HandsOutOneFactoryWithAReferencePerCall)
{
  auto getFactory = reinterpret_cast<IPluginFactory* (*)()>(module->Symbol("GetPluginFactory"));
  ASSERT_NE(getFactory, nullptr);
  IPluginFactory* first = getFactory();
  IPluginFactory* second = getFactory();
  EXPECT_EQ(first, second);
  EXPECT_EQ(first, module->Factory());
  const uint32 afterAddRef = first->addRef();
  EXPECT_EQ(first->release(), afterAddRef - 1);
  first->release();
  second->release();
  EXPECT_EQ(module->Factory()->countClasses(), 1);
}

// Four threads call createInstance at once. Every call must give a non-null processor distinct
// from the others, and each is released at the end.
TEST_F(ModuleTest, CreatesIndependentInstancesFromSeveralThreads)
{
  const vst3host::ClassInfo& info = module->Classes()[0];
  IAudioProcessor* made[4] = {};
  std::thread threads[4];
  for (int i = 0; i < 4; ++i)
    threads[i] = std::thread([&, i] {
      module->Factory()->createInstance(info.cid, IAudioProcessor::iid, reinterpret_cast<void**>(&made[i]));
    });
  for (auto& thread : threads)
    thread.join();
  for (int i = 0; i < 4; ++i)
  {
    ASSERT_NE(made[i], nullptr);
    for (int j = 0; j < i; ++j)
      EXPECT_NE(made[i], made[j]);
  }
  for (IAudioProcessor* processor : made)
    processor->release();
}

TEST_F(ModuleTest, RefusesUnknownClassesAndInterfaces)
{
  TUID unknown = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  // obj starts non-null, so the check after createInstance shows that a refused call writes null
  // into it.
  void* obj = reinterpret_cast<void*>(1);
  EXPECT_NE(module->Factory()->createInstance(unknown, IAudioProcessor::iid, &obj), kResultOk);
  EXPECT_EQ(obj, nullptr);
  FUnknownPtr<IAudioProcessor> processor(Component());
  ASSERT_TRUE(processor);
  void* none = nullptr;
  // An unknown interface id is refused the same way, leaving none null.
  EXPECT_NE(Component()->queryInterface(unknown, &none), kResultOk);
  EXPECT_EQ(none, nullptr);
}

} // namespace
} // namespace varnook_test
