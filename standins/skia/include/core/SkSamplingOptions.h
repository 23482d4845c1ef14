#pragma once

// How an image is sampled between pixel centres.
enum class SkFilterMode
{
  kNearest, // the nearest pixel
  kLinear,  // bilinear interpolation of the four nearest pixels
};

// Whether mipmaps are used when an image is scaled down (none are built here).
enum class SkMipmapMode
{
  kNone,
};

// Image sampling: filter and mipmap mode.
struct SkSamplingOptions
{
  SkFilterMode filter = SkFilterMode::kNearest;  // between pixel centres
  SkMipmapMode mipmap = SkMipmapMode::kNone;  // across scales

  // Nearest-pixel sampling.
  constexpr SkSamplingOptions() = default;
  // The given filter without mipmaps.
  constexpr explicit SkSamplingOptions(SkFilterMode fm) : filter(fm) {}
  // The given filter and mipmap mode.
  constexpr SkSamplingOptions(SkFilterMode fm, SkMipmapMode mm) : filter(fm), mipmap(mm) {}
};
