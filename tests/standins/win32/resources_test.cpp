// Module handles and the resource table compiled into this test executable.
#include <windows.h>

#include <win32_standin.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <dlfcn.h>

namespace {

// Reads a fixture file whole, as raw bytes, from the folder named by WIN32_FIXTURES_DIR. A file
// that cannot be opened yields an empty string.
std::string FixtureBytes(const char* fileName) {
  std::ifstream in(std::string(WIN32_FIXTURES_DIR) + "/" + fileName, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The resource's bytes through the Windows calls, or nothing when it is not found.
bool LoadBytes(HMODULE module, LPCWSTR name, LPCWSTR type, std::string& bytes) {
  // Follows the Windows order: find, size from the HRSRC, then LoadResource and LockResource for
  // the data pointer. A failure at the find or lock step returns false and leaves `bytes`
  // untouched.
  HRSRC info = FindResourceW(module, name, type);
  if (!info) return false;
  const DWORD size = SizeofResource(module, info);
  const void* data = LockResource(LoadResource(module, info));
  if (!data) return false;
  bytes.assign(static_cast<const char*>(data), size);
  return true;
}

std::vector<std::u16string> EnumeratedNames(HMODULE module, LPCWSTR type) {
  std::vector<std::u16string> names;
  // The vector's address travels through the LONG_PTR parameter. Integer ids are written as '#'
  // plus the single character u'0' + id, so id 7 becomes "#7".
  EnumResourceNamesW(
      module, type,
      [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR list) {
        auto* out = reinterpret_cast<std::vector<std::u16string>*>(list);
        out->push_back(IS_INTRESOURCE(name) ? u"#" + std::u16string(1, u'0' + reinterpret_cast<ULONG_PTR>(name))
                                            : std::u16string(name));
        // Answering TRUE continues the enumeration to the next name.
        return TRUE;
      },
      reinterpret_cast<LONG_PTR>(&names));
  return names;
}

// A hand-made table with integer ids beside the generated one.
const char kSeven[] = "seven";
const char kThree[] = "three";
const char kQuoted[] = "quoted";
const char kAlpha[] = "alpha";
const char kBeta[] = "beta";
const char kRcData[] = "rcdata";
// Each entry gives type, name, bytes and size. Each size is the literal's length without its
// terminator, such as 5 for "seven" and 6 for "rcdata". The names mix integer ids, a quoted name
// and mixed case, and one type is the integer id 10.
const win32standin::ResourceEntry kHandMade[] = {
    {u"DATA", MAKEINTRESOURCEW(7), kSeven, 5},   {u"DATA", u"\"ZED\"", kQuoted, 6},
    {u"DATA", u"alpha", kAlpha, 5},              {u"DATA", MAKEINTRESOURCEW(3), kThree, 5},
    {u"DATA", u"Beta", kBeta, 4},                {MAKEINTRESOURCEW(10), u"RAW", kRcData, 6},
};
// The table is registered during static initialisation, before any test runs. Its result is
// asserted in the test that uses it.
const bool kHandMadeRegistered = win32standin::RegisterResourceTable(kHandMade, std::size(kHandMade));

// Files in the generated table are named by their upper-cased file name in quotes, under a type
// taken from their extension. Asking for type "svg" in lower case still finds "KNOB.SVG".
TEST(Resources, FilesAreStoredUnderQuotedUpperCaseNamesOfTheirExtensionType) {
  const HMODULE self = GetModuleHandleW(nullptr);
  EXPECT_EQ(EnumeratedNames(self, u"PNG"), std::vector<std::u16string>{u"\"VN_BG@2X.PNG\""});
  EXPECT_EQ(EnumeratedNames(self, u"svg"), std::vector<std::u16string>{u"\"KNOB.SVG\""});
  EXPECT_EQ(EnumeratedNames(self, u"TXT"), std::vector<std::u16string>{u"\"EMPTY.TXT\""});
  // Reached through a linked library, still part of this executable's table.
  EXPECT_EQ(EnumeratedNames(self, u"TTF"), std::vector<std::u16string>{u"\"SHARED-FONT.TTF\""});
}

// Names and types in either case must give exactly the fixture file's bytes. empty.txt covers a
// zero-size resource.
TEST(Resources, LookupsIgnoreCaseAndGiveTheFilesBytes) {
  struct Case {
    LPCWSTR name;
    LPCWSTR type;
    const char* file;
  };
  const Case cases[] = {
      {u"\"VN_BG@2X.PNG\"", u"PNG", "vn_bg@2x.png"},
      {u"\"vn_bg@2x.png\"", u"png", "vn_bg@2x.png"},
      {u"\"Knob.svg\"", u"SVG", "Knob.svg"},
      {u"\"EMPTY.TXT\"", u"TXT", "empty.txt"},
      {u"\"shared-font.ttf\"", u"TTF", "Shared-Font.ttf"},
  };
  for (const auto& c : cases) {
    std::string bytes;
    // A null module means this executable.
    ASSERT_TRUE(LoadBytes(nullptr, c.name, c.type, bytes)) << c.file;
    EXPECT_EQ(bytes, FixtureBytes(c.file)) << c.file;
  }
  // A null module and the executable's own handle must resolve to the same HRSRC.
  EXPECT_EQ(FindResourceW(nullptr, u"\"KNOB.SVG\"", u"SVG"),
            FindResourceW(GetModuleHandleW(nullptr), u"\"KNOB.SVG\"", u"SVG"));
}

TEST(Resources, MissesReportWhatWasMissing) {
  // libc is loaded in every such process, which gives a real module that has no resource table.
  const HMODULE libc = GetModuleHandleW(u"libc.so.6");
  ASSERT_NE(libc, nullptr);
  struct Case {
    const char* what;
    HMODULE module;
    LPCWSTR name;
    LPCWSTR type;
    DWORD error;
  };
  // The codes tell misses apart. A known type without that name gives NAME_NOT_FOUND, and a type
  // absent from the table gives TYPE_NOT_FOUND. A module with no table gives DATA_NOT_FOUND.
  const Case cases[] = {
      {"name without its quotes", nullptr, u"VN_BG@2X.PNG", u"PNG", ERROR_RESOURCE_NAME_NOT_FOUND},
      {"right name, wrong type", nullptr, u"\"VN_BG@2X.PNG\"", u"SVG", ERROR_RESOURCE_NAME_NOT_FOUND},
      {"unknown type", nullptr, u"\"VN_BG@2X.PNG\"", u"JPG", ERROR_RESOURCE_TYPE_NOT_FOUND},
      {"module without resources", libc, u"\"VN_BG@2X.PNG\"", u"PNG", ERROR_RESOURCE_DATA_NOT_FOUND},
  };
  for (const auto& c : cases) {
    // Reset so each check reads the error set by its own lookup.
    SetLastError(0);
    EXPECT_EQ(FindResourceW(c.module, c.name, c.type), nullptr) << c.what;
    EXPECT_EQ(GetLastError(), c.error) << c.what;
  }
  SetLastError(0);
  // A null HRSRC gives size 0 and a null LoadResource, with ERROR_INVALID_HANDLE.
  EXPECT_EQ(SizeofResource(nullptr, nullptr), 0u);
  EXPECT_EQ(LoadResource(nullptr, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(EnumResourceNamesW(nullptr, u"JPG", [](HMODULE, LPCWSTR, LPWSTR, LONG_PTR) { return TRUE; }, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
}

// String names come first, compared without case. The quote character sorts before letters, so
// "ZED" in quotes leads, and alpha precedes Beta. Integer ids follow in ascending order, 3 before
// 7, whatever their order in kHandMade.
TEST(Resources, IntegerIdsAndTextsAreFoundAndEnumeratedInDirectoryOrder) {
  ASSERT_TRUE(kHandMadeRegistered);
  EXPECT_EQ(EnumeratedNames(nullptr, u"DATA"),
            (std::vector<std::u16string>{u"\"ZED\"", u"alpha", u"Beta", u"#3", u"#7"}));
  struct Case {
    LPCWSTR name;
    LPCWSTR type;
    const char* bytes;
  };
  // The text "#3" finds integer id 3, and "#10" finds the integer type 10. Type "data" matches
  // "DATA".
  const Case cases[] = {
      {MAKEINTRESOURCEW(7), u"DATA", "seven"}, {u"#3", u"data", "three"},
      {u"ALPHA", u"DATA", "alpha"},            {u"\"zed\"", u"DATA", "quoted"},
      {u"raw", MAKEINTRESOURCEW(10), "rcdata"}, {u"RAW", u"#10", "rcdata"},
  };
  for (const auto& c : cases) {
    std::string bytes;
    ASSERT_TRUE(LoadBytes(nullptr, c.name, c.type, bytes)) << c.bytes;
    EXPECT_EQ(bytes, c.bytes);
  }
  // Id 5 is absent. "#3x" is not read as the number 3, so it finds nothing either.
  EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCEW(5), u"DATA"), nullptr);
  EXPECT_EQ(FindResourceW(nullptr, u"#3x", u"DATA"), nullptr);
}

// The callback answers FALSE on the first name, so it runs exactly once. The enumeration then
// fails with ERROR_RESOURCE_ENUM_USER_STOP and passes the given module through to the callback.
TEST(Resources, EnumerationStopsWhenTheCallbackAnswersFalse) {
  struct Seen {
    int calls = 0;
    HMODULE module = nullptr;
  } seen;
  const HMODULE self = GetModuleHandleW(nullptr);
  SetLastError(0);
  EXPECT_FALSE(EnumResourceNamesW(
      self, u"DATA",
      [](HMODULE module, LPCWSTR, LPWSTR, LONG_PTR param) {
        auto* s = reinterpret_cast<Seen*>(param);
        ++s->calls;
        s->module = module;
        return FALSE;
      },
      reinterpret_cast<LONG_PTR>(&seen)));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_ENUM_USER_STOP));
  EXPECT_EQ(seen.calls, 1);
  EXPECT_EQ(seen.module, self);
}

TEST(ModuleHandles, CodeFindsItsOwnModuleFromAnAddress) {
  HMODULE fromAddress = nullptr;
  // With FROM_ADDRESS the name pointer is read as an address. A function of this file lies in the
  // executable, so the result equals GetModuleHandleW(nullptr).
  ASSERT_TRUE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                 reinterpret_cast<LPCWSTR>(&FixtureBytes), &fromAddress));
  EXPECT_NE(fromAddress, nullptr);
  EXPECT_EQ(fromAddress, GetModuleHandleW(nullptr));

  // Looked up in libc itself, as sanitizers put their own abort in front of it.
  void* libcHandle = dlopen("libc.so.6", RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(libcHandle, nullptr);
  const void* libcAbort = dlsym(libcHandle, "abort");
  dlclose(libcHandle);
  HMODULE libc = nullptr;
  // An address inside libc maps to libc's module, which is also found by a name differing only in
  // case.
  ASSERT_TRUE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, static_cast<LPCWSTR>(libcAbort), &libc));
  EXPECT_EQ(libc, GetModuleHandleW(u"LIBC.so.6"));
  EXPECT_NE(libc, fromAddress);
}

// The preset 1 shows that a failed address lookup writes null to the output. A null output pointer
// fails with ERROR_INVALID_PARAMETER.
TEST(ModuleHandles, UnknownModulesAndMissingOutputsFail) {
  SetLastError(0);
  EXPECT_EQ(GetModuleHandleW(u"no-such-module.so"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  HMODULE module = reinterpret_cast<HMODULE>(1);
  EXPECT_FALSE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, nullptr, &module));
  EXPECT_EQ(module, nullptr);
  EXPECT_FALSE(GetModuleHandleExW(0, nullptr, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

}  // namespace
