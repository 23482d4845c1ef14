// The base of the render host's end-to-end tests: a temporary folder of the
// test's own, and the host run on a command line with its texts captured.
#pragma once

#include "RenderHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace varnook_test
{

class RenderToolTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    folder = std::filesystem::temp_directory_path() / ("varnook-render-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // Runs the render host with the built VST3 bundle as its default; its output
  // and error texts land in out and err.
  int Run(const std::vector<std::string>& args)
  {
    out.str("");
    err.str("");
    return varnook_render::RunRenderHost(args, VARNOOK_VST3_BUNDLE_PATH, out, err);
  }

  // A path in the test's folder.
  std::string Path(const std::string& name) const { return (folder / name).string(); }

  std::filesystem::path folder;
  std::ostringstream out;
  std::ostringstream err;
};

} // namespace varnook_test
