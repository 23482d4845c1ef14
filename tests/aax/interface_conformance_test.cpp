// The interface declarations held to the published interface tables: a host built
// apart from this tree knows the interfaces only by their ids, codes, entry points
// and table slots. The expected values are written out here, not taken from the
// headers, so that a changed digit or a moved operation fails.
#include "AAX.h"
#include "AAX_IDisplayDelegate.h"
#include "AAX_ITaperDelegate.h"
#include "AAX_UIDs.h"
#include "ACFAPI.h"
#include "InterfaceProbes.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace
{

using vtable_slots::At;
using vtable_slots::ExpectSlots;
using vtable_slots::Slot;

// An id from its text form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
acfUID FromText(std::string_view text)
{
  // Braces and dashes are dropped, so the braced and unbraced text forms in the table below both
  // reduce to the same 32 hex digits.
  std::string hex;
  for (char c : text)
    if (c != '{' && c != '}' && c != '-')
      hex += c;
  // A wrong digit count is reported as a failure that names the text, but the parse still goes on.
  EXPECT_EQ(hex.size(), 32u) << text;
  // The lambda reads `digits` hex digits starting `at` characters into the stripped string. If
  // std::from_chars rejects the characters, `value` keeps its 0 and that field comes out as zero.
  const auto field = [&](size_t at, size_t digits) {
    unsigned long long value = 0;
    // Base 16 accepts upper- and lower-case digits, and no "0x" prefix is expected.
    std::from_chars(hex.data() + at, hex.data() + at + digits, value, 16);
    return value;
  };
  // Value-initialisation zeroes every field before each one is assigned.
  acfUID id{};
  // The first 8 digits form Data1, the next two groups of 4 form Data2 and Data3, and the last 16
  // form the eight Data4 bytes. For "00000000-0000-0000-C000-000000000046" this gives Data1 0,
  // Data2 0, Data3 0, Data4[0] 0xC0 and Data4[7] 0x46.
  id.Data1 = static_cast<uint32_t>(field(0, 8));
  id.Data2 = static_cast<uint16_t>(field(8, 4));
  id.Data3 = static_cast<uint16_t>(field(12, 4));
  // Each Data4 byte takes two digits starting at offset 16, so byte i reads digits 16 + 2i and 17
  // + 2i.
  for (size_t i = 0; i < 8; ++i)
    id.Data4[i] = static_cast<uint8_t>(field(16 + 2 * i, 2));
  return id;
}

// An id in its text form, for messages.
std::string Text(const acfUID& id)
{
  // The formatted id is 36 characters plus the terminator, so 40 bytes leave room to spare.
  char text[40];
  // The output has upper-case hex and no braces, with Data4 split two bytes then six to match the
  // usual grouping. Both sides of a comparison go through this one format, so equal ids always
  // give equal text.
  std::snprintf(text, sizeof(text), "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", id.Data1, id.Data2, id.Data3,
                id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
  return text;
}

// Each declared id or class id in the headers is checked against its text written out here.
TEST(InterfaceConformance, InterfaceAndClassIds)
{
  // Each row holds a label for failure messages, the expected text, and a reference to the
  // header's own id object. The reference means the object the program links against is the one
  // compared.
  const struct
  {
    const char* what;
    const char* text;
    // A reference rather than a copy, so the row reads the declared global itself.
    const acfUID& declared;
  } ids[] = {
    {"IACFUnknown", "00000000-0000-0000-C000-000000000046", IID_IACFUnknown},
    {"effect parameters 1", "F1F47D06-308F-4CC5-9C7C-50A83F8AB813", IID_IAAXEffectParametersV1},
    {"effect parameters 2", "2E485536-31A3-4697-9C16-E59BF6B28A41", IID_IAAXEffectParametersV2},
    {"effect parameters 3", "D2540E9D-9163-42BB-A6FD-81E10EA32498", IID_IAAXEffectParametersV3},
    {"effect parameters 4", "964E333D-334C-533F-C2C7-3834C3C23E3E", IID_IAAXEffectParametersV4},
    {"effect GUI", "964E323D-424C-5E1A-2227-282423222E1E", IID_IAAXEffectGUIV1},
    {"plug-in definition", "00EEF015-7FD0-11D6-8485-00306542A024", IID_IAAXPluginDefinition},
    {"component factory", "{382B6A96-7FD0-11D6-BCFE-00306542A024}", IID_IACFComponentFactory},
    {"host services class", "{88882C2D-EBBC-42EF-C0AB-8981B0BD0CCA}", CLSID_AAXHostServices},
    {"host services 1", "{96D42C2D-EBBC-41EF-B0AB-9991A0ED0CCA}", IID_IAAXHostServicesV1},
    {"host services 2", "{A207EE9E-B442-11E4-A71E-12E3F512A338}", IID_IAAXHostServicesV2},
    {"host services 3", "{12BEA399-9A4F-4353-8098-3916FA71898D}", IID_IAAXHostServicesV3},
    {"transport 1", "{5CEE4EF4-6337-4359-B63B-FE58DC36543A}", IID_IAAXTransportV1},
    {"transport 2", "{203CBD9F-982C-4FE6-A827-07480257AEC3}", IID_IAAXTransportV2},
    {"transport 3", "{AF79E815-ECFE-1FB4-8A2E-24AB0EC08EF0}", IID_IAAXTransportV3},
    {"transport 4", "{CAD3748B-5F34-4A1D-B59E-126ECFB01177}", IID_IAAXTransportV4},
    {"transport 5", "{E8B5E908-F8F6-44BA-AC92-1D8EE1D44B58}", IID_IAAXTransportV5},
    {"transport 6", "{CE6DDB20-1B7C-4559-9EE8-D7698645A143}", IID_IAAXTransportV6},
    {"automation", "{9D5E3D3D-42DC-5EFA-2217-EEE2E8E53E2E}", IID_IAAXAutomationDelegateV1},
    {"controller 1", "{9D5E3E3D-52DC-5EFB-2018-DE1DE2E63F4E}", IID_IAAXControllerV1},
    {"controller 2", "{4C59AA0E-D7C0-4205-8B6C-32468D42D202}", IID_IAAXControllerV2},
    {"controller 3", "{DD6F168C-DA86-44F8-B864-D6CD221926E7}", IID_IAAXControllerV3},
    {"controller 4", "{2E9D35FB-BACC-4B2C-B5D7-C6E851F569BD}", IID_IAAXControllerV4},
    {"controller 5", "{06C6B83E-9D87-4938-8A38-F8E45B10A24A}", IID_IAAXControllerV5},
    {"page table 1", "{33C9E5BE-1CE3-4085-91A7-09D6F8EE4B64}", IID_IAAXPageTableV1},
    {"page table 2", "{D0F25D1B-9C5B-4D2E-8F1F-45BC934732F7}", IID_IAAXPageTableV2},
    {"page table class", "{DBC22879-A24E-4AC6-9721-938B72D8E81B}", CLSID_AAXPageTable},
    {"view container 1", "{22DA0BBC-D550-4D5E-8CC6-734483B8837F}", IID_IAAXViewContainerV1},
    {"view container 2", "{9143A0BE-7A79-4D02-AE25-AADBA76A50B2}", IID_IAAXViewContainerV2},
    {"view container 3", "{07CDA0FD-BE98-4DD7-92E0-023757DF2E01}", IID_IAAXViewContainerV3},
    {"collection class", "{89882C2D-77BC-42EF-707B-7981B7BD0CCA}", CLSID_AAXCollection},
    {"collection", "{96D42C2D-EBBC-41DF-B1AB-9991A2EE0CCA}", IID_IAAXCollectionV1},
    {"description host 1", "{E5BC71DF-4C1F-4CC4-814A-5A7DD0E70EF5}", IID_IAAXDescriptionHostV1},
    {"description host 2", "{E51741F1-7FCF-11D6-AAC3-00306542A024}", IID_IAAXDescriptionHostV2},
    {"effect descriptor class", "{89872C2D-75BC-423F-401B-F9A1BAAD0CCA}", CLSID_AAXEffectDescriptor},
    {"effect descriptor 1", "{96D42C2D-EBBC-41EF-D1CB-499442E40FDA}", IID_IAAXEffectDescriptorV1},
    {"effect descriptor 2", "{41ECCC52-416B-4072-84BD-40B05210A74C}", IID_IAAXEffectDescriptorV2},
    {"component descriptor class", "{94872C3D-95BC-413D-D0DB-D9B12AAD0CCA}", CLSID_AAXComponentDescriptor},
    {"component descriptor 1", "{96E42C2D-E2BC-51EF-61C7-48994AEB0CDA}", IID_IAAXComponentDescriptorV1},
    {"component descriptor 2", "{1895259E-AAA9-4F0F-A985-149837B76F89}", IID_IAAXComponentDescriptorV2},
    {"component descriptor 3", "{979CFCD4-2BCB-43AE-9CD0-2D0ECD2ADCD5}", IID_IAAXComponentDescriptorV3},
    {"property map class", "{A587AD3D-D53C-4ADC-D0DD-D9D12DDDDCDA}", CLSID_AAXPropertyMap},
    {"property map 1", "{96EE2C2D-EECC-5EFF-E2D7-E849E3E2EEEE}", IID_IAAXPropertyMapV1},
    {"property map 2", "{7177DF80-7C9C-11E2-B92A-0800200C9A66}", IID_IAAXPropertyMapV2},
    {"property map 3", "{6D4AB208-D34B-4368-B4F1-58BC243F45C9}", IID_IAAXPropertyMapV3},
    {"feature information", "{24545609-A7C4-44D4-ABB8-CF13EA9D0BDF}", IID_IAAXFeatureInfoV1},
    {"host version property", "{950CF999-37AA-49DE-8DCC-BE7FA73E6AEE}", AAXATTR_Client_Version},
  };
  // Both sides are compared as text, so a mismatch prints both ids in readable form, labelled by
  // the row's `what`.
  for (const auto& id : ids)
    EXPECT_EQ(Text(id.declared), Text(FromText(id.text))) << id.what;
}

// The byte order in memory is checked as well as the field values, since a host built elsewhere
// compares the raw sixteen bytes.
TEST(InterfaceConformance, IdsInMemory)
{
  // The GUID layout, little-endian: a 32-bit value, two 16-bit values, eight bytes.
  static_assert(sizeof(acfUID) == 16);
  const unsigned char bytes[16] = {0x0E, 0xAA, 0x59, 0x4C, 0xC0, 0xD7, 0x05, 0x42,
                                   0x8B, 0x6C, 0x32, 0x46, 0x8D, 0x42, 0xD2, 0x02};
  // memcmp covers all sixteen bytes of the declared object, so the test fails on any difference in
  // byte order or padding.
  EXPECT_EQ(std::memcmp(&IID_IAAXControllerV2, bytes, sizeof(bytes)), 0);
}

// Checks the four-character code helper itself, then the declared codes against their characters.
TEST(InterfaceConformance, FourCharacterCodes)
{
  // The most significant byte is the first character.
  const struct
  {
    const char* text;
    AAX_CTypeID code;
  } values[] = {{"AXof", 0x41586F66u}, {"AXpn", 0x4158706Eu}, {"w796", 0x77373936u}, {"none", 0x6E6F6E65u}};
  // Each row gives the characters and the 32-bit value AAX_FourCC must give for them.
  for (const auto& v : values)
  {
    // The four characters go into a zeroed five-byte array, so the array always ends in a
    // terminator whatever follows in the source text.
    char text[5] = {};
    std::memcpy(text, v.text, 4);
    EXPECT_EQ(AAX_FourCC(text), v.code) << v.text;
  }

  // These rows pair each declared notification or chunk code with its four characters.
  const struct
  {
    const char* what;
    const char* text;
    AAX_CTypeID declared;
  } codes[] = {
    {"rendering offline starts", "AXof", kAAX_Notification_OfflineOn},
    {"rendering offline ends", "AXox", kAAX_Notification_OfflineOff},
    {"track name", "AXtn", kAAX_Notification_TrackName},
    {"preview state", "ASPv", kAAX_Notification_PreviewState},
    {"parameter name changed", "AXpn", kAAX_Notification_ParameterNameChanged},
    {"default state chunk", "elck", kAAX_Chunk_ControlsState},
  };
  // The expected value is built by hand here rather than with AAX_FourCC, so a fault in that
  // helper cannot hide a wrong declared code.
  for (const auto& c : codes)
  {
    // Going through unsigned char keeps a character above 0x7F from sign-extending into the upper
    // bits. For "AXof", 0x41 << 24 | 0x58 << 16 | 0x6F << 8 | 0x66 gives 0x41586F66, the same
    // value as the first row of the helper table.
    const AAX_CTypeID expected = static_cast<AAX_CTypeID>(static_cast<unsigned char>(c.text[0])) << 24 |
                                 static_cast<AAX_CTypeID>(static_cast<unsigned char>(c.text[1])) << 16 |
                                 static_cast<AAX_CTypeID>(static_cast<unsigned char>(c.text[2])) << 8 |
                                 static_cast<AAX_CTypeID>(static_cast<unsigned char>(c.text[3]));
    EXPECT_EQ(c.declared, expected) << c.what;
  }
}

// Each exported entry point must have exactly the listed pointer type. The test fails if any
// parameter type, parameter order, const qualifier or return type differs.
TEST(InterfaceConformance, EntryPoints)
{
  // Host unknown; the class id; the out pointer.
  EXPECT_TRUE((std::is_same_v<decltype(&ACFRegisterComponent), ACFRESULT (*)(IACFUnknown*, const acfCLSID&, IACFUnknown**)>));
  EXPECT_TRUE((std::is_same_v<decltype(&ACFGetClassFactory),
                              ACFRESULT (*)(IACFUnknown*, const acfCLSID&, const acfIID&, void**)>));
  EXPECT_TRUE((std::is_same_v<decltype(&ACFRegisterPlugin), ACFRESULT (*)(IACFUnknown*, IACFUnknown**)>));
  // The SDK version comes back through a 64-bit out pointer instead of a return value.
  EXPECT_TRUE((std::is_same_v<decltype(&ACFGetSDKVersion), ACFRESULT (*)(uint64_t*)>));
  EXPECT_TRUE((std::is_same_v<decltype(&ACFStartup), ACFRESULT (*)(IACFUnknown*)>));
  EXPECT_TRUE((std::is_same_v<decltype(&ACFShutdown), ACFRESULT (*)(IACFUnknown*)>));
  EXPECT_TRUE((std::is_same_v<decltype(&ACFCanUnloadNow), ACFRESULT (*)(IACFUnknown*)>));
}

// Query, add reference and release: operations 0 to 2 of every host-facing interface.
template <class Probe>
std::vector<Slot> Unknown()
{
  // Each row passes a slot index, a name for messages and the member it expects there. The three
  // reference-counting operations are always rows 0, 1 and 2.
  return {At<Probe>(0, "QueryInterface", &IACFUnknown::QueryInterface), At<Probe>(1, "AddRef", &IACFUnknown::AddRef),
          At<Probe>(2, "Release", &IACFUnknown::Release)};
}

// The rows of a probe's interface after its reference counting.
template <class Probe>
std::vector<Slot> WithUnknown(std::vector<Slot> rows)
{
  // The reference-counting rows go first, and the caller's rows are appended unchanged. The caller
  // therefore numbers its own rows from 3.
  std::vector<Slot> all = Unknown<Probe>();
  all.insert(all.end(), rows.begin(), rows.end());
  return all;
}

// Versions 2 to 4 each add their operations after the previous version's last slot. Version 2
// starts at 40, version 3 at 45 and version 4 at 48.
TEST(InterfaceConformance, EffectParametersSlots)
{
  // The host-facing operations in their order; the unnamed ones by what they answer.
  using P = vtable_slots::EffectParametersProbe;
  using E1 = AAX_IACFEffectParameters;
  using E2 = AAX_IACFEffectParameters_V2;
  using E3 = AAX_IACFEffectParameters_V3;
  using E4 = AAX_IACFEffectParameters_V4;
  // The rows run without a gap from slot 3 to slot 50. Inserting or moving an operation in any
  // version shifts every row after it.
  ExpectSlots(WithUnknown<P>({
    At<P>(3, "Initialize", &E1::Initialize),
    At<P>(4, "Uninitialize", &E1::Uninitialize),
    At<P>(5, "NotificationReceived", &E1::NotificationReceived),
    At<P>(6, "GetParameterCount", &E1::GetParameterCount),
    At<P>(7, "GetMasterBypassId", &E1::GetMasterBypassId),
    At<P>(8, "GetParameterIsAutomatable", &E1::GetParameterIsAutomatable),
    At<P>(9, "GetParameterStepCount", &E1::GetParameterStepCount),
    At<P>(10, "GetParameterName", &E1::GetParameterName),
    At<P>(11, "GetParameterNameOfLength", &E1::GetParameterNameOfLength),
    At<P>(12, "GetParameterDefault", &E1::GetParameterDefault),
    At<P>(13, "SetParameterDefault", &E1::SetParameterDefault),
    At<P>(14, "GetParameterType", &E1::GetParameterType),
    At<P>(15, "GetParameterOrientation", &E1::GetParameterOrientation),
    At<P>(16, "GetParameter", &E1::GetParameter),
    At<P>(17, "GetParameterIndex", &E1::GetParameterIndex),
    At<P>(18, "GetParameterIdFromIndex", &E1::GetParameterIdFromIndex),
    At<P>(19, "GetParameterValueInfo", &E1::GetParameterValueInfo), // two unread arguments, out 0, -20009
    At<P>(20, "GetParameterValueFromString", &E1::GetParameterValueFromString),
    At<P>(21, "GetParameterStringFromValue", &E1::GetParameterStringFromValue),
    At<P>(22, "GetParameterValueString", &E1::GetParameterValueString),
    At<P>(23, "GetParameterNormalizedValue", &E1::GetParameterNormalizedValue),
    At<P>(24, "SetParameterNormalizedValue", &E1::SetParameterNormalizedValue),
    At<P>(25, "SetParameterNormalizedRelative", &E1::SetParameterNormalizedRelative),
    At<P>(26, "TouchParameter", &E1::TouchParameter),
    At<P>(27, "ReleaseParameter", &E1::ReleaseParameter),
    At<P>(28, "UpdateParameterTouch", &E1::UpdateParameterTouch), // answers 0
    At<P>(29, "UpdateParameterFromHost", &E1::UpdateParameterFromHost),
    At<P>(30, "UpdateParameterRelative", &E1::UpdateParameterRelative),
    At<P>(31, "PostStateCounter", &E1::PostStateCounter),
    At<P>(32, "SetPrivateData", &E1::SetPrivateData),
    At<P>(33, "GetChunkCount", &E1::GetChunkCount),
    At<P>(34, "GetChunkIdForIndex", &E1::GetChunkIdForIndex),
    At<P>(35, "GetChunkSize", &E1::GetChunkSize),
    At<P>(36, "GetChunk", &E1::GetChunk),
    At<P>(37, "SetChunk", &E1::SetChunk),
    At<P>(38, "CompareActiveChunk", &E1::CompareActiveChunk),
    At<P>(39, "GetChangeCount", &E1::GetChangeCount),
    At<P>(40, "FreeConsumedChanges", &E2::FreeConsumedChanges),
    At<P>(41, "RenderHybrid", &E2::RenderHybrid),          // -20009
    At<P>(42, "ReadCustomData", &E2::ReadCustomData),      // writes 0 to its fourth argument
    At<P>(43, "WriteCustomData", &E2::WriteCustomData),    // 0
    At<P>(44, "Idle", &E2::Idle),                          // 0
    At<P>(45, "ReadCurve", &E3::ReadCurve),                // -20009
    At<P>(46, "UpdateControlNodes", &E3::UpdateControlNodes), // 0
    At<P>(47, "UpdateNodes", &E3::UpdateNodes),            // 0
    At<P>(48, "ReadCurveMeters", &E4::ReadCurveMeters),    // -20009
    At<P>(49, "ReadCurveRange", &E4::ReadCurveRange),      // -20009
    At<P>(50, "BuildPageTable", &E4::BuildPageTable),
  }));
}

// The effect GUI has a single version, so its operations run from 3 to 12 with no version
// boundary.
TEST(InterfaceConformance, EffectGUISlots)
{
  using P = vtable_slots::EffectGUIProbe;
  using G = AAX_IACFEffectGUI;
  // Slots 3 to 12 follow the reference-counting rows.
  ExpectSlots(WithUnknown<P>({
    At<P>(3, "Initialize", &G::Initialize),
    At<P>(4, "Uninitialize", &G::Uninitialize),
    At<P>(5, "NotificationReceived", &G::NotificationReceived), // answers 0
    At<P>(6, "SetViewContainer", &G::SetViewContainer),
    At<P>(7, "GetEditorSize", &G::GetEditorSize),
    At<P>(8, "Draw", &G::Draw),               // answers 0
    At<P>(9, "TimerWakeup", &G::TimerWakeup), // answers 0
    At<P>(10, "ParameterUpdated", &G::ParameterUpdated),
    At<P>(11, "GetCustomLabel", &G::GetCustomLabel), // -20004
    At<P>(12, "HighlightControl", &G::HighlightControl),
  }));
}

// Version 2 begins at slot 20 and version 3 at slot 24. The page-table operations are checked
// against a separate probe and numbered again from 3.
TEST(InterfaceConformance, ControllerSlots)
{
  // Versions 1 to 3 in one table; versions 4 and 5 (page tables) in a table of their own.
  using P = vtable_slots::ControllerProbe;
  using C1 = AAX_IACFController;
  using C2 = AAX_IACFController_V2;
  using C3 = AAX_IACFController_V3;
  // Version 1 fills slots 3 to 19, so SendNotification from version 2 must sit at 20.
  ExpectSlots(WithUnknown<P>({
    At<P>(3, "GetEffectID", &C1::GetEffectID),
    At<P>(4, "GetSampleRate", &C1::GetSampleRate),
    At<P>(5, "GetInputStemFormat", &C1::GetInputStemFormat),
    At<P>(6, "GetOutputStemFormat", &C1::GetOutputStemFormat),
    At<P>(7, "GetSignalLatency", &C1::GetSignalLatency),
    At<P>(8, "GetCycleCount", &C1::GetCycleCount),
    At<P>(9, "GetTODLocation", &C1::GetTODLocation),
    At<P>(10, "SetSignalLatency", &C1::SetSignalLatency),
    At<P>(11, "SetCycleCount", &C1::SetCycleCount),
    At<P>(12, "PostPacket", &C1::PostPacket),
    At<P>(13, "GetCurrentMeterValue", &C1::GetCurrentMeterValue),
    At<P>(14, "GetMeterPeakValue", &C1::GetMeterPeakValue),
    At<P>(15, "ClearMeterPeakValue", &C1::ClearMeterPeakValue),
    At<P>(16, "GetMeterClipped", &C1::GetMeterClipped),
    At<P>(17, "ClearMeterClipped", &C1::ClearMeterClipped),
    At<P>(18, "GetMeterCount", &C1::GetMeterCount),
    At<P>(19, "GetNextBufferLength", &C1::GetNextBufferLength),
    At<P>(20, "SendNotification", &C2::SendNotification),
    At<P>(21, "GetHybridSignalLatency", &C2::GetHybridSignalLatency),
    At<P>(22, "GetCurrentAutomationTimestamp", &C2::GetCurrentAutomationTimestamp),
    At<P>(23, "GetHostName", &C2::GetHostName),
    At<P>(24, "GetPlugInTargetPlatform", &C3::GetPlugInTargetPlatform),
    At<P>(25, "GetIsAudioSuite", &C3::GetIsAudioSuite),
  }));

  using T = vtable_slots::PageTableControllerProbe;
  using T4 = AAX_IACFPageTableController;
  using T5 = AAX_IACFPageTableController_V2;
  // CopyTableForEffectFromFile from version 2 follows directly after the two version 1 copies.
  ExpectSlots(WithUnknown<T>({
    At<T>(3, "CopyTableForEffect", &T4::CopyTableForEffect),
    At<T>(4, "CopyTableOfLayoutForEffect", &T4::CopyTableOfLayoutForEffect),
    At<T>(5, "CopyTableForEffectFromFile", &T5::CopyTableForEffectFromFile),
    At<T>(6, "CopyTableOfLayoutFromFile", &T5::CopyTableOfLayoutFromFile),
  }));
}

// The automation delegate has a single version, slots 3 to 9.
TEST(InterfaceConformance, AutomationDelegateSlots)
{
  using P = vtable_slots::AutomationDelegateProbe;
  using A = AAX_IACFAutomationDelegate;
  ExpectSlots(WithUnknown<P>({
    At<P>(3, "RegisterParameter", &A::RegisterParameter),
    At<P>(4, "UnregisterParameter", &A::UnregisterParameter),
    At<P>(5, "PostSetValueRequest", &A::PostSetValueRequest),
    At<P>(6, "PostCurrentValue", &A::PostCurrentValue),
    At<P>(7, "PostTouchRequest", &A::PostTouchRequest),
    At<P>(8, "PostReleaseRequest", &A::PostReleaseRequest),
    At<P>(9, "GetTouchState", &A::GetTouchState),
  }));
}

// The name-variation operations of version 2 begin at slot 12, right after MapParameterID.
TEST(InterfaceConformance, PageTableSlots)
{
  using P = vtable_slots::PageTableProbe;
  using T1 = AAX_IACFPageTable;
  using T2 = AAX_IACFPageTable_V2;
  // Slots 3 to 11 come from version 1, and 12 to 19 from version 2.
  ExpectSlots(WithUnknown<P>({
    At<P>(3, "Clear", &T1::Clear),
    At<P>(4, "Empty", &T1::Empty),
    At<P>(5, "GetNumPages", &T1::GetNumPages),
    At<P>(6, "InsertPage", &T1::InsertPage),
    At<P>(7, "RemovePage", &T1::RemovePage),
    At<P>(8, "GetNumMappedParameterIDs", &T1::GetNumMappedParameterIDs),
    At<P>(9, "ClearMappedParameter", &T1::ClearMappedParameter),
    At<P>(10, "GetMappedParameterID", &T1::GetMappedParameterID),
    At<P>(11, "MapParameterID", &T1::MapParameterID),
    At<P>(12, "GetNumParametersWithNameVariations", &T2::GetNumParametersWithNameVariations),
    At<P>(13, "GetNameVariationParameterIDAtIndex", &T2::GetNameVariationParameterIDAtIndex),
    At<P>(14, "GetNumNameVariationsForParameter", &T2::GetNumNameVariationsForParameter),
    At<P>(15, "GetParameterNameVariationAtIndex", &T2::GetParameterNameVariationAtIndex),
    At<P>(16, "GetParameterNameVariationLengthAtIndex", &T2::GetParameterNameVariationLengthAtIndex),
    At<P>(17, "ClearParameterNameVariations", &T2::ClearParameterNameVariations),
    At<P>(18, "ClearNameVariationsForParameter", &T2::ClearNameVariationsForParameter),
    At<P>(19, "SetParameterNameVariation", &T2::SetParameterNameVariation),
  }));
}

// Version 2 adds the multiple-parameter mouse handlers at 10 to 12, and version 3 adds enter and
// exit at 13 and 14.
TEST(InterfaceConformance, ViewContainerSlots)
{
  using P = vtable_slots::ViewContainerProbe;
  using V1 = AAX_IACFViewContainer;
  using V2 = AAX_IACFViewContainer_V2;
  using V3 = AAX_IACFViewContainer_V3;
  // The three single-parameter mouse handlers at 7 to 9 must stay ahead of the version 2
  // multi-parameter ones.
  ExpectSlots(WithUnknown<P>({
    At<P>(3, "GetType", &V1::GetType),
    At<P>(4, "GetPtr", &V1::GetPtr), // the native window
    At<P>(5, "GetModifiers", &V1::GetModifiers),
    At<P>(6, "SetViewSize", &V1::SetViewSize),
    At<P>(7, "HandleParameterMouseDown", &V1::HandleParameterMouseDown),
    At<P>(8, "HandleParameterMouseDrag", &V1::HandleParameterMouseDrag),
    At<P>(9, "HandleParameterMouseUp", &V1::HandleParameterMouseUp),
    At<P>(10, "HandleMultipleParametersMouseDown", &V2::HandleMultipleParametersMouseDown),
    At<P>(11, "HandleMultipleParametersMouseDrag", &V2::HandleMultipleParametersMouseDrag),
    At<P>(12, "HandleMultipleParametersMouseUp", &V2::HandleMultipleParametersMouseUp),
    At<P>(13, "HandleParameterMouseEnter", &V3::HandleParameterMouseEnter),
    At<P>(14, "HandleParameterMouseExit", &V3::HandleParameterMouseExit),
  }));
}

// Four separate interfaces are checked, each against its own probe.
TEST(InterfaceConformance, DescriptionSlots)
{
  // Collection operations 7 to 11; the description host; feature information; the effect descriptor.
  using C = vtable_slots::CollectionProbe;
  using L = AAX_IACFCollection;
  // These rows are passed without WithUnknown, so only the listed slots from 7 onward appear in
  // this table.
  ExpectSlots({
    At<C>(7, "AddEffect", &L::AddEffect),
    At<C>(8, "SetManufacturerName", &L::SetManufacturerName),
    At<C>(9, "AddPackageName", &L::AddPackageName),
    At<C>(10, "SetPackageVersion", &L::SetPackageVersion),
    At<C>(11, "SetProperties", &L::SetProperties),
  });

  using H = vtable_slots::DescriptionHostProbe;
  // Version 2 of the description host adds the attribute operations at 4 and 5, after
  // AcquireFeatureProperties.
  ExpectSlots(WithUnknown<H>({
    At<H>(3, "AcquireFeatureProperties", &AAX_IACFDescriptionHost::AcquireFeatureProperties),
    At<H>(4, "GetAttributeSize", &AAX_IACFDescriptionHost_V2::GetAttributeSize),
    At<H>(5, "GetAttribute", &AAX_IACFDescriptionHost_V2::GetAttribute),
  }));

  using F = vtable_slots::FeatureInfoProbe;
  ExpectSlots(WithUnknown<F>({
    At<F>(3, "SupportLevel", &AAX_IACFFeatureInfo::SupportLevel),
    At<F>(4, "AcquireProperties", &AAX_IACFFeatureInfo::AcquireProperties),
  }));

  using E = vtable_slots::EffectDescriptorProbe;
  using E1 = AAX_IACFEffectDescriptor;
  // AddControlMIDINode from version 2 takes slot 11, directly after the ten version 1 slots.
  ExpectSlots(WithUnknown<E>({
    At<E>(3, "AddComponent", &E1::AddComponent),
    At<E>(4, "AddName", &E1::AddName),
    At<E>(5, "AddCategory", &E1::AddCategory),
    At<E>(6, "AddCategoryBypassParameter", &E1::AddCategoryBypassParameter),
    At<E>(7, "AddProcPtr", &E1::AddProcPtr),
    At<E>(8, "SetProperties", &E1::SetProperties),
    At<E>(9, "AddResourceInfo", &E1::AddResourceInfo),
    At<E>(10, "AddMeterDescription", &E1::AddMeterDescription),
    At<E>(11, "AddControlMIDINode", &AAX_IACFEffectDescriptor_V2::AddControlMIDINode),
  }));
}

// Version 2 adds AddDmaInstance at 19, and version 3 adds AddProcessProcs at 20.
TEST(InterfaceConformance, ComponentDescriptorSlots)
{
  using P = vtable_slots::ComponentDescriptorProbe;
  using D1 = AAX_IACFComponentDescriptor;
  using D2 = AAX_IACFComponentDescriptor_V2;
  using D3 = AAX_IACFComponentDescriptor_V3;
  // The version 1 operations fill slots 3 to 18 in declaration order.
  ExpectSlots(WithUnknown<P>({
    At<P>(3, "Clear", &D1::Clear),
    At<P>(4, "AddReservedField", &D1::AddReservedField),
    At<P>(5, "AddAudioIn", &D1::AddAudioIn),
    At<P>(6, "AddAudioOut", &D1::AddAudioOut),
    At<P>(7, "AddAudioBufferLength", &D1::AddAudioBufferLength),
    At<P>(8, "AddSampleRate", &D1::AddSampleRate),
    At<P>(9, "AddClock", &D1::AddClock), // the context field
    At<P>(10, "AddSideChainIn", &D1::AddSideChainIn),
    At<P>(11, "AddDataInPort", &D1::AddDataInPort),
    At<P>(12, "AddAuxOutputStem", &D1::AddAuxOutputStem),
    At<P>(13, "AddPrivateData", &D1::AddPrivateData),
    At<P>(14, "AddTemporaryData", &D1::AddTemporaryData),
    At<P>(15, "AddMIDINode", &D1::AddMIDINode),
    At<P>(16, "AddProcessProc_Native", &D1::AddProcessProc_Native),
    At<P>(17, "AddProcessProc_TI", &D1::AddProcessProc_TI),
    At<P>(18, "AddMeters", &D1::AddMeters),
    At<P>(19, "AddDmaInstance", &D2::AddDmaInstance),
    At<P>(20, "AddProcessProcs", &D3::AddProcessProcs),
  }));
}

// Version 2 adds the id-array operations at 6 and 7, and version 3 adds the pointer operations at
// 8 and 9.
TEST(InterfaceConformance, PropertyMapSlots)
{
  using P = vtable_slots::PropertyMapProbe;
  using M1 = AAX_IACFPropertyMap;
  using M2 = AAX_IACFPropertyMap_V2;
  using M3 = AAX_IACFPropertyMap_V3;
  // Slots 3 to 9 follow the reference-counting rows, grouped by version.
  ExpectSlots(WithUnknown<P>({
    At<P>(3, "GetValue", &M1::GetValue),
    At<P>(4, "AddProperty", &M1::AddProperty),
    At<P>(5, "RemoveProperty", &M1::RemoveProperty),
    At<P>(6, "AddPropertyWithIDArray", &M2::AddPropertyWithIDArray),
    At<P>(7, "GetPropertyWithIDArray", &M2::GetPropertyWithIDArray),
    At<P>(8, "GetPointerValue", &M3::GetPointerValue),
    At<P>(9, "AddPointerProperty", &M3::AddPointerProperty),
  }));
}

// Each host services version adds one operation: StackTrace at 5 and HandleAssertFailure2 at 6.
TEST(InterfaceConformance, HostServicesSlots)
{
  using P = vtable_slots::HostServicesProbe;
  ExpectSlots(WithUnknown<P>({
    At<P>(3, "HandleAssertFailure", &AAX_IACFHostServices::HandleAssertFailure),
    At<P>(4, "Trace", &AAX_IACFHostServices::Trace),
    At<P>(5, "StackTrace", &AAX_IACFHostServices_V2::StackTrace),
    At<P>(6, "HandleAssertFailure2", &AAX_IACFHostServices_V3::HandleAssertFailure2),
  }));
}

// Three tables are checked: the host transport interface, transport control, and the wrapper
// object used during rendering.
TEST(InterfaceConformance, TransportSlots)
{
  // The host interface, versions 1 to 5 in one table and version 6 (transport control) in its own.
  using P = vtable_slots::TransportProbe;
  using T1 = AAX_IACFTransport;
  // Version 2 starts at 13, version 3 at 17, version 4 at 18 and version 5 at 19.
  ExpectSlots(WithUnknown<P>({
    At<P>(3, "GetCurrentTempo", &T1::GetCurrentTempo),
    At<P>(4, "GetCurrentMeter", &T1::GetCurrentMeter),
    At<P>(5, "IsTransportPlaying", &T1::IsTransportPlaying),
    At<P>(6, "GetCurrentTickPosition", &T1::GetCurrentTickPosition),
    At<P>(7, "GetCurrentLoopPosition", &T1::GetCurrentLoopPosition),
    At<P>(8, "GetCurrentNativeSampleLocation", &T1::GetCurrentNativeSampleLocation),
    At<P>(9, "GetCustomTickPosition", &T1::GetCustomTickPosition),
    At<P>(10, "GetBarBeatPosition", &T1::GetBarBeatPosition),
    At<P>(11, "GetTicksPerQuarter", &T1::GetTicksPerQuarter),
    At<P>(12, "GetCurrentTicksPerBeat", &T1::GetCurrentTicksPerBeat),
    At<P>(13, "GetTimelineSelectionStartPosition", &AAX_IACFTransport_V2::GetTimelineSelectionStartPosition),
    At<P>(14, "GetTimeCodeInfo", &AAX_IACFTransport_V2::GetTimeCodeInfo),
    At<P>(15, "GetFeetFramesInfo", &AAX_IACFTransport_V2::GetFeetFramesInfo),
    At<P>(16, "IsMetronomeEnabled", &AAX_IACFTransport_V2::IsMetronomeEnabled),
    At<P>(17, "GetHDTimeCodeInfo", &AAX_IACFTransport_V3::GetHDTimeCodeInfo),
    At<P>(18, "GetTimelineSelectionEndPosition", &AAX_IACFTransport_V4::GetTimelineSelectionEndPosition),
    At<P>(19, "GetKeySignature", &AAX_IACFTransport_V5::GetKeySignature),
  }));

  // The loop answers in one call whether it is active and where it starts and ends, in ticks.
  EXPECT_TRUE((std::is_same_v<decltype(&T1::GetCurrentLoopPosition), AAX_Result (T1::*)(bool*, int64_t*, int64_t*)>));

  using C = vtable_slots::TransportControlProbe;
  // Transport control has its own table, so its two requests start again at slot 3.
  ExpectSlots(WithUnknown<C>({
    At<C>(3, "RequestTransportStart", &AAX_IACFTransportControl::RequestTransportStart),
    At<C>(4, "RequestTransportStop", &AAX_IACFTransportControl::RequestTransportStop),
  }));

  // The transport object the render asks, in the wrapper's order: operation n after the
  // destructor sits at slot n + 1.
  using R = vtable_slots::RenderTransportProbe;
  using I = AAX_ITransport;
  // In this wrapper the two transport requests sit at 17 and 18, between GetHDTimeCodeInfo and
  // GetTimelineSelectionEndPosition. The order therefore differs from the host tables, where they
  // sit in a separate interface.
  ExpectSlots({
    At<R>(2, "GetCurrentTempo", &I::GetCurrentTempo),
    At<R>(3, "GetCurrentMeter", &I::GetCurrentMeter),
    At<R>(4, "IsTransportPlaying", &I::IsTransportPlaying),
    At<R>(5, "GetCurrentTickPosition", &I::GetCurrentTickPosition),
    At<R>(6, "GetCurrentLoopPosition", &I::GetCurrentLoopPosition),
    At<R>(7, "GetCurrentNativeSampleLocation", &I::GetCurrentNativeSampleLocation),
    At<R>(8, "GetCustomTickPosition", &I::GetCustomTickPosition),
    At<R>(9, "GetBarBeatPosition", &I::GetBarBeatPosition),
    At<R>(10, "GetTicksPerQuarter", &I::GetTicksPerQuarter),
    At<R>(11, "GetCurrentTicksPerBeat", &I::GetCurrentTicksPerBeat),
    At<R>(12, "GetTimelineSelectionStartPosition", &I::GetTimelineSelectionStartPosition),
    At<R>(13, "GetTimeCodeInfo", &I::GetTimeCodeInfo),
    At<R>(14, "GetFeetFramesInfo", &I::GetFeetFramesInfo),
    At<R>(15, "IsMetronomeEnabled", &I::IsMetronomeEnabled),
    At<R>(16, "GetHDTimeCodeInfo", &I::GetHDTimeCodeInfo),
    At<R>(17, "RequestTransportStart", &I::RequestTransportStart),
    At<R>(18, "RequestTransportStop", &I::RequestTransportStop),
    At<R>(19, "GetTimelineSelectionEndPosition", &I::GetTimelineSelectionEndPosition),
    At<R>(20, "GetKeySignature", &I::GetKeySignature),
  });
}

// Overloaded operations are each cast to one exact member type. Without the cast, taking the
// address of an overloaded member would be ambiguous.
TEST(InterfaceConformance, ParameterSlots)
{
  // The destructor fills slots 0 and 1; the operations follow in their order.
  using P = vtable_slots::ParameterProbe;
  using I = AAX_IParameter;
  // Each overload family keeps the order bool, int, float, double. The limited-length form of
  // ValueText and TextForNormalized comes before the unlimited one.
  ExpectSlots({
    At<P>(2, "SnapshotValue", &I::SnapshotValue),
    At<P>(3, "ParamId", &I::ParamId),
    At<P>(4, "Rename", &I::Rename),
    At<P>(5, "FullName", &I::FullName),
    At<P>(6, "AddShortName", &I::AddShortName),
    At<P>(7, "NameForLength", &I::NameForLength),
    At<P>(8, "DropShortNames", &I::DropShortNames),
    At<P>(9, "CanAutomate", &I::CanAutomate),
    At<P>(10, "BindAutomation", &I::BindAutomation),
    At<P>(11, "BeginTouch", &I::BeginTouch),
    At<P>(12, "EndTouch", &I::EndTouch),
    At<P>(13, "RequestNormalized", &I::RequestNormalized),
    At<P>(14, "NormalizedValue", &I::NormalizedValue),
    At<P>(15, "SetDefaultFromNormalized", &I::SetDefaultFromNormalized),
    At<P>(16, "NormalizedDefault", &I::NormalizedDefault),
    At<P>(17, "RequestDefault", &I::RequestDefault),
    At<P>(18, "SetStepCount", &I::SetStepCount),
    At<P>(19, "StepCount", &I::StepCount),
    At<P>(20, "CurrentStep", &I::CurrentStep),
    At<P>(21, "NormalizedForStep", &I::NormalizedForStep),
    At<P>(22, "StepForNormalized", &I::StepForNormalized),
    At<P>(23, "RequestStep", &I::RequestStep),
    At<P>(24, "ValueText limited", static_cast<bool (I::*)(int32_t, AAX_CString&) const>(&I::ValueText)),
    At<P>(25, "ValueText", static_cast<bool (I::*)(AAX_CString&) const>(&I::ValueText)),
    At<P>(26, "NormalizedFromPlain bool", static_cast<bool (I::*)(bool, double*) const>(&I::NormalizedFromPlain)),
    At<P>(27, "NormalizedFromPlain int", static_cast<bool (I::*)(int32_t, double*) const>(&I::NormalizedFromPlain)),
    At<P>(28, "NormalizedFromPlain float", static_cast<bool (I::*)(float, double*) const>(&I::NormalizedFromPlain)),
    At<P>(29, "NormalizedFromPlain double", static_cast<bool (I::*)(double, double*) const>(&I::NormalizedFromPlain)),
    At<P>(30, "NormalizedFromText", &I::NormalizedFromText),
    At<P>(31, "PlainFromNormalized bool", static_cast<bool (I::*)(double, bool*) const>(&I::PlainFromNormalized)),
    At<P>(32, "PlainFromNormalized int", static_cast<bool (I::*)(double, int32_t*) const>(&I::PlainFromNormalized)),
    At<P>(33, "PlainFromNormalized float", static_cast<bool (I::*)(double, float*) const>(&I::PlainFromNormalized)),
    At<P>(34, "PlainFromNormalized double", static_cast<bool (I::*)(double, double*) const>(&I::PlainFromNormalized)),
    At<P>(35, "TextForNormalized limited",
          static_cast<bool (I::*)(double, int32_t, AAX_CString&) const>(&I::TextForNormalized)),
    At<P>(36, "TextForNormalized", static_cast<bool (I::*)(double, AAX_CString&) const>(&I::TextForNormalized)),
    At<P>(37, "RequestFromText", &I::RequestFromText),
    At<P>(38, "ValueAsType bool", static_cast<bool (I::*)(bool*) const>(&I::ValueAsType)),
    At<P>(39, "ValueAsType int", static_cast<bool (I::*)(int32_t*) const>(&I::ValueAsType)),
    At<P>(40, "ValueAsType float", static_cast<bool (I::*)(float*) const>(&I::ValueAsType)),
    At<P>(41, "ValueAsType double", static_cast<bool (I::*)(double*) const>(&I::ValueAsType)),
    At<P>(42, "ValueAsText", &I::ValueAsText),
    At<P>(43, "RequestPlain bool", static_cast<bool (I::*)(bool)>(&I::RequestPlain)),
    At<P>(44, "RequestPlain int", static_cast<bool (I::*)(int32_t)>(&I::RequestPlain)),
    At<P>(45, "RequestPlain float", static_cast<bool (I::*)(float)>(&I::RequestPlain)),
    At<P>(46, "RequestPlain double", static_cast<bool (I::*)(double)>(&I::RequestPlain)),
    At<P>(47, "RequestFromString", &I::RequestFromString),
    At<P>(48, "SetKind", &I::SetKind),
    At<P>(49, "Kind", &I::Kind),
    At<P>(50, "SetOrientationFlags", &I::SetOrientationFlags),
    At<P>(51, "OrientationFlags", &I::OrientationFlags),
    At<P>(52, "ReplaceTaper", &I::ReplaceTaper),
    At<P>(53, "ReplaceDisplay", &I::ReplaceDisplay),
    At<P>(54, "ApplyNormalized", &I::ApplyNormalized),
  });
}

// The two assignment operators are separate slots, and each is chosen by casting to its exact
// signature.
TEST(InterfaceConformance, StringSlots)
{
  // Operation 1 is the destructor (slots 0 and 1 here); operations 2 to 7 keep their numbers.
  using P = vtable_slots::StringProbe;
  using I = AAX_IString;
  // Assignment from text must sit at 6, before assignment from another string at 7.
  ExpectSlots({
    At<P>(2, "Length", &I::Length),
    At<P>(3, "MaxLength", &I::MaxLength),
    At<P>(4, "Get", &I::Get),
    At<P>(5, "Set", &I::Set),
    At<P>(6, "assign text", static_cast<AAX_IString& (I::*)(const char*)>(&I::operator=)),
    At<P>(7, "assign string", static_cast<AAX_IString& (I::*)(const AAX_IString&)>(&I::operator=)),
  });
}

} // namespace
