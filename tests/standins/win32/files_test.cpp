// PathFileExistsW on paths written the Windows way.
#include <shlwapi.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

std::u16string Wide(const std::string& text) {
  // Two passes: a length of -1 makes the first call count the terminator too, and the second call
  // fills the buffer. For example, "ab" gives a size of 3 and pop_back leaves 2.
  std::u16string out(MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0), u'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, out.data(), static_cast<int>(out.size()));
  out.pop_back();
  return out;
}

std::u16string WithBackslashes(std::u16string path) {
  for (auto& c : path) {
    if (c == u'/') c = u'\\';
  }
  return path;
}

class PathFileExistsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/win32-files-XXXXXX";
    // mkdtemp replaces the XXXXXX in pattern in place, so pattern then holds the new folder's
    // name.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    mRoot = pattern;
    mFolder = mRoot + "/Marlpit Audio";
    // The folder name has a space and the file name a non-ASCII UTF-8 character, so the paths test
    // conversion as well as separators.
    mFile = mFolder + "/r\xC3\xA9glage.txt";
    ASSERT_EQ(mkdir(mFolder.c_str(), 0700), 0);
    std::FILE* f = std::fopen(mFile.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
  }

  void TearDown() override {
    // Removal runs file first, then folders from the inside out, because rmdir only removes empty
    // folders.
    std::remove(mFile.c_str());
    rmdir(mFolder.c_str());
    rmdir(mRoot.c_str());
  }

  std::string mRoot, mFolder, mFile;
};

TEST_F(PathFileExistsTest, FindsFilesAndFoldersWhateverTheSeparator) {
  // Forward slashes, backslashes, and a folder with a trailing separator.
  const std::u16string present[] = {Wide(mFile), WithBackslashes(Wide(mFile)), WithBackslashes(Wide(mFolder)),
                                    WithBackslashes(Wide(mFolder + "/"))};
  for (const auto& path : present) EXPECT_TRUE(PathFileExistsW(path.c_str()));
}

TEST_F(PathFileExistsTest, AnswersFalseForMissingOrEmptyPaths) {
  const std::u16string missing[] = {WithBackslashes(Wide(mFolder + "/missing.txt")),
                                    WithBackslashes(Wide(mRoot + "/Other/r\xC3\xA9glage.txt")), u""};
  for (const auto& path : missing) {
    // Clearing the error first proves that each failing call sets ERROR_FILE_NOT_FOUND itself.
    SetLastError(0);
    EXPECT_FALSE(PathFileExistsW(path.c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  }
  EXPECT_FALSE(PathFileExistsW(nullptr));
}

}  // namespace
