/*
 * Makes a uniquely named folder under the system temporary directory with mkdtemp, which fills in
 * the XXXXXX, then points APPDATA at it and remembers any previous value. The destructor restores
 * or unsets APPDATA and removes the folder, ignoring errors. The scale-file helpers build their
 * paths under that folder.
 */
#include "TemporaryAppData.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace varnook::testing
{

TemporaryAppData::TemporaryAppData()
{
  std::string pattern = (std::filesystem::temp_directory_path() / "varnook-appdata-XXXXXX").string();
  if (mkdtemp(pattern.data()))
    mFolder = pattern;
  if (const char* previous = std::getenv("APPDATA"))
  {
    mPrevious = previous;
    mHadPrevious = true;
  }
  setenv("APPDATA", mFolder.c_str(), 1);
}

TemporaryAppData::~TemporaryAppData()
{
  if (mHadPrevious)
    setenv("APPDATA", mPrevious.c_str(), 1);
  else
    unsetenv("APPDATA");
  std::error_code ignored;
  std::filesystem::remove_all(mFolder, ignored);
}

std::string TemporaryAppData::ScaleFile() const
{
  return mFolder + "/Marlpit Audio/Preferences/varnook-display-scale.txt";
}

void TemporaryAppData::WriteScaleFile(const std::string& text) const
{
  std::filesystem::create_directories(mFolder + "/Marlpit Audio/Preferences");
  // Binary mode writes the text byte for byte; the temporary stream closes at the end of the
  // statement.
  std::ofstream(ScaleFile(), std::ios::binary) << text;
}

std::string TemporaryAppData::ReadScaleFile() const
{
  std::ifstream file(ScaleFile(), std::ios::binary);
  if (!file)
    return "<missing>";
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

} // namespace varnook::testing
