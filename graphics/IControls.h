#pragma once

#include "BitmapRef.h"
#include "HeapBuffer.h"
#include "HeapString.h"
#include "IControl.h"

namespace iplug::igraphics
{

// A knob's behaviour without its drawing: drags change value 0 by the drag
// distance over the drag rectangle divided by the gearing, and the wheel steps it.
class IKnobControlBase : public IControl
{
public:
  // A knob bound to paramIdx; direction 0 vertical, 1 across; gearing: drag lengths for the full range.
  IKnobControlBase(const Rect& bounds, int paramIdx = -1, ActionFunc actionFunc = nullptr, int direction = 0,
                   double gearing = 4.0);

  // Starts a drag (hides the cursor); the right button prompts.
  void OnMouseDown(float x, float y, const MouseModifiers& mod) override;
  // Ends a drag (shows the cursor).
  void OnMouseUp(float x, float y, const MouseModifiers& mod) override;
  // Changes the value by the movement; shift or control gears down tenfold.
  void OnMouseDrag(float x, float y, float dX, float dY, const MouseModifiers& mod) override;
  // Steps the value by 0.01 (0.001 with shift or control) or by one parameter step.
  void OnMouseWheel(float x, float y, const MouseModifiers& mod, float delta) override;
  // The rectangle whose height or width is the drag travel: the hit rectangle.
  virtual Rect GetDragBounds() const { return mTargetRECT; }

  // A normalised value rounded to the parameter's step.
  static double SnapToStep(const IParam& param, double value);
  // The gearing.
  double GetGearing() const { return mGearing; }
  // Sets the gearing.
  void SetGearing(double gearing) { mGearing = gearing; }
  // True while the mouse is down.
  bool IsMouseDown() const { return mMouseDown; }
  // Sets whether the cursor hides while dragging.
  void SetHideCursorOnDrag(bool hide) { mHideCursorOnDrag = hide; }

protected:
  // The parameter of value 0 when it is stepped with a step above 0, else null.
  const IParam* SteppedParam() const;

  bool mHideCursorOnDrag = true;
  int mDirection;
  double mGearing;
  bool mMouseDown = false;
  double mMouseDragValue = 0.0;
};

// An n-state switch's behaviour without its drawing: each click steps value 0 and wraps.
class ISwitchControlBase : public IControl
{
public:
  // A switch of nStates states bound to paramIdx.
  ISwitchControlBase(const Rect& bounds, int paramIdx = -1, ActionFunc actionFunc = nullptr, int nStates = 2);

  // Steps to the next state.
  void OnMouseDown(float x, float y, const MouseModifiers& mod) override;
  // Clears the mouse-is-down flag.
  void OnMouseUp(float x, float y, const MouseModifiers& mod) override;
  // Takes the number of states from the bound parameter's range.
  void OnInit() override;

  // The number of states.
  int GetNStates() const { return mNumStates; }
  // True while the mouse is down.
  bool IsMouseDown() const { return mMouseDown; }

protected:
  int mNumStates;
  HeapBuffer mDisabledState;
  bool mMouseDown = false;
};

// A text label on a background colour; not hit by the mouse.
class ITextControl : public IControl
{
public:
  // A label with the text, style and background; fit sizes the bounds to the text.
  ITextControl(const Rect& bounds, const char* str = "", const TextStyle& style = DEFAULT_TEXT,
               const Colour& bgColour = COLOR_TRANSPARENT, bool setBoundsBasedOnStr = false);

  // Fits the bounds to the text when asked to.
  void OnInit() override;
  // Fills the background and draws the text (unless its text entry is open).
  void Draw(IGraphics& g) override;
  // Replaces a differing text (refitting when asked to) and redraws.
  virtual void SetString(const char* str);
  // Formats at most maxLength bytes into the text by the framework string's rules (C locale; a negative
  // length keeps the text) and redraws, without refitting.
  virtual void SetStringFormatted(int maxLength, const char* format, ...) __attribute__((format(printf, 3, 4)));
  // Empties the text.
  virtual void ClearString() { SetString(""); }

  // The text.
  const char* GetString() const { return mStr.Get(); }
  // Centres bounds and hit rectangle, sized to the measured text, on the current centre.
  void SizeToText();

protected:
  HeapString mStr;
  Colour mBGColor;
  bool mSetBoundsBasedOnStr;
};

// The performance display: the durations of the last frames in a ring, drawn as a curve from the
// oldest to the newest, 0 at the bottom edge and kFullScale seconds at the top.
class PerformanceDisplayControl : public IControl
{
public:
  // Frames the ring holds.
  static constexpr int kNumFrames = 100;
  // The duration drawn at the top edge, in seconds.
  static constexpr float kFullScale = 0.05f;

  // A display over bounds with an empty ring.
  explicit PerformanceDisplayControl(const Rect& bounds);

  // Moves the ring index on by one and stores a frame's duration (seconds) there.
  void AddFrameTime(float seconds);
  // The duration stored at a ring position (0 to kNumFrames - 1).
  float GetFrameTime(int index) const { return mFrameTimes[index]; }
  // The ring position of the newest duration.
  int GetRingIndex() const { return mRingIndex; }
  // A translucent panel with the durations' curve.
  void Draw(IGraphics& g) override;

private:
  float mFrameTimes[kNumFrames] = {};
  int32_t mRingIndex = 0;
};

// A bitmap held by a control, with the frame drawing shared by the bitmap controls.
class IBitmapBase
{
public:
  // Holds the bitmap for the control.
  IBitmapBase(const BitmapRef& bitmap, IControl& control) : mBitmap(bitmap), mControl(control) {}
  virtual ~IBitmapBase() = default;

  // Draws the frame that value 0 selects, centred in the control's bounds.
  void DrawBitmapFrame(IGraphics& g);
  // The bitmap.
  const BitmapRef& GetBitmap() const { return mBitmap; }

protected:
  // Reloads the bitmap for the graphics' current scale.
  void ReloadBitmap();

  BitmapRef mBitmap;
  IControl& mControl;
};

// An image (or a strip of frames chosen by the value) at a position.
class IBitmapControl : public IControl, public IBitmapBase
{
public:
  // One frame of the bitmap at (x, y), bound to paramIdx, drawn with the blend.
  IBitmapControl(float x, float y, const BitmapRef& bitmap, int paramIdx = -1, const BlendSpec& blend = {});

  // Reloads the bitmap at the new scale.
  void OnRescale() override { ReloadBitmap(); }
  // Draws the selected frame.
  void Draw(IGraphics& g) override { DrawBitmapFrame(g); }
};

// A switch that steps through the frames of a bitmap.
class IBSwitchControl : public ISwitchControlBase, public IBitmapBase
{
public:
  // One frame of the bitmap centred in bounds, bound to paramIdx.
  IBSwitchControl(const Rect& bounds, const BitmapRef& bitmap, int paramIdx = -1);

  // Steps by one frame and wraps after the last.
  void OnMouseDown(float x, float y, const MouseModifiers& mod) override;
  // Reloads the bitmap at the new scale.
  void OnRescale() override { ReloadBitmap(); }
  // Draws the selected frame.
  void Draw(IGraphics& g) override { DrawBitmapFrame(g); }
};

} // namespace iplug::igraphics
