#pragma once

#include "SvgPathBuilder.h"

#include <string_view>

namespace nsvg {

// Outlines of SVG's basic shapes, as the cubic subpaths their element stands for. Shapes whose
// size makes them disappear (a width, height or radius of 0 or less) add nothing.

// A rectangle, with corners rounded by rx and ry (already resolved: 0 for sharp corners, limited
// to half the width and height).
void AddRect(PathBuilder& builder, double x, double y, double width, double height, double rx,
             double ry);

// An ellipse (a circle when rx equals ry), starting at its rightmost point and running towards +y.
void AddEllipse(PathBuilder& builder, double cx, double cy, double rx, double ry);

// A single straight segment.
void AddLine(PathBuilder& builder, double x1, double y1, double x2, double y2);

// The points list of a polyline or polygon (pairs of numbers; an odd last number is dropped, as
// is everything from the first malformed number on); polygons close. Needs two points.
void AddPolyline(PathBuilder& builder, std::string_view points, bool closed);

} // namespace nsvg
