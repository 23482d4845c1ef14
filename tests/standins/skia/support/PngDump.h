#pragma once

#include "include/core/SkPixmap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace skiatest {

// Encodes 32-bit pixels (any alpha type) as an 8-bit RGBA PNG; empty on failure.
std::vector<uint8_t> EncodePng(const SkPixmap& pixels);

// Writes the pixels as a PNG file; false on failure.
bool WritePng(const std::string& path, const SkPixmap& pixels);

// The folder failed tests write their pictures to: $VARNOOK_TEST_OUTPUT, else the temp folder.
std::string OutputFolder();

// Writes the pixels when the running test has failed by the time this object goes, as
// <folder>/<suite>.<test>[-tag].png, and names the file in the test's log.
class DumpOnFailure
{
public:
  // Watches pixels (which must stay valid until this object goes).
  explicit DumpOnFailure(const SkPixmap& pixels, std::string tag = {});
  ~DumpOnFailure();
  DumpOnFailure(const DumpOnFailure&) = delete;
  DumpOnFailure& operator=(const DumpOnFailure&) = delete;

private:
  SkPixmap fPixels;
  std::string fTag;
};

} // namespace skiatest
