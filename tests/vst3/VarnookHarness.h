// The host harness: the built varnook.vst3 loaded with dlopen as a Linux host
// loads it, and one initialised instance of its plug-in per test.
#pragma once

#include "Module.h"
#include "PluginInstance.h"
#include "ProcessBlock.h"
#include "StateStream.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstunits.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace varnook_test
{

// The bundle built by this tree.
inline const std::string kBundle = VARNOOK_VST3_BUNDLE_PATH;

// Parameter ids the plug-in publishes.
enum : Steinberg::Vst::ParamID
{
  kThresholdId = 0,
  kCeilingId = 1,
  kSoftClipId = 2,
  kModeId = 3,
  kOversampleId = 4,
  kBypassId = 65536,
  kPresetId = 65537
};

// The five plain parameter values of a state, in index order.
using ParamValues = std::array<double, 5>;

// The state stream bytes for the values and the bypass flag.
std::vector<std::uint8_t> StateBytes(const ParamValues& values, std::int32_t bypass);
// The parameter values at the start of a state stream (which must hold them).
ParamValues ValuesOf(const std::vector<std::uint8_t>& state);
// Checks two sets of parameter values agree to 1e-9.
void ExpectValues(const ParamValues& actual, const ParamValues& expected);

// Sets sample s of an input channel of bus 0, in the block's sample size.
void SetInput(vst3host::ProcessBlock& block, Steinberg::int32 channel, Steinberg::int32 s, double value);
// Sample s of an output channel of bus 0, in the block's sample size.
double Output(vst3host::ProcessBlock& block, Steinberg::int32 channel, Steinberg::int32 s);

// Loads the bundle and creates an instance named by a host called hostName.
class VarnookHost : public ::testing::Test
{
protected:
  void SetUp() override { Load("Varnook Tests"); }

  // (Re)loads the module and creates an initialised instance for a host of that name.
  void Load(const std::string& hostName);
  // A second instance from the same module.
  std::unique_ptr<vst3host::PluginInstance> CreateInstance(const std::string& hostName = "Varnook Tests");

  Steinberg::Vst::IComponent* Component() const { return instance->Component(); }
  Steinberg::Vst::IAudioProcessor* Processor() const { return instance->Processor(); }
  Steinberg::Vst::IEditController* Controller() const { return instance->Controller(); }
  // The controller's unit and program interface.
  Steinberg::FUnknownPtr<Steinberg::Vst::IUnitInfo> UnitInfo() const;

  // The component's state stream.
  std::vector<std::uint8_t> State() const;
  // The plain parameter values the component's state holds.
  ParamValues Values() const { return ValuesOf(State()); }
  // Waits (up to a generous bound) until the host has been asked to restart
  // with flag; true when it was.
  bool WaitForRestart(Steinberg::int32 flag) const;
  // Sets up stereo processing of blockSize-sample blocks at 48 kHz and starts it.
  void StartProcessing(Steinberg::int32 sampleSize, Steinberg::int32 blockSize);

  std::unique_ptr<vst3host::Module> module;
  std::unique_ptr<vst3host::PluginInstance> instance;
};

} // namespace varnook_test
