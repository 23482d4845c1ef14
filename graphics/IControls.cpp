/*
 * Implements the stock controls' behaviour on top of IControl: knobs turn drags and wheel notches
 * into value 0, switches step value 0 through evenly spaced states and wrap, labels fit and draw a
 * string, the performance display keeps a ring of frame durations, and bitmap controls pick a
 * strip frame from value 0. Changes go through SetValue and then SetDirty; SetDirty(true) also
 * sends bound values on and runs the action, while SetDirty(false) only redraws.
 */
#include "IControls.h"

#include "IGraphics.h"
#include "IParam.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>

namespace iplug::igraphics
{

IKnobControlBase::IKnobControlBase(const Rect& bounds, int paramIdx, ActionFunc actionFunc, int direction,
                                   double gearing)
  : IControl(bounds, paramIdx, std::move(actionFunc)), mDirection(direction), mGearing(gearing)
{
}

const IParam* IKnobControlBase::SteppedParam() const
{
  const IParam* param = GetParam(0);
  // A zero step would make wheel stepping and snapping go nowhere, so such a parameter counts as
  // unstepped.
  if (param && (param->Flags() & kFlagStepped) && param->Step() > 0.0)
    return param;
  return nullptr;
}

double IKnobControlBase::SnapToStep(const IParam& param, double value)
{
  // Goes through the plain value so the parameter's own clamp applies in its units, then clamps
  // the normalised result back to 0..1.
  const double plain = param.ClampValue(param.FromNormalized(value));
  return std::clamp(param.NormalizeValue(plain), 0.0, 1.0);
}

void IKnobControlBase::OnMouseDown(float x, float y, const MouseModifiers& mod)
{
  mMouseDown = true;
  // The drag accumulates from here, not from the possibly snapped stored value.
  mMouseDragValue = GetValue(0);
  if (mHideCursorOnDrag && mGraphics)
    mGraphics->HideMouseCursor(true, true);
  if (mod.R)
    PromptUserInput(ValueIndexAt(x, y));
}

void IKnobControlBase::OnMouseUp(float, float, const MouseModifiers&)
{
  if (mHideCursorOnDrag && mGraphics)
    mGraphics->HideMouseCursor(false, true);
  mMouseDown = false;
  SetDirty(false, -1);
}

void IKnobControlBase::OnMouseDrag(float, float, float dX, float dY, const MouseModifiers& mod)
{
  double gearing = mGearing;
  if (mod.S || mod.C)
    gearing *= 10.0;
  const Rect r = GetDragBounds();
  // With T above B the vertical extent is negative, so an upward drag raises the value: extent
  // -100, dY -10 and gearing 4 add (-10 / -100) / 4 = 0.025.
  const double extent = mDirection == 0 ? static_cast<double>(r.T - r.B) : static_cast<double>(r.R - r.L);
  const double movement = mDirection == 0 ? static_cast<double>(dY) : static_cast<double>(dX);
  // Zero gearing or a drag rectangle without extent defines no change: no division by zero.
  if (gearing == 0.0 || extent == 0.0 || !std::isfinite(gearing))
    return;
  double v = mMouseDragValue + (movement / extent) / gearing;
  if (!std::isfinite(v))
    return;
  v = std::max(v, 0.0);
  v = std::min(v, 1.0);
  // Stored before snapping, so small moves on a stepped parameter add up until they cross a step
  // instead of being rounded away each time.
  mMouseDragValue = v;
  if (const IParam* param = SteppedParam())
    v = SnapToStep(*param, v);
  SetValue(v, 0);
  SetDirty(true, -1);
}

void IKnobControlBase::OnMouseWheel(float, float, const MouseModifiers& mod, float delta)
{
  const double step = (mod.S || mod.C) ? 0.001 : 0.01;
  double v;
  if (const IParam* param = SteppedParam())
  {
    // Without this, a zero delta would pick the minus branch below and move down one step.
    if (delta == 0.0f)
      return;
    double plain = param->ClampValue(param->FromNormalized(GetValue(0)));
    // One whole step per notch whatever the delta's size: Min 0, Max 10, Step 1 at plain 4 moves
    // to 5 or 3.
    plain += delta > 0.0f ? param->Step() : -param->Step();
    plain = std::clamp(plain, param->Min(), param->Max());
    v = param->NormalizeValue(plain);
  }
  else
    v = GetValue(0) + static_cast<double>(delta) * step;
  if (!std::isfinite(v))
    return;
  SetValue(v, 0);
  SetDirty(true, -1);
}

ISwitchControlBase::ISwitchControlBase(const Rect& bounds, int paramIdx, ActionFunc actionFunc, int nStates)
  : IControl(bounds, paramIdx, std::move(actionFunc)), mNumStates(nStates)
{
  // The per-state flags are zeroed only when the buffer could be sized.
  if (nStates > 0 && mDisabledState.Resize(nStates))
    for (int i = 0; i < nStates; i++)
    {
      mDisabledState.Get()[i] = 0;
      SetDirty(false, -1);
    }
  SetDirty(false, -1);
  // Rapid clicks each step the switch instead of being taken as double clicks.
  mDblAsSingleClick = true;
}

void ISwitchControlBase::OnInit()
{
  if (const IParam* param = GetParam(0))
    mNumStates = static_cast<int>(param->Max() - param->Min()) + 1;
}

void ISwitchControlBase::OnMouseDown(float, float, const MouseModifiers&)
{
  double v;
  if (mNumStates == 2)
    v = GetValue(0) == 0.0 ? 1.0 : 0.0;
  else if (mNumStates <= 1)
    v = 0.0;
  else
  {
    // Four states step 0, 1/3, 2/3, 1; the next sum exceeds the bound and wraps to 0.
    v = GetValue(0) + 1.0 / (mNumStates - 1);
    // The bound sits just above 1.0 so a sum landing a rounding error over 1 still counts as the
    // last state.
    if (v > 1.0000000000000002)
      v = 0.0;
  }
  SetValue(v, 0);
  mMouseDown = true;
  SetDirty(true, -1);
}

void ISwitchControlBase::OnMouseUp(float, float, const MouseModifiers&)
{
  mMouseDown = false;
  SetDirty(false, -1);
}

ITextControl::ITextControl(const Rect& bounds, const char* str, const TextStyle& style, const Colour& bgColour,
                           bool setBoundsBasedOnStr)
  : IControl(bounds), mStr(str ? str : ""), mBGColor(bgColour), mSetBoundsBasedOnStr(setBoundsBasedOnStr)
{
  mText = style;
  // Labels never take the mouse unless a caller clears this flag.
  mIgnoreMouse = true;
}

void ITextControl::OnInit()
{
  if (mSetBoundsBasedOnStr)
    SizeToText();
}

void ITextControl::Draw(IGraphics& g)
{
  g.FillRect(mBGColor, mRECT, &mBlend);
  // While this control owns the text entry, its text is left out so the entry is not drawn over
  // it.
  if (mStr.GetLength() > 0 && g.GetTextEntryOwner() != this)
    g.DrawText(mText, mStr.Get(), mRECT, &mBlend);
}

void ITextControl::SetString(const char* str)
{
  if (!str)
    str = "";
  // An equal text changes nothing: no refit and no redraw.
  if (std::strcmp(str, mStr.Get()) == 0)
    return;
  mStr.Set(str);
  if (mSetBoundsBasedOnStr)
    SizeToText();
  SetDirty(false, -1);
}

void ITextControl::SetStringFormatted(int maxLength, const char* format, ...)
{
  va_list args;
  va_start(args, format);
  mStr.SetFormattedV(maxLength, format, args);
  va_end(args);
  SetDirty(false, -1);
}

void ITextControl::SizeToText()
{
  // Before attaching there is nothing to measure with; OnInit refits later when asked to.
  if (!mGraphics)
    return;
  Rect measured;
  mGraphics->MeasureText(mText, mStr.Get(), measured);
  mRECT = mTargetRECT = mRECT.CentredFrame(measured.W(), measured.H());
  mMouseIsOver = false;
  OnResize();
}

PerformanceDisplayControl::PerformanceDisplayControl(const Rect& bounds) : IControl(bounds)
{
  mIgnoreMouse = true;
}

void PerformanceDisplayControl::AddFrameTime(float seconds)
{
  // The index moves before the write, so it always names the newest duration and the next slot
  // holds the oldest.
  mRingIndex = (mRingIndex + 1) % kNumFrames;
  mFrameTimes[mRingIndex] = seconds;
}

void PerformanceDisplayControl::Draw(IGraphics& g)
{
  g.FillRect(COLOR_TRANSLUCENT, mRECT, &mBlend);
  float ys[kNumFrames];
  for (int i = 0; i < kNumFrames; i++)
    ys[i] = std::clamp(mFrameTimes[(mRingIndex + 1 + i) % kNumFrames] / kFullScale, 0.0f, 1.0f);
  g.DrawData(COLOR_GREEN, mRECT, ys, kNumFrames, nullptr, &mBlend);
}

void IBitmapBase::DrawBitmapFrame(IGraphics& g)
{
  const int n = mBitmap.nFrames < 1 ? 1 : mBitmap.nFrames;
  int frame = 1;
  if (n >= 2)
    frame = std::clamp(static_cast<int>(mControl.GetValue(0) * (n - 1) + 0.5) + 1, 1, n);
  const Rect dest = mControl.GetRECT().CentredFrame(static_cast<float>(mBitmap.FrameWidth()),
                                                    static_cast<float>(mBitmap.FrameHeight()));
  g.DrawBitmapFrame(mBitmap, dest, frame, &mControl.GetBlend());
}

void IBitmapBase::ReloadBitmap()
{
  if (IGraphics* g = mControl.GetUI())
    mBitmap = g->ReloadBitmapForScale(mBitmap);
}

IBitmapControl::IBitmapControl(float x, float y, const BitmapRef& bitmap, int paramIdx, const BlendSpec& blend)
  : IControl(Rect{x, y, x + static_cast<float>(bitmap.FrameWidth()), y + static_cast<float>(bitmap.FrameHeight())},
             paramIdx),
    IBitmapBase(bitmap, *this)
{
  mBlend = blend;
}

IBSwitchControl::IBSwitchControl(const Rect& bounds, const BitmapRef& bitmap, int paramIdx)
  : ISwitchControlBase(
      bounds.CentredFrame(static_cast<float>(bitmap.FrameWidth()), static_cast<float>(bitmap.FrameHeight())), paramIdx,
      nullptr, 2),
    IBitmapBase(bitmap, *this)
{
}

void IBSwitchControl::OnMouseDown(float, float, const MouseModifiers&)
{
  const int f = mBitmap.nFrames;
  // Three frames step 0, 0.5, 1, then 1.5 wraps to 0; with fewer than two frames each click wraps
  // at once.
  const double v = f < 2 ? GetValue(0) + 1.0 : GetValue(0) + 1.0 / (f - 1);
  SetValue(v, 0);
  if (GetValue(0) > 1.001)
    SetValue(0.0, 0);
  SetDirty(true, -1);
}

} // namespace iplug::igraphics
