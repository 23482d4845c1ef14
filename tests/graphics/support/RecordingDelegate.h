#pragma once

// An editor delegate that records the edits the editor sends (begin, perform,
// end) and the resizes it requests, over real parameters of the framework.

#include "IGEditorDelegate.h"
#include "IGraphics.h"

#include <string>
#include <utility>
#include <vector>

namespace iplug::igraphics::test
{

class RecordingDelegate : public IGEditorDelegate
{
public:
  // Parameters: 0 "Gain" double -20..0 step 0.1 "dB", 1 "Mode" enum "Clip" "Off" "Limit",
  // 2 "Steps" int 0..4 (stepped).
  RecordingDelegate();

  void BeginParamEditFromEditor(int paramIdx) override;
  void SetParamValueFromEditor(int paramIdx, double normalizedValue) override;
  void EndParamEditFromEditor(int paramIdx) override;
  bool RequestEditorResize(int width, int height, bool needsPlatformResize) override;

  // The recorded edits: "begin i", "perform i v", "end i", "resize w h".
  std::vector<std::string> edits;
  // Takes the recorded edits.
  std::vector<std::string> Take() { return std::exchange(edits, {}); }
  // True when every perform lies between a begin and an end of its parameter and every begin is ended.
  bool Balanced() const;
};

} // namespace iplug::igraphics::test
