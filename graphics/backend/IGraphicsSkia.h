#pragma once

#include "IGraphics.h"

#include "include/core/SkFont.h"
#include "include/core/SkImage.h"
#include "include/core/SkMatrix.h"
#include "include/core/SkPath.h"
#include "include/core/SkSurface.h"

class SkCanvas;

namespace iplug::igraphics
{

// The editor's drawing backend: a CPU raster back end over Skia. Everything is
// drawn into one surface over a pixel buffer that starts with a 40-byte
// top-down 32-bit device-independent bitmap header, so the window can copy a
// finished frame in one call; offscreen layers are further surfaces. The
// window class derives from it and supplies the platform operations.
class IGraphicsSkia : public IGraphics
{
public:
  // The backend bitmap: a decoded raster image or an offscreen layer surface.
  class Bitmap : public APIBitmap
  {
  public:
    // A decoded image made for the resolution scale.
    Bitmap(sk_sp<SkImage> image, int scale);
    // A layer surface of width x height pixels.
    Bitmap(sk_sp<SkSurface> surface, int width, int height, float scale, float drawScale);
    // Drops the surface, then the image.
    ~Bitmap() override;

    // What the backend handle points to.
    struct Storage
    {
      bool isSurface = false;  // an offscreen layer, else a decoded image
      sk_sp<SkImage> image;    // images only
      sk_sp<SkSurface> surface; // layers only
    };
    // The storage record.
    const Storage& GetStorage() const { return mStorage; }

  private:
    Storage mStorage;
  };

  // The size of the buffer's header.
  static constexpr int kBitmapHeaderSize = 40;

  // A backend for an editor of w x h units; joins the backend font cache.
  IGraphicsSkia(IGEditorDelegate& dlg, int w, int h, int fps = 60, float scale = 1.0f);
  // Leaves the backend font cache (the last user clears it).
  ~IGraphicsSkia() override;

  // Frame start (the base's frame timing).
  void BeginFrame() override;
  // The window opened: makes the surface.
  void OnViewReady() override;
  // The window went: deletes the controls.
  void OnViewDestroyed() override;
  // Draws the bitmap's area at the source offset (units of the bitmap) into dest, clipped to it.
  void DrawBitmap(const BitmapRef& bitmap, const Rect& dest, int srcX, int srcY,
                  const BlendSpec* blend = nullptr) override;
  // Draws the text as DrawTextBackend does.
  void DrawTextBlock(const TextStyle& style, const char* text, const Rect& bounds,
                     const BlendSpec* blend = nullptr) override;
  // The unpremultiplied colour of a device pixel of the current target; transparent outside it.
  Colour GetPixel(int x, int y) override;
  // The current canvas.
  void* GetDrawContext() override { return mCanvas; }
  // "SKIA | CPU".
  const char* GetDrawingApiName() override { return "SKIA | CPU"; }
  // True when the first 31 characters, lower-cased, contain "png", "jpg" or "jpeg".
  bool IsBitmapExtensionSupported(const char* ext) override;
  // A blurred translucent rounded rectangle moved by xyDrop (outerBounds is not used).
  void DrawFastDropShadow(const Rect& innerBounds, const Rect& outerBounds, float xyDrop = 5.0f,
                          float roundness = 0.0f, float blur = 10.0f, const BlendSpec* blend = nullptr) override;
  // Reads the layer's pixels with rows padded to a multiple of 8 pixels.
  void GetLayerPixels(Layer& layer, HeapBuffer& data) override;
  // Replaces the layer by its shadow from the mask, with the layer drawn over it when asked.
  void DrawLayerShadow(const Layer& layer, const HeapBuffer& mask, const ShadowSpec& shadow) override;
  // The top layer's canvas, or the main surface's.
  void SelectDrawTarget() override;

  // Empties the path.
  void PathClear() override;
  // Closes the current contour.
  void PathClose() override;
  // Adds an arc (a whole circle for 360 degrees or more), joined to the current point.
  void PathArc(float cx, float cy, float r, float a1, float a2, int winding = 0) override;
  // Starts a contour at the point mapped through the path transform.
  void PathMoveTo(float x, float y) override;
  // Adds a line to the mapped point.
  void PathLineTo(float x, float y) override;
  // Adds a cubic segment through the mapped points.
  void PathCubicTo(float c1x, float c1y, float c2x, float c2y, float x2, float y2) override;
  // Adds a quadratic segment through the mapped points.
  void PathQuadTo(float cx, float cy, float x2, float y2) override;
  // Strokes the path with the transform now in force.
  void PathStroke(const Pattern& pattern, float thickness, const StrokeOptions& options = {},
                  const BlendSpec* blend = nullptr) override;
  // Fills the path with the transform now in force.
  void PathFill(const Pattern& pattern, const FillOptions& options = {}, const BlendSpec* blend = nullptr) override;
  // Sets the path transform and the canvas matrix (backing scale x layer offset x transform).
  void PathSetTransform(const Transform2D& transform) override;
  // Replaces the clip by the rectangle (editor units, no anti-aliasing).
  void SetClipRect(const Rect& r) override;
  // Rebuilds the surface and its buffer for the editor's size and scales.
  void ResizeDrawSurface() override;

  // Decodes PNG or JPEG bytes (not copied) into a bitmap of the scale, or null.
  APIBitmap* CreateBitmapFromMemory(const char* name, const void* data, int dataSize, int scale) override;
  // Decodes a module resource (extension as type) or a file, or null.
  APIBitmap* CreateBitmapFromLocation(const char* fileNameOrResID, int scale, EResourceLocation location,
                                      const char* ext) override;
  // A transparent layer surface of the pixel size, or null.
  APIBitmap* CreateLayerBitmap(int width, int height, float scale, double drawScale, bool cacheable = false) override;
  // Makes the typeface for the font id from the platform font's bytes (once per id).
  bool LoadBackendFont(const char* fontID, const PlatformFont* font) override;
  // Alpha is byte 3 of a pixel.
  int AlphaByteOffset() const override { return 3; }
  // Layer rows run from the top.
  bool LayerRowsFlipped() const override { return false; }
  // Measures a text line: its width, and its measured rectangle in bounds (empty without its font).
  float MeasureTextBackend(const TextStyle& style, const char* text, Rect& bounds) const override;
  // Draws a text line laid out in bounds, rotated by the style's angle.
  void DrawTextBackend(const TextStyle& style, const char* text, const Rect& bounds,
                       const BlendSpec* blend = nullptr) override;

  // The device-independent bitmap: the 40-byte header, then the pixels (B, G, R, A premultiplied, top row first).
  const HeapBuffer& GetPixelBuffer() const { return mPixelBuffer; }
  // The main surface, or null before the first rebuild or when it could not be made.
  SkSurface* GetSurface() const { return mSurface.get(); }
  // The size copied to the window when a frame is presented: truncate(truncate(size x draw scale) x screen scale).
  void GetPresentSize(int& width, int& height) const;

protected:
  // Lays a text out in bounds: its pen position, measured rectangle and font; false when its font is not loaded.
  bool PrepareTextLayout(const TextStyle& style, const char* text, const Rect& bounds, float& x, float& y,
                         Rect& measured, SkFont& font) const;

private:
  // Draws the path with the paint as the coordinate model requires, then empties it unless preserve is set.
  void DrawPath(const SkPaint& paint, bool preserve);

  sk_sp<SkSurface> mSurface;
  SkCanvas* mCanvas = nullptr;
  SkPath mMainPath;
  SkMatrix mMatrix;      // the path transform P
  SkMatrix mClipMatrix;  // backing scale x layer offset
  SkMatrix mFinalMatrix; // clip matrix x P
  HeapBuffer mPixelBuffer{4096};
};

} // namespace iplug::igraphics
