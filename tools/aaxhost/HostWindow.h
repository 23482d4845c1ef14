#pragma once

#include <windows.h>

namespace aaxhost
{

// The host's own window for a plug-in's editor: a top-level window of the
// Windows stand-in, made on the calling thread, which must also pump it.
class HostWindow
{
public:
  // A visible window of width x height pixels.
  HostWindow(int width, int height);
  // Destroys the window.
  ~HostWindow();
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  // The window, or null when it could not be made.
  HWND Handle() const { return mWindow; }
  // Changes the window's size in pixels.
  void Resize(int width, int height);
  // The window's client width and height in pixels.
  int Width() const;
  int Height() const;

private:
  HWND mWindow = nullptr;
};

} // namespace aaxhost
