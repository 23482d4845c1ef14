/*
 * Builds outlines for the SVG rectangle, ellipse, line and polyline elements with PathBuilder's
 * move, line, cubic and close calls. Rounded corners and ellipses are made from quarter-ellipse
 * cubics. Polylines read their points from text with the shared number scanner.
 */
#include "SvgBasicShapes.h"

#include "SvgNumbers.h"

namespace nsvg {

namespace {

// Control-point distance of a quarter circle of radius 1 drawn as one cubic.
constexpr double kKappa = 0.5522847493;

} // namespace

void AddRect(PathBuilder& builder, double x, double y, double width, double height, double rx,
             double ry)
{
  // Negated comparisons also reject NaN sizes, which no plain comparison would catch.
  if (!(width > 0.0) || !(height > 0.0))
    return;
  const double r = x + width;
  const double b = y + height;
  if (rx <= 0.0 || ry <= 0.0)
  {
    builder.MoveTo(x, y);
    builder.LineTo(r, y);
    builder.LineTo(r, b);
    builder.LineTo(x, b);
    builder.Close();
    return;
  }
  // The control points lie kKappa times the radius from each arc end, so they sit (1 − kKappa)
  // times the radius in from the corner. With rx 10, kx is about 4.48, which puts the first
  // control point at r − 4.48.
  const double kx = rx * (1.0 - kKappa);
  const double ky = ry * (1.0 - kKappa);
  builder.MoveTo(x + rx, y);
  builder.LineTo(r - rx, y);
  builder.CubicTo(r - kx, y, r, y + ky, r, y + ry);
  builder.LineTo(r, b - ry);
  builder.CubicTo(r, b - ky, r - kx, b, r - rx, b);
  builder.LineTo(x + rx, b);
  builder.CubicTo(x + kx, b, x, b - ky, x, b - ry);
  builder.LineTo(x, y + ry);
  builder.CubicTo(x, y + ky, x + kx, y, x + rx, y);
  builder.Close();
}

void AddEllipse(PathBuilder& builder, double cx, double cy, double rx, double ry)
{
  if (!(rx > 0.0) || !(ry > 0.0))
    return;
  const double kx = rx * kKappa;
  const double ky = ry * kKappa;
  // Each CubicTo draws one quarter, through (cx, cy+ry), (cx−rx, cy), (cx, cy−ry) and back to the
  // start.
  builder.MoveTo(cx + rx, cy);
  builder.CubicTo(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
  builder.CubicTo(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
  builder.CubicTo(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
  builder.CubicTo(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
  builder.Close();
}

void AddLine(PathBuilder& builder, double x1, double y1, double x2, double y2)
{
  builder.MoveTo(x1, y1);
  builder.LineTo(x2, y2);
}

void AddPolyline(PathBuilder& builder, std::string_view points, bool closed)
{
  int count = 0;
  while (true)
  {
    SkipSeparators(points);
    float x = 0.0f;
    float y = 0.0f;
    if (!ReadNumber(points, x))
      break;
    SkipSeparators(points);
    if (!ReadNumber(points, y))
      break;
    if (count == 0)
      builder.MoveTo(x, y);
    else
      builder.LineTo(x, y);
    ++count;
  }
  // A polygon with a single point gets no Close. For "0,0 10,0 10" two points are drawn and the
  // trailing 10 is dropped.
  if (count >= 2 && closed)
    builder.Close();
}

} // namespace nsvg
