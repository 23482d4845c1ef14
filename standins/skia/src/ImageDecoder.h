#pragma once

#include "include/core/SkImage.h"

namespace skstandin {

// Decodes PNG bytes into a native premultiplied image; null for damaged or unsupported data.
sk_sp<SkImage> decodePng(const uint8_t* bytes, size_t size);
// Decodes JPEG bytes (grey-scale or colour) into an opaque native image; null otherwise.
sk_sp<SkImage> decodeJpeg(const uint8_t* bytes, size_t size);

// Largest decoded image in pixels: protects against headers that claim huge sizes.
constexpr uint64_t kMaxDecodedPixels = uint64_t(1) << 26;

} // namespace skstandin
