// The render host's command line.
#pragma once

#include <string>
#include <vector>

namespace varnook_render
{

// What the command line asks for.
struct RenderOptions
{
  std::string bundle;                   // the .vst3 or .aaxplugin bundle to load
  std::string input;                    // the audio file to render; empty for the demo signal
  std::string output;                   // the file to write (single render)
  std::string allPresetsDir;            // render every factory preset into this folder when set
  std::string preset;                   // a factory preset by name or number; empty for none
  std::vector<std::string> assignments; // "Name=Value" parameter settings, in order
  int blockSize = 4096;                 // samples per process call
  bool doublePrecision = false;         // 64-bit processing
  bool compensateLatency = true;        // drop the latency from the output's start
  double demoSeconds = 10.0;            // length of the demo signal
  double demoRate = 48000.0;            // sample rate of the demo signal
  bool floatOutput = false;             // write 32-bit float samples instead of 24-bit PCM
  bool quiet = false;                   // no progress line
  std::string screenshot;               // save a picture of the editor as this PNG instead of rendering
  float scale = 1.0f;                   // the editor's display scale for the picture
  bool list = false;                    // list presets and parameters, then stop
  bool help = false;                    // print the usage text, then stop
};

// The usage text, with the default bundle named.
std::string RenderUsage(const std::string& defaultBundle);

// Reads the arguments after the program name into options (whose bundle holds
// the default); false with a message in error for a command line that makes no sense.
bool ParseRenderOptions(const std::vector<std::string>& args, RenderOptions& options, std::string& error);

} // namespace varnook_render
