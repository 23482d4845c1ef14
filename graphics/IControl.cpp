/*
 * Gives controls their shared behaviour around mVals, a list of pairs of parameter index and
 * normalised value, plus a drawn rectangle mRECT and a hit rectangle mTargetRECT. User changes go
 * through SetValueFromUser or SetValueFromPoint to SetValue and then SetDirty(true).
 * SetDirty(true) clamps values to 0..1, sends each linked parameter to the delegate, updates peer
 * controls and calls the action function. Host changes go through SetValueFromParameter and
 * SetDirty(false), which only marks the control for redraw. Setters ignore value indices that are
 * out of range, and getters read such indices as parameter -1 and value 0. In VST3 builds the
 * control is reference counted and also serves as a context-menu target.
 */
#include "IControl.h"

#include "IGEditorDelegate.h"
#include "IGraphics.h"
#include "IPopupMenu.h"
#include "IParam.h"

#include <algorithm>
#include <cmath>

namespace iplug::igraphics
{

namespace
{

// v limited to 0..1; a NaN becomes 0 so that it can never reach a parameter.
double Clamp01(double v)
{
  // The test !(v >= 0) catches negatives and NaN in one comparison.
  if (!(v >= 0.0))
    return 0.0;
  return v > 1.0 ? 1.0 : v;
}

} // namespace

IControl::IControl(const Rect& bounds, int paramIdx, ActionFunc actionFunc)
  : mRECT(bounds), mTargetRECT(bounds), mActionFunc(std::move(actionFunc))
{
  // A parameter index of -1 is accepted and means the value is linked to no parameter.
  mVals.push_back({paramIdx, 0.0});
}

IControl::IControl(const Rect& bounds, std::initializer_list<int> paramIdxs, ActionFunc actionFunc)
  : mRECT(bounds), mTargetRECT(bounds), mActionFunc(std::move(actionFunc))
{
  for (int paramIdx : paramIdxs)
    mVals.push_back({paramIdx, 0.0});
  // An empty list still yields one unlinked value, so NVals() is never 0 after construction.
  if (mVals.empty())
    mVals.push_back({-1, 0.0});
}

IControl::~IControl() = default;

void IControl::Destroy(IControl* control)
{
  if (!control)
    return;
#if VARNOOK_VST3
  // In VST3 builds a control is reference counted and is released rather than deleted; a null
  // control does nothing in either build.
  control->release();
#else
  delete control;
#endif
}

#if VARNOOK_VST3
Steinberg::tresult PLUGIN_API IControl::queryInterface(const Steinberg::TUID iid, void** obj)
{
  // QUERY_INTERFACE returns when the id matches the context-menu target; any other id falls
  // through to FObject.
  QUERY_INTERFACE(iid, obj, Steinberg::Vst::IContextMenuTarget::iid, Steinberg::Vst::IContextMenuTarget)
  return FObject::queryInterface(iid, obj);
}

Steinberg::tresult PLUGIN_API IControl::executeMenuItem(Steinberg::int32 tag)
{
  // The menu tag goes to OnContextMenuChoice, and the call always reports kResultOk.
  OnContextMenuChoice(tag);
  return Steinberg::kResultOk;
}
#endif

void IControl::OnMouseDown(float x, float y, const MouseModifiers& mod)
{
  // Only the right button opens entry. In the base class a control with several values gets index
  // -1 here, which PromptUserInput ignores.
  if (mod.R)
    PromptUserInput(ValueIndexAt(x, y));
}

void IControl::OnMouseUp(float, float, const MouseModifiers&) {}

void IControl::OnMouseDrag(float, float, float, float, const MouseModifiers&) {}

void IControl::OnMouseDoubleClick(float x, float y, const MouseModifiers&)
{
#if VARNOOK_VST3
  // In VST3 builds a double click resets to the default; in other builds it opens value entry.
  ResetToDefault(ValueIndexAt(x, y));
#else
  PromptUserInput(ValueIndexAt(x, y));
#endif
}

void IControl::OnMouseWheel(float, float, const MouseModifiers&, float) {}

bool IControl::OnKeyDown(float, float, const KeyInput&)
{
  return false;
}

bool IControl::OnKeyUp(float, float, const KeyInput&)
{
  return false;
}

void IControl::OnMouseOver(float, float, const MouseModifiers&)
{
  const bool wasOver = mMouseIsOver;
  mMouseIsOver = true;
  // The control is redrawn only when the hover state actually changes, not on every move.
  if (!wasOver)
    SetDirty(false, -1);
}

void IControl::OnMouseOut()
{
  const bool wasOver = mMouseIsOver;
  mMouseIsOver = false;
  if (wasOver)
    SetDirty(false, -1);
}

void IControl::OnDrop(const char*) {}

void IControl::OnDropMultiple(const std::vector<const char*>& paths)
{
  // Only the first dropped path is passed on.
  if (!paths.empty())
    OnDrop(paths.front());
}

void IControl::OnDelegateMessage(int, int, const void*) {}

void IControl::OnMidiMessage(const MidiMessage&) {}

bool IControl::OnGesture(const IGestureInfo& info)
{
  const auto it = mGestureFuncs.find(info.type);
  if (it == mGestureFuncs.end())
    return false;
  // A gesture counts as handled only if a function is registered for its type; the type is
  // recorded before that function runs.
  mLastGesture = info.type;
  it->second(this, info);
  return true;
}

void IControl::BuildContextMenu(IPopupMenu&) {}

void IControl::OnPopupMenuChoice(IPopupMenu* menu, int valIdx)
{
  if (!menu || valIdx < 0 || GetParamIndex(valIdx) < 0 || mPromptDisabled)
    return;
  const IParam* param = GetParam(valIdx);
  if (!param || menu->GetChosenItemIdx() < 0)
    return;
  // The chosen item's index is taken as a plain parameter value and normalised by the parameter
  // before it is set as user input.
  SetValueFromUser(param->NormalizeValue(static_cast<double>(menu->GetChosenItemIdx())), valIdx);
}

void IControl::OnTextEntryDone(const char*, int) {}

void IControl::OnContextMenuChoice(int) {}

void IControl::DrawHostHighlight(IGraphics& g)
{
  if (!mHighlightOn)
    return;
  // The highlight is a dot of radius 2, set 5 units in from the top-right corner of the hit
  // rectangle.
  g.FillCircle(mHighlightColour, mTargetRECT.R - 5.0f, mTargetRECT.T + 5.0f, 2.0f, nullptr);
}

void IControl::SetParamIndex(int paramIdx, int valIdx)
{
  // A value index outside 0..NVals()-1 leaves the control unchanged.
  if (valIdx < 0 || valIdx >= NVals())
    return;
  mVals[static_cast<size_t>(valIdx)].paramIdx = paramIdx;
  SetDirty(false, -1);
}

int IControl::ValueIndexAt(float, float) const
{
  // A control with one value answers 0; with several, -1, meaning no particular value.
  return NVals() <= 1 ? 0 : -1;
}

void IControl::SetValueFromParameter(double value, int valIdx)
{
  // While this control holds the mouse capture, values from the host are ignored so they do not
  // fight the drag.
  if (mGraphics && mGraphics->IsCaptured(this))
    return;
  if (value != GetValue(valIdx))
  {
    SetValue(value, valIdx);
    SetDirty(false, -1);
  }
}

void IControl::SetValueFromUser(double value, int valIdx)
{
  if (value != GetValue(valIdx))
  {
    SetValue(value, valIdx);
    // The action and the parameter update run only when the value really changed.
    SetDirty(true, valIdx);
  }
}

void IControl::ResetToDefault(int valIdx)
{
  valIdx = ActiveValIdx(valIdx);
  for (int v = 0; v < NVals(); v++)
  {
    // A negative index resets every value; values whose parameter cannot be found are skipped.
    if (valIdx >= 0 && v != valIdx)
      continue;
    if (const IParam* param = GetParam(v))
      SetValue(param->DefaultValue(true), v);
  }
  SetDirty(true, valIdx);
}

void IControl::SetValue(double value, int valIdx)
{
  if (valIdx >= 0 && valIdx < NVals())
    mVals[static_cast<size_t>(valIdx)].value = value;
}

void IControl::MoveTo(float x, float y)
{
  x = std::max(x, 0.0f);
  y = std::max(y, 0.0f);
  // The offsets are taken after the clamping to 0, so the hit rectangle moves exactly as far as
  // the bounds did.
  const float dx = x - mRECT.L;
  const float dy = y - mRECT.T;
  mRECT = {x, y, x + mRECT.W(), y + mRECT.H()};
  mMouseIsOver = false;
  OnResize();
  // The hit rectangle is shifted after OnResize, so any target a derived OnResize sets is moved by
  // the offsets too.
  mTargetRECT = {mTargetRECT.L + dx, mTargetRECT.T + dy, mTargetRECT.R + dx, mTargetRECT.B + dy};
  mMouseIsOver = false;
}

void IControl::SetSize(float width, float height)
{
  width = std::max(width, 0.0f);
  height = std::max(height, 0.0f);
  // Unlike MoveTo, resizing makes the hit rectangle equal to the bounds again, which drops a
  // separately set target.
  mRECT = mTargetRECT = {mRECT.L, mRECT.T, mRECT.L + width, mRECT.T + height};
  mMouseIsOver = false;
  OnResize();
}

void IControl::SetHidden(bool hide)
{
  mHide = hide;
  SetDirty(false, -1);
}

void IControl::SetDisabled(bool disable)
{
  mDisabled = disable;
  // A disabled control is drawn at a quarter of its weight.
  mBlend.weight = disable ? 0.25f : 1.0f;
  SetDirty(false, -1);
}

void IControl::SetDirty(bool triggerAction, int valIdx)
{
  // Values are clamped before anything is sent, so the delegate never receives a value outside
  // 0..1 or NaN.
  valIdx = ActiveValIdx(valIdx);
  for (int v = 0; v < NVals(); v++)
    if (valIdx < 0 || v == valIdx)
      SetValue(Clamp01(GetValue(v)), v);
  mDirty = true;
  if (!triggerAction)
    return;
  for (int v = 0; v < NVals(); v++)
  {
    // Values with no parameter are not sent, but the action function below still runs.
    if ((valIdx >= 0 && v != valIdx) || GetParamIndex(v) < 0)
      continue;
    if (mDelegate)
      mDelegate->SetParamValueFromEditor(GetParamIndex(v), GetValue(v));
    if (mGraphics)
      mGraphics->UpdatePeerControls(this, v);
  }
  if (mActionFunc)
    mActionFunc(this);
}

bool IControl::IsDirty()
{
  // A control with an animation function always counts as dirty.
  return mAnimationFunc ? true : mDirty;
}

void IControl::SetValueFromPoint(float x, float y, int direction, const Rect& bounds, int valIdx, double minClip,
                                 double maxClip)
{
  // A point that is not a number is nowhere: it sets no value.
  if (!std::isfinite(x) || !std::isfinite(y))
    return;
  const float extent = direction == 0 ? bounds.H() : bounds.W();
  // A bounds of no extent along the direction defines no value.
  if (!(extent > 0.0f))
    return;
  x = std::clamp(x, bounds.L, bounds.R);
  y = std::clamp(y, bounds.T, bounds.B);
  // Direction 0 is vertical and measured from the bottom, so with T = 100, B = 200 and y = 125 the
  // fraction is 0.75; any other direction is horizontal from the left.
  const float fraction = direction == 0 ? 1.0f - (y - bounds.T) / extent : (x - bounds.L) / extent;
  // The value is rounded to steps of 0.001, so 0.12345 becomes 0.123.
  double v = std::round(static_cast<double>(fraction) / 0.001) * 0.001;
  v = std::max(v, minClip);
  // The clipping happens after rounding, and if minClip exceeds maxClip, maxClip wins.
  v = std::min(v, maxClip);
  for (int i = 0; i < NVals(); i++)
    if (valIdx < 0 || i == valIdx)
      SetValue(v, i);
  SetDirty(true, valIdx);
}

void IControl::OnAnimationEnd()
{
  // The animation function is cleared before SetDirty, so IsDirty stops forcing a redraw.
  mAnimationFunc = nullptr;
  SetDirty(false, -1);
  if (mAnimationEndActionFunc)
    mAnimationEndActionFunc(this);
}

int IControl::GetParamIndex(int valIdx) const
{
  return valIdx >= 0 && valIdx < NVals() ? mVals[static_cast<size_t>(valIdx)].paramIdx : -1;
}

double IControl::GetValue(int valIdx) const
{
  return valIdx >= 0 && valIdx < NVals() ? mVals[static_cast<size_t>(valIdx)].value : 0.0;
}

IParam* IControl::DelegateParam(int paramIdx) const
{
  // A missing delegate or a negative index gives null.
  return mDelegate && paramIdx >= 0 ? mDelegate->GetParam(paramIdx) : nullptr;
}

IParam* IControl::GetParam(int valIdx) const
{
  return DelegateParam(GetParamIndex(valIdx));
}

int IControl::LinkedValueIndex(int paramIdx) const
{
  // The first value linked to the parameter is returned, or -1 when none is.
  for (int v = 0; v < NVals(); v++)
    if (mVals[static_cast<size_t>(v)].paramIdx == paramIdx)
      return v;
  return -1;
}

void IControl::PromptUserInput(int valIdx)
{
  if (valIdx < 0 || GetParamIndex(valIdx) < 0 || mPromptDisabled)
    return;
  const IParam* param = GetParam(valIdx);
  Rect bounds = mRECT;
  if (!param || param->DisplayTextCount() == 0)
  {
    const float cx = mRECT.MW();
    const float cy = mRECT.MH();
    // Without a parameter or its display texts, entry uses a 40 by 16 box around mRECT.MW(),
    // mRECT.MH() instead of the whole bounds.
    bounds = {cx - 20.0f, cy - 8.0f, cx + 20.0f, cy + 8.0f};
  }
  if (mGraphics)
    mGraphics->PromptUserInput(*this, bounds, valIdx);
  // The control is redrawn even when there is no graphics object to open the entry.
  SetDirty(false, -1);
}

void IControl::PromptUserInputInRect(const Rect& bounds, int valIdx)
{
  // The same checks apply as in PromptUserInput, but the rectangle is used as given and nothing is
  // redrawn.
  if (valIdx < 0 || GetParamIndex(valIdx) < 0 || mPromptDisabled)
    return;
  if (mGraphics)
    mGraphics->PromptUserInput(*this, bounds, valIdx);
}

void IControl::SetHighlight(bool on, int colourIdx)
{
  mHighlightOn = on;
  static constexpr Colour colours[4] = {COLOR_RED, COLOR_BLUE, COLOR_GREEN, COLOR_YELLOW};
  // An index outside 0..3 keeps the previous colour but still switches the highlight on or off.
  if (colourIdx >= 0 && colourIdx < 4)
    mHighlightColour = colours[colourIdx];
  SetDirty(false, -1);
}

void IControl::Animate()
{
  // Without an animation function, Animate does nothing.
  if (mAnimationFunc)
    mAnimationFunc(this);
}

} // namespace iplug::igraphics
