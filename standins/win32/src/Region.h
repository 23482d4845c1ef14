// A set of pixels kept as Windows keeps regions: non-overlapping rectangles
// in bands of equal top and bottom, sorted by top then left, with touching
// rectangles of a band joined and equal neighbouring bands merged.
#pragma once

#include <windows.h>

#include <vector>

namespace win32standin::detail {

class Region {
 public:
  Region() = default;
  // The rectangle's pixels (nothing for an empty rectangle).
  explicit Region(const RECT& rect);

  // Pixels in either region.
  static Region Union(const Region& a, const Region& b);
  // Pixels in both.
  static Region Intersect(const Region& a, const Region& b);
  // Pixels of a that are not in b.
  static Region Subtract(const Region& a, const Region& b);

  // Whether no pixel is in the region.
  bool Empty() const { return mRects.empty(); }
  // The smallest rectangle holding the region (all 0 when empty).
  RECT Box() const;
  // The kind GetRgnBox answers: NULLREGION, SIMPLEREGION or COMPLEXREGION.
  int Kind() const;
  // The rectangles, in band order.
  const std::vector<RECT>& Rects() const { return mRects; }
  // Whether the pixel (x, y) is in the region.
  bool Contains(LONG x, LONG y) const;

 private:
  enum class Op { Union, Intersect, Subtract };
  static Region Combine(const Region& a, const Region& b, Op op);

  std::vector<RECT> mRects;
};

// Copies a region object's pixels; false when the handle names none.
bool ReadRegion(HRGN handle, Region& out);
// Replaces a region object's pixels; false when the handle names none.
bool WriteRegion(HRGN handle, const Region& value);

}  // namespace win32standin::detail
