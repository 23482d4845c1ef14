// The application-data folder (SHGetFolderPathA) and folder creation (SHCreateDirectoryExA).
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

namespace {

// Sets or unsets an environment variable for the object's life.
class ScopedVariable {
 public:
  // Saves the previous value before changing anything. std::optional separates an unset variable
  // from one set to an empty string.
  ScopedVariable(const char* name, std::optional<std::string> value) : mName(name) {
    if (const char* previous = std::getenv(name)) mPrevious = previous;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  // Restores the exact earlier state. mName is kept as a raw pointer, so the name must outlive the
  // object, as the literals used here do.
  ~ScopedVariable() {
    if (mPrevious)
      setenv(mName, mPrevious->c_str(), 1);
    else
      unsetenv(mName);
  }
  // Copying is deleted so that each saved value is restored exactly once.
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* mName;
  std::optional<std::string> mPrevious;
};

// The folder comes from APPDATA, then XDG_CONFIG_HOME, then HOME + "/.config". An empty value
// counts as unset, and a trailing '/' is dropped. The path must fit MAX_PATH with its terminator:
// tooLong has MAX_PATH + 1 characters and fails, while MAX_PATH − 1 characters fit. A failure
// leaves an empty string, and the '?' fill shows the buffer was written.
TEST(ShellFolders, AppDataComesFromTheEnvironment) {
  const std::string tooLong = "/" + std::string(MAX_PATH, 'x');
  struct Case {
    const char* name;
    std::optional<std::string> appData, xdg, home;
    int csidl;
    HRESULT result;
    std::string path;
  };
  const Case cases[] = {
      {"APPDATA first", "/data/roaming", "/xdg", "/home/u", CSIDL_APPDATA, S_OK, "/data/roaming"},
      {"empty APPDATA is unset", "", "/xdg/", "/home/u", CSIDL_APPDATA, S_OK, "/xdg"},
      {"then the XDG folder", std::nullopt, "/xdg", "/home/u", CSIDL_APPDATA, S_OK, "/xdg"},
      {"then ~/.config", std::nullopt, std::nullopt, "/home/u", CSIDL_APPDATA, S_OK, "/home/u/.config"},
      {"nothing set", std::nullopt, "", std::nullopt, CSIDL_APPDATA, E_FAIL, ""},
      {"does not fit", tooLong, std::nullopt, "/home/u", CSIDL_APPDATA, E_FAIL, ""},
      {"longest that fits", tooLong.substr(0, MAX_PATH - 1), std::nullopt, std::nullopt, CSIDL_APPDATA, S_OK,
       tooLong.substr(0, MAX_PATH - 1)},
      {"another folder", "/data/roaming", std::nullopt, "/home/u", 0x0005, E_INVALIDARG, ""},
  };
  for (const Case& c : cases) {
    // Declared in this order so they unwind in reverse at the end of each iteration, restoring all
    // three variables.
    ScopedVariable appData("APPDATA", c.appData);
    ScopedVariable xdg("XDG_CONFIG_HOME", c.xdg);
    ScopedVariable home("HOME", c.home);
    char path[MAX_PATH];
    std::memset(path, '?', sizeof(path));
    EXPECT_EQ(SHGetFolderPathA(nullptr, c.csidl, nullptr, SHGFP_TYPE_CURRENT, path), c.result) << c.name;
    EXPECT_EQ(std::string(path), c.path) << c.name;
  }
  ScopedVariable appData("APPDATA", "/data/roaming");
  // A null output buffer and an unsupported flags value are both refused with E_INVALIDARG.
  EXPECT_EQ(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, nullptr), E_INVALIDARG);
  char path[MAX_PATH] = {};
  EXPECT_EQ(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, 7, path), E_INVALIDARG);
}

TEST(ShellFolders, CreatesEveryMissingLevel) {
  char pattern[] = "/tmp/win32-folders-XXXXXX";
  // mkdtemp gives a unique root. The plain file inside it stands in the way for the FILE_EXISTS
  // and PATH_NOT_FOUND cases.
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::filesystem::path root = pattern;
  std::FILE* file = std::fopen((root / "file").c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  const std::string windowsRoot = std::string(pattern);

  struct Case {
    std::string path;
    int result;
    const char* created;  // the folder that exists afterwards, under the root, or null
  };
  // Backslash and slash both separate components, and a trailing separator is allowed. Cases run
  // in order, so the second sees the folders the first created. A relative or empty path gives
  // ERROR_BAD_PATHNAME, and a 300-character component gives ERROR_FILENAME_EXCED_RANGE.
  const Case cases[] = {
      {windowsRoot + "\\Marlpit Audio\\Preferences\\", ERROR_SUCCESS, "Marlpit Audio/Preferences"},
      {windowsRoot + "\\Marlpit Audio\\Preferences", ERROR_ALREADY_EXISTS, "Marlpit Audio/Preferences"},
      {windowsRoot + "/Marlpit Audio", ERROR_ALREADY_EXISTS, "Marlpit Audio"},
      {windowsRoot + "\\a/b\\c", ERROR_SUCCESS, "a/b/c"},
      {windowsRoot + "\\file", ERROR_FILE_EXISTS, nullptr},
      {windowsRoot + "\\file\\sub", ERROR_PATH_NOT_FOUND, nullptr},
      {windowsRoot + "\\" + std::string(300, 'n'), ERROR_FILENAME_EXCED_RANGE, nullptr},
      {"Marlpit Audio\\Preferences", ERROR_BAD_PATHNAME, nullptr},
      {"", ERROR_BAD_PATHNAME, nullptr},
  };
  for (const Case& c : cases) {
    // The 12345 sentinel shows the last error is set on every outcome, ERROR_SUCCESS included.
    SetLastError(12345);
    EXPECT_EQ(SHCreateDirectoryExA(nullptr, c.path.c_str(), nullptr), c.result) << c.path;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(c.result)) << c.path;
    if (c.created) {
      EXPECT_TRUE(std::filesystem::is_directory(root / c.created)) << c.path;
    }
  }
  EXPECT_EQ(SHCreateDirectoryExA(nullptr, nullptr, nullptr), ERROR_BAD_PATHNAME);
  // The relative case would have created its folder under the current directory, so the check is
  // made there.
  EXPECT_FALSE(std::filesystem::exists("Marlpit Audio")) << "a relative path creates nothing";
  std::filesystem::remove_all(root);
}

}  // namespace
