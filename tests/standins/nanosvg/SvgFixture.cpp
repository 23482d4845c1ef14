/*
 * Provides helpers for the SVG parser tests: parsing text into an Image that frees itself,
 * wrapping content in a fixed 100 × 100 root, and flattening the parser's shape and path lists
 * into vectors. It also maps points through a gradient's transform and reads fixture files.
 */
#include "SvgFixture.h"

#include <fstream>
#include <sstream>

namespace svgtest {

Image Parse(const std::string& text, const char* units, float dpi)
{
  // The parser is handed writable text, so a mutable copy with its own terminator is made rather
  // than passing the string's buffer.
  std::vector<char> writable(text.begin(), text.end());
  writable.push_back('\0');
  return Image(nsvgParse(writable.data(), units, dpi));
}

std::string Svg(const std::string& content)
{
  return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
         "width='100' height='100'>" +
         content + "</svg>";
}

Image ParseContent(const std::string& content)
{
  return Parse(Svg(content));
}

std::vector<const NSVGshape*> Shapes(const NSVGimage* image)
{
  std::vector<const NSVGshape*> shapes;
  // A null image gives an empty list. Paths, by contrast, requires a non-null shape.
  for (const NSVGshape* s = image != nullptr ? image->shapes : nullptr; s != nullptr; s = s->next)
    shapes.push_back(s);
  return shapes;
}

std::vector<const NSVGpath*> Paths(const NSVGshape* shape)
{
  std::vector<const NSVGpath*> paths;
  for (const NSVGpath* p = shape->paths; p != nullptr; p = p->next)
    paths.push_back(p);
  return paths;
}

std::vector<Point> Points(const NSVGpath* path)
{
  std::vector<Point> points;
  for (int i = 0; i < path->npts; ++i)
    points.push_back({path->pts[2 * i], path->pts[2 * i + 1]});
  return points;
}

Point ToUnitSpace(const NSVGgradient* g, float x, float y)
{
  const float* t = g->xform;
  // xform is a 2 × 3 affine matrix with x' = t0·x + t2·y + t4 and y' = t1·x + t3·y + t5.
  return {t[0] * x + t[2] * y + t[4], t[1] * x + t[3] * y + t[5]};
}

std::string ReadFile(const std::string& path)
{
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

} // namespace svgtest
