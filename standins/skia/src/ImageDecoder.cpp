#include "src/ImageDecoder.h"

#include "src/PixelUtils.h"
#include "src/RasterImage.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

#include <jpeglib.h>
#include <png.h>

namespace skstandin {

namespace {

// Storage for a decoded image of the given size, or null when it is too large.
std::unique_ptr<uint8_t[]> allocatePixels(uint64_t width, uint64_t height)
{
  if (width == 0 || height == 0 || width > uint64_t(kMaxSide) || height > uint64_t(kMaxSide) ||
      width * height > kMaxDecodedPixels)
    return nullptr;
  return std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[width * height * 4]);
}

sk_sp<SkImage> makeImage(std::unique_ptr<uint8_t[]> pixels, int width, int height, SkAlphaType at)
{
  const SkImageInfo info = SkImageInfo::Make(width, height, kN32_SkColorType, at);
  const SkPixmap pixmap(info, pixels.get(), info.minRowBytes());
  return sk_make_sp<RasterImage>(pixmap, std::move(pixels));
}

// libjpeg reports errors through this handler; it jumps back to the decoder's set-up point.
struct JpegError
{
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

void jpegErrorExit(j_common_ptr info)
{
  std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

// Warnings (level -1) mean damaged or truncated data, which libjpeg would patch over with made-up
// pixels: they fail the decode as errors do. Trace messages (levels 0 and above) are ignored.
void jpegWarningIsError(j_common_ptr info, int level)
{
  if (level < 0)
    jpegErrorExit(info);
}

void jpegSilenceOutput(j_common_ptr) {}

// Decodes into rows of B, G, R, A (alpha 255); false on any libjpeg error. Only plain C objects
// live across the jump, so returning through longjmp leaks nothing but what jpeg_destroy frees.
bool decodeJpegRows(const uint8_t* bytes, size_t size, std::unique_ptr<uint8_t[]>& pixels, int& width, int& height)
{
  jpeg_decompress_struct cinfo;
  JpegError error;
  cinfo.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = jpegErrorExit;
  error.manager.emit_message = jpegWarningIsError;
  error.manager.output_message = jpegSilenceOutput;
  if (setjmp(error.jump))
  {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, bytes, static_cast<unsigned long>(size));
  if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK ||
      (cinfo.jpeg_color_space != JCS_GRAYSCALE && cinfo.jpeg_color_space != JCS_YCbCr &&
       cinfo.jpeg_color_space != JCS_RGB))
  {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  cinfo.out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(&cinfo);
  pixels = allocatePixels(cinfo.output_width, cinfo.output_height);
  if (!pixels)
  {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  width = int(cinfo.output_width);
  height = int(cinfo.output_height);
  while (cinfo.output_scanline < cinfo.output_height)
  {
    JSAMPROW row = pixels.get() + size_t(cinfo.output_scanline) * size_t(width) * 4;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

} // namespace

sk_sp<SkImage> decodePng(const uint8_t* bytes, size_t size)
{
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes, size))
    return nullptr;
  image.format = PNG_FORMAT_BGRA;
  std::unique_ptr<uint8_t[]> pixels = allocatePixels(image.width, image.height);
  if (!pixels)
  {
    png_image_free(&image);
    return nullptr;
  }
  const int width = int(image.width), height = int(image.height);
  if (!png_image_finish_read(&image, nullptr, pixels.get(), width * 4, nullptr))
  {
    png_image_free(&image);
    return nullptr;
  }
  bool opaque = true;
  uint8_t* p = pixels.get();
  for (size_t i = 0, n = size_t(width) * size_t(height); i < n; ++i, p += 4)
  {
    const uint32_t a = p[3];
    if (a == 255)
      continue;
    opaque = false;
    p[0] = uint8_t(mulDiv255Round(p[0], a));
    p[1] = uint8_t(mulDiv255Round(p[1], a));
    p[2] = uint8_t(mulDiv255Round(p[2], a));
  }
  return makeImage(std::move(pixels), width, height, opaque ? kOpaque_SkAlphaType : kPremul_SkAlphaType);
}

sk_sp<SkImage> decodeJpeg(const uint8_t* bytes, size_t size)
{
  std::unique_ptr<uint8_t[]> pixels;
  int width = 0, height = 0;
  if (!decodeJpegRows(bytes, size, pixels, width, height))
    return nullptr;
  return makeImage(std::move(pixels), width, height, kOpaque_SkAlphaType);
}

} // namespace skstandin
