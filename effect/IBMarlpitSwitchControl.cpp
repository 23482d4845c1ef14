/*
 * A stock bitmap switch with a movable 40 x 16 value-entry box. The box starts centred on a
 * frame-sized area at the top-left of bounds. Entry opens through PromptAtEntryOrigin, on a shift
 * click in VST3 or on a double click elsewhere.
 */
#include "IBMarlpitSwitchControl.h"

namespace iplug::igraphics
{

IBMarlpitSwitchControl::IBMarlpitSwitchControl(const Rect& bounds, const BitmapRef& bitmap, int paramIdx)
  : IBSwitchControl(bounds, bitmap, paramIdx)
  , mEntryX(bounds.L + static_cast<float>(bitmap.FrameWidth()) * 0.5f - 20.0f)
  , mEntryY(bounds.T + static_cast<float>(bitmap.FrameHeight()) * 0.5f - 8.0f)
{
}

void IBMarlpitSwitchControl::PromptAtEntryOrigin(float x, float y)
{
  const int valIdx = ValueIndexAt(x, y);
  if (valIdx != -1)
    PromptUserInputInRect(EntryBounds(), valIdx);
}

void IBMarlpitSwitchControl::OnMouseDown(float x, float y, const MouseModifiers& mod)
{
#if VARNOOK_VST3
  // Returns without calling the base, so a shift click does not step the switch.
  if (mod.S)
  {
    PromptAtEntryOrigin(x, y);
    return;
  }
#endif
  IBSwitchControl::OnMouseDown(x, y, mod);
}

#if !VARNOOK_VST3
void IBMarlpitSwitchControl::OnMouseDoubleClick(float x, float y, const MouseModifiers&)
{
  PromptAtEntryOrigin(x, y);
}
#endif

} // namespace iplug::igraphics
