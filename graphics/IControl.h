#pragma once

#include "BitmapRef.h"
#include "Colour.h"
#include "HeapString.h"
#include "IPlugStructs.h"
#include "KeyInput.h"
#include "MouseInput.h"
#include "Pattern.h"
#include "Rect.h"
#include "TextStyle.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <unordered_map>
#include <vector>

#if VARNOOK_VST3
#include "base/source/fobject.h"
#include "pluginterfaces/vst/ivstcontextmenu.h"
#endif

namespace iplug
{
class IParam;
}

namespace iplug::igraphics
{

class IGraphics;
class IGEditorDelegate;
class IPopupMenu;

// A touch gesture handed to a control's gesture handlers.
struct IGestureInfo
{
  int32_t type = 0; // the gesture's kind
  float x = 0.0f;   // where it happened, editor units
  float y = 0.0f;
};

// The base of every element of the editor: a rectangle that draws itself,
// takes pointer, key, drop and menu input routed to it by IGraphics, and holds
// normalised values, each optionally bound to a plug-in parameter. Owned by
// IGraphics from the moment it is attached. In the VST3 deliverable it is also
// the host's context-menu target and a reference-counted SDK object.
class IControl
#if VARNOOK_VST3
  : public Steinberg::Vst::IContextMenuTarget, public Steinberg::FObject
#endif
{
public:
  // Called with the control after every user change (and for animations).
  using ActionFunc = std::function<void(IControl*)>;
  // A touch gesture handler.
  using GestureFunc = std::function<void(IControl*, const IGestureInfo&)>;

  // A control at bounds with one value bound to paramIdx (-1 for none).
  explicit IControl(const Rect& bounds, int paramIdx = -1, ActionFunc actionFunc = nullptr);
  // A control at bounds with one value per listed parameter index (-1 for none).
  IControl(const Rect& bounds, std::initializer_list<int> paramIdxs, ActionFunc actionFunc = nullptr);
#if VARNOOK_VST3
  // The host may still hold the control as a menu target: it goes through Destroy.
  ~IControl() override;
#else
  // Frees values, handlers, functions and texts.
  virtual ~IControl();
#endif
  IControl(const IControl&) = delete;
  IControl& operator=(const IControl&) = delete;

  // Ends the graphics object's ownership: deleted at once, or in the VST3
  // deliverable released, so that a host still holding it as a menu target keeps it alive.
  static void Destroy(IControl* control);

#if VARNOOK_VST3
  // The context-menu target interface, then the FObject lookup.
  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
  // Counts on the FObject part.
  Steinberg::uint32 PLUGIN_API addRef() override { return FObject::addRef(); }
  // Counts on the FObject part; the last release deletes.
  Steinberg::uint32 PLUGIN_API release() override { return FObject::release(); }
  // The host's chosen context-menu item: OnContextMenuChoice (tag).
  Steinberg::tresult PLUGIN_API executeMenuItem(Steinberg::int32 tag) override;
  OBJ_METHODS(IControl, FObject)
#endif

  // A button went down: the right button prompts for the value under the point.
  virtual void OnMouseDown(float x, float y, const MouseModifiers& mod);
  // A button went up.
  virtual void OnMouseUp(float x, float y, const MouseModifiers& mod);
  // The captured pointer moved by (dX, dY).
  virtual void OnMouseDrag(float x, float y, float dX, float dY, const MouseModifiers& mod);
  // A double click: prompts (resets to the default in the VST3 deliverable).
  virtual void OnMouseDoubleClick(float x, float y, const MouseModifiers& mod);
  // The wheel turned by delta notches.
  virtual void OnMouseWheel(float x, float y, const MouseModifiers& mod, float delta);
  // A key went down; true when handled.
  virtual bool OnKeyDown(float x, float y, const KeyInput& key);
  // A key went up; true when handled.
  virtual bool OnKeyUp(float x, float y, const KeyInput& key);
  // The pointer hovers: sets the mouse-is-over flag.
  virtual void OnMouseOver(float x, float y, const MouseModifiers& mod);
  // The pointer left: clears the mouse-is-over flag.
  virtual void OnMouseOut();
  // A file was dropped on it.
  virtual void OnDrop(const char* path);
  // Several files were dropped on it: OnDrop with the first.
  virtual void OnDropMultiple(const std::vector<const char*>& paths);
  // True when it takes drops before hit testing.
  virtual bool AcceptsDrops() { return false; }
  // The draw or screen scale changed.
  virtual void OnRescale() {}
  // The bounds changed.
  virtual void OnResize() {}
  // First call of attaching.
  virtual void OnInit() {}
  // Last call of attaching.
  virtual void OnAttached() {}
  // A message from the processor side.
  virtual void OnDelegateMessage(int msgTag, int dataSize, const void* data);
  // A MIDI message that reached the editor (only with the wants-MIDI flag).
  virtual void OnMidiMessage(const MidiMessage& msg);
  // Runs the handler registered for the gesture's type; true when one ran.
  virtual bool OnGesture(const IGestureInfo& info);
  // Adds the control's own items to a context menu.
  virtual void BuildContextMenu(IPopupMenu& menu);
  // A prompt menu closed: the chosen item's index becomes the parameter's plain value.
  virtual void OnPopupMenuChoice(IPopupMenu* menu, int valIdx);
  // A text entry for a value bound to no parameter finished.
  virtual void OnTextEntryDone(const char* text, int valIdx);
  // A context-menu item was chosen (-1: none).
  virtual void OnContextMenuChoice(int tag);
  // Draws the control.
  virtual void Draw(IGraphics& g) = 0;
  // Draws the host's highlight dot when it is on.
  virtual void DrawHostHighlight(IGraphics& g);
  // Binds a value to a parameter.
  virtual void SetParamIndex(int paramIdx, int valIdx = 0);
  // The value index under the point: 0 for one value, else -1.
  virtual int ValueIndexAt(float x, float y) const;
  // A value from the parameter side; ignored while a pointer holds the control.
  virtual void SetValueFromParameter(double value, int valIdx = 0);
  // A value from the user: stored and sent on when it differs.
  virtual void SetValueFromUser(double value, int valIdx = 0);
  // Resets one value (-1: all bound ones) to its parameter's default and sends it on.
  virtual void ResetToDefault(int valIdx = -1);
  // Stores a value unchanged.
  virtual void SetValue(double value, int valIdx = 0);
  // Copies the text style.
  virtual void SetTextStyle(const TextStyle& style) { mText = style; }
  // Moves the bounds and hit rectangle to (x, y).
  virtual void MoveTo(float x, float y);
  // Resizes bounds and hit rectangle from their top-left corner.
  virtual void SetSize(float width, float height);
  // Shows or hides the control.
  virtual void SetHidden(bool hide);
  // Disables (blend weight 0.25) or enables (1.0) the control.
  virtual void SetDisabled(bool disable);
  // Sets the ignore-mouse flag.
  virtual void SetIgnoreMouse(bool ignore) { mIgnoreMouse = ignore; }
  // True when the hit rectangle contains the point.
  virtual bool IsHit(float x, float y) const { return mTargetRECT.Contains(x, y); }
  // Clamps values, marks dirty and, with triggerAction, sends bound values on and runs the action.
  virtual void SetDirty(bool triggerAction = true, int valIdx = -1);
  // Clears the dirty flag.
  virtual void ClearDirty() { mDirty = false; }
  // True while animating, else the dirty flag.
  virtual bool IsDirty();
  // True when gesture handlers exist and no animation runs.
  virtual bool HasGestureHandlers() const { return !mGestureFuncs.empty() && !mAnimationFunc; }
  // Sets a value from a point in bounds along the direction (0 vertical, 1 across), in steps of 0.001.
  virtual void SetValueFromPoint(float x, float y, int direction, const Rect& bounds, int valIdx = -1, double minClip = 0.0,
                           double maxClip = 1.0);
  // Ends an animation: drops its function and runs the end function.
  virtual void OnAnimationEnd();

  // The parameter index of a value, -1 when unbound or out of range.
  int GetParamIndex(int valIdx = 0) const;
  // The normalised value at an index (0 when out of range).
  double GetValue(int valIdx = 0) const;
  // The number of values.
  int NVals() const { return static_cast<int>(mVals.size()); }
  // The delegate's parameter of a value, or null.
  IParam* GetParam(int valIdx = 0) const;
  // The first value index bound to the parameter, or -1.
  int LinkedValueIndex(int paramIdx) const;
  // Prompts for a value's parameter around the control's centre (or in its bounds for a menu).
  void PromptUserInput(int valIdx = 0);
  // Prompts for a value's parameter in the given rectangle.
  void PromptUserInputInRect(const Rect& bounds, int valIdx = 0);
  // Switches the host highlight; colour 0 red, 1 blue, 2 green, 3 yellow, others keep the colour.
  void SetHighlight(bool on, int colourIdx);
  // Calls the animation function once when one is set.
  void Animate();
  // Sets or clears the animation function.
  void SetAnimation(ActionFunc func) { mAnimationFunc = std::move(func); }
  // The bookkeeping value of a running animation (0 when none was stored).
  int64_t GetAnimationState() const { return mAnimationState; }
  // Stores the bookkeeping value of a running animation.
  void SetAnimationState(int64_t state) { mAnimationState = state; }
  // Sets the animation-end function.
  void SetAnimationEndActionFunction(ActionFunc func) { mAnimationEndActionFunc = std::move(func); }
  // Registers a gesture handler for a gesture type.
  void AttachGestureRecognizer(int32_t type, GestureFunc func) { mGestureFuncs[type] = std::move(func); }
  // The last handled gesture type.
  int32_t GetLastGesture() const { return mLastGesture; }

  // Sets the delegate and graphics object (done by IGraphics when attaching).
  void SetDelegate(IGEditorDelegate& delegate, IGraphics* graphics)
  {
    mDelegate = &delegate;
    mGraphics = graphics;
  }
  // The delegate, or null before attaching.
  IGEditorDelegate* GetDelegate() const { return mDelegate; }
  // The graphics object, or null before attaching.
  IGraphics* GetUI() const { return mGraphics; }
  // The bounds.
  const Rect& GetRECT() const { return mRECT; }
  // Sets the bounds.
  void SetRECT(const Rect& bounds) { mRECT = bounds; }
  // The hit rectangle.
  const Rect& GetTargetRECT() const { return mTargetRECT; }
  // Sets the hit rectangle.
  void SetTargetRECT(const Rect& bounds) { mTargetRECT = bounds; }
  // Sets bounds and hit rectangle together.
  void SetTargetAndDrawRECTs(const Rect& bounds)
  {
    mRECT = mTargetRECT = bounds;
    mMouseIsOver = false;
    OnResize();
  }
  // The group name.
  const char* GetGroup() const { return mGroup.Get(); }
  // Sets the group name.
  void SetGroup(const char* group) { mGroup.Set(group ? group : ""); }
  // The text style.
  const TextStyle& GetTextStyle() const { return mText; }
  // The blend.
  const BlendSpec& GetBlend() const { return mBlend; }
  // Sets the blend.
  void SetBlend(const BlendSpec& blend) { mBlend = blend; }
  // The text-entry length.
  int GetTextEntryLength() const { return mTextEntryLength; }
  // Sets the text-entry length.
  void SetTextEntryLength(int length) { mTextEntryLength = length; }
  // The hidden flag.
  bool IsHidden() const { return mHide; }
  // The disabled flag.
  bool IsDisabled() const { return mDisabled; }
  // The prompt-disabled flag.
  bool GetPromptDisabled() const { return mPromptDisabled; }
  // Sets the prompt-disabled flag (layouts clear it on controls that prompt).
  void SetPromptDisabled(bool disable) { mPromptDisabled = disable; }
  // The double-click-as-click flag.
  bool GetDblAsSingleClick() const { return mDblAsSingleClick; }
  // Sets the double-click-as-click flag.
  void SetDblAsSingleClick(bool on) { mDblAsSingleClick = on; }
  // The mouse-over-when-disabled flag.
  bool GetMouseOverWhenDisabled() const { return mMouseOverWhenDisabled; }
  // Sets the mouse-over-when-disabled flag.
  void SetMouseOverWhenDisabled(bool on) { mMouseOverWhenDisabled = on; }
  // The clicks-when-disabled flag.
  bool GetMouseEventsWhenDisabled() const { return mMouseEventsWhenDisabled; }
  // Sets the clicks-when-disabled flag.
  void SetMouseEventsWhenDisabled(bool on) { mMouseEventsWhenDisabled = on; }
  // The ignore-mouse flag.
  bool GetIgnoreMouse() const { return mIgnoreMouse; }
  // The wants-MIDI flag.
  bool GetWantsMidi() const { return mWantsMidi; }
  // Sets the wants-MIDI flag.
  void SetWantsMidi(bool on) { mWantsMidi = on; }
  // The multi-touch flag.
  bool GetWantsMultiTouch() const { return mWantsMultiTouch; }
  // Sets the multi-touch flag.
  void SetWantsMultiTouch(bool on) { mWantsMultiTouch = on; }
  // The show-unit-in-entry flag.
  bool GetShowUnitInEntry() const { return mShowParamLabel; }
  // Sets the show-unit-in-entry flag.
  void SetShowUnitInEntry(bool on) { mShowParamLabel = on; }
  // The mouse-is-over flag.
  bool GetMouseIsOver() const { return mMouseIsOver; }
  // The tooltip.
  const char* GetTooltip() const { return mTooltip.Get(); }
  // Sets the tooltip.
  void SetTooltip(const char* text) { mTooltip.Set(text ? text : ""); }
  // The highlight colour.
  const Colour& GetHighlightColour() const { return mHighlightColour; }
  // True while the highlight dot is on.
  bool GetHighlight() const { return mHighlightOn; }
  // The parent whose bounds clip this control's drawing, or null.
  IControl* GetParent() const { return mParent; }
  // Sets the parent.
  void SetParent(IControl* parent) { mParent = parent; }
  // The action function.
  const ActionFunc& GetActionFunction() const { return mActionFunc; }
  // Sets the action function.
  void SetActionFunction(ActionFunc func) { mActionFunc = std::move(func); }
  // The animation function (empty when none).
  const ActionFunc& GetAnimationFunction() const { return mAnimationFunc; }

protected:
  // The delegate's parameter at an index, or null.
  IParam* DelegateParam(int paramIdx) const;

  Rect mRECT;
  Rect mTargetRECT;
  HeapString mGroup;
  TextStyle mText = DEFAULT_TEXT;
  BlendSpec mBlend;
  int mTextEntryLength = 7;
  bool mDirty = true;
  bool mHide = false;
  bool mDisabled = false;
  bool mPromptDisabled = true;
  bool mDblAsSingleClick = false;
  bool mMouseOverWhenDisabled = false;
  bool mMouseEventsWhenDisabled = false;
  bool mIgnoreMouse = false;
  bool mWantsMidi = false;
  bool mWantsMultiTouch = false;
  bool mShowParamLabel = false;
  bool mMouseIsOver = false;
  HeapString mTooltip;
  Colour mHighlightColour = COLOR_RED;
  bool mHighlightOn = false;
  IControl* mParent = nullptr;
  IGEditorDelegate* mDelegate = nullptr;
  IGraphics* mGraphics = nullptr;
  ActionFunc mActionFunc;
  ActionFunc mAnimationEndActionFunc;
  ActionFunc mAnimationFunc;
  int64_t mAnimationState = 0;

private:
  struct Val
  {
    int paramIdx;
    double value;
  };
  // The value index to act on: 0 for a one-value control.
  int ActiveValIdx(int valIdx) const { return NVals() == 1 ? 0 : valIdx; }

  std::vector<Val> mVals;
  std::unordered_map<int32_t, GestureFunc> mGestureFuncs;
  int32_t mLastGesture = 0;
};

} // namespace iplug::igraphics
