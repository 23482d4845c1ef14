// A module with drawing code, loaded and unloaded by the unload test.
#include "include/core/SkCanvas.h"
#include "include/core/SkSurface.h"

// Draws a red square into a 4 x 4 surface; answers the red byte of a pixel inside it.
extern "C" __attribute__((visibility("default"))) int DrawAndReadRed()
{
  sk_sp<SkSurface> surface = SkSurfaces::Raster(SkImageInfo::MakeN32Premul(4, 4));
  if (!surface)
    return -1;
  surface->getCanvas()->drawRect(SkRect::MakeWH(2, 2), SkPaint(SK_ColorRED));
  SkPixmap pixels;
  surface->peekPixels(&pixels);
  return static_cast<const uint8_t*>(pixels.addr(1, 1))[2];
}
