// The render host's whole run: command line in, files and a report out.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace varnook_render
{

// Exit statuses.
enum RenderStatus : int
{
  kRenderDone = 0,        // everything was rendered and written
  kRenderFailed = 1,      // the plug-in, a file or the rendering failed
  kRenderBadCommand = 2   // the command line or a value in it made no sense
};

// Runs the render host with the arguments after the program name; reports go
// to out, errors to err, and a progress line too when showProgress is set (err
// is a terminal) and --quiet is not given. Answers the exit status.
int RunRenderHost(const std::vector<std::string>& args, const std::string& defaultBundle, std::ostream& out,
                  std::ostream& err, bool showProgress = false);

} // namespace varnook_render
