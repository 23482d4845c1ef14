#pragma once

#include "IControl.h"
#include "IGraphics.h"

#include <vector>

// The handle in the editor's bottom-right corner: dragging it scales the
// whole editor, and releasing it snaps the scale to the nearest allowed step
// (shift held keeps the free scale). A double click goes back to scale 1. The
// handle keeps its size in device pixels at every scale, and a label shows the
// step the drag would snap to.
class IRasterScaleCornerDragControl : public iplug::igraphics::IControl
{
public:
  // A handle of cornerSize pixels (at scale 1) in the corner of bounds; steps are the allowed scales.
  IRasterScaleCornerDragControl(const iplug::igraphics::Rect& bounds, float cornerSize, std::vector<float> steps,
                                const iplug::igraphics::Colour& normal, const iplug::igraphics::Colour& over,
                                const iplug::igraphics::Colour& dragging,
                                const iplug::igraphics::TextStyle& labelStyle);

  // Starts the editor's resize drag (not with the right button).
  void OnMouseDown(float x, float y, const iplug::igraphics::MouseModifiers& mod) override;
  // Snaps a changed scale to the nearest step, unless shift is held.
  void OnMouseUp(float x, float y, const iplug::igraphics::MouseModifiers& mod) override;
  // Resizes the editor to scale 1.
  void OnMouseDoubleClick(float x, float y, const iplug::igraphics::MouseModifiers& mod) override;
  // Shows the diagonal resize cursor.
  void OnMouseOver(float x, float y, const iplug::igraphics::MouseModifiers& mod) override;
  // Restores the cursor.
  void OnMouseOut() override;
  // Places the control in the corner.
  void OnRescale() override { Place(); }
  // Places the control in the corner.
  void OnResize() override { Place(); }
  // Switches mouse-over tracking on and places the control in the corner.
  void OnAttached() override;
  // Draws the handle and, during a drag that changed the scale, the snap label.
  void Draw(iplug::igraphics::IGraphics& g) override;
  // True inside the active area (never before the control is placed).
  bool IsHit(float x, float y) const override;

  // The step nearest to scale (ties go to the smaller step); scale itself without steps.
  float NearestStep(float scale) const;
  // Where the control reacts to the pointer.
  const iplug::igraphics::Rect& ActiveArea() const { return mActiveArea; }
  // The drawn handle's square.
  const iplug::igraphics::Rect& Handle() const { return mHandle; }

private:
  // Places the active area, bounds and handle in the editor's corner at its draw scale.
  void Place();

  float mSize;
  float mDragStartScale = 1.0f;
  bool mCursorSet = false;
  iplug::igraphics::ECursor mPreviousCursor = iplug::igraphics::ARROW;
  iplug::igraphics::Rect mActiveArea;
  iplug::igraphics::Rect mHandle;
  iplug::igraphics::TextStyle mLabelStyle;
  iplug::igraphics::Colour mNormalColour;
  iplug::igraphics::Colour mOverColour;
  iplug::igraphics::Colour mDraggingColour;
  std::vector<float> mSteps;
};
