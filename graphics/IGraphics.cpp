#include "IGraphics.h"

#include "GraphicsCaches.h"
#include "IControls.h"
#include "IGEditorDelegate.h"
#include "PopupMenuControl.h"
#include "ScreenScale.h"
#include "TextEntryControl.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace iplug::igraphics
{

IGraphics::IGraphics(IGEditorDelegate& dlg, int w, int h, int fps, float scale)
  : mWidth(w), mHeight(h), mFPS(fps), mDrawScale(scale), mDelegate(&dlg)
{
  ResourceCache<APIBitmap>::Guard bitmaps(BitmapCache());
  BitmapCache().AddUser();
  ResourceCache<SVGHolder>::Guard svgs(SvgCache());
  SvgCache().AddUser();
}

IGraphics::~IGraphics()
{
  // The window part is gone by now: removing the controls must make no cursor
  // call. The delegate may be in its own destructor: no edit may reach it.
  mCursorHidden = false;
  mOpenEdits.clear();
  RemoveAllControls();
  {
    ResourceCache<APIBitmap>::Guard bitmaps(BitmapCache());
    BitmapCache().RemoveUser();
    ResourceCache<SVGHolder>::Guard svgs(SvgCache());
    SvgCache().RemoveUser();
  }
}

IControl* IGraphics::AttachControl(IControl* control, int ctrlTag, const char* group)
{
  if (!control)
    return nullptr;
  if (ctrlTag >= 0 && mCtrlTags.count(ctrlTag))
    return nullptr;
  control->SetDelegate(*mDelegate, this);
  control->OnInit();
  control->OnResize();
  control->OnRescale();
  control->SetGroup(group);
  if (!mControls.Add(control))
    return nullptr;
  // The tag is registered only once the control is in the list, so that a
  // refused attach leaves no tag pointing at a control the caller still owns.
  if (ctrlTag >= 0)
    mCtrlTags[ctrlTag] = control;
  control->OnAttached();
  return control;
}

void IGraphics::AttachBackground(const char* fileName)
{
  BitmapRef bitmap = LoadBitmapByName(fileName, 1, false, 0);
  if (!bitmap.IsValid())
    return;
  IControl* background = new IBitmapControl(0.0f, 0.0f, bitmap, -1, BlendSpec{kBlendDefault, 1.0f});
  background->SetDelegate(*mDelegate, this);
  background->OnInit();
  background->OnResize();
  background->OnRescale();
  // The list cannot insert: it is rebuilt with the background first. Its
  // block keeps its size when entries are removed, so re-adding cannot fail.
  std::vector<IControl*> others;
  for (int i = 0; i < mControls.GetSize(); i++)
    others.push_back(mControls.Get(i));
  if (!mControls.Add(background))
  {
    IControl::Destroy(background);
    return;
  }
  while (mControls.GetSize() > 0)
    mControls.Remove(mControls.GetSize() - 1);
  mControls.Add(background);
  for (IControl* control : others)
    mControls.Add(control);
}

void IGraphics::AttachSpecialControl(IControl& control)
{
  control.SetDelegate(*mDelegate, this);
  control.OnInit();
  control.OnResize();
  control.OnRescale();
}

bool IGraphics::AttachPerformanceDisplay(PerformanceDisplayControl* control)
{
  if (!control || mPerfDisplay)
    return false;
  AttachSpecialControl(*control);
  mPerfDisplay = control;
  control->OnAttached();
  return true;
}

bool IGraphics::AttachPopupMenuControl(PopupMenuControl* control)
{
  if (!control || mPopupControl)
    return false;
  AttachSpecialControl(*control);
  mPopupControl = control;
  control->OnAttached();
  return true;
}

bool IGraphics::AttachTextEntryControl(TextEntryControl* control)
{
  if (!control || mTextEntryControl)
    return false;
  AttachSpecialControl(*control);
  mTextEntryControl = control;
  control->OnAttached();
  return true;
}

IControl* IGraphics::GetControlWithTag(int ctrlTag) const
{
  const auto it = mCtrlTags.find(ctrlTag);
  return it == mCtrlTags.end() ? nullptr : it->second;
}

void IGraphics::RemoveAllControls()
{
  ReleaseMouseCapture();
  mMouseOver = nullptr;
  mMouseOverIdx = -1;
  mInTextEntry = nullptr;
  mTextEntryValIdx = -1;
  mInPopupMenu = nullptr;
  mPopupMenuValIdx = -1;
  IControl* perfDisplay = std::exchange(mPerfDisplay, nullptr);
  IControl::Destroy(perfDisplay);
  IControl* popup = std::exchange(mPopupControl, nullptr);
  IControl::Destroy(popup);
  IControl* textEntry = std::exchange(mTextEntryControl, nullptr);
  IControl::Destroy(textEntry);
  mCtrlTags.clear();
  for (int i = mControls.GetSize() - 1; i >= 0; i--)
  {
    IControl* control = mControls.Get(i);
    mControls.Remove(i);
    IControl::Destroy(control);
  }
}

void IGraphics::ReleaseMouseCapture()
{
  mCapturedMap.clear();
  EndAllEdits();
  if (mCursorHidden)
    HideMouseCursor(false, true);
}

bool IGraphics::IsCaptured(const IControl* control) const
{
  for (const auto& entry : mCapturedMap)
    if (entry.second == control)
      return true;
  return false;
}

void IGraphics::ForAllControls(const ControlFunc& func)
{
  ForEachControlInList(mControls, func);
  if (mPerfDisplay)
    func(*mPerfDisplay);
  if (mTextEntryControl)
    func(*mTextEntryControl);
  if (mPopupControl)
    func(*mPopupControl);
}

void IGraphics::ForEachControlInList(const PtrList<IControl>& list, const ControlFunc& func)
{
  for (int i = 0; i < list.GetSize(); i++)
    func(*list.Get(i));
}

void IGraphics::ForMatchingControls(int paramIdx, const ControlFunc& func)
{
  ForEachControlInList(mControls, [&](IControl& control) {
    if (control.LinkedValueIndex(paramIdx) >= 0)
      func(control);
  });
}

void IGraphics::SetAllControlsDirty()
{
  ForAllControls([](IControl& c) { c.SetDirty(false, -1); });
}

void IGraphics::SetAllControlsClean()
{
  ForAllControls([](IControl& c) { c.ClearDirty(); });
}

void IGraphics::EnableTooltips(bool enable)
{
  mEnableTooltips = enable;
  if (enable)
    mEnableMouseOver = true;
}

ECursor IGraphics::SetMouseCursor(ECursor cursor)
{
  const ECursor previous = mCursorType;
  mCursorType = cursor;
  return previous;
}

void IGraphics::Resize(int w, int h, float scale, bool needsPlatformResize)
{
  mDelegate->ClampEditorSize(w, h);
  // A scale that is not a number would pass both limits unchanged.
  if (std::isnan(scale))
    scale = mDrawScale;
  scale = std::min(mMaxScale, std::max(mMinScale, scale));
  if (w == mWidth && h == mHeight && scale == mDrawScale)
    return;
  if (!mResizingInProcess)
    ReleaseMouseCapture();
  const bool rescaled = scale != mDrawScale;
  mWidth = w;
  mHeight = h;
  mDrawScale = scale;
  const float s = GetScreenScale();
  const bool ok = mDelegate->RequestEditorResize(ScaledPixels(w, scale, s), ScaledPixels(h, scale, s),
                                                 needsPlatformResize);
  ResizeNativeWindow(ok);
  ForAllControls([](IControl& c) { c.OnResize(); });
  // A new draw scale set by the host or a restored editor state reloads the images for it at once, so
  // that an editor scaled to 2 draws the 2x images; a corner drag reloads them when it ends.
  if (rescaled && !mResizingInProcess)
    ForAllControls([](IControl& c) { c.OnRescale(); });
  SetAllControlsDirty();
  ResizeDrawSurface();
  if (mLayoutOnResize)
    mDelegate->LayoutEditor(this);
}

void IGraphics::SetScreenScale(float scale)
{
  // A scale of 0 or one that is not a number would divide every pointer position by nothing;
  // one that no screen has would ask for a window of no size, or of more pixels than an int holds.
  mScreenScale = LimitScreenScale(scale);
  const float s = GetScreenScale();
  const bool ok = mDelegate->RequestEditorResize(ScaledPixels(mWidth, mDrawScale, s),
                                                 ScaledPixels(mHeight, mDrawScale, s), true);
  ResizeNativeWindow(ok);
  ForAllControls([](IControl& c) { c.OnRescale(); });
  SetAllControlsDirty();
  ResizeDrawSurface();
}

void IGraphics::RefreshAfterResize()
{
  mResizingInProcess = false;
  if (mGUISizeMode == 0)
  {
    ForAllControls([](IControl& c) { c.OnRescale(); });
    SetAllControlsDirty();
  }
}

} // namespace iplug::igraphics
