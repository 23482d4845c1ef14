/*
 * Builds paths as a verb list with a parallel point list: move and line add one point, quad two,
 * cubic three and close none. fLastMoveIndex points at the current contour's start, and
 * fContourOpen tells whether segments may follow. A segment added after close or on an empty path
 * first gets a move to that start, or to the origin. Arcs, ovals and round rects become cubic
 * segments of at most 90 degrees through appendArcSegments, and addPath replays another path's
 * verbs through the same builders.
 */
#include "include/core/SkPath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;

// Returns the point at an angle in radians on the ellipse inscribed in oval; in Skia's y-down
// coordinates, positive angles turn clockwise.
SkPoint ovalPoint(const SkRect& oval, double angle)
{
  const double rx = double(oval.width()) * 0.5, ry = double(oval.height()) * 0.5;
  return {SkScalar(double(oval.centerX()) + rx * std::cos(angle)),
          SkScalar(double(oval.centerY()) + ry * std::sin(angle))};
}

} // namespace

SkPath& SkPath::reset()
{
  // Swapping with empty vectors frees their capacity, unlike rewind, which keeps it for reuse.
  std::vector<Verb>().swap(fVerbs);
  std::vector<SkPoint>().swap(fPoints);
  fLastMoveIndex = -1;
  fContourOpen = false;
  return *this;
}

SkPath& SkPath::rewind()
{
  fVerbs.clear();
  fPoints.clear();
  fLastMoveIndex = -1;
  fContourOpen = false;
  return *this;
}

bool SkPath::getLastPt(SkPoint* lastPt) const
{
  if (fPoints.empty())
    return false;
  if (lastPt)
    *lastPt = fPoints.back();
  return true;
}

SkRect SkPath::getBounds() const
{
  SkRect r;
  // Control points count too, so the bounds can be looser than the drawn curve; a path with no
  // points gives an empty rect.
  r.setBounds(fPoints.data(), countPoints());
  return r;
}

SkPath& SkPath::moveTo(SkScalar x, SkScalar y)
{
  // A move right after a move replaces it, as a contour of one point draws nothing.
  if (!fVerbs.empty() && fVerbs.back() == kMove_Verb)
  {
    fPoints.back() = {x, y};
    return *this;
  }
  fLastMoveIndex = countPoints();
  fVerbs.push_back(kMove_Verb);
  fPoints.push_back({x, y});
  fContourOpen = true;
  return *this;
}

void SkPath::injectMoveToIfNeeded()
{
  if (fContourOpen)
    return;
  // After close, the next segment starts where the closed contour did; a path without any move
  // starts at (0, 0).
  const SkPoint start = fLastMoveIndex < 0 ? SkPoint{0, 0} : fPoints[size_t(fLastMoveIndex)];
  moveTo(start.fX, start.fY);
}

SkPath& SkPath::lineTo(SkScalar x, SkScalar y)
{
  injectMoveToIfNeeded();
  fVerbs.push_back(kLine_Verb);
  fPoints.push_back({x, y});
  return *this;
}

SkPath& SkPath::quadTo(SkScalar x1, SkScalar y1, SkScalar x2, SkScalar y2)
{
  injectMoveToIfNeeded();
  fVerbs.push_back(kQuad_Verb);
  fPoints.push_back({x1, y1});
  fPoints.push_back({x2, y2});
  return *this;
}

SkPath& SkPath::cubicTo(SkScalar x1, SkScalar y1, SkScalar x2, SkScalar y2, SkScalar x3, SkScalar y3)
{
  injectMoveToIfNeeded();
  fVerbs.push_back(kCubic_Verb);
  fPoints.push_back({x1, y1});
  fPoints.push_back({x2, y2});
  fPoints.push_back({x3, y3});
  return *this;
}

SkPath& SkPath::close()
{
  if (fContourOpen && fVerbs.back() != kClose_Verb)
    fVerbs.push_back(kClose_Verb);
  fContourOpen = false;
  return *this;
}

void SkPath::appendArcSegments(const SkRect& oval, double startRad, double sweepRad)
{
  // Cubic segments of at most 90 degrees each; the tangent length 4/3 tan(phi / 4) keeps the
  // midpoint of each segment on the ellipse.
  const int segments = std::max(1, int(std::ceil(std::fabs(sweepRad) / (std::numbers::pi / 2) - 1e-9)));
  // A 180-degree sweep gives pi / (pi / 2) = 2 segments; the small epsilon keeps exact multiples
  // from rounding up to an extra segment, and a zero sweep still gets one.
  const double phi = sweepRad / segments;
  // For a 90-degree segment k = 4/3 tan(pi / 8), about 0.5523.
  const double k = 4.0 / 3.0 * std::tan(phi / 4);
  const double rx = double(oval.width()) * 0.5, ry = double(oval.height()) * 0.5;
  double a0 = startRad;
  for (int i = 0; i < segments; ++i)
  {
    // The last segment ends exactly at start + sweep, so summed phi steps cannot drift.
    const double a1 = (i == segments - 1) ? startRad + sweepRad : a0 + phi;
    const SkPoint p0 = ovalPoint(oval, a0), p1 = ovalPoint(oval, a1);
    // Control points lie along the ellipse tangent, the derivative (-rx sin a, ry cos a), scaled
    // by k.
    const SkPoint c1{SkScalar(p0.fX - k * rx * std::sin(a0)), SkScalar(p0.fY + k * ry * std::cos(a0))};
    const SkPoint c2{SkScalar(p1.fX + k * rx * std::sin(a1)), SkScalar(p1.fY - k * ry * std::cos(a1))};
    cubicTo(c1.fX, c1.fY, c2.fX, c2.fY, p1.fX, p1.fY);
    a0 = a1;
  }
}

SkPath& SkPath::arcTo(const SkRect& oval, SkScalar startAngle, SkScalar sweepAngle, bool forceMoveTo)
{
  if (!oval.isFinite() || !std::isfinite(startAngle) || !std::isfinite(sweepAngle))
    return *this;
  SkRect r = oval;
  r.sort();
  // Sweeps beyond a full turn are clamped to plus or minus 360 degrees.
  const double sweep = std::clamp(double(sweepAngle), -360.0, 360.0) * kDegToRad;
  const double start = double(startAngle) * kDegToRad;
  const SkPoint first = ovalPoint(r, start);
  if (forceMoveTo || fVerbs.empty())
    moveTo(first);
  else
  {
    SkPoint last;
    // A line only where it has length; a closed contour first reopens at its start.
    if (!fContourOpen || !getLastPt(&last) || !(last == first))
      lineTo(first);
  }
  // A zero sweep or an empty oval leaves only the move or line to the arc's start point.
  if (sweep != 0 && !r.isEmpty())
    appendArcSegments(r, start, sweep);
  return *this;
}

SkPath& SkPath::addArc(const SkRect& oval, SkScalar startAngle, SkScalar sweepAngle)
{
  // A full turn is drawn as exactly one closed loop; arcTo would leave the contour open.
  if (std::fabs(sweepAngle) >= 360)
  {
    if (!oval.isFinite() || !std::isfinite(startAngle))
      return *this;
    SkRect r = oval;
    r.sort();
    moveTo(ovalPoint(r, double(startAngle) * kDegToRad));
    appendArcSegments(r, double(startAngle) * kDegToRad, sweepAngle > 0 ? 2 * std::numbers::pi : -2 * std::numbers::pi);
    return close();
  }
  return arcTo(oval, startAngle, sweepAngle, true);
}

SkPath& SkPath::addRect(const SkRect& rect, SkPathDirection dir)
{
  moveTo(rect.fLeft, rect.fTop);
  // Clockwise in y-down coordinates runs top-left, top-right, bottom-right, bottom-left.
  if (dir == SkPathDirection::kCW)
  {
    lineTo(rect.fRight, rect.fTop);
    lineTo(rect.fRight, rect.fBottom);
    lineTo(rect.fLeft, rect.fBottom);
  }
  else
  {
    lineTo(rect.fLeft, rect.fBottom);
    lineTo(rect.fRight, rect.fBottom);
    lineTo(rect.fRight, rect.fTop);
  }
  return close();
}

SkPath& SkPath::addOval(const SkRect& oval, SkPathDirection dir)
{
  if (!oval.isFinite())
    return *this;
  SkRect r = oval;
  r.sort();
  // Starts at angle 0, the right middle point, where the arc segments begin.
  moveTo(r.fRight, r.centerY());
  appendArcSegments(r, 0, dir == SkPathDirection::kCW ? 2 * std::numbers::pi : -2 * std::numbers::pi);
  return close();
}

SkPath& SkPath::addCircle(SkScalar x, SkScalar y, SkScalar radius, SkPathDirection dir)
{
  if (radius > 0)
    addOval(SkRect::MakeLTRB(x - radius, y - radius, x + radius, y + radius), dir);
  return *this;
}

SkPath& SkPath::addRRect(const SkRRect& rrect, SkPathDirection dir)
{
  const SkRect& r = rrect.rect();
  const SkVector radii = rrect.getSimpleRadii();
  // Only one radius pair is used; a zero pair, which setRectXY stores for bad input, draws a plain
  // rectangle.
  if (radii.fX <= 0 || radii.fY <= 0)
    return addRect(r, dir);
  const SkScalar rx = radii.fX, ry = radii.fY;
  auto corner = [&](SkScalar cx, SkScalar cy) { return SkRect::MakeLTRB(cx - rx, cy - ry, cx + rx, cy + ry); };
  const double q = std::numbers::pi / 2;
  moveTo(r.fLeft + rx, r.fTop);
  if (dir == SkPathDirection::kCW)
  {
    lineTo(r.fRight - rx, r.fTop);
    // Each corner is a quarter turn about its inset centre; -90 to 0 degrees is the top-right
    // corner.
    appendArcSegments(corner(r.fRight - rx, r.fTop + ry), -q, q);
    lineTo(r.fRight, r.fBottom - ry);
    appendArcSegments(corner(r.fRight - rx, r.fBottom - ry), 0, q);
    lineTo(r.fLeft + rx, r.fBottom);
    appendArcSegments(corner(r.fLeft + rx, r.fBottom - ry), q, q);
    lineTo(r.fLeft, r.fTop + ry);
    appendArcSegments(corner(r.fLeft + rx, r.fTop + ry), 2 * q, q);
  }
  else
  {
    // Counterclockwise starts with the top-left corner, turning from 270 down to 180 degrees.
    appendArcSegments(corner(r.fLeft + rx, r.fTop + ry), 3 * q, -q);
    lineTo(r.fLeft, r.fBottom - ry);
    appendArcSegments(corner(r.fLeft + rx, r.fBottom - ry), 2 * q, -q);
    lineTo(r.fRight - rx, r.fBottom);
    appendArcSegments(corner(r.fRight - rx, r.fBottom - ry), q, -q);
    lineTo(r.fRight, r.fTop + ry);
    appendArcSegments(corner(r.fRight - rx, r.fTop + ry), 0, -q);
  }
  return close();
}

SkPath& SkPath::addPath(const SkPath& src, const SkMatrix& matrix, AddPathMode mode)
{
  // Appending to itself would read vectors that grow while they are iterated, so a copy is
  // replayed instead.
  if (&src == this)
    return addPath(SkPath(src), matrix, mode);
  size_t p = 0;
  bool first = true;
  for (Verb verb : src.fVerbs)
  {
    auto pt = [&](size_t i) { return matrix.mapXY(src.fPoints[i].fX, src.fPoints[i].fY); };
    switch (verb)
    {
    case kMove_Verb:
    {
      const SkPoint m = pt(p++);
      // In extend mode the first move of src becomes a line from the current end, skipped when the
      // points already coincide; injectMoveToIfNeeded first reopens a closed contour.
      if (first && mode == kExtend_AddPathMode && !isEmpty())
      {
        injectMoveToIfNeeded();
        SkPoint last;
        if (!getLastPt(&last) || !(last == m))
          lineTo(m);
      }
      else
        moveTo(m);
      break;
    }
    case kLine_Verb:
      lineTo(pt(p));
      p += 1;
      break;
    case kQuad_Verb:
    {
      const SkPoint a = pt(p), b = pt(p + 1);
      quadTo(a.fX, a.fY, b.fX, b.fY);
      p += 2;
      break;
    }
    case kCubic_Verb:
    {
      const SkPoint a = pt(p), b = pt(p + 1), c = pt(p + 2);
      cubicTo(a.fX, a.fY, b.fX, b.fY, c.fX, c.fY);
      p += 3;
      break;
    }
    case kClose_Verb:
      close();
      break;
    }
    first = false;
  }
  return *this;
}

void SkPath::transform(const SkMatrix& matrix, SkPath* dst) const
{
  if (!dst)
    return;
  if (dst != this)
    *dst = *this;
  // Only points are mapped and verbs stay as they are; dst == this transforms in place.
  matrix.mapPoints(dst->fPoints.data(), dst->countPoints());
}

SkPath SkPath::makeTransform(const SkMatrix& matrix) const
{
  SkPath out;
  transform(matrix, &out);
  return out;
}
