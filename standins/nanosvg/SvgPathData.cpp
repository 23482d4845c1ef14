#include "SvgPathData.h"

#include "SvgNumbers.h"

namespace nsvg {

namespace {

// Number of arguments of each command, 0 for letters that are not commands.
int ArgumentCount(char command)
{
  switch (command | 0x20) // lower case
  {
  case 'm':
  case 'l':
  case 't':
    return 2;
  case 'h':
  case 'v':
    return 1;
  case 'c':
    return 6;
  case 's':
  case 'q':
    return 4;
  case 'a':
    return 7;
  case 'z':
    return 0;
  default:
    return -1;
  }
}

bool IsCommandLetter(char c)
{
  return ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) && ArgumentCount(c) >= 0;
}

// Reads the arguments of one command; arcs take their two flags as single digits.
bool ReadArguments(std::string_view& data, char command, double (&args)[7])
{
  const int count = ArgumentCount(command);
  const bool arc = (command | 0x20) == 'a';
  for (int i = 0; i < count; ++i)
  {
    if (i > 0)
      SkipSeparators(data);
    if (arc && (i == 3 || i == 4))
    {
      bool flag = false;
      if (!ReadFlag(data, flag))
        return false;
      args[i] = flag ? 1.0 : 0.0;
    }
    else
    {
      float value = 0.0f;
      if (!ReadNumber(data, value))
        return false;
      args[i] = value;
    }
  }
  return true;
}

// The state that carries from one command to the next.
struct PathState
{
  PathBuilder& builder;
  char previous = 0;          // the previous command, lower case
  double cubicX = 0.0;        // second control point of the previous cubic
  double cubicY = 0.0;
  double quadX = 0.0;         // control point of the previous quadratic
  double quadY = 0.0;
};

void Execute(PathState& s, char command, const double (&a)[7])
{
  PathBuilder& b = s.builder;
  const bool relative = command >= 'a';
  const double ox = relative ? b.CurrentX() : 0.0;
  const double oy = relative ? b.CurrentY() : 0.0;
  const char kind = static_cast<char>(command | 0x20);
  switch (kind)
  {
  case 'm':
    b.MoveTo(ox + a[0], oy + a[1]);
    break;
  case 'l':
    b.LineTo(ox + a[0], oy + a[1]);
    break;
  case 'h':
    b.LineTo(ox + a[0], b.CurrentY());
    break;
  case 'v':
    b.LineTo(b.CurrentX(), oy + a[0]);
    break;
  case 'c':
    s.cubicX = ox + a[2];
    s.cubicY = oy + a[3];
    b.CubicTo(ox + a[0], oy + a[1], s.cubicX, s.cubicY, ox + a[4], oy + a[5]);
    break;
  case 's':
  {
    // The first control point mirrors the previous cubic's second one.
    double x1 = b.CurrentX();
    double y1 = b.CurrentY();
    if (s.previous == 'c' || s.previous == 's')
    {
      x1 = 2.0 * x1 - s.cubicX;
      y1 = 2.0 * y1 - s.cubicY;
    }
    s.cubicX = ox + a[0];
    s.cubicY = oy + a[1];
    b.CubicTo(x1, y1, s.cubicX, s.cubicY, ox + a[2], oy + a[3]);
    break;
  }
  case 'q':
    s.quadX = ox + a[0];
    s.quadY = oy + a[1];
    b.QuadTo(s.quadX, s.quadY, ox + a[2], oy + a[3]);
    break;
  case 't':
  {
    double qx = b.CurrentX();
    double qy = b.CurrentY();
    if (s.previous == 'q' || s.previous == 't')
    {
      qx = 2.0 * qx - s.quadX;
      qy = 2.0 * qy - s.quadY;
    }
    s.quadX = qx;
    s.quadY = qy;
    b.QuadTo(qx, qy, ox + a[0], oy + a[1]);
    break;
  }
  case 'a':
    b.ArcTo(a[0], a[1], a[2], a[3] != 0.0, a[4] != 0.0, ox + a[5], oy + a[6]);
    break;
  default:
    break;
  }
  s.previous = kind;
}

} // namespace

bool ParsePathData(std::string_view data, PathBuilder& builder)
{
  PathState state{builder};
  char command = 0;
  while (true)
  {
    SkipSpaces(data);
    if (data.empty())
      return true;
    if (IsCommandLetter(data.front()))
    {
      command = data.front();
      data.remove_prefix(1);
      if (state.previous == 0 && (command | 0x20) != 'm')
        return false;
      if ((command | 0x20) == 'z')
      {
        builder.Close();
        state.previous = 'z';
        continue;
      }
    }
    else if (command == 0 || (command | 0x20) == 'z')
    {
      // Numbers with no command to repeat.
      return false;
    }
    double args[7] = {};
    if (!ReadArguments(data, command, args))
      return false;
    Execute(state, command, args);
    // Further argument groups after a moveto are linetos.
    if (command == 'M')
      command = 'L';
    else if (command == 'm')
      command = 'l';
    SkipSeparators(data);
  }
}

} // namespace nsvg
