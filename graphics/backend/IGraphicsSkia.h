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

  void BeginFrame() override;
  void OnViewReady() override;
  void OnViewDestroyed() override;
  void DrawBitmap(const BitmapRef& bitmap, const Rect& dest, int srcX, int srcY,
                  const BlendSpec* blend = nullptr) override;
  void DrawTextBlock(const TextStyle& style, const char* text, const Rect& bounds,
                     const BlendSpec* blend = nullptr) override;
  Colour GetPixel(int x, int y) override;
  void* GetDrawContext() override { return mCanvas; }
  const char* GetDrawingApiName() override { return "SKIA | CPU"; }
  bool IsBitmapExtensionSupported(const char* ext) override;
  void DrawFastDropShadow(const Rect& innerBounds, const Rect& outerBounds, float xyDrop = 5.0f,
                          float roundness = 0.0f, float blur = 10.0f, const BlendSpec* blend = nullptr) override;
  void GetLayerPixels(Layer& layer, HeapBuffer& data) override;
  void DrawLayerShadow(const Layer& layer, const HeapBuffer& mask, const ShadowSpec& shadow) override;
  void SelectDrawTarget() override;

  void PathClear() override;
  void PathClose() override;
  void PathArc(float cx, float cy, float r, float a1, float a2, int winding = 0) override;
  void PathMoveTo(float x, float y) override;
  void PathLineTo(float x, float y) override;
  void PathCubicTo(float c1x, float c1y, float c2x, float c2y, float x2, float y2) override;
  void PathQuadTo(float cx, float cy, float x2, float y2) override;
  void PathStroke(const Pattern& pattern, float thickness, const StrokeOptions& options = {},
                  const BlendSpec* blend = nullptr) override;
  void PathFill(const Pattern& pattern, const FillOptions& options = {}, const BlendSpec* blend = nullptr) override;
  void PathSetTransform(const Transform2D& transform) override;
  void SetClipRect(const Rect& r) override;
  void ResizeDrawSurface() override;

  APIBitmap* CreateBitmapFromMemory(const char* name, const void* data, int dataSize, int scale) override;
  APIBitmap* CreateBitmapFromLocation(const char* fileNameOrResID, int scale, EResourceLocation location,
                                      const char* ext) override;
  APIBitmap* CreateLayerBitmap(int width, int height, float scale, double drawScale, bool cacheable = false) override;
  bool LoadBackendFont(const char* fontID, const PlatformFont* font) override;
  int AlphaByteOffset() const override { return 3; }
  bool LayerRowsFlipped() const override { return false; }
  float MeasureTextBackend(const TextStyle& style, const char* text, Rect& bounds) const override;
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
