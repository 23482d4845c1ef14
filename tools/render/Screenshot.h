// A picture of the plug-in's editor, taken headless as a host shows it: the
// editor view attached to a host window of the Windows stand-in, the demo
// signal playing through the processor so that the meters show levels, and
// the window's screen pixels written as PNG.
#pragma once

#include "Renderer.h"

#include <string>

namespace varnook_render
{

// What a screenshot shows and where it goes.
struct ScreenshotRequest
{
  std::string path;        // the PNG file to write
  float scale = 1.0f;      // the editor's display scale, 0.5 to 4
  RenderSettings settings; // the preset and parameter values the editor shows
};

// Loads the bundle, makes one instance with the request's settings, plays the
// demo signal through it with its editor open and saves the editor's pixels.
// The editor's display scale comes from a preference folder of its own for
// the time of the run, so that the user's remembered scale is neither read nor
// overwritten. False with the reason in error when any step fails.
bool SaveEditorScreenshot(const std::string& bundle, const ScreenshotRequest& request, std::string& error);

} // namespace varnook_render
