// The VST3 binding and its factory serve any plug-in: a second module built
// from the same binding around the test plug-in describes and creates it.
#include "Module.h"
#include "PluginInstance.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace varnook_test
{
namespace
{

TEST(ForeignPluginTest, TheFactoryDescribesAndCreatesThePluginItIsBuiltWith)
{
  std::string error;
  std::unique_ptr<vst3host::Module> module = vst3host::Module::Load(VARNOOK_TESTMIDI_BUNDLE_PATH, error);
  ASSERT_TRUE(module) << error;
  const vst3host::FactoryInfo& factory = module->Info();
  EXPECT_EQ(factory.vendor, "Tests");
  EXPECT_EQ(factory.url, "https://tests.invalid");
  EXPECT_EQ(factory.email, "tests@tests.invalid");
  ASSERT_EQ(module->Classes().size(), 1u);
  const vst3host::ClassInfo& info = module->Classes()[0];
  EXPECT_EQ(info.category, "Audio Module Class");
  EXPECT_EQ(info.name, "Test MIDI");
  EXPECT_EQ(info.subCategories, "Fx|Instrument");
  EXPECT_EQ(info.version, "1.2.3");
  const unsigned char expected[16] = {0x0D, 0xE7, 0xAE, 0xF2, 0xDE, 0x00, 0x4E, 0x4F,
                                      'T',  's',  't',  's',  'T',  'M',  'i',  'd'};
  EXPECT_EQ(std::memcmp(info.cid, expected, 16), 0);

  auto instance = vst3host::PluginInstance::CreateAudioModule(*module, "Tests", error);
  ASSERT_TRUE(instance) << error;
  // Four parameters, bypass, preset, and the MIDI controllers of its MIDI input.
  EXPECT_GT(instance->Controller()->getParameterCount(), 6);
  EXPECT_EQ(instance->AudioChannels(kInput), std::vector<int32>{2});
}

} // namespace
} // namespace varnook_test
