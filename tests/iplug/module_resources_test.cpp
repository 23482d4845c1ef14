/*
 * Checks how named resources are found and loaded from the test executable's module.
 * FindResourceOrFile answers 2 for an embedded resource and stores its name upper-cased in quotes.
 * It answers 1 for a file at that path and stores the path, and answers 0 otherwise.
 * LoadModuleResource then takes the stored name and returns the module's bytes and their size.
 */
#include "ModuleResources.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{

// The test executable carries vn_bg.png, tiny.png (7 bytes) and roboto-regular.ttf.
class ModuleResources : public testing::Test
{
protected:
  // GetModuleHandleW with null gives the handle of the running executable, which carries the
  // resources.
  HMODULE module = GetModuleHandleW(nullptr);
};

TEST_F(ModuleResources, FindsResourcesWithoutRegardToCase)
{
  // Name and type match without regard to case, but the type must fit: vn_bg.png is not found as
  // TTF. Empty and null names find nothing and leave the result empty.
  struct
  {
    const char* name;
    const char* type;
    int answer;
    const char* stored;
  } const cases[] = {
    {"vn_bg.png", "PNG", 2, "\"VN_BG.PNG\""},
    {"VN_BG.PNG", "png", 2, "\"VN_BG.PNG\""},
    {"Roboto-Regular.ttf", "TTF", 2, "\"ROBOTO-REGULAR.TTF\""},
    {"vn_bg.png", "TTF", 0, ""},
    {"missing.png", "PNG", 0, ""},
    {"", "PNG", 0, ""},
    {nullptr, "PNG", 0, ""},
  };
  for (const auto& c : cases)
  {
    iplug::HeapString result;
    EXPECT_EQ(iplug::FindResourceOrFile(c.name, c.type, result, module), c.answer) << (c.name ? c.name : "null");
    EXPECT_STREQ(result.Get(), c.stored);
  }
}

TEST_F(ModuleResources, FallsBackToAFileOfThatPath)
{
  // Named after this process: both variants' test programs run this test at the same time.
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("varnook_module_resources_test_" + std::to_string(getpid()) + ".png"))
                             .string();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fputs("png", file);
  std::fclose(file);

  iplug::HeapString result;
  // The file is not embedded, so the lookup falls back to the path and stores it unchanged.
  EXPECT_EQ(iplug::FindResourceOrFile(path.c_str(), "PNG", result, module), 1);
  EXPECT_EQ(result.Get(), path);
  std::filesystem::remove(path);
  // Once the file is removed, no source remains and the answer is 0.
  EXPECT_EQ(iplug::FindResourceOrFile(path.c_str(), "PNG", result, module), 0);
}

TEST_F(ModuleResources, LoadsTheBytesOfAStoredName)
{
  iplug::HeapString stored;
  ASSERT_EQ(iplug::FindResourceOrFile("vn_bg.png", "PNG", stored, module), 2);
  int size = -1;
  // The type is given in lower case here and in upper case below; both reach the same resource.
  const void* bytes = iplug::LoadModuleResource(stored.Get(), "png", module, size);
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(size, 22);
  EXPECT_EQ(std::memcmp(bytes, "background image bytes", 22), 0);
  // The bytes belong to the module: a second load answers the same block.
  int again = 0;
  EXPECT_EQ(iplug::LoadModuleResource(stored.Get(), "PNG", module, again), bytes);
}

TEST_F(ModuleResources, MissingOrTinyResourcesLoadAsNull)
{
  // tiny.png exists but loads as null at 7 bytes. The raw name vn_bg.png is not the stored quoted
  // form, so it is not found either. In each case the size stays at -1.
  for (const char* name : {"\"TINY.PNG\"", "\"NOPE.PNG\"", "vn_bg.png"})
  {
    int size = -1;
    EXPECT_EQ(iplug::LoadModuleResource(name, "PNG", module, size), nullptr) << name;
    EXPECT_EQ(size, -1);
  }
}

} // namespace
