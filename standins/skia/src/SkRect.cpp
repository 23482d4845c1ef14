/*
 * Computes float rect bounds, unions and intersections, and sets up round rects that keep one
 * radius pair scaled to fit their sorted rect.
 */
#include "include/core/SkRRect.h"
#include "include/core/SkRect.h"

#include <algorithm>
#include <cmath>

void SkRect::setBounds(const SkPoint pts[], int count)
{
  if (count <= 0)
  {
    *this = MakeEmpty();
    return;
  }
  SkRect r{pts[0].fX, pts[0].fY, pts[0].fX, pts[0].fY};
  for (int i = 1; i < count; ++i)
  {
    r.fLeft = std::min(r.fLeft, pts[i].fX);
    r.fTop = std::min(r.fTop, pts[i].fY);
    r.fRight = std::max(r.fRight, pts[i].fX);
    r.fBottom = std::max(r.fBottom, pts[i].fY);
  }
  *this = r;
}

void SkRect::join(const SkRect& r)
{
  // An empty r changes nothing, and an empty this simply takes r.
  if (r.isEmpty())
    return;
  if (isEmpty())
  {
    *this = r;
    return;
  }
  fLeft = std::min(fLeft, r.fLeft);
  fTop = std::min(fTop, r.fTop);
  fRight = std::max(fRight, r.fRight);
  fBottom = std::max(fBottom, r.fBottom);
}

bool SkRect::intersect(const SkRect& r)
{
  SkRect i{std::max(fLeft, r.fLeft), std::max(fTop, r.fTop), std::min(fRight, r.fRight), std::min(fBottom, r.fBottom)};
  // An empty intersection returns false and leaves this unchanged.
  if (i.isEmpty())
    return false;
  *this = i;
  return true;
}

SkRRect SkRRect::MakeRectXY(const SkRect& rect, SkScalar xRad, SkScalar yRad)
{
  SkRRect rr;
  rr.setRectXY(rect, xRad, yRad);
  return rr;
}

SkRRect SkRRect::MakeOval(const SkRect& oval)
{
  SkRect r = oval;
  r.sort();
  return MakeRectXY(r, r.width() * 0.5f, r.height() * 0.5f);
}

void SkRRect::setRectXY(const SkRect& rect, SkScalar xRad, SkScalar yRad)
{
  fRect = rect;
  fRect.sort();
  if (!fRect.isFinite())
    fRect = SkRect::MakeEmpty();
  // Non-finite or non-positive radii, or an empty rect, store zero radii, which addRRect draws as
  // a plain rectangle.
  if (!(std::isfinite(xRad) && std::isfinite(yRad)) || xRad <= 0 || yRad <= 0 || fRect.isEmpty())
  {
    fRadii = {0, 0};
    return;
  }
  // Radii too large for the sides shrink by one common factor, keeping the corners' shape.
  const SkScalar scale = std::min({1.0f, fRect.width() / (2 * xRad), fRect.height() / (2 * yRad)});
  // A 10 by 40 rect with radii 10, 10 scales by min(1, 0.5, 2) = 0.5, giving radii 5, 5.
  fRadii = {xRad * scale, yRad * scale};
}
