/*
 * Builds shape, bitmap and text drawing on a small set of path calls: each Draw or Fill method
 * clears the path, traces the shape with PathMoveTo, PathLineTo, PathArc and PathClose, then
 * strokes or fills it once. The transform in mTransform, with a save stack in mTransformStates, is
 * sent to the backend through PathSetTransform after each translate, scale, rotate, restore or
 * reset, and ellipses and bitmaps are placed by changing it and restoring it afterwards. Layers
 * stack in mLayers: pushing or popping one reselects the draw target, resets the transform and
 * reclips. ApplyShadow blurs a layer's alpha with a separable Gaussian kernel before passing it to
 * DrawLayerShadow.
 */
#include "IGraphics.h"

#include "platform/PlatformFont.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace iplug::igraphics
{

namespace
{

// The stroke settings of every stroking operation.
StrokeOptions SolidStroke()
{
  return StrokeOptions{};
}

// The stroke settings of the dotted operations.
StrokeOptions DashedStroke(float dashLen)
{
  StrokeOptions options;
  // A dash pattern that holds the single length dashLen.
  options.dash.SetDash(&dashLen, 0.0f, 1);
  return options;
}

// No grid draws more lines than this in one direction: more could not be told apart on any surface.
constexpr int kMaxGridLines = 65536;

// The number of grid lines start + k x step (k = 1, 2, ..., in float) that lie below end. Each line is
// placed from start, not from the line before it, so that far from the origin, where adding the step
// may no longer change a float, the count still ends.
int GridLineCount(float start, float end, float step)
{
  // Non-finite input, or a span that is empty or reversed, gives no lines.
  if (!std::isfinite(start) || !std::isfinite(end) || !(end > start) || !std::isfinite(step))
    return 0;
  const auto below = [&](int k) { return start + static_cast<float>(k) * step < end; };
  // The estimate is corrected both ways by the float test below, so a line landing exactly on end
  // is left out. Example: start 0, end 10, step 3 estimates ceil(3.33) - 1 = 3; 9 < 10 holds and
  // 12 < 10 does not, so 3 lines at 3, 6 and 9; with end 9 the count is 2.
  const double estimate = std::ceil((static_cast<double>(end) - start) / step) - 1.0;
  int n = static_cast<int>(std::clamp(estimate, 0.0, static_cast<double>(kMaxGridLines)));
  while (n > 0 && !below(n))
    n--;
  while (n < kMaxGridLines && below(n + 1))
    n++;
  return n;
}

} // namespace

void IGraphics::DrawLine(const Colour& colour, float x1, float y1, float x2, float y2, const BlendSpec* blend,
                         float thickness)
{
  PathClear();
  PathMoveTo(x1, y1);
  PathLineTo(x2, y2);
  PathStroke(colour, thickness, SolidStroke(), blend);
}

void IGraphics::DrawDottedLine(const Colour& colour, float x1, float y1, float x2, float y2, const BlendSpec* blend,
                               float thickness, float dashLen)
{
  PathClear();
  PathMoveTo(x1, y1);
  PathLineTo(x2, y2);
  PathStroke(colour, thickness, DashedStroke(dashLen), blend);
}

void IGraphics::DrawTriangle(const Colour& colour, float x1, float y1, float x2, float y2, float x3, float y3,
                             const BlendSpec* blend, float thickness)
{
  PathClear();
  PathMoveTo(x1, y1);
  PathLineTo(x2, y2);
  PathLineTo(x3, y3);
  PathClose();
  PathStroke(colour, thickness, SolidStroke(), blend);
}

void IGraphics::DrawRect(const Colour& colour, const Rect& bounds, const BlendSpec* blend, float thickness)
{
  PathClear();
  PathRect(bounds);
  PathStroke(colour, thickness, SolidStroke(), blend);
}

void IGraphics::DrawDottedRect(const Colour& colour, const Rect& bounds, const BlendSpec* blend, float thickness,
                               float dashLen)
{
  PathClear();
  PathRect(bounds);
  PathStroke(colour, thickness, DashedStroke(dashLen), blend);
}

void IGraphics::DrawRoundRectCorners(const Colour& colour, const Rect& bounds, float cRTL, float cRTR, float cRBL,
                                     float cRBR, const BlendSpec* blend, float thickness)
{
  PathClear();
  PathRoundRect(bounds, cRTL, cRTR, cRBL, cRBR);
  PathStroke(colour, thickness, SolidStroke(), blend);
}

void IGraphics::DrawRoundRect(const Colour& colour, const Rect& bounds, float cornerRadius, const BlendSpec* blend,
                              float thickness)
{
  PathClear();
  PathRoundRect(bounds, cornerRadius, cornerRadius, cornerRadius, cornerRadius);
  PathStroke(colour, thickness, SolidStroke(), blend);
}

void IGraphics::DrawArc(const Colour& colour, float cx, float cy, float r, float a1, float a2, const BlendSpec* blend,
                        float thickness)
{
  PathClear();
  PathArc(cx, cy, r, a1, a2, 0);
  PathStroke(colour, thickness, SolidStroke(), blend);
}

void IGraphics::DrawCircle(const Colour& colour, float cx, float cy, float r, const BlendSpec* blend, float thickness)
{
  PathClear();
  PathCircle(cx, cy, r);
  PathStroke(colour, thickness, SolidStroke(), blend);
}

void IGraphics::DrawEllipse(const Colour& colour, float x, float y, float r1, float r2, float angle,
                            const BlendSpec* blend, float thickness)
{
  PathClear();
  PathEllipse(x, y, r1, r2, angle);
  PathStroke(colour, thickness, SolidStroke(), blend);
}

void IGraphics::DrawEllipseInRect(const Colour& colour, const Rect& bounds, const BlendSpec* blend, float thickness)
{
  PathClear();
  PathEllipse(bounds.MW(), bounds.MH(), bounds.W() * 0.5f, bounds.H() * 0.5f, 0.0f);
  PathStroke(colour, thickness, SolidStroke(), blend);
}

void IGraphics::DrawConvexPolygon(const Colour& colour, const float* x, const float* y, int nPoints,
                                  const BlendSpec* blend, float thickness)
{
  PathClear();
  PathConvexPolygon(x, y, nPoints);
  PathStroke(colour, thickness, SolidStroke(), blend);
}

void IGraphics::DrawGrid(const Colour& colour, const Rect& bounds, float xStep, float yStep, const BlendSpec* blend,
                         float thickness)
{
  PathClear();
  // A step of 1 or less draws no lines in that direction, and no line is placed on bounds.L itself
  // because k starts at 1.
  if (xStep > 1.0f)
  {
    const int n = GridLineCount(bounds.L, bounds.R, xStep);
    for (int k = 1; k <= n; k++)
    {
      const float x = bounds.L + static_cast<float>(k) * xStep;
      PathMoveTo(x, bounds.T);
      PathLineTo(x, bounds.B);
    }
  }
  if (yStep > 1.0f)
  {
    const int n = GridLineCount(bounds.T, bounds.B, yStep);
    for (int k = 1; k <= n; k++)
    {
      const float y = bounds.T + static_cast<float>(k) * yStep;
      PathMoveTo(bounds.L, y);
      PathLineTo(bounds.R, y);
    }
  }
  // One stroke covers the lines of both directions; when both steps are 1 or less the cleared path
  // is stroked empty.
  PathStroke(colour, thickness, SolidStroke(), blend);
}

void IGraphics::DrawData(const Colour& colour, const Rect& bounds, const float* normYPoints, int nPoints,
                         const float* normXPoints, const BlendSpec* blend, float thickness, const Colour* fillColour)
{
  // At least one y value is needed. With nPoints 1 the path is only the starting point and the
  // division below is never reached.
  if (nPoints <= 0 || !normYPoints)
    return;
  PathClear();
  const float w = bounds.W();
  const float h = bounds.H();
  // y values are fractions of the height measured up from the bottom: 0 is bounds.B and 1 is
  // bounds.T. The first point is always at bounds.L, and normXPoints[0] is not read.
  PathMoveTo(bounds.L, bounds.B - h * normYPoints[0]);
  for (int i = 1; i < nPoints; i++)
  {
    // Without x values the points are spread evenly: 5 points across a width of 100 land at L,
    // L+25, L+50, L+75 and L+100.
    const float x = normXPoints ? bounds.L + w * normXPoints[i] : bounds.L + w / static_cast<float>(nPoints - 1) * i;
    PathLineTo(x, bounds.B - h * normYPoints[i]);
  }
  if (fillColour)
  {
    FillOptions options;
    // The stroke below reuses this path without tracing it again, which depends on preserve being
    // set for the fill.
    options.preserve = true;
    PathFill(*fillColour, options, blend);
  }
  PathStroke(colour, thickness, SolidStroke(), blend);
}

void IGraphics::FillTriangle(const Colour& colour, float x1, float y1, float x2, float y2, float x3, float y3,
                             const BlendSpec* blend)
{
  PathClear();
  PathMoveTo(x1, y1);
  PathLineTo(x2, y2);
  PathLineTo(x3, y3);
  PathClose();
  PathFill(colour, FillOptions{}, blend);
}

void IGraphics::FillRect(const Colour& colour, const Rect& bounds, const BlendSpec* blend)
{
  PathClear();
  PathRect(bounds);
  PathFill(colour, FillOptions{}, blend);
}

void IGraphics::FillRoundRectCorners(const Colour& colour, const Rect& bounds, float cRTL, float cRTR, float cRBL,
                                     float cRBR, const BlendSpec* blend)
{
  PathClear();
  PathRoundRect(bounds, cRTL, cRTR, cRBL, cRBR);
  PathFill(colour, FillOptions{}, blend);
}

void IGraphics::FillRoundRect(const Colour& colour, const Rect& bounds, float cornerRadius, const BlendSpec* blend)
{
  PathClear();
  PathRoundRect(bounds, cornerRadius, cornerRadius, cornerRadius, cornerRadius);
  PathFill(colour, FillOptions{}, blend);
}

void IGraphics::FillCircle(const Colour& colour, float cx, float cy, float r, const BlendSpec* blend)
{
  PathClear();
  PathCircle(cx, cy, r);
  PathFill(colour, FillOptions{}, blend);
}

void IGraphics::FillEllipse(const Colour& colour, float x, float y, float r1, float r2, float angle,
                            const BlendSpec* blend)
{
  PathClear();
  PathEllipse(x, y, r1, r2, angle);
  PathFill(colour, FillOptions{}, blend);
}

void IGraphics::FillEllipseInRect(const Colour& colour, const Rect& bounds, const BlendSpec* blend)
{
  PathClear();
  PathEllipse(bounds.MW(), bounds.MH(), bounds.W() * 0.5f, bounds.H() * 0.5f, 0.0f);
  PathFill(colour, FillOptions{}, blend);
}

void IGraphics::FillArc(const Colour& colour, float cx, float cy, float r, float a1, float a2, const BlendSpec* blend)
{
  PathClear();
  // Starting at the centre and closing back to it makes a pie slice rather than a chord.
  PathMoveTo(cx, cy);
  PathArc(cx, cy, r, a1, a2, 0);
  PathClose();
  PathFill(colour, FillOptions{}, blend);
}

void IGraphics::FillConvexPolygon(const Colour& colour, const float* x, const float* y, int nPoints,
                                  const BlendSpec* blend)
{
  PathClear();
  PathConvexPolygon(x, y, nPoints);
  PathFill(colour, FillOptions{}, blend);
}

void IGraphics::DrawPoint(const Colour& colour, float x, float y, const BlendSpec* blend)
{
  // A point is a filled 1 by 1 square whose top-left corner is at x, y.
  FillRect(colour, Rect{x, y, x + 1.0f, y + 1.0f}, blend);
}

void IGraphics::PathRect(const Rect& bounds)
{
  PathMoveTo(bounds.L, bounds.T);
  PathLineTo(bounds.R, bounds.T);
  PathLineTo(bounds.R, bounds.B);
  PathLineTo(bounds.L, bounds.B);
  PathClose();
}

void IGraphics::PathRoundRect(const Rect& bounds, float ctl, float ctr, float cbl, float cbr)
{
  // When no radius is positive, the plain rectangle is traced in place of four arcs.
  if (ctl <= 0.0f && ctr <= 0.0f && cbl <= 0.0f && cbr <= 0.0f)
  {
    PathRect(bounds);
    return;
  }
  // The start points put arc angles in degrees, clockwise from the top: the top-left corner runs
  // from 270 (left) to 360 (top), and the four corners follow in the order TL, TR, BR, BL.
  PathMoveTo(bounds.L, bounds.T + ctl);
  PathArc(bounds.L + ctl, bounds.T + ctl, ctl, 270.0f, 360.0f, 0);
  PathArc(bounds.R - ctr, bounds.T + ctr, ctr, 0.0f, 90.0f, 0);
  PathArc(bounds.R - cbr, bounds.B - cbr, cbr, 90.0f, 180.0f, 0);
  PathArc(bounds.L + cbl, bounds.B - cbl, cbl, 180.0f, 270.0f, 0);
  PathClose();
}

void IGraphics::PathCircle(float cx, float cy, float r)
{
  // The path starts at the top to match the arc's start at angle 0.
  PathMoveTo(cx, cy - r);
  PathArc(cx, cy, r, 0.0f, 360.0f, 0);
  PathClose();
}

void IGraphics::PathEllipse(float x, float y, float r1, float r2, float angle)
{
  // A zero or negative radius adds nothing to the path.
  if (r1 <= 0.0f || r2 <= 0.0f)
    return;
  // A unit circle is traced under the pushed transform, and the save and restore leave the
  // caller's transform as it was.
  PathTransformSave();
  PathTransformTranslate(x, y);
  PathTransformRotate(angle);
  PathTransformScale(r1, r2);
  PathCircle(0.0f, 0.0f, 1.0f);
  PathTransformRestore();
}

void IGraphics::PathConvexPolygon(const float* x, const float* y, int nPoints)
{
  // A missing array or no points traces nothing; otherwise the polygon is closed back to its first
  // point.
  if (nPoints < 1 || !x || !y)
    return;
  PathMoveTo(x[0], y[0]);
  for (int i = 1; i < nPoints; i++)
    PathLineTo(x[i], y[i]);
  PathClose();
}

void IGraphics::DrawBitmapFrame(const BitmapRef& bitmap, const Rect& bounds, int frame, const BlendSpec* blend)
{
  if (!bitmap.bitmap)
    return;
  int srcX = 0;
  int srcY = 0;
  const int n = bitmap.nFrames;
  // Frames are numbered from 1 and clamped to 1..nFrames, and frame k starts (k-1)/nFrames of the
  // way along the strip. Example: width 300 with 3 horizontal frames and frame 3 gives srcX =
  // 2*300/3 = 200. With fewer than 2 frames the source stays at 0,0.
  if (n >= 2)
  {
    frame = std::clamp(frame, 1, n);
    if (frame >= 2)
    {
      if (bitmap.framesAreHorizontal)
        srcX = (frame - 1) * bitmap.width / n;
      else
        srcY = (frame - 1) * bitmap.height / n;
    }
  }
  DrawBitmap(bitmap, bounds, srcX, srcY, blend);
}

void IGraphics::DrawFittedBitmap(const BitmapRef& bitmap, const Rect& bounds, const BlendSpec* blend)
{
  // The size check keeps the scale below from dividing by zero.
  if (!bitmap.bitmap || bitmap.width <= 0 || bitmap.height <= 0)
    return;
  PathTransformSave();
  PathTransformTranslate(bounds.L, bounds.T);
  // The scale maps the bitmap's full pixel size onto bounds, stretching unevenly if the aspects
  // differ: 200 by 100 into 100 by 100 scales by 0.5 and 1.
  PathTransformScale(bounds.W() / static_cast<float>(bitmap.width), bounds.H() / static_cast<float>(bitmap.height));
  DrawBitmap(bitmap, Rect{0.0f, 0.0f, static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)}, 0, 0,
             blend);
  PathTransformRestore();
}

void IGraphics::DrawRotatedBitmap(const BitmapRef& bitmap, float cx, float cy, double angle, const BlendSpec* blend)
{
  if (!bitmap.bitmap)
    return;
  // A draw scale that is not positive is treated as 1, so the divisions below are always by a
  // positive value.
  const float drawScale = bitmap.bitmap->GetDrawScale() > 0.0f ? bitmap.bitmap->GetDrawScale() : 1.0f;
  const float w = bitmap.width / drawScale;
  const float h = bitmap.height / drawScale;
  PathTransformSave();
  PathTransformTranslate(cx, cy);
  PathTransformRotate(static_cast<float>(angle));
  // The rectangle is centred on the origin, so the rotation turns the bitmap about cx, cy.
  DrawBitmap(bitmap, Rect{-w / 2.0f, -h / 2.0f, w / 2.0f, h / 2.0f}, 0, 0, blend);
  PathTransformRestore();
}

void IGraphics::DrawText(const TextStyle& style, const char* text, const Rect& bounds, const BlendSpec* blend)
{
  // Null or empty text draws nothing and never reaches the backend.
  if (!text || !*text)
    return;
  DrawTextBackend(style, text, bounds, blend);
}

float IGraphics::MeasureText(const TextStyle& style, const char* text, Rect& bounds) const
{
  // Null or empty text measures 0 and leaves bounds untouched.
  if (!text || !*text)
    return 0.0f;
  return MeasureTextBackend(style, text, bounds);
}

void IGraphics::DrawTextBlock(const TextStyle& style, const char*, const Rect& bounds, const BlendSpec* blend)
{
  DrawTextBackend(style, "Unsupported", bounds, blend);
}

void IGraphics::ComputeTextRotation(const TextStyle& style, const Rect& bounds, Rect& rect, double& tx,
                                    double& ty) const
{
  // With no rotation, rect, tx and ty are left exactly as they were passed in.
  if (style.angle == 0.0f)
    return;
  Transform2D t;
  t.Rotate(style.angle);
  auto corner = [&t](float x, float y) {
    double px = x, py = y;
    t.TransformPoint(px, py);
    return std::pair<float, float>(static_cast<float>(px), static_cast<float>(py));
  };
  // The four corners are rotated about the origin. Their bounding box is the union of the left
  // pair's box and the right pair's box.
  const auto tl = corner(rect.L, rect.T);
  const auto bl = corner(rect.L, rect.B);
  const auto tr = corner(rect.R, rect.T);
  const auto br = corner(rect.R, rect.B);
  const Rect left{std::min(tl.first, bl.first), std::min(tl.second, bl.second), std::max(tl.first, bl.first),
                  std::max(tl.second, bl.second)};
  const Rect right{std::min(tr.first, br.first), std::min(tr.second, br.second), std::max(tr.first, br.first),
                   std::max(tr.second, br.second)};
  rect = left.Union(right);
  // align and valign values 0, 1 and 2 match the rotated box's left or top, centre, or right or
  // bottom to bounds; any other value leaves tx or ty as it was. Example: bounds.L 10 and a
  // rotated rect.L of -4 give tx = 14.
  switch (style.align)
  {
    case 0: tx = bounds.L - rect.L; break;
    case 1: tx = bounds.MW() - rect.MW(); break;
    case 2: tx = bounds.R - rect.R; break;
    default: break;
  }
  switch (style.valign)
  {
    case 0: ty = bounds.T - rect.T; break;
    case 1: ty = bounds.MH() - rect.MH(); break;
    case 2: ty = bounds.B - rect.B; break;
    default: break;
  }
}

void IGraphics::AlignRotatedTextRect(const TextStyle& style, const Rect& bounds, Rect& rect) const
{
  // These start at zero, so an unrotated style or an unknown alignment moves rect by nothing.
  double tx = 0.0, ty = 0.0;
  ComputeTextRotation(style, bounds, rect, tx, ty);
  rect = {rect.L + static_cast<float>(tx), rect.T + static_cast<float>(ty), rect.R + static_cast<float>(tx),
          rect.B + static_cast<float>(ty)};
}

void IGraphics::PathTransformSave()
{
  // Saves a copy of the current transform, which only PathTransformRestore takes back.
  mTransformStates.push_back(mTransform);
}

void IGraphics::PathTransformRestore()
{
  // A restore with nothing saved changes neither mTransform nor the backend.
  if (mTransformStates.empty())
    return;
  mTransform = mTransformStates.back();
  mTransformStates.pop_back();
  PathSetTransform(mTransform);
}

void IGraphics::PathTransformReset(bool clearStates)
{
  // Without clearStates, earlier saves can still be restored over the identity set here.
  if (clearStates)
    mTransformStates.clear();
  mTransform = Transform2D{};
  PathSetTransform(mTransform);
}

void IGraphics::PathTransformTranslate(float x, float y)
{
  // Each change is applied to mTransform and sent to the backend at once, so path calls made after
  // it see the new transform.
  mTransform.Translate(x, y);
  PathSetTransform(mTransform);
}

void IGraphics::PathTransformScale(float x, float y)
{
  mTransform.Scale(x, y);
  PathSetTransform(mTransform);
}

void IGraphics::PathTransformRotate(float angle)
{
  mTransform.Rotate(angle);
  PathSetTransform(mTransform);
}

void IGraphics::PathClipToRect(const Rect& r)
{
  // The clip is confined to the top layer's bounds, or, when there is no layer, to mClipRECT as
  // DrawControl set it. An empty r clips to that whole area.
  const Rect area = mLayers.empty() ? mClipRECT : mLayers.back()->Bounds();
  const Rect clip = r.Empty() ? area : r.Intersect(area);
  // The identity transform is set only while the clip is applied, so r is taken untransformed;
  // mTransform is sent back afterwards.
  PathSetTransform(Transform2D{});
  SetClipRect(clip);
  PathSetTransform(mTransform);
}

void IGraphics::StartLayer(IControl* control, const Rect& r, bool cacheable)
{
  const float s = GetBackingScale();
  const Rect aligned = r.PixelAligned(s);
  // Pixel size of the layer: each side is rounded up to whole units, scaled, and rounded up again.
  // Example: a width of 10.3 at scale 2 gives ceil(11*2) = 22 pixels.
  const int w = static_cast<int>(std::ceil(std::ceil(aligned.W()) * s));
  const int h = static_cast<int>(std::ceil(std::ceil(aligned.H()) * s));
  APIBitmap* bitmap = CreateLayerBitmap(w, h, mScreenScale, mDrawScale, cacheable);
  // The new Layer records the control's rectangle, or an empty one when there is no control;
  // PopLayer later removes it from the stack and returns the pointer.
  PushLayer(new Layer(bitmap, control, control ? control->GetRECT() : Rect{}, aligned));
}

void IGraphics::PushLayer(Layer* layer)
{
  if (!layer)
    return;
  // The layer is pushed first, so the clip below, which reads the top layer's bounds, refers to
  // this layer.
  mLayers.push_back(layer);
  SelectDrawTarget();
  // The transform goes back to identity without clearing the saved states.
  mTransform = Transform2D{};
  PathSetTransform(mTransform);
  PathClipToRect(layer->Bounds());
  PathClear();
}

Layer* IGraphics::PopLayer()
{
  Layer* layer = nullptr;
  // With no layers this still reselects the target, resets the transform and clip, and returns
  // null.
  if (!mLayers.empty())
  {
    layer = mLayers.back();
    mLayers.pop_back();
  }
  SelectDrawTarget();
  mTransform = Transform2D{};
  PathSetTransform(mTransform);
  // With no argument, the clip covers the whole layer now on top, or mClipRECT when no layers
  // remain.
  PathClipToRect();
  PathClear();
  return layer;
}

namespace
{

// One pass of the shadow blur: convolves n rows of width pixels (alpha at
// byte a of each 4-byte pixel, rows stride bytes apart from first) with the
// kernel and writes each row's results as a column of the target.
void BlurPass(const uint8_t* src, int64_t srcFirst, int64_t srcStride, int width, int rows, uint8_t* dst,
              int64_t dstFirst, int64_t dstStride, int a, const uint8_t* kernel, int n, int64_t normaliser)
{
  for (int row = 0; row < rows; row++)
  {
    const uint8_t* in = src + srcFirst + srcStride * row;
    for (int x = 0; x < width; x++)
    {
      int64_t sum = 0;
      // Taps run from -(n-1) to n-1 with weight kernel[|k|]. Taps past either end are skipped, not
      // renormalised, so pixels near an edge lose alpha.
      for (int k = -(n - 1); k <= n - 1; k++)
      {
        const int at = x + k;
        if (at < 0 || at >= width)
          continue;
        sum += kernel[k < 0 ? -k : k] * in[static_cast<int64_t>(at) * 4 + a];
      }
      // The result is capped at 255. Because normaliser is the sum of all taps, a run of alpha 255
      // wider than the kernel stays 255.
      const int64_t value = std::min<int64_t>(255, sum / normaliser);
      // Pixel x of this input row becomes pixel row of target row x, which transposes the image;
      // only the alpha byte is written.
      dst[dstFirst + dstStride * x + static_cast<int64_t>(row) * 4 + a] = static_cast<uint8_t>(value);
    }
  }
}

} // namespace

void IGraphics::ApplyShadow(Layer& layer, const ShadowSpec& shadow)
{
  HeapBuffer pixels;
  GetLayerPixels(layer, pixels);
  const APIBitmap* bitmap = layer.GetAPIBitmap();
  if (!bitmap || pixels.GetSize() == 0 || bitmap->GetWidth() <= 0 || bitmap->GetHeight() <= 0)
    return;
  const int width = bitmap->GetWidth();
  const int height = bitmap->GetHeight();
  // The row stride is the buffer size divided by height.
  const int64_t stride = pixels.GetSize() / height;
  // The rows may be padded beyond the layer's width: only its own pixels are blurred.
  if (stride < static_cast<int64_t>(width) * 4)
    return;

  ShadowKernel kernel =
    MakeShadowKernel(bitmap->GetDrawScale() * bitmap->GetScale(), shadow.blurSize, std::max(width, height));
  const bool flipped = LayerRowsFlipped();
  const int a = AlphaByteOffset();

  // The scratch buffer holds the layer transposed: width rows of height pixels.
  HeapBuffer scratch;
  const int64_t scratchStride = static_cast<int64_t>(height) * 4;
  // If the scratch buffer cannot be allocated, the layer is left unblurred and no shadow is drawn.
  if (!scratch.Resize(static_cast<int32_t>(scratchStride * width)))
    return;
  // With flipped rows, reading starts at the last row and steps backwards, and the second pass
  // writes back through the same first row and step.
  const int64_t first = flipped ? stride * (height - 1) : 0;
  const int64_t step = flipped ? -stride : stride;
  // The first pass blurs along each row into the transposed scratch. The second blurs the scratch
  // rows, which are the original columns, and transposes them back into pixels, making one 2-D
  // blur from two 1-D passes. Only alpha bytes are read or written.
  BlurPass(pixels.Get(), first, step, width, height, scratch.Get(), 0, scratchStride, a, kernel.weights.data(),
           kernel.length, kernel.normaliser);
  BlurPass(scratch.Get(), 0, scratchStride, height, width, pixels.Get(), first, step, a, kernel.weights.data(),
           kernel.length, kernel.normaliser);
  DrawLayerShadow(layer, pixels, shadow);
}

ShadowKernel MakeShadowKernel(float scale, float blurSize, int reach)
{
  ShadowKernel kernel;
  // Taps as far from the centre as the layer's larger side never land on it:
  // the kernel is no wider than that, however large (or infinite) the blur.
  const float limit = static_cast<float>(std::max(reach, 1));
  const float d = std::min(std::max(1.0f, scale * blurSize + 1.0f), limit);
  // e makes the weight fall to about 255 times exp(-4.5), which is near 3, at distance d. Example:
  // scale 1 and blur 2 give d 3, e 0.5, weights 255, 155 and 35, and normaliser 255 + 2*155 + 2*35
  // = 635.
  const float e = 4.5f / (d * d);
  kernel.length = static_cast<int>(std::ceil(d));
  kernel.weights.resize(static_cast<size_t>(kernel.length));
  kernel.normaliser = 0;
  for (int i = 0; i < kernel.length; i++)
  {
    const float w = std::round(255.0f * std::exp(-static_cast<float>(i * i) * e));
    kernel.weights[static_cast<size_t>(i)] = static_cast<uint8_t>(w);
    // The centre tap counts once and every other tap twice, once for each side, matching how
    // BlurPass applies the weights symmetrically.
    kernel.normaliser += (i == 0 ? 1 : 2) * kernel.weights[static_cast<size_t>(i)];
  }
  return kernel;
}

bool IGraphics::LoadFontFile(const char* fontID, const char* fileNameOrResID)
{
  // The font object is destroyed on every return path, so LoadBackendFont and CacheTextEntryFont
  // have it only during the call. The cache is filled only after the backend accepts the font.
  std::unique_ptr<PlatformFont> font(LoadFontFromFileOrResource(fontID, fileNameOrResID));
  if (!font || !LoadBackendFont(fontID, font.get()))
    return false;
  CacheTextEntryFont(fontID, font.get());
  return true;
}

bool IGraphics::LoadFontBytes(const char* fontID, const void* data, int dataSize)
{
  // Works like LoadFontFile, but reads the font from dataSize bytes at data.
  std::unique_ptr<PlatformFont> font(LoadFontFromMemory(fontID, data, dataSize));
  if (!font || !LoadBackendFont(fontID, font.get()))
    return false;
  CacheTextEntryFont(fontID, font.get());
  return true;
}

float IGraphics::SegmentIntersection(float ax, float ay, float bx, float by, float px, float py, float qx, float qy)
{
  // Returns t such that P + t(Q-P) lies on the line through A and B: 0 at P and 1 at Q, and t is
  // not limited to 0..1. Example: A(0,0), B(1,0), P(0,-1) and Q(0,1) give denominator 2, numerator
  // -1 and t 0.5.
  const float dx = bx - ax;
  const float dy = by - ay;
  const float denominator = dx * (qy - py) - dy * (qx - px);
  // Near-parallel lines, with a cross product under 1e-8 in size, return NaN, and NaN compares
  // false with every number.
  if (std::fabs(denominator) < 1e-8f)
    return std::numeric_limits<float>::quiet_NaN();
  const float numerator = dx * (py - ay) - dy * (px - ax);
  return -numerator / denominator;
}

} // namespace iplug::igraphics
