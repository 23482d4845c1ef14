/*
 * Tests the display-scale preference file through its free functions: where the folder and file
 * path come from in the environment, how keys become file names, what text a read accepts and what
 * a write stores, that the process locale does not change the numbers, that failed or concurrent
 * writes leave nothing partial behind, and the clamp to the editor's range. ScopedEnv sets
 * APPDATA, XDG_CONFIG_HOME and HOME for one table row and puts them back when it goes out of
 * scope, so each row sees only its own variables. TemporaryAppData gives each test the folder that
 * reads and writes land in.
 */
#include "DisplayScaleFile.h"
#include "EditorFixture.h"

#include "DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <thread>
#include <vector>

using namespace varnook;
using varnook::testing::TemporaryAppData;

namespace
{

// Sets or clears an environment variable for the object's lifetime.
class ScopedEnv
{
public:
  // The previous value is saved before anything changes so the destructor can restore it. A null
  // value unsets the variable instead of setting it to empty, which lets the rows tell an unset
  // variable from an empty one.
  ScopedEnv(const char* name, const char* value) : mName(name)
  {
    if (const char* previous = std::getenv(name))
    {
      // The text is copied at once because the pointer getenv returns may be overwritten by the
      // setenv or unsetenv that follows.
      mPrevious = previous;
      mHad = true;
    }
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv()
  {
    // Objects in one scope are destroyed in reverse order, so each one restores exactly what it
    // found.
    if (mHad)
      setenv(mName.c_str(), mPrevious.c_str(), 1);
    else
      unsetenv(mName.c_str());
  }

private:
  std::string mName;
  std::string mPrevious;
  bool mHad = false;
};

// Lists the plain names of the entries directly inside a folder, without recursing. The order is
// unspecified, but every caller compares against a single name.
std::vector<std::string> FilesIn(const std::string& folder)
{
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  return names;
}

} // namespace

TEST(DisplayScaleFileTest, TheFolderComesFromTheRoamingAppDataFolder)
{
  // The shell's folder path has no closing separator and fits 260 characters.
  const std::string longest = "/" + std::string(258, 'l');
  const std::string longestFolder = longest + "\\Marlpit Audio\\Preferences\\";
  const std::string tooLong = longest + "l";
  // APPDATA wins when it is set and non-empty, and a trailing slash is dropped before the maker
  // folder. An empty or unset APPDATA falls to XDG_CONFIG_HOME, then to HOME with /.config added.
  // With no variable, or a path that is too long, the folder is empty. longest is 259 characters
  // and is accepted; tooLong is 260 and gives an empty folder.
  const struct
  {
    const char* appData;
    const char* xdg;
    const char* home;
    const char* folder;
  } rows[] = {
    {"/a", "/x", "/h", "/a\\Marlpit Audio\\Preferences\\"},
    {"/a/", "/x", "/h", "/a\\Marlpit Audio\\Preferences\\"},
    {longest.c_str(), "/x", "/h", longestFolder.c_str()},
    {tooLong.c_str(), "/x", "/h", ""},
    {nullptr, "/x", "/h", "/x\\Marlpit Audio\\Preferences\\"},
    {"", "/x", "/h", "/x\\Marlpit Audio\\Preferences\\"},
    {nullptr, nullptr, "/h", "/h/.config\\Marlpit Audio\\Preferences\\"},
    {nullptr, nullptr, nullptr, ""},
  };
  for (const auto& row : rows)
  {
    ScopedEnv appData("APPDATA", row.appData);
    ScopedEnv xdg("XDG_CONFIG_HOME", row.xdg);
    ScopedEnv home("HOME", row.home);
    EXPECT_EQ(PreferencesFolder(), row.folder);
    // An empty folder yields an empty preference path, not a bare file name.
    const std::string path = *row.folder ? std::string(row.folder) + "varnook-display-scale.txt" : "";
    EXPECT_EQ(DisplayScalePrefPath("varnook"), path);
  }
}

TEST(DisplayScaleFileTest, KeysBecomeFileNames)
{
  ScopedEnv appData("APPDATA", "/a");
  const std::string folder = "/a\\Marlpit Audio\\Preferences\\";
  EXPECT_EQ(DisplayScalePrefPath("a/b:c"), folder + "a_b_c-display-scale.txt");
  EXPECT_EQ(DisplayScalePrefPath("/|\"*:<>?\\x"), folder + "_________x-display-scale.txt");
  EXPECT_EQ(DisplayScalePrefPath(""), "");
  EXPECT_EQ(DisplayScalePrefPath(nullptr), "");
}

TEST(DisplayScaleFileTest, ReadingAcceptsOneFinitePositiveNumber)
{
  const struct
  {
    std::string text;
    bool ok;
    float scale;
  } rows[] = {
    {"1.2500\n", true, 1.25f},  {" 2.0 \n", true, 2.0f},   {"1.25\r\n", true, 1.25f}, {"9", true, 9.0f},
    {"+1.5\n", true, 1.5f},     {"0.75\ngarbage", true, 0.75f}, {"2.0x\n", false, 0},  {"0\n", false, 0},
    {"-1\n", false, 0},         {"nan\n", false, 0},        {"inf\n", false, 0},       {"1e-50\n", false, 0},
    {"1e50\n", false, 0},       {"", false, 0},             {"\n2.0\n", false, 0},     {"   \n", false, 0},
    {"1,5\n", false, 0},        {std::string(5000, ' ') + "2\n", false, 0},
  };
  TemporaryAppData folder;
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.text.substr(0, 20));
    folder.WriteScaleFile(row.text);
    // The -7 sentinel shows that a failed read leaves the output untouched.
    float scale = -7.0f;
    EXPECT_EQ(ReadDisplayScale("varnook", scale), row.ok);
    EXPECT_EQ(scale, row.ok ? row.scale : -7.0f);
  }
  // A missing file is a failed read as well.
  std::filesystem::remove(folder.ScaleFile());
  float scale = -7.0f;
  EXPECT_FALSE(ReadDisplayScale("varnook", scale));
}

TEST(DisplayScaleFileTest, WritingStoresOneLineAndCreatesTheFolders)
{
  const struct
  {
    float scale;
    bool ok;
    const char* text;
  } rows[] = {
    {1.25f, true, "1.2500\n"},
    {0.5f, true, "0.5000\n"},
    {1.0f / 3.0f, true, "0.3333\n"},
    {std::numeric_limits<float>::max(), true, "340282346638528859811704183484516925440.0000\n"},
    {0.0f, false, "<missing>"},
    {-1.0f, false, "<missing>"},
    {std::numeric_limits<float>::quiet_NaN(), false, "<missing>"},
    {std::numeric_limits<float>::infinity(), false, "<missing>"},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.scale);
    // A fresh folder per row starts without the maker's folders, so each successful write must
    // create them.
    TemporaryAppData folder;
    EXPECT_EQ(WriteDisplayScale("varnook", row.scale), row.ok);
    EXPECT_EQ(folder.ReadScaleFile(), row.text);
  }
}

TEST(DisplayScaleFileTest, NumbersIgnoreTheProcessLocale)
{
  TemporaryAppData folder;
  // The decimal-comma locale stays in effect for this scope, yet the file still uses a point both
  // ways.
  DecimalCommaLocale locale;
  EXPECT_TRUE(WriteDisplayScale("varnook", 1.75f));
  EXPECT_EQ(folder.ReadScaleFile(), "1.7500\n");
  float scale = 0.0f;
  EXPECT_TRUE(ReadDisplayScale("varnook", scale));
  EXPECT_EQ(scale, 1.75f);
}

TEST(DisplayScaleFileTest, AFailedWriteReportsFailureAndLeavesNothingBehind)
{
  TemporaryAppData folder;
  // A file where the maker's folder should be: the folders cannot be made.
  std::ofstream(folder.Folder() + "/Marlpit Audio") << "x";
  EXPECT_FALSE(WriteDisplayScale("varnook", 1.5f));
  // The failed write leaves only the blocking file, with no temporary file beside it.
  EXPECT_EQ(FilesIn(folder.Folder()), std::vector<std::string>{"Marlpit Audio"});

  // With all three variables unset the folder is empty, so writing has nowhere to go.
  ScopedEnv appData("APPDATA", nullptr);
  ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
  ScopedEnv home("HOME", nullptr);
  EXPECT_FALSE(WriteDisplayScale("varnook", 1.5f));
}

TEST(DisplayScaleFileTest, ConcurrentWritersNeverShowAReaderAPartialFile)
{
  TemporaryAppData folder;
  ASSERT_TRUE(WriteDisplayScale("varnook", 1.5f));
  std::atomic<bool> stop{false};
  std::atomic<int> bad{0};
  // The reader runs until both writers finish. It counts every read that fails or yields a value
  // neither writer stores, which is how a torn or half-written file would show up.
  std::thread reader([&] {
    while (!stop)
    {
      float scale = 0.0f;
      if (!ReadDisplayScale("varnook", scale) || (scale != 1.5f && scale != 2.0f))
        ++bad;
    }
  });
  std::vector<std::thread> writers;
  std::atomic<int> failed{0};
  // Two writers store different values 200 times each into the same file, interleaving freely.
  for (const float scale : {1.5f, 2.0f})
    writers.emplace_back([&, scale] {
      for (int i = 0; i < 200; ++i)
        if (!WriteDisplayScale("varnook", scale))
          ++failed;
    });
  for (auto& writer : writers)
    writer.join();
  stop = true;
  reader.join();
  EXPECT_EQ(bad, 0);
  EXPECT_EQ(failed, 0);
  // After all the writes, only the final file remains in the folder.
  EXPECT_EQ(FilesIn(folder.Folder() + "/Marlpit Audio/Preferences"),
            std::vector<std::string>{"varnook-display-scale.txt"});
}

TEST(DisplayScaleFileTest, ScalesAreLimitedToTheEditorsRange)
{
  // Below 0.5 rises to 0.5 and above 4 falls to 4. Values in between pass unchanged, -infinity
  // gives 0.5 and NaN gives 1.
  const float rows[][2] = {{0.1f, 0.5f}, {0.5f, 0.5f}, {1.3f, 1.3f}, {4.0f, 4.0f}, {9.0f, 4.0f},
                           {-std::numeric_limits<float>::infinity(), 0.5f},
                           {std::numeric_limits<float>::quiet_NaN(), 1.0f}};
  for (const auto& row : rows)
    EXPECT_EQ(LimitDisplayScale(row[0]), row[1]) << row[0];
}
