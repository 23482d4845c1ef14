// Saving a window's screen pixels as a PNG file (tests and tools).
#pragma once

#include <win32_standin.h>

namespace win32standin {

// Writes the image as an 8-bit RGB PNG; false when the file cannot be written.
bool SavePixelsAsPng(const PixelImage& image, const char* path);

}  // namespace win32standin
