#pragma once

// A recording editor of 600 x 350 over the recording delegate, and a plain
// control that records what reaches it.

#include "IControl.h"
#include "IGraphics.h"
#include "RecordingDelegate.h"
#include "RecordingGraphics.h"

#include <windows.h>

#include <string>
#include <vector>

namespace iplug::igraphics::test
{

// A control that draws a labelled rectangle and records its events.
class ProbeControl : public IControl
{
public:
  explicit ProbeControl(const Rect& bounds, int paramIdx = -1, std::string label = "probe")
    : IControl(bounds, paramIdx), name(std::move(label))
  {
  }
  ProbeControl(const Rect& bounds, std::initializer_list<int> params, std::string label)
    : IControl(bounds, params), name(std::move(label))
  {
  }
  void Draw(IGraphics& g) override { g.FillRect(COLOR_WHITE, mRECT); }
  void OnMouseDown(float x, float y, const MouseModifiers& mod) override
  {
    events.push_back(name + " down");
    IControl::OnMouseDown(x, y, mod);
  }
  void OnMouseUp(float, float, const MouseModifiers&) override { events.push_back(name + " up"); }
  void OnMouseDrag(float, float, float dX, float dY, const MouseModifiers&) override
  {
    events.push_back(name + " drag " + Num(dX) + " " + Num(dY));
  }
  bool OnKeyDown(float, float, const KeyInput& key) override
  {
    events.push_back(name + " key " + key.utf8);
    return true;
  }
  void OnContextMenuChoice(int tag) override { events.push_back(name + " context " + std::to_string(tag)); }
  void BuildContextMenu(IPopupMenu& menu) override
  {
    for (const std::string& item : contextItems)
      menu.AddItem(item.c_str());
  }
  void OnDelegateMessage(int msgTag, int dataSize, const void*) override
  {
    events.push_back(name + " message " + std::to_string(msgTag) + " " + std::to_string(dataSize));
  }
  void OnTextEntryDone(const char* text, int valIdx) override
  {
    events.push_back(name + " text " + text + " " + std::to_string(valIdx));
  }

  std::string name;
  std::vector<std::string> contextItems;
  static inline std::vector<std::string> events;
};

// The editor and its delegate.
struct GraphicsBench
{
  GraphicsBench() { ProbeControl::events.clear(); }
  // A mouse point with modifiers.
  static MouseInput Point(float x, float y, bool right = false, float dX = 0.0f, float dY = 0.0f, int64_t touch = 0)
  {
    MouseInput p;
    p.x = x;
    p.y = y;
    p.dX = dX;
    p.dY = dY;
    p.ms.L = !right;
    p.ms.R = right;
    p.ms.touchID = touch;
    return p;
  }
  // Presses, optionally drags by dY, and releases at (x, y).
  void Click(float x, float y, bool right = false)
  {
    g.OnMouseDown({Point(x, y, right)});
    g.OnMouseUp({Point(x, y, right)});
  }

  RecordingDelegate delegate;
  RecordingGraphics g{delegate, 600, 350};
};

} // namespace iplug::igraphics::test
