#pragma once

#include "ByteChunk.h"
#include "IParam.h"
#include "IPlugStructs.h"
#include "KeyInput.h"
#include "PtrList.h"

#include <cstdint>

namespace iplug
{

// The link between the processor side and the editor: owns the parameters and
// the editor's size limits, and carries parameter changes, MIDI, SysEx and
// messages in both directions. The virtual operations keep the order in which
// the class chain (editor delegate, graphics delegate, plug-in base, API base)
// extends them; the ...FromEditor operations are implemented by the API base.
class IEditorDelegate
{
public:
  // Creates nParams undefined parameters.
  explicit IEditorDelegate(int nParams);
  // Deletes the parameters, last first.
  virtual ~IEditorDelegate();
  IEditorDelegate(const IEditorDelegate&) = delete;
  IEditorDelegate& operator=(const IEditorDelegate&) = delete;

  // Opens the editor inside the parent window and answers its window; the base opens none.
  virtual void* OpenEditor(void* parent);
  // Closes the editor.
  virtual void CloseEditor();
  // The host resized the editor's window to width x height device pixels.
  virtual void OnHostWindowResized(int width, int height);
  // Called by the editor window once it has opened: shows every parameter's value.
  virtual void OnEditorOpened();
  // Called before the editor closes.
  virtual void OnEditorClosing();
  // A parameter changed: the plug-in's hook.
  virtual void OnParamChange(int paramIdx);
  // A parameter changed from source at sampleOffset (-1 outside a block); calls the one-argument hook.
  virtual void OnParamChange(int paramIdx, ParamSource source, int sampleOffset);
  // A parameter changed, seen from the editor's side.
  virtual void OnEditorParamChange(int paramIdx, ParamSource source);
  // Every parameter changed: both change hooks for each index in order.
  virtual void OnAllParamsChanged(ParamSource source);
  // A MIDI message reached the editor.
  virtual void OnEditorMidiMsg(const MidiMessage& msg);
  // A SysEx message reached the editor.
  virtual void OnEditorSysexMsg(const SysexMessage& msg);
  // A message for the plug-in; true when it was handled.
  virtual bool HandleMessage(int msgTag, int ctrlTag, int dataSize, const void* data);
  // The state was restored: shows every parameter's value.
  virtual void OnStateRestored();
  // Routes a key press to the editor; true when it was taken.
  virtual bool HandleKeyDown(const KeyInput& key);
  // Routes a key release to the editor; true when it was taken.
  virtual bool HandleKeyUp(const KeyInput& key);
  // Shows a normalised value in the control with the tag.
  virtual void PushControlValueToEditor(int ctrlTag, double normalizedValue);
  // Delivers a message to the control with the tag.
  virtual void PushControlMsgToEditor(int ctrlTag, int msgTag, int dataSize, const void* data);
  // Delivers a message to the editor.
  virtual void PushMessageToEditor(int msgTag, int dataSize, const void* data);
  // Delivers a MIDI message to the editor.
  virtual void PushMidiMsgToEditor(const MidiMessage& msg);
  // Delivers a SysEx message to the editor.
  virtual void PushSysexMsgToEditor(const SysexMessage& msg);
  // Shows a parameter value (normalised or plain) in the editor.
  virtual void PushParamValueToEditor(int paramIdx, double value, bool normalized);

  // The editor asks to publish every parameter value to the host.
  virtual void PublishAllParamsFromEditor();
  // The editor begins a gesture on a parameter.
  virtual void BeginParamEditFromEditor(int paramIdx) = 0;
  // The editor sets a normalised parameter value.
  virtual void SetParamValueFromEditor(int paramIdx, double normalizedValue);
  // The editor ends a gesture on a parameter.
  virtual void EndParamEditFromEditor(int paramIdx) = 0;
  // The editor asks to be resized; true when granted.
  virtual bool RequestEditorResize(int width, int height, bool needsPlatformResize);
  // The editor sends a MIDI message towards the processor.
  virtual void SendMidiFromEditor(const MidiMessage& msg);
  // The editor sends a SysEx message towards the processor.
  virtual void SendSysexFromEditor(const SysexMessage& msg);
  // The editor sends a message towards the plug-in.
  virtual void SendMessageFromEditor(int msgTag, int ctrlTag, int dataSize, const void* data);
  // Queues a MIDI message from the editor for the audio thread.
  virtual void QueueMidiFromEditor(const MidiMessage& msg);
  // Queues a SysEx message from the editor for the audio thread.
  virtual void QueueSysexFromEditor(const SysexMessage& msg);

  // Holds width and height inside the size limits; true when they were inside already.
  virtual bool ClampEditorSize(int& width, int& height) const;
  // Appends the editor's state; true on success.
  virtual bool WriteEditorState(ByteChunk& chunk) const;
  // Reads the editor's state at start; answers the end position or -1.
  virtual int ReadEditorState(const ByteChunk& chunk, int start);
  // Tells the editor the screen scale of its window.
  virtual void SetEditorScreenScale(float scale);

  // Shows every parameter's current value in the editor.
  void PushAllParamsToEditor();

  // The number of parameters.
  int NParams() const { return mParams.GetSize(); }
  // The parameter at index, or null outside 0 .. NParams() - 1.
  IParam* GetParam(int paramIdx) const { return mParams.Get(paramIdx); }

  // Editor width in editor units.
  int GetEditorWidth() const { return mEditorWidth; }
  // Editor height in editor units.
  int GetEditorHeight() const { return mEditorHeight; }
  // Size limits.
  int GetMinWidth() const { return mMinWidth; }
  int GetMaxWidth() const { return mMaxWidth; }
  int GetMinHeight() const { return mMinHeight; }
  int GetMaxHeight() const { return mMaxHeight; }
  // Sets the editor size in editor units.
  void SetEditorSize(int width, int height);
  // Sets the size limits (each pair is ordered, smaller first).
  void SetEditorSizeLimits(int minWidth, int maxWidth, int minHeight, int maxHeight);

private:
  PtrList<IParam> mParams;
  int mEditorWidth = 0;
  int mEditorHeight = 0;
  int mMinWidth = 10;
  int mMaxWidth = 100000;
  int mMinHeight = 10;
  int mMaxHeight = 100000;
};

} // namespace iplug
