#pragma once

#include "IControls.h"

namespace iplug::igraphics
{

// A bitmap knob whose filmstrip frames lie in a grid (columns frames per row)
// in one image. While the mouse is down it can show the parameter's value in
// a label over the knob; a double click (a shift click in the VST3
// deliverable) opens a small value-entry box at a remembered place.
class IBGridMarlpitKnobControl : public IKnobControlBase, public IBitmapBase
{
public:
  // A knob of one grid cell centred in bounds, bound to paramIdx; direction 0 drags vertically.
  IBGridMarlpitKnobControl(const Rect& bounds, const BitmapRef& bitmap, int paramIdx, int frames, int columns,
                           int direction, double gearing);

  // Starts a drag, marking the knob as adjusting when the label is enabled; in
  // the VST3 deliverable a shift click opens the value entry instead.
  void OnMouseDown(float x, float y, const MouseModifiers& mod) override;
  // Ends a drag.
  void OnMouseUp(float x, float y, const MouseModifiers& mod) override;
  // Drags the value; redraws the label while adjusting.
  void OnMouseDrag(float x, float y, float dX, float dY, const MouseModifiers& mod) override;
#if !VARNOOK_VST3
  // Opens the value entry at the entry origin.
  void OnMouseDoubleClick(float x, float y, const MouseModifiers& mod) override;
#endif
  // Reloads the bitmap for the new scale.
  void OnRescale() override { ReloadBitmap(); }
  // Draws the value's grid cell and, while adjusting, the value label.
  void Draw(IGraphics& g) override;

  // The frame value 0 selects, 0 to frames - 1.
  int FrameForValue() const;
  // Width of one grid cell in editor units.
  int CellWidth() const { return mCellWidth; }
  // Height of one grid cell in editor units.
  int CellHeight() const { return mCellHeight; }
  // Moves the value-entry box's top-left corner.
  void SetEntryOrigin(float x, float y)
  {
    mEntryX = x;
    mEntryY = y;
  }
  // The value-entry box: 40 x 16 at the entry origin.
  Rect EntryBounds() const { return Rect{mEntryX, mEntryY, mEntryX + 40.0f, mEntryY + 16.0f}; }
  // Sets the adjusting flag.
  void SetAdjusting(bool adjusting) { mAdjusting = adjusting; }
  // True while the mouse is down with the value label enabled.
  bool IsAdjusting() const { return mAdjusting; }
  // Enables or disables the value label.
  void SetValueLabelEnabled(bool enabled) { mValueLabelEnabled = enabled; }

private:
  // Opens the value entry for the value under the point, if any.
  void PromptAtEntryOrigin(float x, float y);

  int mFrames;
  int mColumns;
  int mCellWidth;
  int mCellHeight;
  float mEntryX;
  float mEntryY;
  bool mAdjusting = false;
  bool mValueLabelEnabled = true;
  float mLabelWidth = 80.0f;
  float mLabelHeight = 24.0f;
  float mLabelOffsetX = 0.0f;
  float mLabelOffsetY = 0.0f;
  TextStyle mLabelStyle;
};

} // namespace iplug::igraphics
