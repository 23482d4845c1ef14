// varnook-render: renders audio through the Varnook VST3 plug-in from the command line.
#include "RenderHost.h"

#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

int main(int argc, char** argv)
{
  const std::vector<std::string> args(argv + 1, argv + argc);
  return varnook_render::RunRenderHost(args, VARNOOK_DEFAULT_BUNDLE, std::cout, std::cerr, ::isatty(STDERR_FILENO) != 0);
}
