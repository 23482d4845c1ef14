#pragma once

#include <string>

namespace varnook::testing
{

// Points APPDATA at a fresh temporary folder for the object's life: the shell's
// application-data folder is then that folder, and the effect's display-scale
// file is read and written there. Restores APPDATA and removes the folder when it goes.
class TemporaryAppData
{
public:
  TemporaryAppData();
  ~TemporaryAppData();
  TemporaryAppData(const TemporaryAppData&) = delete;
  TemporaryAppData& operator=(const TemporaryAppData&) = delete;

  // The temporary folder.
  const std::string& Folder() const { return mFolder; }
  // The display-scale file of the effect, with this platform's separators.
  std::string ScaleFile() const;
  // Writes text as the display-scale file's whole content.
  void WriteScaleFile(const std::string& text) const;
  // The display-scale file's whole content, or "<missing>".
  std::string ReadScaleFile() const;

private:
  std::string mFolder;
  std::string mPrevious;
  bool mHadPrevious = false;
};

} // namespace varnook::testing
