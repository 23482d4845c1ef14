/*
 * Routes pointer, wheel, key and drop input from the platform to the editor's controls, and keeps
 * the host told of parameter edit gestures. HitTest picks the target in order: the control a touch
 * ID already holds, then an open editor-drawn menu or text entry, then the topmost visible control
 * under the point. A press stores its target per touch ID in mCapturedMap, and the release removes
 * it. Gestures are counted per parameter in mOpenEdits, so overlapping BeginEdits/EndEdits pairs
 * from a drag, a wheel notch or a menu choice send the host one begin and one end. Menus and text
 * entries record their owner and value index when opened, and SetControlValueAfterPopupMenu or
 * OnTextEntryCompleted read and clear that record when the answer arrives.
 */
#include "IGEditorDelegate.h"
#include "IGraphics.h"
#include "IParam.h"
#include "PopupMenuControl.h"
#include "TextEntryControl.h"
#include "Trace.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

namespace iplug::igraphics
{

namespace
{

// True when the text starts (after white space and a sign) with a number
// that is not finite: "nan", "inf", "infinity" or one beyond a double's range.
bool IsNonFiniteNumber(const char* text)
{
  // Skips the white space that isspace accepts in the C locale, then one sign, because from_chars
  // accepts neither leading white space nor a '+'.
  while (*text == ' ' || (*text >= '\t' && *text <= '\r'))
    text++;
  if (*text == '+' || *text == '-')
    text++;
  double value = 0.0;
  // from_chars reads "nan", "inf" and "infinity" in any case, so these give a value that is not
  // finite.
  const auto result = std::from_chars(text, text + std::strlen(text), value);
  // Out of range covers both overflow and underflow, and strtod tells them apart: "1e400" gives
  // HUGE_VAL (true), "1e-400" gives a value near zero (false).
  if (result.ec == std::errc::result_out_of_range)
    return std::fabs(std::strtod(text, nullptr)) > 1.0;
  // Text that is no number at all, such as "abc", fails the parse and counts as finite, so it goes
  // on to the parameter's own parser.
  return result.ec == std::errc() && !std::isfinite(value);
}

} // namespace

namespace
{

// True when a value of the control before valIdx is bound to the same parameter.
bool BoundEarlier(const IControl& control, int valIdx, int paramIdx)
{
  // Example: if values 0 and 2 are both bound to parameter 5, value 2 finds value 0 and is
  // skipped, so the control counts once per parameter.
  for (int v = 0; v < valIdx; v++)
    if (control.GetParamIndex(v) == paramIdx)
      return true;
  return false;
}

} // namespace

// Each distinct parameter that the control's values are bound to gets one holder in mOpenEdits,
// and unbound values (index below zero) are skipped. Pair every call with EndEdits on the same
// control, or the count stays above zero and the host never hears an end.
void IGraphics::BeginEdits(const IControl& control)
{
  for (int v = 0; v < control.NVals(); v++)
  {
    const int paramIdx = control.GetParamIndex(v);
    if (paramIdx < 0 || BoundEarlier(control, v, paramIdx))
      continue;
    // The host hears the begin of the first holder only.
    if (++mOpenEdits[paramIdx] == 1)
      mDelegate->BeginParamEditFromEditor(paramIdx);
  }
}

// Walks the values the same way BeginEdits does, so both calls visit the same parameters as long
// as the control's bindings have not changed between them.
void IGraphics::EndEdits(const IControl& control)
{
  for (int v = 0; v < control.NVals(); v++)
  {
    const int paramIdx = control.GetParamIndex(v);
    if (paramIdx < 0 || BoundEarlier(control, v, paramIdx))
      continue;
    const auto open = mOpenEdits.find(paramIdx);
    // An end with no open gesture for the parameter, such as a second EndEdits for one begin, is
    // ignored and does not drive the count negative.
    if (open == mOpenEdits.end())
      continue;
    // The gesture ends when its last holder lets go.
    if (--open->second == 0)
    {
      // The entry is removed before the host is told, so the map no longer lists the parameter
      // while EndParamEditFromEditor runs.
      mOpenEdits.erase(open);
      mDelegate->EndParamEditFromEditor(paramIdx);
    }
  }
}

// Closes every open gesture at once: each parameter gets exactly one end, whatever its holder
// count.
void IGraphics::EndAllEdits()
{
  while (!mOpenEdits.empty())
  {
    // Takes and erases the first entry on each pass, so no iterator is held across an erasure and
    // the loop ends once the map is empty.
    const int paramIdx = mOpenEdits.begin()->first;
    mOpenEdits.erase(mOpenEdits.begin());
    mDelegate->EndParamEditFromEditor(paramIdx);
  }
}

// capture stores the found control for touchID. mouseOver marks a hover query, which also records
// the hit's list index in mMouseOverIdx, or -1 when no listed control was hit.
IControl* IGraphics::HitTest(float x, float y, bool capture, bool mouseOver, int64_t touchID)
{
  // A touch that already holds a control keeps getting that control, wherever the pointer has
  // moved.
  const auto captured = mCapturedMap.find(touchID);
  if (captured != mCapturedMap.end() && captured->second)
    return captured->second;

  IControl* result = nullptr;
  int index = -1;
  // An open menu or text entry drawn by the editor takes the pointer first.
  if (mPopupControl && mPopupControl->GetState() == PopupMenuControl::kExpanded)
    result = mPopupControl;
  else if (mTextEntryControl && mTextEntryControl->IsEditing())
    result = mTextEntryControl;
  else if (!mouseOver || mEnableMouseOver)
  {
    // Hover queries stop before index 0, so the first control in the list is never a hover target,
    // while other queries test it last.
    const int last = mouseOver ? 1 : 0;
    // Walks from the end of the list, so where controls overlap, the one added last wins.
    for (int i = mControls.GetSize() - 1; i >= last; i--)
    {
      IControl* c = mControls.Get(i);
      if (c->IsHidden() || c->GetIgnoreMouse())
        continue;
      // A disabled control stays a target only if it asks for this kind of event, hover or clicks.
      if (c->IsDisabled() && !(mouseOver ? c->GetMouseOverWhenDisabled() : c->GetMouseEventsWhenDisabled()))
        continue;
      if (c->IsHit(x, y))
      {
        result = c;
        index = i;
        break;
      }
    }
  }
  if (capture && result)
  {
    // With multi-touch on, a second touch on a control that another touch already holds gets
    // nothing, unless the control takes several touches.
    if (mEnableMultiTouch && IsCaptured(result) && !result->GetWantsMultiTouch())
      return nullptr;
    // emplace adds nothing when touchID already has an entry.
    mCapturedMap.emplace(touchID, result);
  }
  // Also set when a popup or text entry took the pointer, in which case index is still -1.
  if (mouseOver)
    mMouseOverIdx = index;
  return result;
}

// Hands each point's press to the control under it, opening an edit gesture for every control that
// gets OnMouseDown; OnMouseUp closes it.
void IGraphics::OnMouseDown(const std::vector<MouseInput>& points)
{
  // Only a single-point press records the origin that OnMouseDrag measures a scale resize against.
  if (points.size() == 1)
  {
    mMouseDownX = points[0].x;
    mMouseDownY = points[0].y;
  }
  for (const MouseInput& point : points)
  {
    IControl* control = HitTest(point.x, point.y, true, false, point.ms.touchID);
    if (!control)
      continue;
    // A point outside every value area falls back to value 0.
    int valIdx = control->ValueIndexAt(point.x, point.y);
    if (valIdx < 0)
      valIdx = 0;
    const int paramIdx = control->GetParamIndex(valIdx);
#if VARNOOK_AAX
    if (mAAXViewContainer && paramIdx >= 0)
    {
      // Each held key sets its own bit, and the host's modifier bits are then merged in.
      uint32_t modifiers = 0;
      if (point.ms.S)
        modifiers |= 1;
      if (point.ms.A)
        modifiers |= 4;
      if (point.ms.C)
        modifiers |= 8;
      if (point.ms.R)
        modifiers |= 16;
      uint32_t hostModifiers = 0;
      // A failed query says nothing about the keys: its output is not used.
      if (mAAXViewContainer->GetModifiers(&hostModifiers) != 0)
        hostModifiers = 0;
      modifiers |= hostModifiers;
      char paramID[32];
      // The host numbers parameters from 1, so parameter index 4 is sent as "5".
      std::snprintf(paramID, sizeof(paramID), "%i", paramIdx + 1);
      // A zero return means the host took the click: the capture HitTest just made is dropped, and
      // later points in this call are not handled.
      if (mAAXViewContainer->HandleParameterMouseDown(paramID, modifiers) == 0)
      {
        ReleaseMouseCapture();
        return;
      }
    }
#endif
    // A right click on a bound value opens the context menu and starts no gesture; later points in
    // the call are not handled.
    if (point.ms.R && paramIdx >= 0)
    {
      ReleaseMouseCapture();
#if VARNOOK_VST3
      ShowContextMenu(*control, paramIdx, point.x, point.y);
#else
      ShowContextMenu(*control, point.x, point.y);
#endif
      return;
    }
    // The begin comes before the control's handler, so any value the handler sets on press already
    // lies inside the gesture.
    BeginEdits(*control);
    control->OnMouseDown(point.x, point.y, point.ms);
  }
}

// Releases each touch that holds a capture, ending its gesture after the control's own handler
// runs. It then finishes any resize and refreshes hover for the plain mouse.
void IGraphics::OnMouseUp(const std::vector<MouseInput>& points)
{
  for (const MouseInput& point : points)
  {
    const auto captured = mCapturedMap.find(point.ms.touchID);
    // Points with no capture, such as after a context menu dropped it, are skipped.
    if (captured == mCapturedMap.end())
      continue;
    IControl* control = captured->second;
    if (control)
    {
      control->OnMouseUp(point.x, point.y, point.ms);
      EndEdits(*control);
    }
    // Erased even when the stored control is null, so the touch ID is free for its next press.
    mCapturedMap.erase(point.ms.touchID);
  }
  if (mResizingInProcess)
  {
    RefreshAfterResize();
    mResizeShiftHeld = false;
  }
  // A scale change asked for during the press is applied only now, with the button up; it is
  // zeroed first so it applies once.
  if (mPendingScale > 0.0f)
  {
    const float scale = mPendingScale;
    mPendingScale = 0.0f;
    mResizingInProcess = true;
    mResizeShiftHeld = false;
    Resize(mWidth, mHeight, scale, true);
    RefreshAfterResize();
  }
  // Only the mouse (touch ID 0) hovers: after the release, the control under the pointer gets
  // hover as in OnMouseOver.
  if (points.size() == 1 && points[0].ms.touchID == 0)
  {
    IControl* hit = HitTest(points[0].x, points[0].y, false, true, 0);
    if (hit != mMouseOver)
    {
      if (mMouseOver)
        mMouseOver->OnMouseOut();
      mMouseOver = hit;
    }
    if (hit)
      hit->OnMouseOver(points[0].x, points[0].y, points[0].ms);
  }
}

// During a resize, the single point drives the editor size; otherwise each captured touch passes
// its movement to the control it holds.
void IGraphics::OnMouseDrag(const std::vector<MouseInput>& points)
{
  if (mResizingInProcess && points.size() == 1)
  {
    const MouseInput& point = points[0];
    mResizeShiftHeld = point.ms.S;
    // A non-zero size mode takes the pointer position as the new width and height at the current
    // scale, while mode 0 scales the fixed size instead.
    if (mGUISizeMode != 0)
      Resize(static_cast<int>(point.x), static_cast<int>(point.y), mDrawScale, true);
    else
    {
      // A drag from an undefined point (never pressed, or at the origin) defines no scale.
      if (!(mMouseDownX > 0.0f) || !(mMouseDownY > 0.0f))
        return;
      // The smaller ratio wins, so the whole editor follows the drag. Example: at scale 1, a press
      // at (400, 300) dragged to (600, 360) gives ratios 1.5 and 1.2, so the new scale is 1.2.
      const float scale = std::min(mDrawScale * point.y / mMouseDownY, mDrawScale * point.x / mMouseDownX);
      Resize(mWidth, mHeight, scale, true);
    }
    return;
  }
  if (mCapturedMap.empty())
    return;
  for (const MouseInput& point : points)
  {
    const auto captured = mCapturedMap.find(point.ms.touchID);
    if (captured == mCapturedMap.end() || !captured->second)
      continue;
    // While a text entry is open only the text-entry control takes drags.
    if (mInTextEntry && captured->second != mTextEntryControl)
      continue;
    // Points with no movement are dropped, so a control never sees a zero-delta drag.
    if (point.dX != 0.0f || point.dY != 0.0f)
      captured->second->OnMouseDrag(point.x, point.y, point.dX, point.dY, point.ms);
  }
}

// Returns false only when no control is under the point.
bool IGraphics::OnMouseDoubleClick(float x, float y, const MouseModifiers& mod)
{
  IControl* control = HitTest(x, y, true, false, 0);
  if (!control)
    return false;
  // Such a control treats the second click as a new press, and the capture made above stays for
  // the coming mouse-up.
  if (control->GetDblAsSingleClick())
  {
    MouseInput point;
    point.x = x;
    point.y = y;
    point.ms = mod;
    OnMouseDown({point});
    return true;
  }
#if VARNOOK_VST3
  // The double click resets the value: the value sent lies inside a gesture.
  BeginEdits(*control);
  control->OnMouseDoubleClick(x, y, mod);
  EndEdits(*control);
#else
  control->OnMouseDoubleClick(x, y, mod);
#endif
  // Drops the capture HitTest made above, since no press opened a gesture for it.
  ReleaseMouseCapture();
  return true;
}

// The old hover target hears OnMouseOut once, when hover moves to another control or to none; the
// current target hears every move. Returns whether any control is hovered.
bool IGraphics::OnMouseOver(float x, float y, const MouseModifiers& mod)
{
  IControl* hit = HitTest(x, y, false, true, 0);
  if (hit != mMouseOver)
  {
    if (mMouseOver)
      mMouseOver->OnMouseOut();
    mMouseOver = hit;
  }
  if (hit)
    hit->OnMouseOver(x, y, mod);
  return hit != nullptr;
}

// The pointer left the editor: every control hears OnMouseOut, not just the hovered one, and hover
// state is reset to none.
void IGraphics::OnMouseOut()
{
  mCursorType = SetMouseCursor(ARROW);
  ForAllControls([](IControl& c) { c.OnMouseOut(); });
  mMouseOver = nullptr;
  mMouseOverIdx = -1;
}

// HitTest checks touch 0's capture first, so while the mouse holds a control the wheel goes to
// that control wherever the pointer is.
bool IGraphics::OnMouseWheel(float x, float y, const MouseModifiers& mod, float delta)
{
  IControl* control = HitTest(x, y, false, false, 0);
  if (!control)
    return false;
  // A wheel notch holds the gesture while it turns: a gesture of its own, or
  // part of one a drag already holds open.
  BeginEdits(*control);
  control->OnMouseWheel(x, y, mod, delta);
  EndEdits(*control);
  return true;
}

// The first control in the list never takes keys. Keys that no hit control consumes go to
// mKeyHandlerFunc, whose second argument is false for a press.
bool IGraphics::OnKeyDown(float x, float y, const KeyInput& key)
{
  TraceLine("IGraphics::OnKeyDown", __LINE__, "x:%0.2f, y:%0.2f, key:%s", x, y, key.utf8);
  IControl* control = HitTest(x, y, false, false, 0);
  if (control && control != mControls.Get(0) && control->OnKeyDown(x, y, key))
    return true;
  return mKeyHandlerFunc ? mKeyHandlerFunc(key, false) : false;
}

// Same routing as OnKeyDown, with true passed to the fallback handler for a release.
bool IGraphics::OnKeyUp(float x, float y, const KeyInput& key)
{
  TraceLine("IGraphics::OnKeyUp", __LINE__, "x:%0.2f, y:%0.2f, key:%s", x, y, key.utf8);
  IControl* control = HitTest(x, y, false, false, 0);
  if (control && control != mControls.Get(0) && control->OnKeyUp(x, y, key))
    return true;
  return mKeyHandlerFunc ? mKeyHandlerFunc(key, true) : false;
}

// A drop goes first to the topmost visible control under the point that accepts drops, even one
// that ignores the mouse or is disabled. Otherwise the HitTest target gets it, which may be a
// captured control or an open menu or entry.
void IGraphics::OnDrop(const char* str, float x, float y)
{
  for (int i = mControls.GetSize() - 1; i >= 0; i--)
  {
    IControl* c = mControls.Get(i);
    if (!c->IsHidden() && c->AcceptsDrops() && c->IsHit(x, y))
    {
      c->OnDrop(str);
      return;
    }
  }
  if (IControl* control = HitTest(x, y, false, false, 0))
    control->OnDrop(str);
}

// Same routing as OnDrop; an empty list reaches no control.
void IGraphics::OnDropMultiple(const std::vector<const char*>& paths, float x, float y)
{
  if (paths.empty())
    return;
  for (int i = mControls.GetSize() - 1; i >= 0; i--)
  {
    IControl* c = mControls.Get(i);
    if (!c->IsHidden() && c->AcceptsDrops() && c->IsHit(x, y))
    {
      c->OnDropMultiple(paths);
      return;
    }
  }
  if (IControl* control = HitTest(x, y, false, false, 0))
    control->OnDropMultiple(paths);
}

// If the control adds no items, no menu is shown. The zero-size rectangle anchors the menu at the
// point, and value index -1 with the context flag sends the answer to OnContextMenuChoice.
void IGraphics::ShowContextMenu(IControl& control, float x, float y)
{
  mPromptPopupMenu.Clear(true);
  control.BuildContextMenu(mPromptPopupMenu);
  if (mPromptPopupMenu.NItems() == 0)
    return;
  CreatePopupMenu(control, mPromptPopupMenu, Rect{x, y, x, y}, -1, true);
}

#if VARNOOK_VST3
void IGraphics::ShowContextMenu(IControl& control, int paramIdx, float x, float y)
{
  // The host shows the menu: the parameter's own entries, then the control's items.
  mPromptPopupMenu.Clear(true);
  control.BuildContextMenu(mPromptPopupMenu);
  // The host takes device pixels: x = 100 at draw scale 1.5 on a 2x screen goes out as 300.
  const float s = GetDrawScale() * ScreenScale();
  // Unlike the other overload, an empty item list still goes to the host.
  mDelegate->ShowHostContextMenu(control, paramIdx, mPromptPopupMenu, static_cast<int>(x * s), static_cast<int>(y * s));
}
#endif

// Values with display texts (enums, and bools that have texts) get a menu; all others get a text
// box holding the formatted value. An unbound value prompts nothing.
void IGraphics::PromptUserInput(IControl& control, const Rect& bounds, int valIdx)
{
  const IParam* param = control.GetParam(valIdx);
  if (!param)
    return;
  const ParamType type = param->Type();
  if (type == kTypeEnum || (type == kTypeBool && param->DisplayTextCount() > 0))
  {
    HeapString current;
    param->FormatDisplay(param->Value(), false, current, true);
    mPromptPopupMenu.Clear(true);
    // Item i stands for plain value i, so menu index and value match; the item whose text equals
    // the current display text is checked.
    for (int i = 0; i < param->DisplayTextCount(); i++)
    {
      const char* text = param->DisplayTextForValue(static_cast<double>(i));
      mPromptPopupMenu.AddItem(text, std::strcmp(text, current.Get()) == 0 ? IPopupMenu::Item::kChecked : 0, -1);
    }
    mPromptPopupMenu.SetTitle(param->Name());
    CreatePopupMenu(control, mPromptPopupMenu, bounds, valIdx, false);
  }
  else
  {
    HeapString text;
    param->FormatDisplay(param->Value(), false, text, false);
    // The unit follows after a space, as in "440 Hz".
    if (control.GetShowUnitInEntry())
      text.AppendFormatted(200, " %s", param->UnitLabel());
    CreateTextEntry(control, control.GetTextStyle(), bounds, text.Get(), valIdx);
  }
}

// Stores the owner and value index for SetControlValueAfterPopupMenu. Returns the chosen menu only
// for a platform menu that answers at once, and null for an editor-drawn one.
IPopupMenu* IGraphics::CreatePopupMenu(IControl& control, IPopupMenu& menu, const Rect& bounds, int valIdx,
                                       bool isContext)
{
  ReleaseMouseCapture();
  mInPopupMenu = &control;
  mPopupMenuValIdx = valIdx;
#if VARNOOK_VST3
  // Under VST3, context menus go through the host, so any menu shown here is answered as a value
  // menu.
  mIsContextMenu = false;
  (void)isContext;
#else
  mIsContextMenu = isContext;
#endif
  // A menu drawn by the editor answers later, through its owner.
  if (mPopupControl)
  {
    mPopupControl->CreatePopupMenu(menu, bounds);
    return nullptr;
  }
  bool isAsync = false;
  // When ShowPopupMenu reports async, the choice is not applied here, and mInPopupMenu stays set
  // for it.
  IPopupMenu* chosen = ShowPopupMenu(menu, bounds, isAsync);
  if (!isAsync)
    SetControlValueAfterPopupMenu(chosen);
  return chosen;
}

void IGraphics::SetControlValueAfterPopupMenu(IPopupMenu* menu)
{
  // Clearing the owner first makes a repeated answer for the same menu do nothing.
  IControl* owner = std::exchange(mInPopupMenu, nullptr);
  if (!owner)
    return;
  // The choice is a gesture of its own: its value goes out between a begin and an end.
  BeginEdits(*owner);
  if (mIsContextMenu)
    owner->OnContextMenuChoice(menu ? menu->GetChosenItemIdx() : -1);
  else
    owner->OnPopupMenuChoice(menu && menu->GetChosenItemIdx() != -1 ? menu : nullptr, mPopupMenuValIdx);
  EndEdits(*owner);
}

void IGraphics::CreateTextEntry(IControl& control, const TextStyle& style, const Rect& bounds, const char* str,
                                int valIdx)
{
  // The click that opened the entry ends here, as it does for a menu: its
  // gesture closes and the button still held drags nothing.
  ReleaseMouseCapture();
  mInTextEntry = &control;
  mTextEntryValIdx = valIdx;
  // An entry with no value index is tied to no parameter (-1).
  const int paramIdx = valIdx < 0 ? -1 : control.GetParamIndex(valIdx);
  if (mTextEntryControl)
    mTextEntryControl->CreateTextEntry(paramIdx, style, bounds, control.GetTextEntryLength(), str ? str : "");
  else
    CreateTextEntryWindow(paramIdx, style, bounds, control.GetTextEntryLength(), str ? str : "");
  control.SetDirty(false, -1);
}

// Clears the owner before acting, so one entry completes only once. A bound value parses the text
// and sets it inside a gesture of its own; an unbound one gets the raw text through
// OnTextEntryDone.
void IGraphics::OnTextEntryCompleted(const char* str)
{
  IControl* owner = mInTextEntry;
  if (!owner)
    return;
  mInTextEntry = nullptr;
  const int valIdx = mTextEntryValIdx;
  // A null string is treated as empty text.
  const char* text = str ? str : "";
  const IParam* param = valIdx >= 0 ? owner->GetParam(valIdx) : nullptr;
  if (param)
  {
    // "nan" or "inf" typed into the box is no value: the entry counts as cancelled.
    if (param->DisplayTextCount() == 0 && IsNonFiniteNumber(text))
      return;
    // The display text is parsed to a plain value and normalized before it reaches
    // SetValueFromUser.
    const double value = param->ParseDisplayText(text);
    BeginEdits(*owner);
    owner->SetValueFromUser(param->NormalizeValue(value), valIdx);
    EndEdits(*owner);
  }
  else
    owner->OnTextEntryDone(text, valIdx);
}

// Copies the caller's value at callerValIdx to every other control that has a value linked to the
// same parameter; the caller itself is skipped, and an unbound caller updates nothing.
void IGraphics::UpdatePeerControls(IControl* caller, int callerValIdx)
{
  if (!caller)
    return;
  const double value = caller->GetValue(callerValIdx);
  const int paramIdx = caller->GetParamIndex(callerValIdx);
  if (paramIdx < 0)
    return;
  for (int i = 0; i < mControls.GetSize(); i++)
  {
    IControl* c = mControls.Get(i);
    if (c == caller)
      continue;
    const int v = c->LinkedValueIndex(paramIdx);
    if (v >= 0)
      c->SetValueFromParameter(value, v);
  }
}

#if VARNOOK_AAX
void IGraphics::SetParameterHighlight(int paramIdx, bool isHighlighted, int colour)
{
  // A negative index names no parameter (it would match every unbound value).
  if (paramIdx < 0)
    return;
  // Every control matching the parameter gets the highlight state and colour.
  ForMatchingControls(paramIdx, [=](IControl& c) { c.SetHighlight(isHighlighted, colour); });
}
#endif

} // namespace iplug::igraphics
