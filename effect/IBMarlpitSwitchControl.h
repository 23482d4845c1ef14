#pragma once

#include "IControls.h"

namespace iplug::igraphics
{

// The stock bitmap switch with a remembered place for its value-entry box. In
// the VST3 deliverable a shift click opens the box; elsewhere a double click
// counts as a further click, as the switch base asks.
class IBMarlpitSwitchControl : public IBSwitchControl
{
public:
  // One bitmap frame centred in bounds, bound to paramIdx; the entry box sits at the frame's centre.
  IBMarlpitSwitchControl(const Rect& bounds, const BitmapRef& bitmap, int paramIdx);

  // Steps to the next frame (in the VST3 deliverable a shift click opens the value entry instead).
  void OnMouseDown(float x, float y, const MouseModifiers& mod) override;
#if !VARNOOK_VST3
  // Opens the value entry at the entry origin.
  void OnMouseDoubleClick(float x, float y, const MouseModifiers& mod) override;
#endif

  // Moves the value-entry box's top-left corner.
  void SetEntryOrigin(float x, float y)
  {
    mEntryX = x;
    mEntryY = y;
  }
  // The value-entry box: 40 x 16 at the entry origin.
  Rect EntryBounds() const { return Rect{mEntryX, mEntryY, mEntryX + 40.0f, mEntryY + 16.0f}; }

private:
  // Opens the value entry for the value under the point, if any.
  void PromptAtEntryOrigin(float x, float y);

  float mEntryX;
  float mEntryY;
};

} // namespace iplug::igraphics
