/*
 * Draws a knob from a filmstrip laid out as a grid and lets the user type a value. The constructor
 * derives one cell's size from the bitmap, the column count and the rows those need, and shrinks
 * the control's rectangle to that cell centred in bounds. Draw maps the normalised value to a
 * frame and copies that frame's cell out of the bitmap; while mAdjusting is set it also draws a
 * value label on top. The mouse handlers set and clear mAdjusting and ask for redraws. The VST3
 * shift click and the double click elsewhere both open value entry through PromptAtEntryOrigin.
 */
#include "IBGridMarlpitKnobControl.h"

#include "IGraphics.h"
#include "IParam.h"

#include <algorithm>
#include <cmath>

namespace iplug::igraphics
{
namespace
{

// The rows a grid of frames in columns needs (at least one of each).
int Rows(int frames, int columns)
{
  // Ceiling division with both counts held to at least 1: 10 frames in 4 columns give (10 + 3) / 4
  // = 3 rows, and 0 frames give 1 row.
  return (std::max(frames, 1) + std::max(columns, 1) - 1) / std::max(columns, 1);
}

// One cell of the grid centred in bounds.
Rect CellIn(const Rect& bounds, int cellWidth, int cellHeight)
{
  // Centres the cell on the centre of bounds: for bounds 0 to 100 and a 60-wide cell, left is 50 -
  // 30 = 20.
  const float left = (bounds.L + bounds.R) / 2.0f - static_cast<float>(cellWidth) / 2.0f;
  const float top = (bounds.T + bounds.B) / 2.0f - static_cast<float>(cellHeight) / 2.0f;
  return Rect{left, top, left + static_cast<float>(cellWidth), top + static_cast<float>(cellHeight)};
}

TextStyle LabelStyle()
{
  TextStyle style;
  style.size = 16.0f;
  style.colour = Colour{255, 255, 255, 255};
  style.entryBackground = COLOR_WHITE;
  style.entryForeground = COLOR_BLACK;
  style.align = 1;
  style.valign = 1;
  return style;
}

} // namespace

// The base gets the cell rectangle rather than bounds. Integer division drops any leftover bitmap
// pixels. The 40 x 16 entry box is centred half a cell right of and below the top-left corner of
// bounds, which is the cell's centre only when bounds is one cell in size.
IBGridMarlpitKnobControl::IBGridMarlpitKnobControl(const Rect& bounds, const BitmapRef& bitmap, int paramIdx,
                                                   int frames, int columns, int direction, double gearing)
  : IKnobControlBase(CellIn(bounds, bitmap.width / std::max(columns, 1), bitmap.height / Rows(frames, columns)),
                     paramIdx, nullptr, direction, gearing)
  , IBitmapBase(bitmap, *this)
  , mFrames(std::max(frames, 1))
  , mColumns(std::max(columns, 1))
  , mCellWidth(bitmap.width / std::max(columns, 1))
  , mCellHeight(bitmap.height / Rows(frames, columns))
  , mEntryX(bounds.L + static_cast<float>(mCellWidth) / 2.0f - 20.0f)
  , mEntryY(bounds.T + static_cast<float>(mCellHeight) / 2.0f - 8.0f)
  , mLabelStyle(LabelStyle())
{
  mHideCursorOnDrag = true;
}

int IBGridMarlpitKnobControl::FrameForValue() const
{
  const double value = std::clamp(GetValue(0), 0.0, 1.0);
  // Rounds the value to the nearest of mFrames frames. With 5 frames, 0.6 gives int(2.9) = 2 and
  // 0.63 gives int(3.02) = 3. The +1 and -1 around the clamp amount to clamping to 0 .. mFrames -
  // 1.
  return std::clamp(static_cast<int>((mFrames - 1) * value + 0.5) + 1, 1, mFrames) - 1;
}

void IBGridMarlpitKnobControl::PromptAtEntryOrigin(float x, float y)
{
  // The box opens at the stored entry origin, not at the click point; when ValueIndexAt gives -1
  // no entry opens.
  const int valIdx = ValueIndexAt(x, y);
  if (valIdx != -1)
    PromptUserInputInRect(EntryBounds(), valIdx);
}

void IBGridMarlpitKnobControl::OnMouseDown(float x, float y, const MouseModifiers& mod)
{
#if VARNOOK_VST3
  // Returns before the base handler, so a shift click neither starts a drag nor sets mAdjusting.
  if (mod.S)
  {
    PromptAtEntryOrigin(x, y);
    return;
  }
#endif
  if (mValueLabelEnabled)
  {
    mAdjusting = true;
    // Redraws at once so that the label shows from the press onward.
    SetDirty(false, -1);
  }
  IKnobControlBase::OnMouseDown(x, y, mod);
}

void IBGridMarlpitKnobControl::OnMouseUp(float x, float y, const MouseModifiers& mod)
{
  // Cleared even when the label is disabled, so no label is left on screen after release.
  mAdjusting = false;
  SetDirty(false, -1);
  IKnobControlBase::OnMouseUp(x, y, mod);
}

void IBGridMarlpitKnobControl::OnMouseDrag(float x, float y, float dX, float dY, const MouseModifiers& mod)
{
  // The base handler updates the value before the redraw, so the label shows the dragged value.
  IKnobControlBase::OnMouseDrag(x, y, dX, dY, mod);
  if (mAdjusting)
    SetDirty(false, -1);
}

#if !VARNOOK_VST3
void IBGridMarlpitKnobControl::OnMouseDoubleClick(float x, float y, const MouseModifiers&)
{
  PromptAtEntryOrigin(x, y);
}
#endif

void IBGridMarlpitKnobControl::Draw(IGraphics& g)
{
  const int frame = FrameForValue();
  // Row-major cell offset: with 4 columns, frame 6 is column 2, row 1, so the source is (2 x
  // cellWidth, cellHeight).
  const int srcX = mCellWidth * (frame % mColumns);
  const int srcY = mCellHeight * (frame / mColumns);
  // mRECT already is the cell, so re-centring it here keeps the frame drawn at cell size.
  g.DrawBitmap(mBitmap, CellIn(mRECT, mCellWidth, mCellHeight), srcX, srcY, &mBlend);

  const IParam* param = GetParam(0);
  // The label needs all three: a drag in progress, the label enabled, and a bound parameter.
  if (!mAdjusting || !mValueLabelEnabled || !param)
    return;
  HeapString text;
  param->FormatDisplay(param->Value(), false, text, true);
  const float cx = (mRECT.L + mRECT.R) / 2.0f + mLabelOffsetX;
  const float cy = (mRECT.T + mRECT.B) / 2.0f + mLabelOffsetY;
  // An mLabelWidth x mLabelHeight box (80 x 24 by default) centred on the control's centre,
  // shifted by the label offsets.
  const Rect box{cx - mLabelWidth / 2.0f, cy - mLabelHeight / 2.0f, cx + mLabelWidth / 2.0f, cy + mLabelHeight / 2.0f};
  g.FillRoundRect(Colour{180, 0, 0, 0}, box, 5.0f);
  g.DrawText(mLabelStyle, text.Get(), box);
}

} // namespace iplug::igraphics
