// The effect-parameters base through the host's calls.
#include "AAX_Errors.h"
#include "AAX_Exception.h"
#include "AAX_IACFComponentFactory.h"
#include "AAX_UIDs.h"
#include "HostController.h"
#include "HostFixture.h"
#include "TestEffect.h"

#include <cstring>
#include <stdexcept>
#include <vector>

namespace
{

// One effect created as the host creates it (one reference held) and initialised.
class EffectParameters : public HostFixture
{
protected:
  // Creates the effect and takes the one reference the host would hold; each test decides whether
  // and when to initialise it.
  void SetUp() override
  {
    HostFixture::SetUp();
    effect = new TestEffect;
    effect->AddRef();
  }
  void TearDown() override
  {
    // Drops the last reference, which frees an effect still initialised; the live-object count
    // then has to be zero.
    effect->Release();
    EXPECT_EQ(CACFUnknown::LiveObjectCount(), 0);
    HostFixture::TearDown();
  }
  // Initialises against the host's controller; tests call it more than once to check
  // re-initialisation and failed initialisation.
  AAX_Result Init() { return effect->Initialize(host.ControllerUnknown()); }
  // A host chunk buffer with room for the data.
  std::vector<unsigned char> ChunkBytes(size_t data = 256) { return std::vector<unsigned char>(sizeof(HostChunk) + data); }
  // Views the buffer as the chunk header followed by its data; the pointer is only valid while the
  // vector is neither resized nor destroyed.
  static HostChunk* AsChunk(std::vector<unsigned char>& bytes) { return reinterpret_cast<HostChunk*>(bytes.data()); }

  TestEffect* effect = nullptr;
};

TEST_F(EffectParameters, InterfacesAndLifetime)
{
  // All four effect-parameters versions resolve to the same version-four pointer; each successful
  // query adds a reference that is released at once.
  for (const acfIID& iid : {IID_IAAXEffectParametersV1, IID_IAAXEffectParametersV2, IID_IAAXEffectParametersV3,
                            IID_IAAXEffectParametersV4})
  {
    void* out = nullptr;
    ASSERT_EQ(effect->QueryInterface(iid, &out), 0);
    EXPECT_EQ(out, static_cast<AAX_IACFEffectParameters_V4*>(effect));
    static_cast<IACFUnknown*>(static_cast<AAX_IACFEffectParameters_V4*>(out))->Release();
  }
  // Seeded with a non-null value so the check shows that a refused query clears the out pointer.
  void* out = &out;
  EXPECT_EQ(effect->QueryInterface(IID_IAAXEffectGUIV1, &out), static_cast<ACFRESULT>(0x80000004u));
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(effect->QueryInterface(IID_IAAXEffectParametersV1, nullptr), ACF_E_POINTER);
  // Only the fixture's effect is alive here, so the live-object count is one.
  EXPECT_EQ(ACFCanUnloadNow(nullptr), 1);
}

TEST_F(EffectParameters, BeforeInitialize)
{
  // Seeded with -1 to show the call writes 0 before initialisation instead of leaving the value
  // alone.
  int32_t count = -1;
  EXPECT_EQ(effect->GetParameterCount(&count), 0);
  EXPECT_EQ(count, 0);
  AAX_CString bypass("x");
  // Before initialisation there is no bypass id; the string is emptied rather than keeping "x".
  EXPECT_EQ(effect->GetMasterBypassId(&bypass), 0);
  EXPECT_STREQ(bypass.Get(), "");
  EXPECT_EQ(effect->GetParameterCount(nullptr), AAX_ERROR_NULL_ARGUMENT);
}

TEST_F(EffectParameters, QueriesById)
{
  ASSERT_EQ(Init(), 0);
  AAX_CString text;
  EXPECT_EQ(effect->GetMasterBypassId(&text), 0);
  EXPECT_STREQ(text.Get(), "MasterBypassID");
  // Three parameters go into the chunk although four are registered with the host controller.
  EXPECT_EQ(effect->ChunkedParameterCount(), 3);
  EXPECT_EQ(host.Controller().Registered().size(), 4u);

  double normalized = 0;
  int32_t value = 0;
  bool flag = false;
  // An unknown id and a null id give the same error.
  EXPECT_EQ(effect->GetParameterNormalizedValue("nope", &normalized), -20001);
  EXPECT_EQ(effect->GetParameterNormalizedValue(nullptr, &normalized), -20001);
  EXPECT_EQ(effect->GetParameterIsAutomatable("nope", &flag), -20001);
  EXPECT_EQ(effect->GetParameterStepCount("1", &value), 0);
  EXPECT_EQ(value, 128);
  AAX_IParameter* parameter = nullptr;
  ASSERT_EQ(effect->GetParameter("1", &parameter), 0);
  // 0x80000000 is one past the largest int32_t, so the count cannot be written to the int32_t out
  // argument; the call fails and leaves the seeded 7.
  parameter->SetStepCount(0x80000000u);
  value = 7;
  EXPECT_EQ(effect->GetParameterStepCount("1", &value), -20033);
  EXPECT_EQ(value, 7);
  // An unknown id also clears the parameter out pointer to null.
  EXPECT_EQ(effect->GetParameter("nope", &parameter), -20001);
  EXPECT_EQ(parameter, nullptr);
  EXPECT_EQ(effect->GetParameterType("2", &value), 0);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(effect->GetParameterDefault("2", &normalized), 0);
  EXPECT_EQ(normalized, 0.5);
  EXPECT_EQ(effect->GetParameterIndex("3", &value), 0);
  EXPECT_EQ(value, 2);
  // A null id fails and still sets the index to -1.
  EXPECT_EQ(effect->GetParameterIndex(nullptr, &value), -20001);
  EXPECT_EQ(value, -1);
  // Index -1 and index 4 (one past the last of four) are both out of range; on failure the id text
  // is emptied.
  EXPECT_EQ(effect->GetParameterIdFromIndex(-1, &text), -20001);
  EXPECT_STREQ(text.Get(), "");
  EXPECT_EQ(effect->GetParameterIdFromIndex(4, &text), -20001);
  EXPECT_EQ(effect->GetParameterIdFromIndex(1, &text), 0);
  EXPECT_STREQ(text.Get(), "2");
  // For names an unknown id is not an error: the call succeeds with an empty name.
  EXPECT_EQ(effect->GetParameterName("nope", &text), 0);
  EXPECT_STREQ(text.Get(), "");

  // Text is matched against the parameter's display strings: "Limit" gives 1.0, while "Loud"
  // matches nothing and fails.
  EXPECT_EQ(effect->GetParameterValueFromString("2", &normalized, AAX_CString("Limit")), 0);
  EXPECT_EQ(normalized, 1.0);
  EXPECT_EQ(effect->GetParameterValueFromString("2", &normalized, AAX_CString("Loud")), -20002);
  // Parameter 1 at normalized 0.4 shows as "-12.00dB", exactly the eight characters allowed.
  EXPECT_EQ(effect->GetParameterStringFromValue("1", 0.4, &text, 8), 0);
  EXPECT_STREQ(text.Get(), "-12.00dB");
  // Parameter 1 still has its initial value 1.0 here, which shows as "0.00dB".
  EXPECT_EQ(effect->GetParameterValueString("1", &text, 31), 0);
  EXPECT_STREQ(text.Get(), "0.00dB");
  // The base does not provide value info and answers with this code.
  EXPECT_EQ(effect->GetParameterValueInfo("1", 0, &value), -20009);
}

TEST_F(EffectParameters, NamesOfLength)
{
  ASSERT_EQ(Init(), 0);
  const struct
  {
    int32_t length;
    const char* name;
  } cases[] = {{6, "Thresh"}, {5, "Thr"}, {31, "Threshold"}, {2, "Th"}, {0, ""}};
  for (const auto& c : cases)
  {
    AAX_CString name("unchanged");
    EXPECT_EQ(effect->GetParameterNameOfLength("1", &name, c.length), 0);
    EXPECT_STREQ(name.Get(), c.name) << c.length;
  }
  // A null out string fails, while an unknown id succeeds with an empty name.
  EXPECT_EQ(effect->GetParameterNameOfLength("1", nullptr, 5), -20002);
  AAX_CString name("x");
  EXPECT_EQ(effect->GetParameterNameOfLength("nope", &name, 5), 0);
  EXPECT_STREQ(name.Get(), "");
}

TEST_F(EffectParameters, HostUpdatesAndRequests)
{
  ASSERT_EQ(Init(), 0);
  int32_t changes = -1;
  EXPECT_EQ(effect->UpdateParameterFromHost("1", 1.0, 0), 0); // the value it already has
  EXPECT_EQ(effect->GetChangeCount(&changes), 0);
  EXPECT_EQ(changes, 0);
  // A real change from 1.0 to 0.4 raises the change count to 1.
  EXPECT_EQ(effect->UpdateParameterFromHost("1", 0.4, 0), 0);
  EXPECT_EQ(effect->GetChangeCount(&changes), 0);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(effect->UpdateParameterFromHost("nope", 0.4, 0), -20001);

  EXPECT_EQ(effect->UpdateParameterFromHost("2", 0.9, 0), 0);
  // Relative moves start from the current value and are clamped to 0..1: 0.9 + 0.3 requests 1.0
  // and 0.9 - 2.0 requests 0.0, both sent to the host as requests.
  EXPECT_EQ(effect->SetParameterNormalizedRelative("2", 0.3), 0);
  EXPECT_EQ(host.Controller().Requests().back().second, 1.0);
  EXPECT_EQ(effect->SetParameterNormalizedRelative("2", -2.0), 0);
  EXPECT_EQ(host.Controller().Requests().back().second, 0.0);
  // Parameter 1 is at 0.4, so -0.5 would give -0.1; the value is clamped to 0.0 and, unlike the
  // requests above, can be read back at once.
  EXPECT_EQ(effect->UpdateParameterRelative("1", -0.5), 0);
  double normalized = 0;
  effect->GetParameterNormalizedValue("1", &normalized);
  EXPECT_NEAR(normalized, 0.0, 1e-12);
  EXPECT_EQ(effect->SetParameterNormalizedRelative("nope", 0.1), -20001);

  // Touch and release go straight to the host's automation operations 7 and 8.
  EXPECT_EQ(effect->TouchParameter("1"), 0);
  EXPECT_EQ(Last(), "Automation op7");
  EXPECT_EQ(effect->ReleaseParameter("1"), 0);
  EXPECT_EQ(Last(), "Automation op8");
  EXPECT_EQ(effect->TouchParameter("nope"), -20001);
}

TEST_F(EffectParameters, NotificationsAndPrivateData)
{
  ASSERT_EQ(Init(), 0);
  const int32_t on = 1;
  // Cleared so the check below covers only the notifications.
  host.ClearCalls();
  // With no preview parameter, the preview notification (with data or null) and the other
  // notification reach the host with no call.
  EXPECT_EQ(effect->NotificationReceived(AAX_FourCC("ASPv"), &on, 4), 0);
  EXPECT_EQ(effect->NotificationReceived(AAX_FourCC("ASPv"), nullptr, 4), 0);
  EXPECT_EQ(effect->NotificationReceived(AAX_FourCC("AXof"), nullptr, 0), 0);
  EXPECT_TRUE(host.Calls().empty());

  unsigned char data[8];
  std::memset(data, 0xAB, sizeof(data));
  // The effect writes only within the six bytes it is given, the sixth reading zero afterwards,
  // and leaves the seventh byte as it was.
  EXPECT_EQ(effect->SetPrivateData(23, data, 6), 0);
  EXPECT_EQ(data[5], 0);
  EXPECT_EQ(data[6], 0xAB);
  EXPECT_EQ(effect->SetPrivateData(23, nullptr, 8), AAX_ERROR_NULL_ARGUMENT);
}

TEST_F(EffectParameters, PreviewNotificationChecksItsData)
{
  // Adds a preview parameter during initialisation so the preview notification has a parameter to
  // drive.
  effect->extra = [](TestEffect& e) {
    e.Add(new AAX_CParameter<bool>("PreviewID", AAX_CString("Preview"), false, AAX_CBinaryTaperDelegate<bool>(),
                                   AAX_CBinaryDisplayDelegate<bool>("off", "on"), true));
  };
  ASSERT_EQ(Init(), 0);
  const int32_t on = 1;
  const int16_t shortData = 1;
  // Two bytes are too short for the four-byte value and are ignored; four bytes holding 1 then
  // request the preview parameter at 1.0.
  effect->NotificationReceived(AAX_FourCC("ASPv"), &shortData, 2);
  EXPECT_TRUE(host.Controller().Requests().empty());
  effect->NotificationReceived(AAX_FourCC("ASPv"), &on, 4);
  ASSERT_EQ(host.Controller().Requests().size(), 1u);
  EXPECT_EQ(host.Controller().Requests()[0].first, "PreviewID");
  EXPECT_EQ(host.Controller().Requests()[0].second, 1.0);
}

TEST_F(EffectParameters, DuplicateIdsAreRefusedAndFreed)
{
  // Both adds are refused; the count and name checked below show that the first parameter with id
  // "3" is the one kept.
  effect->extra = [](TestEffect& e) {
    EXPECT_FALSE(e.Add(new AAX_CParameter<bool>("3", AAX_CString("Copy"), true, AAX_CBinaryTaperDelegate<bool>(),
                                                AAX_CBinaryDisplayDelegate<bool>("off", "on"), true)));
    EXPECT_FALSE(e.Add(nullptr));
  };
  ASSERT_EQ(Init(), 0);
  int32_t count = 0;
  effect->GetParameterCount(&count);
  EXPECT_EQ(count, 4);
  AAX_CString name;
  effect->GetParameterName("3", &name);
  EXPECT_STREQ(name.Get(), "Oversample");
}

TEST_F(EffectParameters, InitializeTwiceAndNeverUninitialize)
{
  ASSERT_EQ(Init(), 0);
  // A second initialisation leaves four parameters and four registrations, not eight.
  ASSERT_EQ(Init(), 0);
  int32_t count = 0;
  effect->GetParameterCount(&count);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(host.Controller().Registered().size(), 4u);
  // No Uninitialize: the last release frees the wrappers (the fixture checks the references).
}

TEST_F(EffectParameters, UninitializeDropsEverything)
{
  // References the host holds before initialisation; after Uninitialize the count has to come back
  // to exactly this.
  const int32_t servicesReferences = host.OutstandingReferences();
  ASSERT_EQ(Init(), 0);
  EXPECT_EQ(effect->Uninitialize(), 0);
  double normalized = 0;
  // After Uninitialize the parameters are gone, so a lookup fails as for an unknown id.
  EXPECT_EQ(effect->GetParameterNormalizedValue("1", &normalized), -20001);
  EXPECT_TRUE(host.Controller().Registered().empty());
  EXPECT_EQ(host.OutstandingReferences(), servicesReferences);
}

TEST_F(EffectParameters, WrapperFailuresStayInside)
{
  // Each failure below comes back from Initialize as a result code instead of leaving it as an
  // exception.
  host.Withhold(IID_IACFComponentFactory);
  EXPECT_EQ(Init(), ACF_E_NOINTERFACE);
  host.Offer(IID_IACFComponentFactory);
  host.SetNullFactory(true);
  EXPECT_EQ(Init(), ACF_E_POINTER);
  host.SetNullFactory(false);
  // The effect's own initialisation result is passed through unchanged.
  effect->initResult = -20011;
  EXPECT_EQ(Init(), -20011);
  // A standard exception becomes AAX_ERROR_UNKNOWN_EXCEPTION, while a ResultError gives back the
  // code it carries.
  effect->extra = [](TestEffect&) { throw std::runtime_error("no memory"); };
  EXPECT_EQ(Init(), AAX_ERROR_UNKNOWN_EXCEPTION);
  effect->extra = [](TestEffect&) { throw AAX::Exception::ResultError(AAX_ERROR_INVALID_PARAMETER_INDEX); };
  EXPECT_EQ(Init(), AAX_ERROR_INVALID_PARAMETER_INDEX);
}

TEST_F(EffectParameters, ChunkRoundTrip)
{
  ASSERT_EQ(Init(), 0);
  uint32_t size = 0;
  auto bytes = ChunkBytes();
  EXPECT_EQ(effect->GetChunk(AAX_FourCC("elck"), AsChunk(bytes)), -20008); // no size announced yet
  EXPECT_EQ(effect->GetChunkSize(AAX_FourCC("xxxx"), &size), -20007);
  EXPECT_EQ(size, 0u);
  ASSERT_EQ(effect->GetChunkSize(AAX_FourCC("elck"), &size), 0);
  // The sum is 32 bytes: four for the chunk's lead plus one term for each of the three chunked
  // parameters.
  EXPECT_EQ(size, 4u + (4 + 8) + (4 + 4) + (4 + 4));
  // Only the chunk id is filled in beforehand; GetChunk writes the size, version and name checked
  // below.
  AsChunk(bytes)->fChunkID = AAX_FourCC("elck");
  ASSERT_EQ(effect->GetChunk(AAX_FourCC("elck"), AsChunk(bytes)), 0);
  EXPECT_EQ(AsChunk(bytes)->fSize, static_cast<int32_t>(size));
  EXPECT_EQ(AsChunk(bytes)->fVersion, -1);
  EXPECT_STREQ(AsChunk(bytes)->fName, "Complete Controls State");

  bool equal = false;
  // A chunk just taken from the current state compares equal.
  EXPECT_EQ(effect->CompareActiveChunk(AsChunk(bytes), &equal), 0);
  EXPECT_TRUE(equal);

  // Changing two parameters makes the saved chunk differ from the live state.
  effect->UpdateParameterFromHost("1", 0.25, 0);
  effect->UpdateParameterFromHost("2", 1.0, 0);
  EXPECT_EQ(effect->CompareActiveChunk(AsChunk(bytes), &equal), 0);
  EXPECT_FALSE(equal);

  // Without a delegate attached the requests would apply at once; here they go to the host.
  EXPECT_EQ(effect->SetChunk(AAX_FourCC("elck"), AsChunk(bytes)), 0);
  const auto requests = host.Controller().Requests();
  // Applying the chunk requests the three chunked parameters in order, parameter 1 back to its
  // saved 1.0 and parameter 2 back to 0.5.
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].first, "1");
  EXPECT_EQ(requests[0].second, 1.0);
  EXPECT_EQ(requests[1].first, "2");
  EXPECT_EQ(requests[1].second, 0.5);
  EXPECT_EQ(requests[2].first, "3");

  int32_t count = 0;
  AAX_CTypeID id = 0;
  // The effect offers exactly one chunk type; index 1 is past it and the id is cleared to 0.
  EXPECT_EQ(effect->GetChunkCount(&count), 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(effect->GetChunkIdForIndex(0, &id), 0);
  EXPECT_EQ(id, AAX_FourCC("elck"));
  EXPECT_EQ(effect->GetChunkIdForIndex(1, &id), -20006);
  EXPECT_EQ(id, 0u);
}

TEST_F(EffectParameters, DamagedAndForeignChunks)
{
  ASSERT_EQ(Init(), 0);
  uint32_t size = 0;
  effect->GetChunkSize(AAX_FourCC("elck"), &size);
  auto bytes = ChunkBytes();
  AsChunk(bytes)->fChunkID = AAX_FourCC("elck");
  effect->GetChunk(AAX_FourCC("elck"), AsChunk(bytes));

  bool equal = true;
  // A chunk with another id compares unequal without an error.
  AsChunk(bytes)->fChunkID = AAX_FourCC("w796");
  EXPECT_EQ(effect->CompareActiveChunk(AsChunk(bytes), &equal), 0);
  EXPECT_FALSE(equal); // a foreign chunk is not the current state
  AsChunk(bytes)->fChunkID = AAX_FourCC("elck");

  // Copies of the good buffer, so each kind of damage is tested on its own.
  auto longer = bytes;
  // A size four bytes larger than the data written makes the chunk compare unequal.
  AsChunk(longer)->fSize += 4;
  equal = true;
  EXPECT_EQ(effect->CompareActiveChunk(AsChunk(longer), &equal), 0);
  EXPECT_FALSE(equal);

  auto broken = bytes;
  // A changed first data byte makes the chunk unreadable: SetChunk refuses it, requests nothing,
  // and comparison reports it unequal.
  AsChunk(broken)->Data()[0] = 2;
  EXPECT_EQ(effect->SetChunk(AAX_FourCC("elck"), AsChunk(broken)), AAX_ERROR_MALFORMED_CHUNK);
  equal = true;
  EXPECT_EQ(effect->CompareActiveChunk(AsChunk(broken), &equal), 0);
  EXPECT_FALSE(equal);
  EXPECT_TRUE(host.Controller().Requests().empty());
  // A null chunk counts as malformed, an unknown chunk id gives the same error as an unknown size
  // query, and comparing a null chunk is a null-argument error.
  EXPECT_EQ(effect->SetChunk(AAX_FourCC("elck"), nullptr), AAX_ERROR_MALFORMED_CHUNK);
  EXPECT_EQ(effect->SetChunk(AAX_FourCC("abcd"), AsChunk(bytes)), -20007);
  EXPECT_EQ(effect->CompareActiveChunk(nullptr, &equal), AAX_ERROR_NULL_ARGUMENT);
}

// Zero bytes after the last record are padding: the chunk's values are still applied.
TEST_F(EffectParameters, PaddedChunksApply)
{
  ASSERT_EQ(Init(), 0);
  uint32_t size = 0;
  effect->GetChunkSize(AAX_FourCC("elck"), &size);
  auto bytes = ChunkBytes();
  AsChunk(bytes)->fChunkID = AAX_FourCC("elck");
  // The chunk holds 0.25 for parameter 1; the live value then moves to 1.0, so applying the chunk
  // has to request 0.25.
  effect->UpdateParameterFromHost("1", 0.25, 0);
  ASSERT_EQ(effect->GetChunk(AAX_FourCC("elck"), AsChunk(bytes)), 0);
  effect->UpdateParameterFromHost("1", 1.0, 0);
  // ChunkBytes left the buffer zeroed, so the eight extra bytes counted in are zero padding.
  AsChunk(bytes)->fSize += 8;
  ASSERT_TRUE(host.Controller().Requests().empty());
  EXPECT_EQ(effect->SetChunk(AAX_FourCC("elck"), AsChunk(bytes)), 0);
  const auto requests = host.Controller().Requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0], std::make_pair(std::string("1"), 0.25));
}

TEST_F(EffectParameters, DoublesComparedAsDoubles)
{
  ASSERT_EQ(Init(), 0);
  // The chunk is taken with parameter 1 at 0.3, then the value moves by 1e-9.
  effect->UpdateParameterFromHost("1", 0.3, 0);
  uint32_t size = 0;
  effect->GetChunkSize(AAX_FourCC("elck"), &size);
  auto bytes = ChunkBytes();
  AsChunk(bytes)->fChunkID = AAX_FourCC("elck");
  effect->GetChunk(AAX_FourCC("elck"), AsChunk(bytes));
  // A value one float step away differs as a double but not as a float.
  effect->UpdateParameterFromHost("1", 0.3 + 1e-9, 0);
  bool equal = true;
  EXPECT_EQ(effect->CompareActiveChunk(AsChunk(bytes), &equal), 0);
  EXPECT_FALSE(equal);
}

TEST_F(EffectParameters, PageTables)
{
  ASSERT_EQ(Init(), 0);
  // With no table to fill, the call succeeds.
  EXPECT_EQ(effect->BuildPageTable(1, 8, nullptr, nullptr), 0);
  void* object = nullptr;
  host.Controller().QueryInterface(IID_IACFComponentFactory, &object);
  auto* factory = static_cast<AAX_IACFComponentFactory*>(object);
  void* table = nullptr;
  // A real page table from the host's factory; the base does not fill it and answers -20009.
  factory->CreateComponent(CLSID_AAXPageTable, nullptr, IID_IACFUnknown, &table);
  factory->Release();
  EXPECT_EQ(effect->BuildPageTable(1, 8, nullptr, static_cast<IACFUnknown*>(table)), -20009);
  // Releases the creation reference so the fixture's live-object check sees nothing left.
  static_cast<IACFUnknown*>(table)->Release();
}

} // namespace
