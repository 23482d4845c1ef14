#pragma once

#include "include/core/SkCanvas.h"

#include <cairo.h>

// Access to a canvas's drawing for the surface and the text code.
struct SkCanvasPriv
{
  // Draws a Cairo raster source of width x height pixels with its top-left at (x, y) in local
  // coordinates, as drawImage does.
  static void drawRaster(SkCanvas& canvas, cairo_surface_t* source, int width, int height, SkScalar x,
                         SkScalar y, const SkSamplingOptions& sampling, const SkPaint* paint);
  // Draws the area of a Cairo raster source whose top-left is at (x, y) in local coordinates,
  // as drawRaster does, within the local rectangle area only.
  static void drawRasterArea(SkCanvas& canvas, cairo_surface_t* source, const SkRect& area, SkScalar x, SkScalar y,
                             const SkSamplingOptions& sampling, const SkPaint* paint);
  // The Cairo surface the canvas draws into.
  static cairo_surface_t* target(SkCanvas& canvas);
};
