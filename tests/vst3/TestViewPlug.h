// A small plug-in on the VST3 binding, built in-process, whose editor is the
// graphics test bench's recording graphics and which lets hosts resize it. It
// records what its plug view hands the editor delegate: keys, host window
// sizes, screen scales and the context-menu choices of its control.
#pragma once

#include "IControl.h"
#include "IPlugVST3.h"
#include "KeyInput.h"

#include <vector>

namespace varnook_test
{

// A control bound to a parameter whose context menu holds "A", a submenu "B"
// with "B1", and a separator; it records the menu choices it is handed.
class MenuControl : public iplug::igraphics::IControl
{
public:
  explicit MenuControl(int paramIdx) : IControl(iplug::igraphics::Rect{10, 10, 60, 60}, paramIdx) {}
  // Draws nothing.
  void Draw(iplug::igraphics::IGraphics&) override {}
  // Adds the items.
  void BuildContextMenu(iplug::igraphics::IPopupMenu& menu) override;
  // Records the tag.
  void OnContextMenuChoice(int tag) override { choices.push_back(tag); }

  std::vector<int> choices;
};

class TestViewPlug : public iplug::IPlugVST3
{
public:
  TestViewPlug();

  // The configuration every instance is built with: an editor of 300 x 200, limits 100..900 x 50..600.
  static iplug::PlugConfig Config();

  // Records the size, then the delegate's own handling.
  void OnHostWindowResized(int width, int height) override;
  // Records the key; answers keyTaken.
  bool HandleKeyDown(const iplug::KeyInput& key) override;
  // Records the key; answers keyTaken.
  bool HandleKeyUp(const iplug::KeyInput& key) override;
  // Records the scale, then the delegate's own handling.
  void SetEditorScreenScale(float scale) override;

  // The editor's control, while the editor is open.
  MenuControl* control = nullptr;
  std::vector<iplug::KeyInput> keysDown;
  std::vector<iplug::KeyInput> keysUp;
  std::vector<std::pair<int, int>> hostSizes;
  std::vector<float> screenScales;
  bool keyTaken = true;
};

} // namespace varnook_test
