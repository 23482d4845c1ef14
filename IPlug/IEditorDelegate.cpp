/*
 * Gives the editor delegate its default behaviour. It owns the parameter list it fills at
 * construction. Pushes towards the editor are routed into the editor-side hooks, and parameter
 * sets coming from the editor become stored, clamped values. Most virtual operations are empty or
 * answer false, so a subclass that overrides nothing acts as an editor that handles nothing.
 * PushAllParamsToEditor is the shared refresh path, reached from OnEditorOpened and
 * OnStateRestored.
 */
#include "IEditorDelegate.h"

#include "Trace.h"

#include <algorithm>

namespace iplug
{

IEditorDelegate::IEditorDelegate(int nParams)
{
  for (int i = 0; i < nParams; i++)
  {
    IParam* param = new IParam();
    // When Add fails, the new parameter is deleted and the loop stops, so NParams() can end up
    // below nParams. Later code must rely on NParams(), not the requested count.
    if (!mParams.Add(param))
    {
      delete param;
      break;
    }
  }
}

IEditorDelegate::~IEditorDelegate()
{
  mParams.DeleteAll();
}

void* IEditorDelegate::OpenEditor(void*)
{
  // No window is opened, yet the opened hook still runs, so every parameter value is pushed even
  // though nullptr is answered.
  OnEditorOpened();
  return nullptr;
}

void IEditorDelegate::CloseEditor()
{
  OnEditorClosing();
}

void IEditorDelegate::OnHostWindowResized(int, int) {}

void IEditorDelegate::OnEditorOpened()
{
  PushAllParamsToEditor();
}

void IEditorDelegate::OnEditorClosing() {}

void IEditorDelegate::OnParamChange(int) {}

void IEditorDelegate::OnParamChange(int paramIdx, ParamSource source, int)
{
  // Traces the change, then forwards it without source and offset. A plug-in that overrides only
  // the one-argument hook still sees every change.
  TraceLine(__func__, __LINE__, "idx:%i src:%s\n", paramIdx, ParamSourceName(source));
  OnParamChange(paramIdx);
}

void IEditorDelegate::OnEditorParamChange(int, ParamSource) {}

void IEditorDelegate::OnAllParamsChanged(ParamSource source)
{
  for (int i = 0; i < NParams(); i++)
  {
    // -1 marks a change outside an audio block. Each index reaches the plug-in hook before the
    // editor hook.
    OnParamChange(i, source, -1);
    OnEditorParamChange(i, source);
  }
}

void IEditorDelegate::OnEditorMidiMsg(const MidiMessage&) {}

void IEditorDelegate::OnEditorSysexMsg(const SysexMessage&) {}

bool IEditorDelegate::HandleMessage(int, int, int, const void*)
{
  return false;
}

void IEditorDelegate::OnStateRestored()
{
  PushAllParamsToEditor();
}

bool IEditorDelegate::HandleKeyDown(const KeyInput&)
{
  return false;
}

bool IEditorDelegate::HandleKeyUp(const KeyInput&)
{
  return false;
}

void IEditorDelegate::PushControlValueToEditor(int, double) {}

void IEditorDelegate::PushControlMsgToEditor(int ctrlTag, int msgTag, int dataSize, const void* data)
{
  // The tags are passed in HandleMessage's order: msgTag first, then ctrlTag.
  HandleMessage(msgTag, ctrlTag, dataSize, data);
}

void IEditorDelegate::PushMessageToEditor(int msgTag, int dataSize, const void* data)
{
  // -1 stands for no particular control.
  HandleMessage(msgTag, -1, dataSize, data);
}

void IEditorDelegate::PushMidiMsgToEditor(const MidiMessage& msg)
{
  OnEditorMidiMsg(msg);
}

void IEditorDelegate::PushSysexMsgToEditor(const SysexMessage& msg)
{
  OnEditorSysexMsg(msg);
}

void IEditorDelegate::PushParamValueToEditor(int paramIdx, double, bool)
{
  // The value and its kind are ignored here. Only the editor hook learns which index changed, with
  // kDelegate as the source.
  OnEditorParamChange(paramIdx, kDelegate);
}

void IEditorDelegate::PublishAllParamsFromEditor() {}

void IEditorDelegate::SetParamValueFromEditor(int paramIdx, double normalizedValue)
{
  IParam* param = GetParam(paramIdx);
  if (!param)
    return;
  // FromNormalized maps the value through the shape and clamps it, and SetValue clamps again. For
  // a linear 0..10 parameter stepped by 1, 0.25 gives 2.5, which is stored as 3 because rounding
  // moves halves away from zero. An index outside the list does nothing.
  param->SetValue(param->FromNormalized(normalizedValue));
  OnEditorParamChange(paramIdx, kUI);
}

bool IEditorDelegate::RequestEditorResize(int, int, bool)
{
  return false;
}

void IEditorDelegate::SendMidiFromEditor(const MidiMessage&) {}

void IEditorDelegate::SendSysexFromEditor(const SysexMessage&) {}

void IEditorDelegate::SendMessageFromEditor(int, int, int, const void*) {}

void IEditorDelegate::QueueMidiFromEditor(const MidiMessage&) {}

void IEditorDelegate::QueueSysexFromEditor(const SysexMessage&) {}

bool IEditorDelegate::ClampEditorSize(int& width, int& height) const
{
  // Both ends are inclusive: a size equal to a limit counts as inside.
  if (mMinWidth <= width && width <= mMaxWidth && mMinHeight <= height && height <= mMaxHeight)
    return true;
  // Each axis is clamped on its own. With limits 10..100000, a width of 5 becomes 10, while an
  // in-range height is kept; the answer is false either way.
  width = std::min(mMaxWidth, std::max(mMinWidth, width));
  height = std::min(mMaxHeight, std::max(mMinHeight, height));
  return false;
}

bool IEditorDelegate::WriteEditorState(ByteChunk&) const
{
  // Writes nothing and reports success, so an editor without state adds no bytes.
  return true;
}

int IEditorDelegate::ReadEditorState(const ByteChunk&, int start)
{
  // Answers start unchanged, meaning zero bytes were consumed; this is not the -1 failure value.
  return start;
}

void IEditorDelegate::SetEditorScreenScale(float) {}

void IEditorDelegate::PushAllParamsToEditor()
{
  for (int i = 0; i < NParams(); i++)
  {
    const IParam* param = GetParam(i);
    // GetParam is not checked here because i stays below NParams(). The current atomic value is
    // sent in normalised form.
    PushParamValueToEditor(i, param->NormalizeValue(param->Value()), true);
  }
}

void IEditorDelegate::SetEditorSize(int width, int height)
{
  // Stored without checking against the limits; clamping is left to ClampEditorSize.
  mEditorWidth = width;
  mEditorHeight = height;
}

void IEditorDelegate::SetEditorSizeLimits(int minWidth, int maxWidth, int minHeight, int maxHeight)
{
  // Swapped arguments are put in order, so minWidth 800 with maxWidth 400 gives 400..800. Equal
  // limits are allowed.
  mMinWidth = std::min(minWidth, maxWidth);
  mMaxWidth = std::max(minWidth, maxWidth);
  mMinHeight = std::min(minHeight, maxHeight);
  mMaxHeight = std::max(minHeight, maxHeight);
}

} // namespace iplug
