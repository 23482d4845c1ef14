#pragma once

#include "RecordingGraphics.h"
#include "Varnook.h"

#include <memory>
#include <string>

namespace varnook::testing
{

// Points the roaming app-data folder at a fresh temporary folder for the
// object's lifetime, and removes that folder afterwards.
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

// A Varnook instance whose editor is the graphics test bench's recording graphics.
std::unique_ptr<Varnook> MakeEditorPlugin();
// Opens the editor as a host does and, as its window does once open, shows the parameters' values.
iplug::igraphics::IGraphics& OpenEditor(Varnook& plugin);
// The open editor's recording graphics, or null.
iplug::igraphics::test::RecordingGraphics* EditorOf(Varnook& plugin);

} // namespace varnook::testing
