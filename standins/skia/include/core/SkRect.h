#pragma once

#include "include/core/SkPoint.h"

#include <algorithm>
#include <cmath>

// A rectangle of integer edges (left and top inside, right and bottom outside).
struct SkIRect
{
  int32_t fLeft = 0;  // left edge (inside)
  int32_t fTop = 0;  // top edge (inside)
  int32_t fRight = 0;  // right edge (outside)
  int32_t fBottom = 0;  // bottom edge (outside)

  // a + b clamped to the int32 range.
  static constexpr int32_t SaturatingAdd(int32_t a, int32_t b)
  {
    const int64_t sum = int64_t(a) + int64_t(b);
    return sum > INT32_MAX ? INT32_MAX : (sum < INT32_MIN ? INT32_MIN : int32_t(sum));
  }
  // A rectangle from its edges.
  static constexpr SkIRect MakeLTRB(int32_t l, int32_t t, int32_t r, int32_t b) { return {l, t, r, b}; }
  // A rectangle from its top-left corner and size; right and bottom saturate at the int32 range.
  static constexpr SkIRect MakeXYWH(int32_t x, int32_t y, int32_t w, int32_t h)
  {
    return {x, y, SaturatingAdd(x, w), SaturatingAdd(y, h)};
  }
  // A rectangle at the origin of the given size.
  static constexpr SkIRect MakeWH(int32_t w, int32_t h) { return {0, 0, w, h}; }
  // Width (right - left).
  constexpr int32_t width() const { return fRight - fLeft; }
  // Height (bottom - top).
  constexpr int32_t height() const { return fBottom - fTop; }
  // True when the rectangle encloses no pixel.
  constexpr bool isEmpty() const { return fRight <= fLeft || fBottom <= fTop; }
  // Intersects with r; answers false (and leaves this unchanged) when they do not overlap.
  bool intersect(const SkIRect& r)
  {
    SkIRect i{std::max(fLeft, r.fLeft), std::max(fTop, r.fTop), std::min(fRight, r.fRight),
              std::min(fBottom, r.fBottom)};
    if (i.isEmpty())
      return false;
    *this = i;
    return true;
  }
  // equal in every field
  friend constexpr bool operator==(const SkIRect& a, const SkIRect& b)
  {
    return a.fLeft == b.fLeft && a.fTop == b.fTop && a.fRight == b.fRight && a.fBottom == b.fBottom;
  }
};

// A rectangle of scalar edges.
struct SkRect
{
  SkScalar fLeft = 0;  // left edge
  SkScalar fTop = 0;  // top edge
  SkScalar fRight = 0;  // right edge
  SkScalar fBottom = 0;  // bottom edge

  // A rectangle from its edges.
  static constexpr SkRect MakeLTRB(SkScalar l, SkScalar t, SkScalar r, SkScalar b) { return {l, t, r, b}; }
  // A rectangle from its top-left corner and size.
  static constexpr SkRect MakeXYWH(SkScalar x, SkScalar y, SkScalar w, SkScalar h)
  {
    return {x, y, x + w, y + h};
  }
  // A rectangle at the origin of the given size.
  static constexpr SkRect MakeWH(SkScalar w, SkScalar h) { return {0, 0, w, h}; }
  // The integer rectangle as scalars.
  static constexpr SkRect Make(const SkIRect& r)
  {
    return {SkScalar(r.fLeft), SkScalar(r.fTop), SkScalar(r.fRight), SkScalar(r.fBottom)};
  }
  // An empty rectangle at the origin.
  static constexpr SkRect MakeEmpty() { return {}; }

  constexpr SkScalar left() const { return fLeft; }  // left edge
  constexpr SkScalar top() const { return fTop; }  // top edge
  constexpr SkScalar right() const { return fRight; }  // right edge
  constexpr SkScalar bottom() const { return fBottom; }  // bottom edge
  constexpr SkScalar x() const { return fLeft; }  // left edge
  constexpr SkScalar y() const { return fTop; }  // top edge
  // Width (right - left).
  constexpr SkScalar width() const { return fRight - fLeft; }
  // Height (bottom - top).
  constexpr SkScalar height() const { return fBottom - fTop; }
  // Horizontal centre.
  constexpr SkScalar centerX() const { return fLeft * 0.5f + fRight * 0.5f; }
  // Vertical centre.
  constexpr SkScalar centerY() const { return fTop * 0.5f + fBottom * 0.5f; }
  // True when the rectangle has no area (or is inverted or NaN).
  constexpr bool isEmpty() const { return !(fLeft < fRight && fTop < fBottom); }
  // True when all four edges are finite.
  bool isFinite() const
  {
    return std::isfinite(fLeft) && std::isfinite(fTop) && std::isfinite(fRight) && std::isfinite(fBottom);
  }
  // True when (x, y) lies inside (left and top edges included).
  constexpr bool contains(SkScalar x, SkScalar y) const
  {
    return x >= fLeft && x < fRight && y >= fTop && y < fBottom;
  }
  // Sets the four edges.
  void setLTRB(SkScalar l, SkScalar t, SkScalar r, SkScalar b) { *this = {l, t, r, b}; }
  // Sets the rectangle to the bounds of count points (empty for none).
  void setBounds(const SkPoint pts[], int count);
  // Moves all edges by (dx, dy).
  void offset(SkScalar dx, SkScalar dy)
  {
    fLeft += dx;
    fRight += dx;
    fTop += dy;
    fBottom += dy;
  }
  // Moves the edges inwards by dx and dy (outwards when negative).
  void inset(SkScalar dx, SkScalar dy)
  {
    fLeft += dx;
    fTop += dy;
    fRight -= dx;
    fBottom -= dy;
  }
  // Moves the edges outwards by dx and dy.
  void outset(SkScalar dx, SkScalar dy) { inset(-dx, -dy); }
  // The rectangle moved by (dx, dy).
  SkRect makeOffset(SkScalar dx, SkScalar dy) const
  {
    return {fLeft + dx, fTop + dy, fRight + dx, fBottom + dy};
  }
  // Grows to enclose r (an empty r changes nothing; an empty this becomes r).
  void join(const SkRect& r);
  // Intersects with r; answers false (and leaves this unchanged) when they do not overlap.
  bool intersect(const SkRect& r);
  // The smallest integer rectangle enclosing this one.
  SkIRect roundOut() const
  {
    return {int32_t(std::floor(fLeft)), int32_t(std::floor(fTop)), int32_t(std::ceil(fRight)),
            int32_t(std::ceil(fBottom))};
  }
  // Each edge rounded to the nearest integer (halves up): the pixels whose centres lie inside.
  SkIRect round() const
  {
    return {int32_t(std::floor(fLeft + 0.5f)), int32_t(std::floor(fTop + 0.5f)),
            int32_t(std::floor(fRight + 0.5f)), int32_t(std::floor(fBottom + 0.5f))};
  }
  // Swaps edges so that left <= right and top <= bottom.
  void sort()
  {
    if (fLeft > fRight)
      std::swap(fLeft, fRight);
    if (fTop > fBottom)
      std::swap(fTop, fBottom);
  }
  // equal in every field
  friend constexpr bool operator==(const SkRect& a, const SkRect& b)
  {
    return a.fLeft == b.fLeft && a.fTop == b.fTop && a.fRight == b.fRight && a.fBottom == b.fBottom;
  }
};
