#pragma once

#include <vector>

namespace nsvg {

// One subpath made of cubic segments: x, y pairs, a start point then three points per segment.
struct Subpath
{
  std::vector<double> points; // 2 + 6k coordinates
  bool closed = false;        // ended by a close
};

// Builds subpaths of cubic Bezier segments from SVG drawing commands; lines, quadratic curves and
// elliptical arcs become cubics. Subpaths without a segment are dropped.
class PathBuilder
{
public:
  // Ends the current subpath and starts a new one at (x, y).
  void MoveTo(double x, double y);
  // A straight segment to (x, y).
  void LineTo(double x, double y);
  // A cubic segment with control points (x1, y1), (x2, y2) to (x, y).
  void CubicTo(double x1, double y1, double x2, double y2, double x, double y);
  // A quadratic segment with control point (qx, qy) to (x, y).
  void QuadTo(double qx, double qy, double x, double y);
  // An elliptical arc to (x, y), with SVG's arc parameters; a zero radius gives a line, an end
  // equal to the current point gives nothing.
  void ArcTo(double rx, double ry, double rotationDegrees, bool largeArc, bool sweep, double x,
             double y);
  // Closes the current subpath with a line back to its start when it ends elsewhere; the next
  // segment starts a new subpath at that start.
  void Close();

  // The current point.
  double CurrentX() const { return curX; }
  // The current point.
  double CurrentY() const { return curY; }

  // Ends the current subpath and hands over all subpaths with at least one segment.
  std::vector<Subpath> Finish();

private:
  void EndSubpath();
  void EnsureSubpath();

  std::vector<Subpath> done;
  Subpath current;
  bool open = false; // current holds a start point
  double startX = 0.0, startY = 0.0;
  double curX = 0.0, curY = 0.0;
};

// Tight bounds (min x, min y, max x, max y) of the cubic segments of count points (x, y pairs;
// 1 + 3k of them), from the curves' extremes rather than their control points.
void CurveBounds(const double* points, int count, double bounds[4]);

} // namespace nsvg
