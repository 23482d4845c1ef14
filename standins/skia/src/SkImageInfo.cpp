/*
 * Describes pixel dimensions and formats and derives row and buffer sizes from them; colour spaces
 * are accepted but not stored.
 */
#include "include/core/SkImageInfo.h"

#include <cstdint>

int SkColorTypeBytesPerPixel(SkColorType ct)
{
  switch (ct)
  {
  case kAlpha_8_SkColorType:
    return 1;
  case kRGBA_8888_SkColorType:
  case kBGRA_8888_SkColorType:
    return 4;
  case kUnknown_SkColorType:
    break;
  }
  return 0;
}

SkImageInfo SkImageInfo::Make(int width, int height, SkColorType ct, SkAlphaType at, sk_sp<SkColorSpace>)
{
  SkImageInfo info;
  info.fWidth = width;
  info.fHeight = height;
  info.fColorType = ct;
  info.fAlphaType = at;
  return info;
}

SkImageInfo SkImageInfo::MakeN32Premul(int width, int height)
{
  return Make(width, height, kN32_SkColorType, kPremul_SkAlphaType);
}

SkImageInfo SkImageInfo::MakeA8(int width, int height)
{
  return Make(width, height, kAlpha_8_SkColorType, kPremul_SkAlphaType);
}

bool SkImageInfo::validRowBytes(size_t rowBytes) const
{
  const int bpp = bytesPerPixel();
  // A zero byte count per pixel makes every stride invalid.
  return bpp > 0 && rowBytes >= minRowBytes() && rowBytes % size_t(bpp) == 0;
}

size_t SkImageInfo::computeByteSize(size_t rowBytes) const
{
  if (fHeight <= 0 || fWidth <= 0)
    return 0;
  // Only the last row is short: 3 rows of width 3 BGRA at rowBytes 16 need 2 * 16 + 12 = 44 bytes,
  // and an overflowing total returns SIZE_MAX so size checks fail.
  const size_t rows = size_t(fHeight) - 1;
  if (rowBytes != 0 && rows > (SIZE_MAX - minRowBytes()) / rowBytes)
    return SIZE_MAX;
  return rows * rowBytes + minRowBytes();
}

SkImageInfo SkImageInfo::makeWH(int width, int height) const
{
  return Make(width, height, fColorType, fAlphaType);
}
