// Opening files for reading and mapping them read-only.
#include <windows.h>
#include <fileapi.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Widens each byte to one UTF-16 unit unchanged, which is correct only for ASCII paths.
std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

}  // namespace

TEST(FileMappingTest, AWholeFileIsMappedReadOnly) {
  const std::string path = std::string(WIN32_FIXTURES_DIR) + "/Knob.svg";
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  const HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // high is preset to 1 so the check proves GetFileSize wrote the high half of the size.
  DWORD high = 1;
  EXPECT_EQ(GetFileSize(file, &high), expected.size());
  EXPECT_EQ(high, 0u);
  // Sizes of 0 and 0 map the whole file.
  const HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
  ASSERT_NE(mapping, nullptr);
  EXPECT_TRUE(CloseHandle(file));  // the mapping outlives the file handle
  // A length of 0 maps the whole mapping.
  const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(std::memcmp(view, expected.data(), expected.size()), 0);
  EXPECT_TRUE(UnmapViewOfFile(view));
  // The view is already unmapped, so a second unmap fails.
  EXPECT_FALSE(UnmapViewOfFile(view));
  EXPECT_TRUE(CloseHandle(mapping));
}

TEST(FileMappingTest, MissingEmptyAndNonFilesFail) {
  const auto open = [](const std::string& path) {
    return CreateFileW(Wide(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  };
  EXPECT_EQ(open(std::string(WIN32_FIXTURES_DIR) + "/missing.ttf"), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  // Opening a folder as a file fails.
  EXPECT_EQ(open(WIN32_FIXTURES_DIR), INVALID_HANDLE_VALUE);  // a folder

  const HANDLE empty = open(std::string(WIN32_FIXTURES_DIR) + "\\empty.txt");  // backslashes separate folders
  ASSERT_NE(empty, INVALID_HANDLE_VALUE);
  // A zero-length file opens, but mapping it fails with ERROR_FILE_INVALID.
  EXPECT_EQ(CreateFileMappingW(empty, nullptr, PAGE_READONLY, 0, 0, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_INVALID));
  EXPECT_EQ(MapViewOfFile(empty, FILE_MAP_READ, 0, 0, 0), nullptr);  // a file is no mapping
  EXPECT_TRUE(CloseHandle(empty));
  // After CloseHandle the handle no longer answers, so GetFileSize reports INVALID_FILE_SIZE.
  EXPECT_EQ(GetFileSize(empty, nullptr), INVALID_FILE_SIZE);
}
