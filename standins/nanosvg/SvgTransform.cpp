/*
 * Parses SVG transform lists into one Affine and provides its arithmetic. ParseTransform reads one
 * function at a time with ReadFunction, builds it with MakeFunction and multiplies it onto the
 * right of the running result, so in "translate(10) scale(2)" points are scaled first, then
 * translated. The factories and the product all use the a..f layout of matrix(a b c d e f).
 */
#include "SvgTransform.h"

#include "SvgNumbers.h"

#include <cmath>
#include <numbers>

namespace nsvg {

namespace {

double Radians(double degrees)
{
  return degrees * std::numbers::pi / 180.0;
}

bool IsLetter(char c)
{
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// One transform function: its name and up to 6 arguments in parentheses.
bool ReadFunction(std::string_view& text, std::string_view& name, float (&args)[6], int& count)
{
  // The name is a run of ASCII letters; spaces may come before '(' but not inside the name.
  size_t length = 0;
  while (length < text.size() && IsLetter(text[length]))
    ++length;
  if (length == 0)
    return false;
  name = text.substr(0, length);
  text.remove_prefix(length);
  SkipSpaces(text);
  if (text.empty() || text.front() != '(')
    return false;
  text.remove_prefix(1);
  count = 0;
  SkipSpaces(text);
  while (!text.empty() && text.front() != ')')
  {
    if (count > 0)
      SkipSeparators(text);
    // A seventh argument fails instead of writing past args.
    if (count == 6 || !ReadNumber(text, args[count]))
      return false;
    ++count;
    SkipSpaces(text);
  }
  // A list without its ')' fails.
  if (text.empty())
    return false;
  text.remove_prefix(1);
  return true;
}

bool MakeFunction(std::string_view name, const float (&v)[6], int n, Affine& t)
{
  // Counts not accepted here fail, such as rotate with two arguments; one-argument translate moves
  // only x and one-argument scale scales both axes; rotate with a centre moves it to the origin,
  // turns and moves it back, so the centre stays put.
  if (name == "matrix" && n == 6)
    t = {v[0], v[1], v[2], v[3], v[4], v[5]};
  else if (name == "translate" && (n == 1 || n == 2))
    t = Affine::Translate(v[0], n == 2 ? v[1] : 0.0);
  else if (name == "scale" && (n == 1 || n == 2))
    t = Affine::Scale(v[0], n == 2 ? v[1] : v[0]);
  else if (name == "rotate" && n == 1)
    t = Affine::Rotate(v[0]);
  else if (name == "rotate" && n == 3)
    t = Affine::Translate(v[1], v[2]) * Affine::Rotate(v[0]) * Affine::Translate(-v[1], -v[2]);
  else if (name == "skewX" && n == 1)
    t = Affine::SkewX(v[0]);
  else if (name == "skewY" && n == 1)
    t = Affine::SkewY(v[0]);
  else
    return false;
  return true;
}

} // namespace

Affine Affine::Translate(double tx, double ty)
{
  return {1.0, 0.0, 0.0, 1.0, tx, ty};
}

Affine Affine::Scale(double sx, double sy)
{
  return {sx, 0.0, 0.0, sy, 0.0, 0.0};
}

Affine Affine::Rotate(double degrees)
{
  const double r = Radians(degrees);
  const double cs = std::cos(r);
  const double sn = std::sin(r);
  // At 90 degrees cs is about 0 and sn is 1, so (1, 0) maps to (0, 1).
  return {cs, sn, -sn, cs, 0.0, 0.0};
}

Affine Affine::SkewX(double degrees)
{
  return {1.0, 0.0, std::tan(Radians(degrees)), 1.0, 0.0, 0.0};
}

Affine Affine::SkewY(double degrees)
{
  return {1.0, std::tan(Radians(degrees)), 0.0, 1.0, 0.0, 0.0};
}

Affine Affine::operator*(const Affine& o) const
{
  // Translate(10, 0) * Scale(2, 2) gives a = d = 2 and e = 10, so (1, 1) maps to (12, 2).
  return {a * o.a + c * o.b,       b * o.a + d * o.b,       a * o.c + c * o.d,
          b * o.c + d * o.d,       a * o.e + c * o.f + e,   b * o.e + d * o.f + f};
}

void Affine::Apply(double& x, double& y) const
{
  const double nx = a * x + c * y + e;
  const double ny = b * x + d * y + f;
  x = nx;
  y = ny;
}

bool Affine::Inverse(Affine& inverse) const
{
  const double det = a * d - b * c;
  if (!std::isfinite(det) || det == 0.0)
    return false;
  const double id = 1.0 / det;
  const Affine r = {d * id,  -b * id, -c * id, a * id, (c * f - d * e) * id,
                    (b * e - a * f) * id};
  // A tiny but non-zero det can still overflow 1 / det, hence the second check.
  if (!std::isfinite(r.a) || !std::isfinite(r.b) || !std::isfinite(r.c) || !std::isfinite(r.d) ||
      !std::isfinite(r.e) || !std::isfinite(r.f))
    return false;
  inverse = r;
  return true;
}

double Affine::AverageScale() const
{
  // Scale(2, 8) maps the axes to lengths 2 and 8, giving sqrt(16) = 4.
  return std::sqrt(std::hypot(a, b) * std::hypot(c, d));
}

bool ParseTransform(std::string_view text, Affine& transform)
{
  // Starts as identity, so empty or all-space text gives identity and true.
  Affine result;
  SkipSpaces(text);
  while (!text.empty())
  {
    std::string_view name;
    float args[6] = {};
    int count = 0;
    Affine t;
    if (!ReadFunction(text, name, args, count) || !MakeFunction(name, args, count, t))
      return false;
    result = result * t;
    SkipSeparators(text);
  }
  // Written only once the whole list has parsed.
  transform = result;
  return true;
}

} // namespace nsvg
