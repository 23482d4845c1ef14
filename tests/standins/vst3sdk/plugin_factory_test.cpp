// The class factory: the module's one factory and its lifetime, class
// registration in every information version, and instance creation with its
// failures kept away from the host as result codes.
#include "ModuleHooks.h"

#include "plugin/TestGain.h"
#include "public.sdk/source/main/pluginfactory.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstmessage.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

namespace {

using namespace Steinberg;

// hooks::Reset runs before each test, so the registration counter and the result the hooks return
// start from their reset values.
class ModuleFactory : public ::testing::Test
{
protected:
	void SetUp () override { hooks::Reset (); }
};

// Two GetPluginFactory calls give one object and one registration, and each call adds a reference:
// releasing twice goes 1, then 0.
TEST_F (ModuleFactory, IsSharedWhileReferencedAndRebuiltAfterTheLastRelease)
{
	IPluginFactory* first = GetPluginFactory ();
	ASSERT_NE (first, nullptr);
	IPluginFactory* second = GetPluginFactory ();
	EXPECT_EQ (second, first);
	EXPECT_EQ (hooks::registerCalls, 1);
	EXPECT_EQ (first->countClasses (), 1);

	EXPECT_EQ (second->release (), 1u);
	EXPECT_EQ (first->release (), 0u);

	// The released factory is gone; a new one is built instead of handing out a dangling pointer.
	IPluginFactory* third = GetPluginFactory ();
	ASSERT_NE (third, nullptr);
	EXPECT_EQ (hooks::registerCalls, 2);
	EXPECT_EQ (third->countClasses (), 1);
	// The rebuilt factory holds only this call's reference.
	EXPECT_EQ (third->release (), 0u);
}

TEST_F (ModuleFactory, FailedRegistrationGivesNoFactoryAndTheNextCallRetries)
{
	// With registration failing no factory is kept, so the next call registers again;
	// registerCalls counts both attempts.
	hooks::registerResult = false;
	EXPECT_EQ (GetPluginFactory (), nullptr);
	hooks::registerResult = true;
	IPluginFactory* factory = GetPluginFactory ();
	ASSERT_NE (factory, nullptr);
	EXPECT_EQ (hooks::registerCalls, 2);
	factory->release ();
}

// A factory that asks for the module factory while its last release is destroying it.
class ReenteringFactory : public CPluginFactory
{
public:
	// The vendor name "Dying" tells this factory apart from the one built by BuildPlain.
	ReenteringFactory () : CPluginFactory (PFactoryInfo ("Dying", "", "", 0)) {}
	// The destructor runs inside the last release and asks for the module factory with BuildPlain;
	// the test expects a new factory from it, not this one.
	~ReenteringFactory () override { replacement = CPluginFactory::getModuleFactory (&BuildPlain); }
	static CPluginFactory* BuildPlain () { return new CPluginFactory (PFactoryInfo ("Fresh", "", "", 0)); }
	static CPluginFactory* BuildReentering () { return new ReenteringFactory; }
	// Holds what the destructor obtained, so the test can inspect it after the release returns.
	static inline IPluginFactory* replacement = nullptr;
};

TEST (ModuleFactoryLifetime, AFactoryBeingDestroyedIsNeverHandedOut)
{
	IPluginFactory* dying = CPluginFactory::getModuleFactory (&ReenteringFactory::BuildReentering);
	ASSERT_NE (dying, nullptr);
	// Dropping the only reference destroys the factory, which runs the re-entering destructor
	// above.
	EXPECT_EQ (dying->release (), 0u);

	IPluginFactory* fresh = ReenteringFactory::replacement;
	ASSERT_NE (fresh, nullptr);
	PFactoryInfo info;
	ASSERT_EQ (fresh->getFactoryInfo (&info), kResultOk);
	// The vendor "Fresh" shows the factory came from BuildPlain.
	EXPECT_STREQ (info.vendor, "Fresh");
	// The dying factory's destructor must not have cleared its replacement.
	EXPECT_EQ (CPluginFactory::getModuleFactory (nullptr), fresh);
	// Two references remain: the destructor's and the nullptr query's, which hands back the
	// existing factory without building one; releasing goes 1, then 0.
	EXPECT_EQ (fresh->release (), 1u);
	EXPECT_EQ (fresh->release (), 0u);
}

// A fixed class id shared by the factory tests below.
const TUID kCid = INLINE_UID (0x01020304, 0x05060708, 0x090A0B0C, 0x0D0E0F10);

// A create function that gives no instance; the info tests never create, and the create test uses
// it for the null-result case.
FUnknown* CreateNothing (void*)
{
	return nullptr;
}

// The same class is registered three times with different information versions, and every index is
// read back through all three query versions.
TEST (PluginFactoryInfo, EveryQueryVersionAnswersForEveryRegistrationVersion)
{
	CPluginFactory factory (PFactoryInfo ("Vendor", "https://x.invalid", "mailto:a@x.invalid", PFactoryInfo::kUnicode));
	// Cardinality 7 and class flags 2; the narrow name is the UTF-8 form of the wide name below,
	// as the comparisons in the loop require.
	const PClassInfo2 v2 (kCid, 7, "Audio Module Class", "Caf\xC3\xA9 \xF0\x9F\x8E\xB8", 2, "Fx|Dynamics", "",
	                      "4.1.0", "VST 3.8.0");
	const PClassInfoW w (kCid, 7, "Audio Module Class", u"Caf\u00E9 \U0001F3B8", 2, "Fx|Dynamics", u"",
	                     u"4.1.0", u"VST 3.8.0");
	const PClassInfo v1 (kCid, 7, "Audio Module Class", "Caf\xC3\xA9 \xF0\x9F\x8E\xB8");
	ASSERT_TRUE (factory.registerClass (&v2, &CreateNothing));
	ASSERT_TRUE (factory.registerClass (&w, &CreateNothing));
	ASSERT_TRUE (factory.registerClass (&v1, &CreateNothing));
	ASSERT_EQ (factory.countClasses (), 3);

	for (int32 i = 0; i < 3; ++i)
	{
		SCOPED_TRACE (i);
		// Indices 0 and 1 were registered with version-2 fields; the version-1 registration at
		// index 2 answers empty strings and zero flags for them.
		const bool hasVersion2Fields = i < 2;
		PClassInfo info1;
		PClassInfo2 info2;
		PClassInfoW infoW;
		ASSERT_EQ (factory.getClassInfo (i, &info1), kResultOk);
		ASSERT_EQ (factory.getClassInfo2 (i, &info2), kResultOk);
		ASSERT_EQ (factory.getClassInfoUnicode (i, &infoW), kResultOk);
		for (const char8* cid : {info1.cid, info2.cid, infoW.cid})
			EXPECT_EQ (std::memcmp (cid, kCid, sizeof (TUID)), 0);
		EXPECT_EQ (info1.cardinality, 7);
		EXPECT_STREQ (info1.category, "Audio Module Class");
		EXPECT_STREQ (info1.name, "Caf\xC3\xA9 \xF0\x9F\x8E\xB8");
		EXPECT_STREQ (info2.name, "Caf\xC3\xA9 \xF0\x9F\x8E\xB8");
		// The wide query converts the UTF-8 names registered at indices 0 and 2 to UTF-16, and the
		// narrow queries convert the wide name at index 1 back.
		EXPECT_EQ (std::u16string (reinterpret_cast<const char16_t*> (infoW.name)), u"Caf\u00E9 \U0001F3B8");
		EXPECT_STREQ (info2.sdkVersion, hasVersion2Fields ? "VST 3.8.0" : "");
		EXPECT_EQ (std::u16string (reinterpret_cast<const char16_t*> (infoW.version)),
		           hasVersion2Fields ? u"4.1.0" : u"");
		EXPECT_EQ (infoW.classFlags, hasVersion2Fields ? 2u : 0u);
		EXPECT_STREQ (infoW.subCategories, hasVersion2Fields ? "Fx|Dynamics" : "");
	}

	PClassInfo2 info2;
	// An index equal to the count, a negative index and a null info pointer are all rejected.
	EXPECT_EQ (factory.getClassInfo2 (3, &info2), kInvalidArgument);
	EXPECT_EQ (factory.getClassInfo2 (-1, &info2), kInvalidArgument);
	EXPECT_EQ (factory.getClassInfo2 (0, nullptr), kInvalidArgument);
	PFactoryInfo vendor;
	ASSERT_EQ (factory.getFactoryInfo (&vendor), kResultOk);
	EXPECT_STREQ (vendor.vendor, "Vendor");
	EXPECT_EQ (vendor.flags, PFactoryInfo::kUnicode);
}

TEST (PluginFactoryInfo, UnterminatedWideTextsAreCutWholeAndTerminated)
{
	PClassInfoW w;
	std::memcpy (w.cid, kCid, sizeof (TUID));
	// 19 bytes copy the 18 characters and their terminator.
	std::memcpy (w.category, "Audio Module Class", 19);
	// Every unit of the name is filled, so the stored text has no terminator.
	for (auto& unit : w.name)
		unit = u'\u00E9'; // two UTF-8 bytes each, and no terminator at all
	CPluginFactory factory (PFactoryInfo ("V", "", "", 0));
	ASSERT_TRUE (factory.registerClass (&w, &CreateNothing));

	PClassInfo2 narrow;
	ASSERT_EQ (factory.getClassInfo2 (0, &narrow), kResultOk);
	std::string expected;
	for (int i = 0; i < 31; ++i)
		expected += "\xC3\xA9";
	// The 64-byte name leaves 63 bytes for text: 31 two-byte characters take 62, and a 32nd would
	// need 64, so it is dropped whole.
	EXPECT_EQ (std::string (narrow.name), expected) << "63 bytes of room hold 31 whole characters";

	PClassInfoW wide;
	ASSERT_EQ (factory.getClassInfoUnicode (0, &wide), kResultOk);
	// The wide copy keeps 63 of the 64 units and terminates after them.
	EXPECT_EQ (std::u16string (reinterpret_cast<const char16_t*> (wide.name)), std::u16string (63, u'\u00E9'));
}

// One create scenario: the create function, whether the queried class and interface exist, and the
// result code expected.
struct CreateCase
{
	const char* name;
	FUnknown* (*create) (void*);
	bool knownClass;
	bool knownInterface;
	tresult expected;
};

// Test names and failure messages show the case by name.
void PrintTo (const CreateCase& c, std::ostream* os)
{
	*os << c.name;
}

FUnknown* CreateGain (void* context)
{
	return testgain::TestGain::Create (context);
}

// These throwing create functions check that the factory turns exceptions into result codes.
FUnknown* ThrowBadAlloc (void*)
{
	throw std::bad_alloc ();
}

FUnknown* ThrowOther (void*)
{
	throw std::runtime_error ("constructor failed");
}

class PluginFactoryCreate : public ::testing::TestWithParam<CreateCase>
{
};

TEST_P (PluginFactoryCreate, AnswersAResultCodeAndNeverLeaksTheInstance)
{
	const CreateCase& c = GetParam ();
	CPluginFactory factory (PFactoryInfo ("V", "", "", 0));
	const PClassInfo info (kCid, 1, "Audio Module Class", "X");
	ASSERT_TRUE (factory.registerClass (&info, c.create));

	const TUID otherCid = INLINE_UID (1, 2, 3, 4);
	// A non-null sentinel, so a failing call must visibly clear the out pointer.
	void* obj = reinterpret_cast<void*> (0x1);
	// An unknown class uses otherCid, and an unsupported interface asks for IMessage, which the
	// gain effect does not answer.
	const tresult result = factory.createInstance (c.knownClass ? kCid : otherCid,
	                                               c.knownInterface ? Vst::IAudioProcessor::iid
	                                                                : Vst::IMessage::iid,
	                                               &obj);
	EXPECT_EQ (result, c.expected);
	if (result == kResultOk)
	{
		ASSERT_NE (obj, nullptr);
		// The only reference is the caller's.
		EXPECT_EQ (static_cast<Vst::IAudioProcessor*> (obj)->release (), 0u);
	}
	else
		EXPECT_EQ (obj, nullptr);
}

// Unknown class and unsupported interface both give kNoInterface, a null instance kResultFalse,
// bad_alloc kOutOfMemory, and any other exception kInternalError.
INSTANTIATE_TEST_SUITE_P (
    Cases, PluginFactoryCreate,
    ::testing::Values (CreateCase {"Created", &CreateGain, true, true, kResultOk},
                       CreateCase {"UnknownClass", &CreateGain, false, true, kNoInterface},
                       CreateCase {"UnsupportedInterface", &CreateGain, true, false, kNoInterface},
                       CreateCase {"CreateReturnsNull", &CreateNothing, true, true, kResultFalse},
                       CreateCase {"ConstructorOutOfMemory", &ThrowBadAlloc, true, true, kOutOfMemory},
                       CreateCase {"ConstructorFails", &ThrowOther, true, true, kInternalError}),
    [] (const ::testing::TestParamInfo<CreateCase>& info) { return std::string (info.param.name); });

TEST (PluginFactoryInterfaces, AnswersTheFactoryInterfacesWithOneReferenceCount)
{
	auto* factory = new CPluginFactory (PFactoryInfo ("V", "", "", 0));
	// Each successful query adds one reference to the count that new started at 1.
	for (const TUID* iid : {&FUnknown_iid, &IPluginFactory_iid, &IPluginFactory2_iid, &IPluginFactory3_iid})
	{
		void* obj = nullptr;
		ASSERT_EQ (factory->queryInterface (*iid, &obj), kResultOk);
		// Every interface pointer answered is the factory object itself.
		EXPECT_EQ (static_cast<FUnknown*> (static_cast<IPluginFactory*> (obj)), static_cast<FUnknown*> (factory));
	}
	void* obj = nullptr;
	EXPECT_EQ (factory->queryInterface (Vst::IComponent::iid, &obj), kNoInterface);
	EXPECT_EQ (obj, nullptr);
	// One reference from new plus four from the queries makes 5, so the releases go 4, 3, 2, 1, 0.
	EXPECT_EQ (factory->release (), 4u);
	for (int i = 3; i >= 0; --i)
		EXPECT_EQ (factory->release (), static_cast<uint32> (i));
}

} // namespace
