/*
 * Implements the recording delegate. The constructor defines three parameters and the editor size
 * limits. Each editor callback appends a line to edits; perform first passes the value on to the
 * base class. Balanced replays the log to check that the edits are properly nested.
 */
#include "RecordingDelegate.h"

#include "RecordingGraphics.h"

#include <map>
#include <sstream>

namespace iplug::igraphics::test
{

RecordingDelegate::RecordingDelegate()
  : IGEditorDelegate(3)
{
  GetParam(0)->DefineDouble("Gain", 0.0, -20.0, 0.0, 0.1, "dB");
  GetParam(1)->DefineEnum("Mode", 0, 3, "", kFlagsNone, "", "Clip", "Off", "Limit");
  GetParam(2)->DefineInt("Steps", 0, 0, 4);
  SetEditorSizeLimits(300, 2400, 175, 1400);
}

void RecordingDelegate::BeginParamEditFromEditor(int paramIdx)
{
  edits.push_back("begin " + std::to_string(paramIdx));
}

void RecordingDelegate::SetParamValueFromEditor(int paramIdx, double normalizedValue)
{
  // The base call updates the parameter, so a test sees the stored value change as well as the
  // logged line.
  IGEditorDelegate::SetParamValueFromEditor(paramIdx, normalizedValue);
  edits.push_back("perform " + std::to_string(paramIdx) + " " + Num(normalizedValue));
}

void RecordingDelegate::EndParamEditFromEditor(int paramIdx)
{
  edits.push_back("end " + std::to_string(paramIdx));
}

bool RecordingDelegate::RequestEditorResize(int width, int height, bool)
{
  edits.push_back("resize " + std::to_string(width) + " " + std::to_string(height));
  // Accepts every resize request.
  return true;
}

// Counts open edits per parameter. A second begin before its end, an end without a begin, a
// perform outside a begin/end pair, or any parameter still open at the end all give false. "begin
// 0", "perform 0 0.5", "end 0" is balanced; "begin 0", "begin 0" is not. Resize lines match no
// branch and are skipped.
bool RecordingDelegate::Balanced() const
{
  std::map<int, int> open;
  for (const std::string& e : edits)
  {
    std::istringstream in(e);
    std::string op;
    int idx = -1;
    in >> op >> idx;
    if (op == "begin")
    {
      // Post-increment compares the count before this begin, so only a begin on a closed parameter
      // passes.
      if (open[idx]++ != 0)
        return false;
    }
    else if (op == "end")
    {
      if (--open[idx] != 0)
        return false;
    }
    else if (op == "perform" && open[idx] != 1)
      return false;
  }
  // Catches a begin with no matching end.
  for (const auto& [idx, n] : open)
    if (n != 0)
      return false;
  return true;
}

} // namespace iplug::igraphics::test
