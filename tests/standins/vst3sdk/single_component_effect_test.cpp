// The single-component effect: one object answering every component,
// processor and controller interface on one reference count, its bus lists,
// its defaults, its lifecycle, and edits forwarded to the host's handler.
#include "ComponentHandler.h"
#include "HostContext.h"
#include "plugin/TestGain.h"

#include "pluginterfaces/base/ustring.h"
#include "pluginterfaces/vst/ivstchannelcontextinfo.h"
#include "pluginterfaces/vst/ivstmidicontrollers.h"
#include "pluginterfaces/vst/ivstunits.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

// An effect owned by the test and initialised with a host context.
class Effect : public ::testing::Test
{
protected:
	// owned adopts the reference from new, and initialize receives the host context as its
	// IHostApplication.
	void SetUp () override
	{
		effect = owned (new testgain::TestGain);
		ASSERT_EQ (effect->initialize (static_cast<IHostApplication*> (host.get ())), kResultOk);
	}
	// Runs after every test; the test that terminates also initialises again, so this always ends
	// an initialised effect.
	void TearDown () override { effect->terminate (); }

	// host is declared before effect, so it is destroyed after the effect it was given to.
	IPtr<vst3host::HostContext> host = owned (new vst3host::HostContext ("Test Host"));
	IPtr<testgain::TestGain> effect;
};

struct InterfaceCase
{
	const char* name;
	// A reference to an interface id constant that outlives the array.
	const TUID& iid;
};

TEST_F (Effect, AnswersEveryInterfaceItImplementsOnOneReferenceCount)
{
	const InterfaceCase cases[] = {
	    {"FUnknown", FUnknown_iid},
	    {"IDependent", IDependent_iid},
	    {"IPluginBase", IPluginBase_iid},
	    {"IConnectionPoint", IConnectionPoint_iid},
	    {"IEditController", IEditController_iid},
	    {"IEditController2", IEditController2_iid},
	    {"IUnitInfo", IUnitInfo_iid},
	    {"IComponent", IComponent_iid},
	    {"IAudioProcessor", IAudioProcessor_iid},
	    {"IProcessContextRequirements", IProcessContextRequirements_iid},
	};
	// Each successful query below adds one reference, so the count grows by the number of cases.
	const int32 before = effect->getRefCount ();
	std::vector<FUnknown*> answered;
	for (const InterfaceCase& c : cases)
	{
		void* obj = nullptr;
		ASSERT_EQ (effect->queryInterface (c.iid, &obj), kResultOk) << c.name;
		ASSERT_NE (obj, nullptr) << c.name;
		answered.push_back (static_cast<FUnknown*> (obj));
	}
	EXPECT_EQ (effect->getRefCount (), before + static_cast<int32> (std::size (cases)));

	// Each interface pointer is a view of the same object: the component's
	// controller found by query is the effect itself.
	FUnknownPtr<IEditController> controller (static_cast<IComponent*> (effect.get ()));
	// The controller queried from the component view is the same object, and the FUnknownPtr keeps
	// the reference it received.
	EXPECT_EQ (controller.get (), static_cast<IEditController*> (effect.get ()));

	for (FUnknown* unknown : answered)
		unknown->release ();
	EXPECT_EQ (effect->getRefCount (), before + 1) << "only the FUnknownPtr above still holds one";

	// Interfaces the effect does not implement; the sentinel 0x1 checks that the out pointer is
	// cleared.
	for (const TUID* other : {&IMidiMapping_iid, &ChannelContext::IInfoListener_iid})
	{
		void* obj = reinterpret_cast<void*> (0x1);
		EXPECT_EQ (effect->queryInterface (*other, &obj), kNoInterface);
		EXPECT_EQ (obj, nullptr);
	}
}

TEST_F (Effect, KnowsItsClassChain)
{
	for (const char* name : {"SingleComponentEffect", "EditControllerEx1", "EditController", "ComponentBase",
	                         "FObject"})
		EXPECT_TRUE (effect->isTypeOf (name, true)) << name;
	// With false only the exact class matches, so a base class name fails; "Component" is not in
	// this chain at all.
	EXPECT_FALSE (effect->isTypeOf ("EditController", false));
	EXPECT_FALSE (effect->isTypeOf ("Component", true));
}

TEST_F (Effect, DescribesAndActivatesItsBuses)
{
	// initialize declared one stereo input and one stereo output audio bus, and no event buses.
	EXPECT_EQ (effect->getBusCount (kAudio, kInput), 1);
	EXPECT_EQ (effect->getBusCount (kAudio, kOutput), 1);
	EXPECT_EQ (effect->getBusCount (kEvent, kInput), 0);

	BusInfo info {};
	ASSERT_EQ (effect->getBusInfo (kAudio, kOutput, 0, info), kResultTrue);
	EXPECT_EQ (info.mediaType, kAudio);
	EXPECT_EQ (info.direction, kOutput);
	EXPECT_EQ (info.channelCount, 2);
	EXPECT_EQ (info.busType, kMain);
	EXPECT_EQ (info.flags, static_cast<uint32> (BusInfo::kDefaultActive));
	EXPECT_EQ (std::u16string (reinterpret_cast<const char16_t*> (info.name)), u"Stereo Out");

	// An index past the end, a negative index, or a media type with no buses is rejected.
	EXPECT_EQ (effect->getBusInfo (kAudio, kOutput, 1, info), kInvalidArgument);
	EXPECT_EQ (effect->getBusInfo (kAudio, kInput, -1, info), kInvalidArgument);
	EXPECT_EQ (effect->getBusInfo (kEvent, kInput, 0, info), kInvalidArgument);
	EXPECT_EQ (effect->activateBus (kAudio, kInput, 0, false), kResultTrue);
	EXPECT_EQ (effect->activateBus (kAudio, kInput, 1, true), kInvalidArgument);
	EXPECT_EQ (effect->activateBus (kEvent, kOutput, 0, true), kInvalidArgument);
}

TEST_F (Effect, ArrangesExistingBusesOnly)
{
	SpeakerArrangement mono = SpeakerArr::kMono;
	SpeakerArrangement two[] = {SpeakerArr::kStereo, SpeakerArr::kStereo};
	// Mono is accepted on both buses, and the input bus's channel count then reads 1.
	EXPECT_EQ (effect->setBusArrangements (&mono, 1, &mono, 1), kResultTrue);
	SpeakerArrangement arrangement = 0;
	ASSERT_EQ (effect->getBusArrangement (kOutput, 0, arrangement), kResultTrue);
	EXPECT_EQ (arrangement, SpeakerArr::kMono);
	BusInfo info {};
	ASSERT_EQ (effect->getBusInfo (kAudio, kInput, 0, info), kResultTrue);
	EXPECT_EQ (info.channelCount, 1);

	// More arrangements than buses gives kResultFalse, while a negative count or a null array
	// gives kInvalidArgument.
	EXPECT_EQ (effect->setBusArrangements (two, 2, two, 1), kResultFalse) << "only one input bus exists";
	EXPECT_EQ (effect->setBusArrangements (two, -1, two, 1), kInvalidArgument);
	EXPECT_EQ (effect->setBusArrangements (nullptr, 1, two, 1), kInvalidArgument);
	EXPECT_EQ (effect->getBusArrangement (kInput, 1, arrangement), kInvalidArgument);
}

TEST_F (Effect, TerminateEmptiesTheListsAndAllowsANewInitialize)
{
	// A second initialize while initialised is refused.
	EXPECT_EQ (effect->initialize (static_cast<IHostApplication*> (host.get ())), kResultFalse)
	    << "already initialised";
	EXPECT_EQ (effect->getParameterCount (), 1);
	ASSERT_EQ (effect->terminate (), kResultOk);
	// terminate empties both the parameter list and the bus lists.
	EXPECT_EQ (effect->getParameterCount (), 0);
	EXPECT_EQ (effect->getBusCount (kAudio, kInput), 0);
	// A new initialize declares the parameter and the buses again.
	ASSERT_EQ (effect->initialize (static_cast<IHostApplication*> (host.get ())), kResultOk);
	EXPECT_EQ (effect->getParameterCount (), 1);
	EXPECT_EQ (effect->getBusCount (kAudio, kInput), 1);
}

TEST_F (Effect, ForwardsEditGesturesToTheHostsHandler)
{
	auto handler = owned (new vst3host::ComponentHandler);
	ASSERT_EQ (effect->setComponentHandler (handler), kResultTrue);
	// The handler records each call in order, and the edited value 0.75 is passed on unchanged.
	effect->beginEdit (testgain::kGainId);
	effect->performEdit (testgain::kGainId, 0.75);
	effect->endEdit (testgain::kGainId);
	effect->startGroupEdit ();
	effect->finishGroupEdit ();

	using Type = vst3host::ComponentHandler::CallType;
	const auto calls = handler->Calls ();
	ASSERT_EQ (calls.size (), 5u);
	const Type expected[] = {Type::kBeginEdit, Type::kPerformEdit, Type::kEndEdit, Type::kStartGroupEdit,
	                         Type::kFinishGroupEdit};
	for (std::size_t i = 0; i < calls.size (); ++i)
		EXPECT_EQ (calls[i].type, expected[i]) << i;
	EXPECT_EQ (calls[1].id, testgain::kGainId);
	EXPECT_DOUBLE_EQ (calls[1].value, 0.75);
}

TEST (SingleComponentEffectDefaults, ProcessOnly32BitAndDeclareNoControllerClass)
{
	// The base class on its own, without the gain effect's overrides.
	auto effect = owned (new SingleComponentEffect);
	EXPECT_EQ (effect->canProcessSampleSize (kSample32), kResultTrue);
	EXPECT_EQ (effect->canProcessSampleSize (kSample64), kResultFalse);
	// A realtime 64-bit setup at 512 samples and 48000 Hz is refused because the defaults allow
	// only 32-bit samples.
	ProcessSetup setup {kRealtime, kSample64, 512, 48000.0};
	EXPECT_EQ (effect->setupProcessing (setup), kResultFalse);
	setup.symbolicSampleSize = kSample32;
	EXPECT_EQ (effect->setupProcessing (setup), kResultOk);

	TUID cid {};
	// The effect is its own controller, so it names no separate controller class.
	EXPECT_EQ (effect->getControllerClassId (cid), kNotImplemented);
	EXPECT_EQ (effect->getLatencySamples (), 0u);
	EXPECT_EQ (effect->getTailSamples (), static_cast<uint32> (kNoTail));
	EXPECT_EQ (effect->getProcessContextRequirements (), 0u);
	ProcessData data;
	// The base process does nothing and answers kNotImplemented.
	EXPECT_EQ (effect->process (data), kNotImplemented);
}

} // namespace
