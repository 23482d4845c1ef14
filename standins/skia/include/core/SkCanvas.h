#pragma once

#include "include/core/SkClipOp.h"
#include "include/core/SkFontTypes.h"
#include "include/core/SkImage.h"
#include "include/core/SkPaint.h"
#include "include/core/SkPath.h"
#include "include/core/SkSamplingOptions.h"

#include <memory>

class SkBitmap;
class SkFont;
class SkSurface;

// Draws into a raster surface through a stack of matrix and clip states.
class SkCanvas
{
public:
  // How far image sampling may reach beyond the source rectangle of drawImageRect.
  enum SrcRectConstraint
  {
    kStrict_SrcRectConstraint,  // sampling stays within the source rectangle
    kFast_SrcRectConstraint,    // sampling may read pixels just outside it
  };

  ~SkCanvas();  // releases the Cairo context
  SkCanvas(const SkCanvas&) = delete;  // not copyable
  SkCanvas& operator=(const SkCanvas&) = delete;  // not copyable

  // Pushes the matrix and clip; answers the save count before the push.
  int save();
  // Pops the matrix and clip (nothing when only the base state is left).
  void restore();
  // Number of states on the stack (1 with no saves).
  int getSaveCount() const;
  // Restores until the save count is saveCount (at least 1).
  void restoreToCount(int saveCount);

  // Pre-translates the matrix.
  void translate(SkScalar dx, SkScalar dy);
  // Pre-scales the matrix.
  void scale(SkScalar sx, SkScalar sy);
  // Pre-rotates the matrix by degrees (clockwise on screen).
  void rotate(SkScalar degrees);
  // Pre-concatenates matrix: it applies to drawing before the current matrix.
  void concat(const SkMatrix& matrix);
  // Replaces the matrix.
  void setMatrix(const SkMatrix& matrix);
  // Sets the identity matrix.
  void resetMatrix();
  // The matrix from local to device coordinates.
  SkMatrix getTotalMatrix() const;

  // Intersects the clip with rect under the matrix. Without anti-aliasing a pixel is inside when
  // its centre is; with it, partly covered pixels are partly drawn.
  void clipRect(const SkRect& rect, SkClipOp op, bool doAntiAlias);
  // Intersects the clip with rect.
  void clipRect(const SkRect& rect, bool doAntiAlias = false) { clipRect(rect, SkClipOp::kIntersect, doAntiAlias); }
  // Intersects the clip with path under the matrix.
  void clipPath(const SkPath& path, SkClipOp op, bool doAntiAlias);
  // Intersects the clip with path.
  void clipPath(const SkPath& path, bool doAntiAlias = false) { clipPath(path, SkClipOp::kIntersect, doAntiAlias); }
  // The clip's bounds in device pixels (empty when everything is clipped).
  SkIRect getDeviceClipBounds() const;

  // Fills the clip with color in the given mode.
  void drawColor(SkColor color, SkBlendMode mode = SkBlendMode::kSrcOver);
  // Replaces the clip's pixels with color.
  void clear(SkColor color) { drawColor(color, SkBlendMode::kSrc); }
  // Fills the whole clip with paint.
  void drawPaint(const SkPaint& paint);
  // Draws a rectangle.
  void drawRect(const SkRect& rect, const SkPaint& paint);
  // Draws a rounded rectangle.
  void drawRRect(const SkRRect& rrect, const SkPaint& paint);
  // Draws an ellipse inscribed in oval.
  void drawOval(const SkRect& oval, const SkPaint& paint);
  // Draws a circle.
  void drawCircle(SkScalar cx, SkScalar cy, SkScalar radius, const SkPaint& paint);
  // Draws a path with its fill rule.
  void drawPath(const SkPath& path, const SkPaint& paint);
  // Draws an image with its top-left at (x, y); edges are anti-aliased when the paint is, and
  // the paint's alpha and blend mode apply (its colour does not).
  void drawImage(const SkImage* image, SkScalar left, SkScalar top, const SkSamplingOptions& sampling,
                 const SkPaint* paint = nullptr);
  // As above.
  void drawImage(const sk_sp<SkImage>& image, SkScalar left, SkScalar top,
                 const SkSamplingOptions& sampling, const SkPaint* paint = nullptr)
  {
    drawImage(image.get(), left, top, sampling, paint);
  }
  // Draws the src part of the image (in its pixels) into dst, as drawImage does; the part of src outside
  // the image is not drawn. With the strict constraint, filtering never reads pixels outside src.
  void drawImageRect(const sk_sp<SkImage>& image, const SkRect& src, const SkRect& dst,
                     const SkSamplingOptions& sampling, const SkPaint* paint, SrcRectConstraint constraint);
  // Draws text (byteLength bytes in encoding) with its first glyph's origin at (x, y) on the
  // baseline. Text that is not valid in its encoding draws nothing.
  void drawSimpleText(const void* text, size_t byteLength, SkTextEncoding encoding, SkScalar x,
                      SkScalar y, const SkFont& font, const SkPaint& paint);

  // Copies the device pixels from (srcX, srcY) that overlap dst into it; false when nothing
  // overlaps (dst untouched).
  bool readPixels(const SkPixmap& dst, int srcX, int srcY);
  // Copies into dstPixels (format dstInfo, stride dstRowBytes).
  bool readPixels(const SkImageInfo& dstInfo, void* dstPixels, size_t dstRowBytes, int srcX, int srcY);
  // Copies into the bitmap's pixels.
  bool readPixels(const SkBitmap& dst, int srcX, int srcY);

  // Implementation: the canvas of a surface's pixels.
  explicit SkCanvas(const SkPixmap& pixels);

private:
  friend struct SkCanvasPriv;
  struct State;
  std::unique_ptr<State> fState;
};
