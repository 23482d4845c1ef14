/*
 * Turns a failed test's pixels into a PNG file. EncodePng converts them to tightly packed
 * unpremultiplied RGBA through Skia and encodes them in memory with libpng's simplified API,
 * WritePng saves the bytes, and DumpOnFailure's destructor names the file after the running test
 * and writes it to OutputFolder only when the test has failed.
 */
#include "PngDump.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace skiatest {

std::vector<uint8_t> EncodePng(const SkPixmap& pixels)
{
  if (!pixels.addr() || pixels.width() <= 0 || pixels.height() <= 0)
    return {};
  // Unpremultiplied RGBA rows, whatever the source format.
  const SkImageInfo rgba = SkImageInfo::Make(pixels.width(), pixels.height(), kRGBA_8888_SkColorType, kUnpremul_SkAlphaType);
  // Rows are packed at the minimum stride, which matches the stride of 0 later given to libpng.
  std::vector<uint8_t> rows(rgba.computeMinByteSize());
  if (!pixels.readPixels(SkPixmap(rgba, rows.data(), rgba.minRowBytes()), 0, 0))
    return {};
  png_image image;
  // The simplified API expects a zeroed image with its version set before use.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(pixels.width());
  image.height = png_uint_32(pixels.height());
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // The first call only measures; the buffer is then sized to that bound.
  if (!png_image_write_get_memory_size(image, size, 0, rows.data(), 0, nullptr))
    return {};
  std::vector<uint8_t> encoded(size);
  if (!png_image_write_to_memory(&image, encoded.data(), &size, 0, rows.data(), 0, nullptr))
    return {};
  // Trims the buffer to the bytes actually written.
  encoded.resize(size);
  return encoded;
}

bool WritePng(const std::string& path, const SkPixmap& pixels)
{
  const std::vector<uint8_t> encoded = EncodePng(pixels);
  if (encoded.empty())
    return false;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file)
    return false;
  const bool written = std::fwrite(encoded.data(), 1, encoded.size(), file) == encoded.size();
  // The file is closed even when the write fell short; success needs both.
  return std::fclose(file) == 0 && written;
}

std::string OutputFolder()
{
  // An empty variable counts as unset.
  if (const char* folder = std::getenv("VARNOOK_TEST_OUTPUT"); folder && *folder)
    return folder;
  return std::filesystem::temp_directory_path().string();
}

DumpOnFailure::DumpOnFailure(const SkPixmap& pixels, std::string tag) : fPixels(pixels), fTag(std::move(tag)) {}

DumpOnFailure::~DumpOnFailure()
{
  if (!::testing::Test::HasFailure())
    return;
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // Falls back to "drawing" when no test is running.
  std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "drawing";
  if (!fTag.empty())
    name += "-" + fTag;
  // Slashes in the name would make a path into subfolders instead of one file name.
  for (char& c : name)
    if (c == '/')
      c = '_';
  const std::string path = (std::filesystem::path(OutputFolder()) / (name + ".png")).string();
  if (WritePng(path, fPixels))
    std::fprintf(stderr, "Picture of the failed drawing: %s\n", path.c_str());
}

} // namespace skiatest
