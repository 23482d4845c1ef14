/*
 * Implements the host harness fixture and its helpers. A state stream holds the parameter doubles
 * followed by a 32-bit bypass flag. Load opens the bundle's module and makes one instance from it,
 * and the remaining members query that instance, wait for its restart requests or start its
 * processing. SetUp runs Load first, since every other member reads module or instance without
 * checking them.
 */
#include "VarnookHarness.h"

#include <chrono>
#include <cstring>
#include <thread>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace varnook_test
{

std::vector<std::uint8_t> StateBytes(const ParamValues& values, std::int32_t bypass)
{
  // For five values this is 5 * 8 + 4 = 44 bytes, with the bypass flag at offset 40.
  std::vector<std::uint8_t> bytes(values.size() * sizeof(double) + sizeof bypass);
  std::memcpy(bytes.data(), values.data(), values.size() * sizeof(double));
  std::memcpy(bytes.data() + values.size() * sizeof(double), &bypass, sizeof bypass);
  return bytes;
}

ParamValues ValuesOf(const std::vector<std::uint8_t>& state)
{
  // A state shorter than the five doubles leaves every value at zero rather than reading past its
  // end; any bytes after the 40 are ignored.
  ParamValues values{};
  if (state.size() >= sizeof values)
    std::memcpy(values.data(), state.data(), sizeof values);
  return values;
}

void ExpectValues(const ParamValues& actual, const ParamValues& expected)
{
  for (size_t i = 0; i < actual.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i], 1e-9) << "parameter " << i;
}

void SetInput(vst3host::ProcessBlock& block, int32 channel, int32 s, double value)
{
  // A block holds either float or double buffers, and its sample size picks which one; a 32-bit
  // block gets the value narrowed to float.
  if (block.SampleSize() == kSample32)
    block.Input32(0, channel)[s] = static_cast<float>(value);
  else
    block.Input64(0, channel)[s] = value;
}

double Output(vst3host::ProcessBlock& block, int32 channel, int32 s)
{
  return block.SampleSize() == kSample32 ? block.Output32(0, channel)[s] : block.Output64(0, channel)[s];
}

void VarnookHost::Load(const std::string& hostName)
{
  // The instance goes before the module it came from, so no plug-in object outlives the loaded
  // code behind it.
  instance.reset();
  module.reset();
  std::string error;
  module = vst3host::Module::Load(kBundle, error);
  // ASSERT_TRUE only returns from this void helper, so on failure the test goes on with an empty
  // module or instance.
  ASSERT_TRUE(module) << error;
  instance = vst3host::PluginInstance::CreateAudioModule(*module, hostName, error);
  ASSERT_TRUE(instance) << error;
}

std::unique_ptr<vst3host::PluginInstance> VarnookHost::CreateInstance(const std::string& hostName)
{
  std::string error;
  auto made = vst3host::PluginInstance::CreateAudioModule(*module, hostName, error);
  // EXPECT rather than ASSERT, because the function returns a value; a failure hands back an empty
  // pointer.
  EXPECT_TRUE(made) << error;
  return made;
}

FUnknownPtr<IUnitInfo> VarnookHost::UnitInfo() const
{
  // The controller is queried for IUnitInfo, so the result is empty when the controller does not
  // offer it.
  return FUnknownPtr<IUnitInfo>(Controller());
}

std::vector<std::uint8_t> VarnookHost::State() const
{
  std::vector<std::uint8_t> state;
  EXPECT_TRUE(instance->GetState(state)) << instance->Error();
  return state;
}

bool VarnookHost::WaitForRestart(int32 flag) const
{
  // The plug-in reports from its idle timer, every 20 ms; allow for a loaded machine.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline)
  {
    // The handler's flags accumulate, and any bit of flag counts; false comes only once the
    // deadline has passed.
    if (instance->Handler().RestartFlags() & flag)
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

void VarnookHost::StartProcessing(int32 sampleSize, int32 blockSize)
{
  // Setup, activation and start of processing go in this order, and each ASSERT stops the later
  // steps when a step fails.
  ASSERT_TRUE(instance->Setup(sampleSize, blockSize, 48000.0)) << instance->Error();
  ASSERT_TRUE(instance->SetActive(true)) << instance->Error();
  ASSERT_TRUE(instance->SetProcessing(true)) << instance->Error();
}

} // namespace varnook_test
