/*
 * Implements the test bench's Skia backend. Fonts are kept as copied bytes, the window is a member
 * token, and the SkiaBench constructor opens that window so the backend makes its surface before
 * any test draws.
 */
#include "SkiaTestGraphics.h"

#include <fstream>
#include <iterator>

namespace iplug::igraphics::test
{

MemoryFont::MemoryFont(const void* data, int size)
  : PlatformFont(false), mBytes(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size)
{
}

std::unique_ptr<FontFaceData> MemoryFont::GetFontData() const
{
  auto data = std::make_unique<FontFaceData>();
  // An empty copy, or a buffer that cannot be resized, gives back face data with no bytes.
  if (!mBytes.empty() && data->bytes.Resize(static_cast<int32_t>(mBytes.size())))
  {
    std::copy(mBytes.begin(), mBytes.end(), data->bytes.Get());
    data->FindFace("");
  }
  return data;
}

std::vector<uint8_t> ReadFileBytes(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened yields an empty vector, because the stream iterator starts at its
  // end.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> RobotoBytes() { return ReadFileBytes(VARNOOK_ROBOTO_TTF); }

SkPixmap SkiaTestGraphics::Pixels() const
{
  SkPixmap pixmap;
  // With no surface, or when peekPixels fails, the pixmap stays empty.
  if (GetSurface())
    GetSurface()->peekPixels(&pixmap);
  return pixmap;
}

bool SkiaTestGraphics::GetMouseLocation(float& x, float& y) const
{
  x = 0.0f;
  y = 0.0f;
  return false;
}

void* SkiaTestGraphics::OpenWindow(void*)
{
  // The window is set before OnViewReady, so GetWindow is non-null during that call; CloseWindow
  // clears it only afterwards.
  mWindow = &mWindowToken;
  OnViewReady();
  return mWindow;
}

void SkiaTestGraphics::CloseWindow()
{
  OnViewDestroyed();
  mWindow = nullptr;
}

PlatformFont* SkiaTestGraphics::LoadFontFromMemory(const char*, const void* data, int dataSize)
{
  // Only bytes whose face 0 FontFaceInfo reports as valid are accepted; anything else gives
  // nullptr.
  if (!data || dataSize <= 0 || !FontFaceInfo(static_cast<const uint8_t*>(data), static_cast<size_t>(dataSize), 0).IsValid())
    return nullptr;
  return new MemoryFont(data, dataSize);
}

PlatformFont* SkiaTestGraphics::LoadFontFromFileOrResource(const char* fontID, const char* fileNameOrResID)
{
  // A null name reads the empty path; an unreadable file yields size 0, which LoadFontFromMemory
  // rejects.
  const std::vector<uint8_t> bytes = ReadFileBytes(fileNameOrResID ? fileNameOrResID : "");
  return LoadFontFromMemory(fontID, bytes.data(), static_cast<int>(bytes.size()));
}

// delegate is declared before g, so it is constructed before g is given a reference to it.
SkiaBench::SkiaBench(int w, int h, float drawScale, float screenScale) : g(delegate, w, h, drawScale)
{
  g.OpenWindow(nullptr);
  // The screen scale is applied only when it differs from 1.
  if (screenScale != 1.0f)
    g.SetScreenScale(screenScale);
}

} // namespace iplug::igraphics::test
