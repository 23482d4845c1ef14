// Driving a loaded plug-in through its whole life as a host does: create,
// initialise, arrange buses, set up, activate, process 32- and 64-bit blocks
// with parameter changes, save and restore state, terminate.
#include "Module.h"
#include "PluginInstance.h"
#include "ProcessBlock.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

// Parameter id that the tests send gain changes to.
constexpr ParamID kGainId = 0;
// Samples per block for every ProcessBlock here.
constexpr int32 kBlock = 256;
const std::string kBundle = std::string (VARNOOK_TEST_BUNDLES) + "/testgain.vst3";

// Input sample s of channel c: distinct, non-zero values.
double InputValue (int32 channel, int32 s)
{
	// Channel 0 rises by 0.001 per sample and channel 1 falls by 0.002; sample 99, for example, is
	// 0.1 and -0.2. Every sample differs, so a wrong channel or offset shows up.
	return (channel == 0 ? 0.001 : -0.002) * (s + 1);
}

// Fills each channel of input bus 0 over the block's whole capacity; input selects the 32- or
// 64-bit accessor, so one function serves both sample sizes.
template <typename Sample>
void FillInput (vst3host::ProcessBlock& block, Sample* (vst3host::ProcessBlock::*input) (int32, int32),
                int32 channels)
{
	for (int32 c = 0; c < channels; ++c)
	{
		Sample* samples = (block.*input) (0, c);
		for (int32 s = 0; s < block.Capacity (); ++s)
			samples[s] = static_cast<Sample> (InputValue (c, s));
	}
}

// A gain plug-in loaded from its bundle; the instance goes before the module.
class LoadedGain : public ::testing::Test
{
protected:
	void SetUp () override
	{
		std::string error;
		module = vst3host::Module::Load (kBundle, error);
		ASSERT_TRUE (module) << error;
		instance = vst3host::PluginInstance::CreateAudioModule (*module, "Varnook Render", error);
		ASSERT_TRUE (instance) << error;
	}

	// Makes a further instance of the class at classIndex; at () throws when the index is past the
	// last class.
	std::unique_ptr<vst3host::PluginInstance> Create (std::size_t classIndex)
	{
		std::string error;
		auto made = vst3host::PluginInstance::Create (*module, module->Classes ().at (classIndex),
		                                              "Varnook Render", error);
		EXPECT_TRUE (made) << error;
		return made;
	}

	// Declared before instance, so instance is destroyed first while the module is still loaded.
	std::unique_ptr<vst3host::Module> module;
	std::unique_ptr<vst3host::PluginInstance> instance;
};

TEST_F (LoadedGain, IsOneObjectWithStereoBuses)
{
	EXPECT_TRUE (instance->SingleObject ());
	ASSERT_NE (instance->Controller (), nullptr);
	EXPECT_EQ (instance->Controller ()->getParameterCount (), 1);
	// Each direction has one bus of two channels.
	EXPECT_EQ (instance->AudioChannels (kInput), std::vector<int32> {2});
	EXPECT_EQ (instance->AudioChannels (kOutput), std::vector<int32> {2});

	ASSERT_TRUE (instance->SetBusArrangements ({SpeakerArr::kMono}, {SpeakerArr::kMono})) << instance->Error ();
	EXPECT_EQ (instance->AudioChannels (kOutput), std::vector<int32> {1});
	// Two input buses against one output bus are refused, and the error names the refused call.
	EXPECT_FALSE (instance->SetBusArrangements ({SpeakerArr::kStereo, SpeakerArr::kStereo}, {SpeakerArr::kStereo}));
	EXPECT_NE (instance->Error ().find ("setBusArrangements was refused"), std::string::npos) << instance->Error ();
}

struct SampleSizeCase
{
	const char* name;
	int32 sampleSize;
};

// Test names and failure messages show the case by name.
void PrintTo (const SampleSizeCase& c, std::ostream* os)
{
	*os << c.name;
}

class GainProcessing : public LoadedGain, public ::testing::WithParamInterface<SampleSizeCase>
{
protected:
	// Output sample s of channel c after the block (of either sample size).
	double Output (vst3host::ProcessBlock& block, int32 c, int32 s)
	{
		return GetParam ().sampleSize == kSample64 ? block.Output64 (0, c)[s] : block.Output32 (0, c)[s];
	}
};

TEST_P (GainProcessing, AppliesAParameterChangeFromItsSampleOffset)
{
	const int32 size = GetParam ().sampleSize;
	// Setup, activation and switching processing on all come before the first Process.
	ASSERT_TRUE (instance->Setup (size, kBlock, 48000.0)) << instance->Error ();
	ASSERT_TRUE (instance->SetActive (true)) << instance->Error ();
	ASSERT_TRUE (instance->SetProcessing (true)) << instance->Error ();

	vst3host::ProcessBlock block (size, {2}, {2}, kBlock);
	if (size == kSample64)
		FillInput (block, &vst3host::ProcessBlock::Input64, 2);
	else
		FillInput (block, &vst3host::ProcessBlock::Input32, 2);
	block.SetTransport (90.0, true);

	// Normalised 0.25 is a linear gain of 0.5, from sample 100 on.
	ASSERT_TRUE (block.AddParameterChange (kGainId, 100, 0.25));
	ASSERT_TRUE (instance->Process (block, kBlock)) << instance->Error ();
	// The plug-in computes in double and rounds the 32-bit output to float, so that case needs a
	// looser tolerance.
	const double tolerance = size == kSample64 ? 1e-15 : 1e-7;
	for (int32 c = 0; c < 2; ++c)
	{
		// Samples 0 and 99 come before the change at offset 100 and keep gain 1.0; samples 100 and
		// 255 get 0.5. For example, channel 1 sample 100 is -0.202 * 0.5 = -0.101.
		for (int32 s : {0, 99, 100, kBlock - 1})
			EXPECT_NEAR (Output (block, c, s), InputValue (c, s) * (s < 100 ? 1.0 : 0.5), tolerance)
			    << "channel " << c << " sample " << s;
	}

	// The next block has no changes: the gain stays, and the transport moved on.
	ASSERT_TRUE (instance->Process (block, 64)) << instance->Error ();
	EXPECT_NEAR (Output (block, 1, 0), InputValue (1, 0) * 0.5, tolerance);
	// The two blocks together cover 256 + 64 = 320 samples. At 90 beats per minute, which is 1.5
	// per second, that is 320 / 48000 * 1.5 = 0.01 quarter notes.
	EXPECT_EQ (block.Context ().projectTimeSamples, kBlock + 64);
	EXPECT_DOUBLE_EQ (block.Context ().projectTimeMusic, (kBlock + 64) / 48000.0 * 1.5);
	EXPECT_EQ (block.InputParameterChanges ().getParameterCount (), 0) << "changes are consumed by their block";

	// Processing is switched off and the plug-in deactivated in the reverse order of the start.
	ASSERT_TRUE (instance->SetProcessing (false));
	ASSERT_TRUE (instance->SetActive (false));
}

INSTANTIATE_TEST_SUITE_P (SampleSizes, GainProcessing,
                          ::testing::Values (SampleSizeCase {"Float32", kSample32},
                                             SampleSizeCase {"Double64", kSample64}),
                          [] (const ::testing::TestParamInfo<SampleSizeCase>& info) {
	                          return std::string (info.param.name);
                          });

TEST_F (LoadedGain, RefusesABlockOfAnotherSampleSizeThanTheSetup)
{
	ASSERT_TRUE (instance->Setup (kSample32, kBlock, 44100.0));
	vst3host::ProcessBlock block (kSample64, {2}, {2}, kBlock);
	// The block is 64-bit after a 32-bit setup; Process refuses it and the error names the size
	// that was set up.
	EXPECT_FALSE (instance->Process (block, kBlock));
	EXPECT_NE (instance->Error ().find ("set up for 32-bit"), std::string::npos) << instance->Error ();
}

TEST_F (LoadedGain, StateMovesToAnotherInstanceAndTheHostIsAskedToRereadValues)
{
	ASSERT_TRUE (instance->Setup (kSample32, kBlock, 44100.0));
	vst3host::ProcessBlock block (kSample32, {2}, {2}, kBlock);
	ASSERT_TRUE (block.AddParameterChange (kGainId, 0, 0.25));
	// The change at offset 0 leaves the stored gain at 0.25, so the state holds just that value.
	ASSERT_TRUE (instance->Process (block, kBlock));

	std::vector<std::uint8_t> state;
	ASSERT_TRUE (instance->GetState (state)) << instance->Error ();
	// The state is the normalised gain as one raw double.
	ASSERT_EQ (state.size (), sizeof (double));
	double saved = 0.0;
	std::memcpy (&saved, state.data (), sizeof (saved));
	EXPECT_EQ (saved, 0.25);

	auto other = Create (0);
	ASSERT_TRUE (other);
	ASSERT_TRUE (other->SetState (state)) << other->Error ();
	EXPECT_EQ (other->Controller ()->getParamNormalized (kGainId), 0.25);
	// Setting the state on the single object mirrors the value into its parameter and asks its
	// handler to reread parameter values.
	EXPECT_EQ (other->Handler ().RestartFlags (), kParamValuesChanged);
	std::vector<std::uint8_t> again;
	ASSERT_TRUE (other->GetState (again));
	EXPECT_EQ (again, state);

	ASSERT_TRUE (other->Setup (kSample32, kBlock, 44100.0));
	vst3host::ProcessBlock otherBlock (kSample32, {2}, {2}, kBlock);
	FillInput (otherBlock, &vst3host::ProcessBlock::Input32, 2);
	ASSERT_TRUE (other->Process (otherBlock, kBlock));
	// The restored 0.25 gives the new instance a linear gain of 0.5 in its first block.
	EXPECT_FLOAT_EQ (otherBlock.Output32 (0, 0)[10], static_cast<float> (InputValue (0, 10) * 0.5));

	// Four bytes are fewer than a double, so the plug-in refuses to load them.
	EXPECT_FALSE (other->SetState ({1, 2, 3, 4}));
	EXPECT_NE (other->Error ().find ("setState failed"), std::string::npos) << other->Error ();
}

TEST_F (LoadedGain, ASeparateControllerIsCreatedConnectedAndGivenTheState)
{
	// Class 1 is the gain whose processor and controller are separate objects.
	auto split = Create (1);
	ASSERT_TRUE (split);
	EXPECT_FALSE (split->SingleObject ());
	ASSERT_NE (split->Controller (), nullptr);
	EXPECT_NE (static_cast<FUnknown*> (split->Controller ()), static_cast<FUnknown*> (split->Component ()));
	EXPECT_EQ (split->Controller ()->getParamNormalized (kGainId), 0.5) << "from the component's state";

	double value = 0.125;
	std::vector<std::uint8_t> state (sizeof (value));
	std::memcpy (state.data (), &value, sizeof (value));
	ASSERT_TRUE (split->SetState (state)) << split->Error ();
	EXPECT_EQ (split->Controller ()->getParamNormalized (kGainId), 0.125);

	// The separate processor takes only 32-bit samples, so a 64-bit setup is refused.
	EXPECT_FALSE (split->Setup (kSample64, kBlock, 44100.0));
	EXPECT_NE (split->Error ().find ("cannot process 64-bit samples"), std::string::npos) << split->Error ();
	ASSERT_TRUE (split->Setup (kSample32, kBlock, 44100.0)) << split->Error ();
	ASSERT_TRUE (split->SetActive (true));
	vst3host::ProcessBlock block (kSample32, {2}, {2}, kBlock);
	FillInput (block, &vst3host::ProcessBlock::Input32, 2);
	ASSERT_TRUE (split->Process (block, kBlock)) << split->Error ();
	// State 0.125 gives a linear gain of 0.25, so channel 1 sample 3 is -0.008 * 0.25 = -0.002.
	EXPECT_FLOAT_EQ (block.Output32 (0, 1)[3], static_cast<float> (InputValue (1, 3) * 0.25));

	split->Terminate ();
	// After Terminate the component is released, and later calls such as SetActive fail instead of
	// reaching it.
	EXPECT_EQ (split->Component (), nullptr);
	EXPECT_FALSE (split->SetActive (true));
}

} // namespace
