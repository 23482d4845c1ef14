#pragma once

#include "include/core/SkColorSpace.h"
#include "include/core/SkRect.h"

// Pixel formats.
enum SkColorType
{
  kUnknown_SkColorType,
  kAlpha_8_SkColorType,   // one byte of alpha
  kRGBA_8888_SkColorType, // bytes R, G, B, A
  kBGRA_8888_SkColorType, // bytes B, G, R, A
  kN32_SkColorType = kBGRA_8888_SkColorType, // the native 32-bit format on this platform
};

// How alpha relates to the colour channels.
enum SkAlphaType
{
  kUnknown_SkAlphaType,
  kOpaque_SkAlphaType,   // every pixel opaque
  kPremul_SkAlphaType,   // colour channels multiplied by alpha
  kUnpremul_SkAlphaType, // colour channels independent of alpha
};

// Bytes per pixel of a colour type (0 for unknown).
int SkColorTypeBytesPerPixel(SkColorType ct);

// Size, colour type and alpha type of a block of pixels.
class SkImageInfo
{
public:
  // An empty, unknown format.
  SkImageInfo() = default;

  // The given size and format (no colour space).
  static SkImageInfo Make(int width, int height, SkColorType ct, SkAlphaType at,
                          sk_sp<SkColorSpace> cs = nullptr);
  // Native 32-bit premultiplied pixels of the given size.
  static SkImageInfo MakeN32Premul(int width, int height);
  // One alpha byte per pixel.
  static SkImageInfo MakeA8(int width, int height);

  int width() const { return fWidth; }  // width in pixels
  int height() const { return fHeight; }  // height in pixels
  SkColorType colorType() const { return fColorType; }  // pixel format
  SkAlphaType alphaType() const { return fAlphaType; }  // how alpha relates to colour
  // The bounds at the origin.
  SkIRect bounds() const { return SkIRect::MakeWH(fWidth, fHeight); }
  // True when width or height is not above 0.
  bool isEmpty() const { return fWidth <= 0 || fHeight <= 0; }
  // Bytes per pixel.
  int bytesPerPixel() const { return SkColorTypeBytesPerPixel(fColorType); }
  // Bytes of one tightly packed row.
  size_t minRowBytes() const { return size_t(fWidth > 0 ? fWidth : 0) * size_t(bytesPerPixel()); }
  // True when rowBytes holds a row and is a whole number of pixels.
  bool validRowBytes(size_t rowBytes) const;
  // Bytes needed for all rows at rowBytes (the last row counted at its minimum); SIZE_MAX on overflow.
  size_t computeByteSize(size_t rowBytes) const;
  // Bytes needed at the minimum row bytes.
  size_t computeMinByteSize() const { return computeByteSize(minRowBytes()); }
  // The same format at another size.
  SkImageInfo makeWH(int width, int height) const;

  // equal in every field
  friend bool operator==(const SkImageInfo& a, const SkImageInfo& b)
  {
    return a.fWidth == b.fWidth && a.fHeight == b.fHeight && a.fColorType == b.fColorType &&
           a.fAlphaType == b.fAlphaType;
  }

private:
  int fWidth = 0;
  int fHeight = 0;
  SkColorType fColorType = kUnknown_SkColorType;
  SkAlphaType fAlphaType = kUnknown_SkAlphaType;
};
