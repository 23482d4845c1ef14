#pragma once

#include "nanosvg.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace svgtest {

struct ImageDeleter
{
  void operator()(NSVGimage* image) const { nsvgDelete(image); }
};

// A parsed image that frees itself.
using Image = std::unique_ptr<NSVGimage, ImageDeleter>;

// A point of a path.
struct Point
{
  float x;
  float y;
};

// Parses a copy of text (the parser is handed writable text, as the graphics layer does).
Image Parse(const std::string& text, const char* units = "px", float dpi = 96.0f);

// Wraps content in an <svg> root 100 x 100 px without a viewBox.
std::string Svg(const std::string& content);

// Parses content wrapped by Svg.
Image ParseContent(const std::string& content);

// The shapes of an image in order.
std::vector<const NSVGshape*> Shapes(const NSVGimage* image);

// The paths of a shape in order.
std::vector<const NSVGpath*> Paths(const NSVGshape* shape);

// The points of a path.
std::vector<Point> Points(const NSVGpath* path);

// Maps (x, y) by a gradient's xform (image coordinates -> the gradient's unit space).
Point ToUnitSpace(const NSVGgradient* gradient, float x, float y);

// The contents of a file.
std::string ReadFile(const std::string& path);

} // namespace svgtest
