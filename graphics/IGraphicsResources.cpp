/*
 * Loads bitmaps by name or from memory at a scale matched to the display, and shares them through
 * process-wide caches. A load first asks the bitmap cache for the exact scale. It then searches
 * resources and files for the "@Nx" variants in ImageSearchOrder, and falls back to cached bitmaps
 * at other scales. BitmapAtTargetScale either keeps the source or redraws it at the target scale
 * through an offscreen layer, caching what it returns. Cache access runs under the cache's Guard,
 * and ReleaseBitmap removes a bitmap only when at most one user remains.
 */
#include "GraphicsCaches.h"
#include "IGraphics.h"
#include "ModuleResources.h"

#include <windows.h>

#include <cmath>
#include <cstring>

namespace iplug::igraphics
{

// A function-local static is built on the first call, so each cache exists once per process and
// every IGraphics shares it.
ResourceCache<APIBitmap>& BitmapCache()
{
  static ResourceCache<APIBitmap> cache;
  return cache;
}

ResourceCache<SVGHolder>& SvgCache()
{
  static ResourceCache<SVGHolder> cache;
  return cache;
}

namespace
{

// The text after the last '.' of a name, or the whole name without one.
const char* ExtensionOf(const char* name)
{
  // Only the last dot counts, so "a.b.png" gives "png".
  const char* dot = std::strrchr(name, '.');
  return dot ? dot + 1 : name;
}

// The name of an image's variant at a scale: base "@" scale "x" suffix.
void ScaledName(const char* name, int scale, HeapString& out)
{
  if (scale == 1)
  {
    out.Set(name);
    return;
  }
  const char* dot = std::strrchr(name, '.');
  const char* slash = std::strrchr(name, '/');
  const char* backslash = std::strrchr(name, '\\');
  const char* separator = slash > backslash ? slash : backslash;
  // A dot inside a directory name is not an extension.
  if (dot && separator && dot < separator)
    dot = nullptr;
  HeapString base;
  base.Set(name, dot ? static_cast<int32_t>(dot - name) : 0);
  // A name that starts with its only dot has an empty base, so ".png" at 2 gives "@2x.png".
  if (dot && dot == name)
    base.Set("");
  out.SetFormatted(base.GetLength() + static_cast<int32_t>(std::strlen(dot ? dot : "")) + 16, "%s@%dx%s", base.Get(),
                   scale, dot ? dot : "");
}

} // namespace

// A positive target passes through unchanged. Otherwise the result is draw scale times screen
// scale, rounded up: 1.25 × 2 = 2.5 gives 3, with a ceiling of 64.
int IGraphics::AutoTargetScale(int targetScale) const
{
  if (targetScale > 0)
    return targetScale;
  const float scale = std::ceil(mDrawScale * mScreenScale);
  // A backing scale that is not a positive number still loads the 1x image.
  if (!(scale >= 1.0f) || scale > 64.0f)
    return scale > 64.0f ? 64 : 1;
  return static_cast<int>(scale);
}

// Lists the target first, then 3, then counts down past the target without listing it again.
// Traced: 2 gives 2, 3, 1; 3 gives 3, 2, 1; 1 gives 1, 3, 2; 5 gives 5, 3, 2, 1.
std::vector<int> IGraphics::ImageSearchOrder(int targetScale)
{
  std::vector<int> order{targetScale};
  int s = targetScale;
  if (targetScale != 3)
  {
    s = 3;
    order.push_back(3);
  }
  for (;;)
  {
    // From target+1 the count jumps to target-1, so the target is not listed twice.
    s = s == targetScale + 1 ? targetScale - 1 : s - 1;
    if (s <= 0)
      break;
    order.push_back(s);
  }
  return order;
}

// Width and height are in logical units, so a 200-pixel bitmap at scale 2 gives 100. A null bitmap
// gives an empty ref, and the frame count is at least 1.
BitmapRef IGraphics::MakeBitmapRef(APIBitmap* bitmap, const char* name, int nStates, bool framesAreHorizontal)
{
  BitmapRef ref;
  if (!bitmap)
    return ref;
  const float scale = bitmap->GetScale() > 0.0f ? bitmap->GetScale() : 1.0f;
  ref.bitmap = bitmap;
  ref.width = static_cast<int32_t>(bitmap->GetWidth() / scale);
  ref.height = static_cast<int32_t>(bitmap->GetHeight() / scale);
  ref.nFrames = nStates < 1 ? 1 : nStates;
  ref.framesAreHorizontal = framesAreHorizontal;
  ref.name.Set(name);
  return ref;
}

// The first match in search order wins, and sourceScale reports which variant was found; any other
// location kind counts as not found.
EResourceLocation IGraphics::LocateImage(const char* name, const char* type, HeapString& result, int targetScale,
                                         int& sourceScale)
{
  for (int scale : ImageSearchOrder(targetScale))
  {
    HeapString candidate;
    ScaledName(name, scale, candidate);
    const int found =
      FindResourceOrFile(candidate.Get(), type, result, static_cast<HMODULE>(GetInstanceHandle()));
    if (found == kWinBinary || found == kAbsolutePath)
    {
      sourceScale = scale;
      return static_cast<EResourceLocation>(found);
    }
  }
  return kNotFound;
}

APIBitmap* IGraphics::FindCachedBitmap(const char* name, int targetScale, int& sourceScale)
{
  ResourceCache<APIBitmap>::Guard lock(BitmapCache());
  for (int scale : ImageSearchOrder(targetScale))
    if (APIBitmap* bitmap = BitmapCache().Find(name, scale))
    {
      sourceScale = scale;
      return bitmap;
    }
  return nullptr;
}

// Stored under the bitmap's own scale, so a later Find for that scale returns it.
bool IGraphics::CacheBitmap(APIBitmap* bitmap, const char* name)
{
  ResourceCache<APIBitmap>::Guard lock(BitmapCache());
  return BitmapCache().Add(bitmap, name, bitmap->GetScale());
}

void IGraphics::RetainBitmap(const BitmapRef& bitmap, const char* name)
{
  if (!bitmap.bitmap)
    return;
  ResourceCache<APIBitmap>::Guard lock(BitmapCache());
  // A bitmap the cache already owns gets one more holder, never a second owning entry.
  if (!BitmapCache().Retain(bitmap.bitmap))
    CacheBitmap(bitmap.bitmap, name);
}

void IGraphics::ReleaseBitmap(const BitmapRef& bitmap)
{
  ResourceCache<APIBitmap>::Guard lock(BitmapCache());
  // Every open editor draws from the same cached bitmaps: while another one
  // is open the bitmap stays, and goes with the cache when the last closes.
  if (BitmapCache().Users() <= 1)
    BitmapCache().Remove(bitmap.bitmap);
}

BitmapRef IGraphics::ReloadBitmapForScale(const BitmapRef& bitmap)
{
  BitmapRef reloaded = LoadBitmapByName(bitmap.name.Get(), bitmap.nFrames, bitmap.framesAreHorizontal,
                                        AutoTargetScale(0));
  // A reload that finds nothing keeps the image the control already shows.
  return reloaded.IsValid() ? reloaded : bitmap;
}

BitmapRef IGraphics::LoadBitmapByName(const char* name, int nStates, bool framesAreHorizontal, int targetScale)
{
  if (!name)
    return {};
  targetScale = AutoTargetScale(targetScale);
  ResourceCache<APIBitmap>::Guard lock(BitmapCache());
  if (APIBitmap* cached = BitmapCache().Find(name, targetScale))
    return MakeBitmapRef(cached, name, nStates, framesAreHorizontal);

  const char* ext = ExtensionOf(name);
  if (!IsBitmapExtensionSupported(ext))
    return {};

  HeapString path;
  int sourceScale = 0;
  const EResourceLocation location = LocateImage(name, ext, path, targetScale, sourceScale);
  APIBitmap* source = nullptr;
  bool created = false;
  if (location != kNotFound)
  {
    // A variant at another scale may already be cached from an earlier load.
    if (sourceScale != targetScale)
      source = BitmapCache().Find(name, sourceScale);
    if (!source)
    {
      source = CreateBitmapFromLocation(path.Get(), sourceScale, location, ext);
      created = source != nullptr;
    }
  }
  else
    source = FindCachedBitmap(name, targetScale, sourceScale);
  return BitmapAtTargetScale(source, created, name, nStates, framesAreHorizontal, targetScale);
}

BitmapRef IGraphics::LoadBitmapFromMemory(const char* name, const void* data, int dataSize, int nStates,
                                          bool framesAreHorizontal, int targetScale)
{
  if (!name)
    return {};
  targetScale = AutoTargetScale(targetScale);
  ResourceCache<APIBitmap>::Guard lock(BitmapCache());
  if (APIBitmap* cached = BitmapCache().Find(name, targetScale))
    return MakeBitmapRef(cached, name, nStates, framesAreHorizontal);
  const char* ext = ExtensionOf(name);
  if (!IsBitmapExtensionSupported(ext))
    return {};

  int sourceScale = 0;
  APIBitmap* source = FindCachedBitmap(name, targetScale, sourceScale);
  bool created = false;
  if (!source)
  {
    if (!data || dataSize <= 0)
      return {};
    // Memory data is always read as the 1x image.
    source = CreateBitmapFromMemory(name, data, dataSize, 1);
    created = source != nullptr;
  }
  return BitmapAtTargetScale(source, created, name, nStates, framesAreHorizontal, targetScale);
}

// created marks a bitmap made by this load that is not yet cached. The cache takes it when it is
// returned as it is, and it is deleted when a scaled copy replaces it; a source that came from the
// cache is not deleted here.
BitmapRef IGraphics::BitmapAtTargetScale(APIBitmap* source, bool created, const char* name, int nStates,
                                         bool framesAreHorizontal, int targetScale)
{
  if (!source)
    return {};
  if (source->GetScale() == static_cast<float>(targetScale))
  {
    if (created && !CacheBitmap(source, name))
      return {};
    return MakeBitmapRef(source, name, nStates, framesAreHorizontal);
  }
  const BitmapRef sourceRef = MakeBitmapRef(source, name, nStates, framesAreHorizontal);
  BitmapRef result = ScaleBitmap(sourceRef, name, targetScale);
  if (!result.IsValid())
  {
    // Too large to redraw at the target scale: the source is drawn, scaled as it is drawn.
    if (created && !CacheBitmap(source, name))
      return {};
    return sourceRef;
  }
  if (created)
    delete source;
  return result;
}

BitmapRef IGraphics::ScaleBitmap(const BitmapRef& source, const char* name, int targetScale)
{
  if (!source.bitmap)
    return {};
  // The scale fields are swapped so the layer renders at targetScale, and both are restored before
  // the result is checked.
  const float savedScreenScale = mScreenScale;
  const float savedDrawScale = mDrawScale;
  const float sourceDrawScale = source.bitmap->GetDrawScale() > 0.0f ? source.bitmap->GetDrawScale() : 1.0f;
  mScreenScale = static_cast<float>(targetScale);
  mDrawScale = sourceDrawScale;

  StartLayer(nullptr, Rect{0.0f, 0.0f, source.width / sourceDrawScale, source.height / sourceDrawScale}, true);
  DrawBitmap(source, Rect{0.0f, 0.0f, source.width / sourceDrawScale, source.height / sourceDrawScale}, 0, 0,
             nullptr);
  Layer* layer = PopLayer();
  // The bitmap is taken out of the layer before the layer is deleted, so it outlives the layer.
  APIBitmap* scaled = layer ? layer->ReleaseAPIBitmap() : nullptr;
  delete layer;

  mScreenScale = savedScreenScale;
  mDrawScale = savedDrawScale;
  // If the cache refuses the scaled copy, the empty ref makes BitmapAtTargetScale fall back to
  // drawing the source.
  if (!scaled || !CacheBitmap(scaled, name))
    return {};
  return MakeBitmapRef(scaled, name, source.nFrames, source.framesAreHorizontal);
}

} // namespace iplug::igraphics
