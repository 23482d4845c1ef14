#pragma once

#include "RecordingGraphics.h"
#include "TemporaryAppData.h"
#include "Varnook.h"

#include <win32_standin.h>
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

namespace varnook::testing
{

// A Varnook instance whose editor is the graphics test bench's recording graphics.
std::unique_ptr<Varnook> MakeEditorPlugin();
// Opens the editor as a host does and, as its window does once open, shows the parameters' values.
iplug::igraphics::IGraphics& OpenEditor(Varnook& plugin);
// The open editor's recording graphics, or null.
iplug::igraphics::test::RecordingGraphics* EditorOf(Varnook& plugin);

// A host's top-level window on the Windows stand-in, large enough for the editor at scale 4.
class HostWindow
{
public:
  HostWindow();
  ~HostWindow();
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  // The window's handle.
  HWND Handle() const { return mWindow; }

private:
  HWND mWindow = nullptr;
};

// A Varnook instance whose editor is the deliverables' window over the drawing backend.
std::unique_ptr<Varnook> MakeWindowedPlugin();
// Opens the editor in the host window as a host does and dispatches what is waiting, so that it
// paints; answers the editor's window, or null.
HWND OpenEditorIn(Varnook& plugin, const HostWindow& host);
// What the editor window shows.
win32standin::PixelImage ScreenOf(HWND editor);
// The pixel at x, y of an image (0xFFRRGGBB).
std::uint32_t PixelAt(const win32standin::PixelImage& image, int x, int y);

} // namespace varnook::testing
