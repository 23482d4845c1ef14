#pragma once

#include "MouseInput.h"

#include <windows.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace iplug::igraphics
{

// The touches of one WM_TOUCH message, sorted by what happened to them.
struct TouchLists
{
  std::vector<MouseInput> down; // touches that went down
  std::vector<MouseInput> up;   // touches that were lifted
  std::vector<MouseInput> move; // touches that moved, with their movement
};

// The last input of every touch that is down, which gives touch moves their movement.
class TouchTracker
{
public:
  TouchTracker();

  // Sorts touch records (screen hundredths of a pixel) into the lists, as
  // client positions of the window divided by the backing scale.
  void Sort(const TOUCHINPUT* records, int count, HWND window, float backingScale, TouchLists& lists);
  // The number of touches that are down.
  int NDown() const { return static_cast<int>(mDown.size()); }
  // Forgets every touch.
  void Clear() { mDown.clear(); }

private:
  std::unordered_map<uint64_t, MouseInput> mDown;
};

} // namespace iplug::igraphics
