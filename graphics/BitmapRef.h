#pragma once

#include "HeapString.h"

#include <cstdint>

namespace iplug::igraphics
{

// The drawing backend's bitmap: a native image with its pixel size, the
// integer scale its pixels were made for and the draw scale of a scaled
// layer. Owned by the bitmap cache or by a layer.
class APIBitmap
{
public:
  // A bitmap of width x height pixels made for resolution scale and draw scale.
  APIBitmap(void* image, int32_t width, int32_t height, float scale, float drawScale)
    : mImage(image), mWidth(width), mHeight(height), mScale(scale), mDrawScale(drawScale)
  {
  }
  // Backends free their native image in their derived destructor.
  virtual ~APIBitmap() = default;
  APIBitmap(const APIBitmap&) = delete;
  APIBitmap& operator=(const APIBitmap&) = delete;

  // The backend's native image.
  void* GetBitmap() const { return mImage; }
  // Width in pixels.
  int32_t GetWidth() const { return mWidth; }
  // Height in pixels.
  int32_t GetHeight() const { return mHeight; }
  // The integer scale the pixels were made for.
  float GetScale() const { return mScale; }
  // The draw scale of a scaled layer, 1 otherwise.
  float GetDrawScale() const { return mDrawScale; }

protected:
  // Lets a derived backend set its native image after construction.
  void SetBitmap(void* image) { mImage = image; }

private:
  void* mImage;
  int32_t mWidth;
  int32_t mHeight;
  float mScale;
  float mDrawScale;
};

// The handle of a loaded image. A null bitmap is an image that is not loaded.
struct BitmapRef
{
  APIBitmap* bitmap = nullptr; // owned by the bitmap cache
  int32_t width = 0;           // editor units
  int32_t height = 0;          // editor units
  int32_t nFrames = 0;         // 1 for a plain image
  bool framesAreHorizontal = false; // frames side by side, else stacked
  HeapString name;             // the image's name

  // True when an image is behind the handle.
  bool IsValid() const { return bitmap != nullptr; }
  // The width of one frame (integer division).
  int32_t FrameWidth() const { return framesAreHorizontal && nFrames > 0 ? width / nFrames : width; }
  // The height of one frame (integer division).
  int32_t FrameHeight() const { return !framesAreHorizontal && nFrames > 0 ? height / nFrames : height; }
};

} // namespace iplug::igraphics
