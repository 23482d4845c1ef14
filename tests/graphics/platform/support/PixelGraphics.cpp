/*
 * Keeps the recording backend's call log and also paints into a pixel frame held in mPixels: a
 * BITMAPINFOHEADER followed by 32-bit pixels. ResizeDrawSurface rebuilds that frame for the
 * present size. FillRect paints into it only while the buffer's size still matches that size, so
 * other fills are recorded but not painted.
 */
#include "PixelGraphics.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace iplug::igraphics::test
{

void PixelGraphics::GetPresentSize(int& width, int& height) const
{
  // Draw scale truncates before screen scale: 601 units at 1.5 give 901, then at 1.25 give 1126.
  width = static_cast<int>(static_cast<int>(mWidth * mDrawScale) * mScreenScale);
  height = static_cast<int>(static_cast<int>(mHeight * mDrawScale) * mScreenScale);
}

void PixelGraphics::ResizeDrawSurface()
{
  RecordingGraphics::ResizeDrawSurface();
  int w = 0;
  int h = 0;
  GetPresentSize(w, h);
  uint8_t* data = mPixels.Resize(static_cast<int>(sizeof(BITMAPINFOHEADER)) + w * h * 4);
  if (!data)
    return;
  std::memset(data, 0, static_cast<size_t>(mPixels.GetSize()));
  BITMAPINFOHEADER header{};
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biWidth = w;
  // A negative height makes the rows run top-down, so row y starts y * w * 4 bytes after the
  // header.
  header.biHeight = -h;
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  std::memcpy(data, &header, sizeof(header));
  // Alpha is set to 255 so the cleared frame is opaque black.
  for (int i = 0; i < w * h; i++)
    data[sizeof(header) + static_cast<size_t>(i) * 4 + 3] = 255;
}

void PixelGraphics::FillRect(const Colour& colour, const Rect& bounds, const BlendSpec* blend)
{
  RecordingGraphics::FillRect(colour, bounds, blend);
  int w = 0;
  int h = 0;
  GetPresentSize(w, h);
  if (mPixels.GetSize() != static_cast<int>(sizeof(BITMAPINFOHEADER)) + w * h * 4)
    return;
  // A clip of zero width counts as no clip.
  const Rect r = mClipRECT.W() > 0.0f ? bounds.Intersect(mClipRECT) : bounds;
  const float b = GetBackingScale();
  // Near edges are floored and far edges ceiled, so partly covered pixels are painted. For
  // example, L 10.2 at backing scale 2 gives 20 and R 30.3 gives 61. Clamping then keeps the span
  // inside the frame.
  const int left = std::clamp(static_cast<int>(std::floor(r.L * b)), 0, w);
  const int top = std::clamp(static_cast<int>(std::floor(r.T * b)), 0, h);
  const int right = std::clamp(static_cast<int>(std::ceil(r.R * b)), 0, w);
  const int bottom = std::clamp(static_cast<int>(std::ceil(r.B * b)), 0, h);
  uint8_t* pixels = mPixels.Get() + sizeof(BITMAPINFOHEADER);
  for (int y = top; y < bottom; y++)
    for (int x = left; x < right; x++)
    {
      uint8_t* p = pixels + (static_cast<size_t>(y) * w + x) * 4;
      // Bytes go in B, G, R, A order, the layout of 32-bit BI_RGB; the colour's alpha is not used.
      p[0] = static_cast<uint8_t>(colour.B);
      p[1] = static_cast<uint8_t>(colour.G);
      p[2] = static_cast<uint8_t>(colour.R);
      p[3] = 255;
    }
}

} // namespace iplug::igraphics::test
