#pragma once

#include "BitmapRef.h"
#include "ResourceCache.h"

struct NSVGimage;

namespace iplug::igraphics
{

// A parsed SVG document owned by the SVG cache; deleting it frees the document.
class SVGHolder
{
public:
  // Takes ownership of the parsed image.
  explicit SVGHolder(NSVGimage* image) : mImage(image) {}
  // Frees the document.
  ~SVGHolder();
  SVGHolder(const SVGHolder&) = delete;
  SVGHolder& operator=(const SVGHolder&) = delete;

  // The parsed document.
  NSVGimage* Image() const { return mImage; }

private:
  NSVGimage* mImage;
};

// The process-wide cache of decoded bitmaps, shared by every open editor.
ResourceCache<APIBitmap>& BitmapCache();
// The process-wide cache of parsed SVG documents. Locked after the bitmap cache when both are held.
ResourceCache<SVGHolder>& SvgCache();

} // namespace iplug::igraphics
