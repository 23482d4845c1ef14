/*
 * Runs the editor's lifecycle for a plug-in whose editor is a graphics object. OpenEditor closes
 * any open editor, builds graphics through the installed factory, re-applies the size and draw
 * scale remembered at the last close, and opens the window; CloseSequence reverses this. Keys,
 * resizes, values, messages and MIDI reach controls only while graphics exist. The idle share
 * crosses threads through an editor-thread id, a mutex and a pending flag: RequestEditorIdle runs
 * it at once or marks it, and RunPendingEditorIdle runs a marked share on the editor thread.
 */
#include "IGEditorDelegate.h"

#include "IControl.h"
#include "IGraphics.h"
#include "ScreenScale.h"

#include <cmath>

namespace iplug::igraphics
{

IGEditorDelegate::IGEditorDelegate(int nParams)
  : IEditorDelegate(nParams)
{
}

IGEditorDelegate::~IGEditorDelegate()
{
  delete mGraphics;
}

void IGEditorDelegate::CloseSequence()
{
  // A call that arrives while a close is under way, for example from OnEditorClosing, returns at
  // once and does not delete the graphics a second time.
  if (mClosing)
    return;
  mClosing = true;
  OnEditorClosing();
  if (mGraphics)
  {
    // Saved before deletion so that the next OpenEditor, and WriteEditorState while closed, use
    // this size and scale.
    mRememberedWidth = mGraphics->Width();
    mRememberedHeight = mGraphics->Height();
    mRememberedScale = mGraphics->GetDrawScale();
    // A gesture still open (the pointer is down) ends while the host can hear it.
    mGraphics->ReleaseMouseCapture();
    mGraphics->CloseWindow();
    delete mGraphics;
    mGraphics = nullptr;
  }
  // Cleared only after the graphics are deleted, so a request from another thread runs the share
  // directly only once no controls exist.
  SetEditorThread(std::thread::id());
  mClosing = false;
}

void IGEditorDelegate::SetEditorThread(std::thread::id thread)
{
  // The lock waits out a share that RequestEditorIdle is running off the editor thread, so the
  // thread never changes mid-share. Clearing the flag drops a share left for the old thread.
  std::lock_guard<std::mutex> lock(mEditorIdleLock);
  mEditorThread.store(thread, std::memory_order_release);
  mEditorIdlePending.store(false, std::memory_order_relaxed);
}

void IGEditorDelegate::RequestEditorIdle()
{
  const std::thread::id self = std::this_thread::get_id();
  const std::thread::id editor = mEditorThread.load(std::memory_order_acquire);
  if (editor == self)
  {
    OnEditorIdle();
    return;
  }
  if (editor == std::thread::id())
  {
    // No editor: the share touches no control and may run here, unless an
    // editor is being opened meanwhile.
    std::unique_lock<std::mutex> lock(mEditorIdleLock, std::try_to_lock);
    // If the lock is busy the share is marked rather than blocking. The id is read again under the
    // lock because an editor may have opened since the first load.
    if (lock && mEditorThread.load(std::memory_order_relaxed) == std::thread::id())
    {
      OnEditorIdle();
      return;
    }
  }
  // Repeated requests before the next display tick collapse into a single run.
  mEditorIdlePending.store(true, std::memory_order_release);
}

void IGEditorDelegate::RunPendingEditorIdle()
{
  if (mEditorThread.load(std::memory_order_acquire) != std::this_thread::get_id())
    return;
  // Reading and clearing in one step makes each marked share run at most once.
  if (mEditorIdlePending.exchange(false, std::memory_order_acq_rel))
    OnEditorIdle();
}

void* IGEditorDelegate::OpenEditor(void* parent)
{
  // A second open replaces the old window, and its size becomes the one re-applied below.
  CloseSequence();
  // From here on the idle tick's editor share runs on this thread.
  SetEditorThread(std::this_thread::get_id());
  if (!mGraphics)
  {
    mGraphics = BuildGraphics();
    // A zero in any value means nothing usable is remembered, so the factory's size stands.
    if (mGraphics && mRememberedWidth && mRememberedHeight && mRememberedScale != 0.0f)
      mGraphics->Resize(mRememberedWidth, mRememberedHeight, mRememberedScale, true);
  }
  if (!mGraphics)
  {
    SetEditorThread(std::thread::id());
    return nullptr;
  }
  return mGraphics->OpenWindow(parent);
}

void IGEditorDelegate::CloseEditor()
{
  CloseSequence();
}

void IGEditorDelegate::OnHostWindowResized(int width, int height)
{
  if (!mGraphics)
    return;
  // The host gives device pixels; editor units at draw scale 1 are pixels divided by screen scale.
  // For example, 1200x800 at scale 2 gives 600x400. A scale that is zero, negative or NaN counts
  // as 1.
  float screenScale = mGraphics->ScreenScale();
  if (!(screenScale > 0.0f))
    screenScale = 1.0f;
  mGraphics->Resize(TruncatePixels(width / screenScale), TruncatePixels(height / screenScale), 1.0f, false);
}

bool IGEditorDelegate::HandleKeyDown(const KeyInput& key)
{
  if (!mGraphics)
    return false;
  float x = 0.0f, y = 0.0f;
  // The pointer's location goes with the key; x and y start at 0.
  mGraphics->GetMouseLocation(x, y);
  return mGraphics->OnKeyDown(x, y, key);
}

bool IGEditorDelegate::HandleKeyUp(const KeyInput& key)
{
  if (!mGraphics)
    return false;
  float x = 0.0f, y = 0.0f;
  mGraphics->GetMouseLocation(x, y);
  return mGraphics->OnKeyUp(x, y, key);
}

void IGEditorDelegate::PushControlValueToEditor(int ctrlTag, double normalizedValue)
{
  if (!mGraphics)
    return;
  if (IControl* control = mGraphics->GetControlWithTag(ctrlTag))
    control->SetValueFromParameter(normalizedValue, 0);
}

void IGEditorDelegate::PushControlMsgToEditor(int ctrlTag, int msgTag, int dataSize, const void* data)
{
  if (!mGraphics)
    return;
  if (IControl* control = mGraphics->GetControlWithTag(ctrlTag))
    control->OnDelegateMessage(msgTag, dataSize, data);
}

void IGEditorDelegate::PushMidiMsgToEditor(const MidiMessage& msg)
{
  if (mGraphics)
    for (int c = 0; c < mGraphics->NControls(); c++)
    {
      IControl* control = mGraphics->GetControl(c);
      if (control && control->GetWantsMidi())
        control->OnMidiMessage(msg);
    }
  OnEditorMidiMsg(msg);
}

void IGEditorDelegate::PushParamValueToEditor(int paramIdx, double value, bool normalized)
{
  const IParam* param = GetParam(paramIdx);
  if (mGraphics && param)
  {
    // Controls take normalised values, so a plain value is normalised through the parameter first.
    if (!normalized)
      value = param->NormalizeValue(value);
    for (int c = 0; c < mGraphics->NControls(); c++)
    {
      IControl* control = mGraphics->GetControl(c);
      if (!control)
        continue;
      for (int v = 0; v < control->NVals(); v++)
        if (control->GetParamIndex(v) == paramIdx)
          control->SetValueFromParameter(value, v);
    }
  }
  // The hook runs even when no editor is open or no parameter has the index.
  OnEditorParamChange(paramIdx, kDelegate);
}

bool IGEditorDelegate::WriteEditorState(ByteChunk& chunk) const
{
  const int32_t width = mGraphics ? mGraphics->Width() : mRememberedWidth;
  const int32_t height = mGraphics ? mGraphics->Height() : mRememberedHeight;
  const float scale = mGraphics ? mGraphics->GetDrawScale() : mRememberedScale;
  chunk.PutValue(width);
  chunk.PutValue(height);
  chunk.PutValue(scale);
  return chunk.Size() > 0;
}

int IGEditorDelegate::ReadEditorState(const ByteChunk& chunk, int start)
{
  int32_t width = 0, height = 0;
  float scale = 0.0f;
  int pos = chunk.GetValue(width, start);
  pos = chunk.GetValue(height, pos);
  pos = chunk.GetValue(scale, pos);
  // A damaged chunk must not hand the editor a scale it cannot draw at.
  if (!std::isfinite(scale) || scale < 0.0f)
    scale = 0.0f;
  // While closed, the values wait for the next OpenEditor, where a zero in any of them leaves the
  // factory's size in place.
  if (!mGraphics)
  {
    mRememberedWidth = width;
    mRememberedHeight = height;
    mRememberedScale = scale;
  }
  else if (width && height && scale != 0.0f)
    mGraphics->Resize(width, height, scale, true);
  return pos;
}

void IGEditorDelegate::SetEditorScreenScale(float scale)
{
  if (mGraphics)
    mGraphics->SetScreenScale(scale);
}

#if VARNOOK_VST3
void IGEditorDelegate::ShowHostContextMenu(IControl&, int, IPopupMenu&, int, int) {}
#endif

IGraphics* IGEditorDelegate::BuildGraphics()
{
  return mGraphicsFactory ? mGraphicsFactory() : nullptr;
}

void IGEditorDelegate::LayoutEditor(IGraphics* graphics)
{
  if (mLayoutFunction)
    mLayoutFunction(graphics);
}

} // namespace iplug::igraphics
