/*
 * Turns drawing commands into subpaths stored as flat coordinate arrays of cubic segments: a start
 * point, then three points per segment. Every segment kind ends in CubicTo, which opens a subpath
 * at the current point through EnsureSubpath when none is open, so a segment after Close or at the
 * very start begins from the last point. MoveTo, Close and Finish all pass through EndSubpath,
 * which keeps a subpath only when it holds more than its start point. CurveBounds works on such
 * arrays on its own, widening the endpoint box by each cubic's interior extremes.
 */
#include "SvgPathBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nsvg {

namespace {

// Point at t of the cubic with coordinates p0..p3 (one axis).
double CubicAt(double p0, double p1, double p2, double p3, double t)
{
  const double u = 1.0 - t;
  // Bernstein form; for p0..p3 = 0, 0, 1, 1 at t = 0.5 this gives 0.375 + 0.125 = 0.5.
  return u * u * u * p0 + 3.0 * u * u * t * p1 + 3.0 * u * t * t * p2 + t * t * t * p3;
}

// Widens [lo, hi] by the extremes of one axis of a cubic inside (0, 1).
void WidenByExtremes(double p0, double p1, double p2, double p3, double& lo, double& hi)
{
  // The derivative is 3 (a t^2 + b t + c).
  const double a = -p0 + 3.0 * p1 - 3.0 * p2 + p3;
  const double b = 2.0 * (p0 - 2.0 * p1 + p2);
  const double c = p1 - p0;
  double roots[2];
  int count = 0;
  // A near-zero a leaves a linear derivative with one root; if b is also near zero the derivative
  // is constant and there is no interior extreme.
  if (std::fabs(a) < 1e-12)
  {
    if (std::fabs(b) > 1e-12)
      roots[count++] = -c / b;
  }
  else
  {
    const double disc = b * b - 4.0 * a * c;
    // A negative discriminant means the derivative never vanishes, so the ends the caller already
    // added are the extremes.
    if (disc >= 0.0)
    {
      const double s = std::sqrt(disc);
      roots[count++] = (-b + s) / (2.0 * a);
      roots[count++] = (-b - s) / (2.0 * a);
    }
  }
  for (int i = 0; i < count; ++i)
  {
    const double t = roots[i];
    // Roots at or beyond 0 and 1 are skipped because the caller puts both endpoints in the box.
    // Example: p0..p3 = 0, 1, 1, 0 gives a = 0, b = -2, c = 1, root 0.5 and value 0.75, so hi
    // becomes 0.75 although the control points reach 1.
    if (t > 0.0 && t < 1.0)
    {
      const double v = CubicAt(p0, p1, p2, p3, t);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  }
}

} // namespace

void PathBuilder::MoveTo(double x, double y)
{
  // A second MoveTo straight after the first drops the first subpath, since it holds only a start
  // point.
  EndSubpath();
  current.points = {x, y};
  open = true;
  startX = curX = x;
  startY = curY = y;
}

void PathBuilder::LineTo(double x, double y)
{
  const double dx = x - curX;
  const double dy = y - curY;
  // Control points at the thirds of the line; from (0, 0) to (3, 6) they are (1, 2) and (2, 4).
  CubicTo(curX + dx / 3.0, curY + dy / 3.0, x - dx / 3.0, y - dy / 3.0, x, y);
}

void PathBuilder::CubicTo(double x1, double y1, double x2, double y2, double x, double y)
{
  EnsureSubpath();
  current.points.insert(current.points.end(), {x1, y1, x2, y2, x, y});
  curX = x;
  curY = y;
}

void PathBuilder::QuadTo(double qx, double qy, double x, double y)
{
  const double x0 = curX;
  const double y0 = curY;
  // Degree elevation puts each control point two thirds of the way from an end to q; (0, 0), q (3,
  // 3), (6, 0) gives (2, 2) and (4, 2).
  CubicTo(x0 + 2.0 / 3.0 * (qx - x0), y0 + 2.0 / 3.0 * (qy - y0), x + 2.0 / 3.0 * (qx - x),
          y + 2.0 / 3.0 * (qy - y), x, y);
}

void PathBuilder::ArcTo(double rx, double ry, double rotationDegrees, bool largeArc, bool sweep,
                        double x, double y)
{
  const double x1 = curX;
  const double y1 = curY;
  // An arc whose end is its start draws nothing, not even a line.
  if (x1 == x && y1 == y)
    return;
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  if (rx == 0.0 || ry == 0.0)
  {
    LineTo(x, y);
    return;
  }
  // Centre parameterisation of the endpoint form.
  const double phi = rotationDegrees * std::numbers::pi / 180.0;
  const double cs = std::cos(phi);
  const double sn = std::sin(phi);
  const double dx2 = (x1 - x) / 2.0;
  const double dy2 = (y1 - y) / 2.0;
  // The half chord rotated by -phi into the ellipse's own axes.
  const double x1p = cs * dx2 + sn * dy2;
  const double y1p = -sn * dx2 + cs * dy2;
  // Radii too small to reach the end point grow until they just do.
  const double lambda = (x1p * x1p) / (rx * rx) + (y1p * y1p) / (ry * ry);
  // lambda above 1 means the ellipse cannot span the chord; scaling by sqrt(lambda) makes num
  // zero, so the centre lands on the chord midpoint. Example: rx = ry = 1 from (0, 0) to (4, 0)
  // gives lambda 4, radii 2 and centre (2, 0).
  if (lambda > 1.0)
  {
    rx *= std::sqrt(lambda);
    ry *= std::sqrt(lambda);
  }
  const double num = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p;
  const double den = rx * rx * y1p * y1p + ry * ry * x1p * x1p;
  // The max with 0 absorbs rounding below zero after the radii grow; a zero den also leaves the
  // centre at the midpoint.
  double coef = den > 0.0 ? std::sqrt(std::max(0.0, num / den)) : 0.0;
  // Of the two possible centres, the sign picks the one that matches the flags.
  if (largeArc == sweep)
    coef = -coef;
  const double cxp = coef * rx * y1p / ry;
  const double cyp = -coef * ry * x1p / rx;
  const double cx = cs * cxp - sn * cyp + (x1 + x) / 2.0;
  const double cy = sn * cxp + cs * cyp + (y1 + y) / 2.0;
  const double ux = (x1p - cxp) / rx;
  const double uy = (y1p - cyp) / ry;
  const double vx = (-x1p - cxp) / rx;
  const double vy = (-y1p - cyp) / ry;
  // theta is the start angle; delta is the signed angle from u to v, from atan2 of their cross and
  // dot products, so it lies in (-pi, pi] before the sweep adjustment.
  const double theta = std::atan2(uy, ux);
  double delta = std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
  if (!sweep && delta > 0.0)
    delta -= 2.0 * std::numbers::pi;
  else if (sweep && delta < 0.0)
    delta += 2.0 * std::numbers::pi;
  // Non-finite results from extreme inputs fall back to a straight line.
  if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(delta))
  {
    LineTo(x, y);
    return;
  }
  // At most a quarter turn per cubic.
  const int segments =
    std::max(1, static_cast<int>(std::ceil(std::fabs(delta) / (std::numbers::pi / 2.0) - 1e-9)));
  // The 1e-9 in segments keeps an exact quarter turn at one cubic; a half turn gives 2 segments
  // with step pi/2.
  const double step = delta / segments;
  // Control points sit kappa times the angle derivative from each end; for a quarter turn kappa =
  // 4/3 tan(pi/8), about 0.5523.
  const double kappa = 4.0 / 3.0 * std::tan(step / 4.0);
  // Gives the point at angle t and its derivative in t, both rotated by phi, the point also moved
  // to the centre.
  auto pointAt = [&](double t, double& px, double& py, double& tx, double& ty) {
    const double ex = rx * std::cos(t);
    const double ey = ry * std::sin(t);
    px = cx + cs * ex - sn * ey;
    py = cy + sn * ex + cs * ey;
    const double dx = -rx * std::sin(t);
    const double dy = ry * std::cos(t);
    tx = cs * dx - sn * dy;
    ty = sn * dx + cs * dy;
  };
  double px0, py0, tx0, ty0;
  pointAt(theta, px0, py0, tx0, ty0);
  for (int i = 1; i <= segments; ++i)
  {
    double px1, py1, tx1, ty1;
    pointAt(theta + step * i, px1, py1, tx1, ty1);
    // The last end is snapped to (x, y) so rounding or grown radii cannot leave the arc short of
    // the requested point.
    if (i == segments)
    {
      px1 = x;
      py1 = y;
    }
    CubicTo(px0 + kappa * tx0, py0 + kappa * ty0, px1 - kappa * tx1, py1 - kappa * ty1, px1, py1);
    px0 = px1;
    py0 = py1;
    tx0 = tx1;
    ty0 = ty1;
  }
}

void PathBuilder::Close()
{
  // A close with no segment draws nothing; the closing line is added only when the end differs
  // from the start.
  if (open && current.points.size() > 2)
  {
    if (curX != startX || curY != startY)
      LineTo(startX, startY);
    current.closed = true;
  }
  EndSubpath();
  // Later relative commands and the next EnsureSubpath start from the subpath's start.
  curX = startX;
  curY = startY;
}

std::vector<Subpath> PathBuilder::Finish()
{
  EndSubpath();
  // EndSubpath has already cleared current, so nothing stays open after this.
  return std::move(done);
}

void PathBuilder::EndSubpath()
{
  if (open && current.points.size() > 2)
    done.push_back(std::move(current));
  // Reset even when the subpath was dropped, so a lone start point never carries into the next
  // one.
  current = Subpath();
  open = false;
}

void PathBuilder::EnsureSubpath()
{
  if (open)
    return;
  // A new subpath opens at the current point, and that point becomes the target of Close.
  current.points = {curX, curY};
  open = true;
  startX = curX;
  startY = curY;
}

void CurveBounds(const double* points, int count, double bounds[4])
{
  // count counts points, not coordinates, and must be at least 1; with count 1 the box is that
  // point. Segment i uses points 3i..3i+3, hence the offset 2 * i in doubles and the i + 3 < count
  // test, so count 4 gives one segment.
  bounds[0] = bounds[2] = points[0];
  bounds[1] = bounds[3] = points[1];
  for (int i = 0; i + 3 < count; i += 3)
  {
    const double* p = points + 2 * i;
    for (int axis = 0; axis < 2; ++axis)
    {
      double& lo = bounds[axis];
      double& hi = bounds[axis + 2];
      const double end = p[6 + axis];
      lo = std::min(lo, end);
      hi = std::max(hi, end);
      // The segment's start is already in the box, from the first point or the previous segment's
      // end.
      WidenByExtremes(p[axis], p[2 + axis], p[4 + axis], end, lo, hi);
    }
  }
}

} // namespace nsvg
