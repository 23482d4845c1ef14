/*
 * Keeps a resize handle in the editor's bottom-right corner. Place derives the active area, the
 * control's rectangle and the handle square from the editor's width, height and draw scale,
 * dividing pixel sizes by the scale so they keep their size on screen. It runs on attach, rescale
 * and resize. A press records the starting scale and starts the graphics object's resize gesture.
 * The release snaps a changed scale through NearestStep and SetPendingScale. Draw fills the handle
 * triangle and, during a drag that changed the scale, draws a percentage label. The mouse cursor
 * is swapped on mouse over and restored on mouse out.
 */
#include "IRasterScaleCornerDragControl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

using namespace iplug::igraphics;

namespace
{

// Scales closer than this count as equal.
constexpr float kScaleTolerance = 1e-4f;

} // namespace

// These rectangles come from bounds in editor units; Place replaces them once the control is
// attached.
IRasterScaleCornerDragControl::IRasterScaleCornerDragControl(const Rect& bounds, float cornerSize,
                                                             std::vector<float> steps, const Colour& normal,
                                                             const Colour& over, const Colour& dragging,
                                                             const TextStyle& labelStyle)
  : IControl(Rect{bounds.R - 2.0f * cornerSize + 1.0f, bounds.B - 2.0f * cornerSize + 1.0f, bounds.R - 1.0f,
                  bounds.B - 1.0f})
  , mSize(cornerSize)
  , mHandle{bounds.R - cornerSize + 1.0f, bounds.B - cornerSize + 1.0f, bounds.R - 1.0f, bounds.B - 1.0f}
  , mLabelStyle(labelStyle)
  , mNormalColour(normal)
  , mOverColour(over)
  , mDraggingColour(dragging)
  , mSteps(std::move(steps))
{
  std::sort(mSteps.begin(), mSteps.end());
}

float IRasterScaleCornerDragControl::NearestStep(float scale) const
{
  float best = scale;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const float step : mSteps)
  {
    const float distance = std::fabs(scale - step);
    // A step that is clearly closer replaces the best one. A step within the tolerance of the best
    // distance replaces it only when it is smaller. With steps 1.0 and 1.5, scale 1.25 gives 1.0
    // in either order.
    if (distance < bestDistance - kScaleTolerance)
    {
      best = step;
      bestDistance = distance;
    }
    else if (distance <= bestDistance + kScaleTolerance && step < best)
    {
      best = step;
      bestDistance = std::min(bestDistance, distance);
    }
  }
  return best;
}

void IRasterScaleCornerDragControl::Place()
{
  if (!mGraphics)
    return;
  // Holding the scale to at least 1e-4 keeps the divisions below finite.
  const float s = std::max(1e-4f, mGraphics->GetDrawScale());
  const float w = static_cast<float>(mGraphics->Width());
  const float h = static_cast<float>(mGraphics->Height());
  // Example: size 12, scale 2 and width 600 give an active area from 589 to 599, and a handle from
  // 595 to 599.
  mActiveArea = Rect{w - 2.0f * mSize / s + 1.0f, h - 2.0f * mSize / s + 1.0f, w - 1.0f, h - 1.0f};
  // The rectangle reaches 72 device pixels above and left of the active area, so the snap label
  // drawn there lies inside the control; IsHit still limits pointer reactions to the active area.
  mRECT = mTargetRECT = Rect{mActiveArea.L - 72.0f / s, mActiveArea.T - 72.0f / s, mActiveArea.R, mActiveArea.B};
  mHandle = Rect{w - mSize / s + 1.0f, h - mSize / s + 1.0f, w - 1.0f, h - 1.0f};
}

void IRasterScaleCornerDragControl::OnAttached()
{
  if (mGraphics)
    mGraphics->EnableMouseOver(true);
  Place();
}

bool IRasterScaleCornerDragControl::IsHit(float x, float y) const
{
  if (mActiveArea.Empty())
    return false;
  return x >= mActiveArea.L && x < mActiveArea.R && y >= mActiveArea.T && y < mActiveArea.B;
}

void IRasterScaleCornerDragControl::OnMouseDown(float, float, const MouseModifiers& mod)
{
  // The right button starts no gesture and leaves the start scale unchanged.
  if (mod.R || !mGraphics)
    return;
  mDragStartScale = mGraphics->GetDrawScale();
  mGraphics->StartResizeGesture();
}

void IRasterScaleCornerDragControl::OnMouseUp(float, float, const MouseModifiers& mod)
{
  if (mod.S || !mGraphics)
    return;
  const float scale = mGraphics->GetDrawScale();
  // A click that did not change the scale snaps nothing.
  if (std::fabs(scale - mDragStartScale) <= kScaleTolerance)
    return;
  const float step = NearestStep(scale);
  // A scale already on a step sets no pending scale.
  if (std::fabs(step - scale) > kScaleTolerance)
    mGraphics->SetPendingScale(step);
}

void IRasterScaleCornerDragControl::OnMouseDoubleClick(float, float, const MouseModifiers&)
{
  if (!mGraphics)
    return;
  mGraphics->StartResizeGesture();
  mGraphics->Resize(mGraphics->Width(), mGraphics->Height(), 1.0f, true);
  mGraphics->RefreshAfterResize();
}

void IRasterScaleCornerDragControl::OnMouseOver(float x, float y, const MouseModifiers& mod)
{
  if (!mCursorSet && mGraphics)
  {
    // The previous cursor is saved once, and mCursorSet stops repeated mouse-over events from
    // overwriting it with the resize cursor.
    mPreviousCursor = mGraphics->SetMouseCursor(SIZENWSE);
    mCursorSet = true;
  }
  IControl::OnMouseOver(x, y, mod);
}

void IRasterScaleCornerDragControl::OnMouseOut()
{
  if (mCursorSet && mGraphics)
  {
    mGraphics->SetMouseCursor(mPreviousCursor);
    mCursorSet = false;
  }
  IControl::OnMouseOut();
}

void IRasterScaleCornerDragControl::Draw(IGraphics& g)
{
  // The dragging colour is shown for any resize in progress, not only one started by this handle.
  const bool dragging = g.GetResizingInProcess();
  const Colour& colour = dragging ? mDraggingColour : (mMouseIsOver ? mOverColour : mNormalColour);
  g.FillTriangle(colour, mHandle.L, mHandle.B, mHandle.R, mHandle.T, mHandle.R, mHandle.B);

  const float scale = g.GetDrawScale();
  // The label appears only while a drag without shift has moved the scale away from its starting
  // value.
  if (!dragging || g.GetResizeShiftHeld() || std::fabs(scale - mDragStartScale) <= kScaleTolerance)
    return;
  // m turns device pixels into editor units, so the label keeps its on-screen size at any scale.
  const float m = 1.0f / std::max(1e-4f, scale);
  const Rect box{mHandle.L - 66.0f * m, mHandle.T - 28.0f * m, mHandle.L - 8.0f * m, mHandle.T - 8.0f * m};
  char text[16];
  // Shows the snap target as a percentage: a scale of 1.37 with steps 1.0 and 1.5 shows "150%".
  std::snprintf(text, sizeof(text), "%ld%%", std::lround(NearestStep(scale) * 100.0f));
  g.FillRoundRect(Colour{220, 24, 24, 24}, box, 4.0f * m);
  g.DrawRoundRect(Colour{220, 255, 255, 255}, box, 4.0f * m, nullptr, 1.0f);
  TextStyle style = mLabelStyle;
  style.size = 12.0f * m;
  g.DrawText(style, text, box);
}
