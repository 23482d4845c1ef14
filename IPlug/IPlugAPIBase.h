#pragma once

#include "HeapString.h"
#include "IPlugStructs.h"
#include "IPluginBase.h"
#include "PlugConfig.h"
#include "RingQueue.h"
#include "Timer.h"

#include <cstdint>
#include <mutex>

namespace iplug
{

// The interval of the idle timer, in milliseconds.
inline constexpr int32_t kIdleTimerIntervalMs = 20;

// The last framework class of the plug-in's primary chain and the direct base
// of both binding wrappers. It takes the configuration and the API type,
// routes the editor's parameter gestures to the binding's host operations,
// owns the lock-free queues between the host's threads, the audio thread and
// the editor, runs the 20 ms idle timer that drains them towards the editor,
// and identifies the host from its name.
class IPlugAPIBase : public IPluginBase
{
public:
  // Copies the configuration (names cut to 128 bytes, size limits ordered) and
  // sizes the queues; the binding starts the idle timer.
  IPlugAPIBase(const PlugConfig& config, ApiType api);
  // Stops the idle timer before anything else is freed.
  ~IPlugAPIBase() override;

  // Sends every parameter's normalised value to the host.
  void PublishAllParamsFromEditor() override;
  // Begins a host gesture on the parameter.
  void BeginParamEditFromEditor(int paramIdx) override;
  // Applies the editor's value (host, change hooks), then the editor's own hook.
  void SetParamValueFromEditor(int paramIdx, double normalizedValue) override;
  // Ends a host gesture on the parameter.
  void EndParamEditFromEditor(int paramIdx) override;
  // Asks the host to resize its window when the platform must resize; true otherwise.
  bool RequestEditorResize(int width, int height, bool needsPlatformResize) override;
  // Queues the message for the audio thread.
  void SendMidiFromEditor(const MidiMessage& msg) override;
  // Queues the message for the audio thread.
  void SendSysexFromEditor(const SysexMessage& msg) override;
  // Hands the message to the plug-in's message handler.
  void SendMessageFromEditor(int msgTag, int ctrlTag, int dataSize, const void* data) override;
  // Pushes the message onto the MIDI-from-editor queue (dropped when full).
  void QueueMidiFromEditor(const MidiMessage& msg) override;
  // Copies the message into a queue item and pushes it onto the SysEx-from-editor
  // queue. A message longer than an item (512 bytes) or with a negative size is
  // dropped: a cut SysEx message would reach the host malformed.
  void QueueSysexFromEditor(const SysexMessage& msg) override;

  // Called by SetHost after OnHostDetected.
  virtual void InitForHost();
  // The name of a MIDI note for the host's program list; the base has none.
  virtual bool GetNoteName(int note, HeapString& out);
  // The plug-in's hook, called on every idle tick on the idle timer's thread;
  // it must not reach the editor (see OnEditorIdleTick).
  virtual void OnIdleTick();
  // The plug-in's hook for the editor share of every idle tick, called on the
  // editor's thread (or, while no editor is open, wherever the share runs).
  virtual void OnEditorIdleTick();
  // Binding work for the idle timer, before OnIdleTick.
  virtual void OnBindingIdle() {}
  // The host switched its bypass (AAX render).
  virtual void OnHostBypassChanged(bool bypassed);
  // True when the plug-in handles the host's bypass itself.
  virtual bool ProcessesBypassItself();
  // The colour of the host track; answers 0 and black in the base.
  virtual int GetHostChannelColour(int& red, int& green, int& blue);
  // The name of the host track; empty in the base.
  virtual void GetHostChannelName(HeapString& out);
  // The index of the host track; 0 in the base.
  virtual int GetHostChannelIndex();
  // The namespace of the host track; empty in the base.
  virtual void GetHostChannelNamespace(HeapString& out);
  // The order of the host track's namespace; 0 in the base.
  virtual int GetHostChannelNamespaceOrder();
  // Queues a parameter value for the editor (a normalised value is made plain
  // first); dropped when the queue is full. Safe from several host threads.
  virtual void QueueParamValueForEditor(int paramIdx, double value, bool normalized);
  // Called by SetHost once the host is identified.
  virtual void OnHostDetected();
  // Asks the host to resize the editor's window; false in the base.
  virtual bool ResizeHostEditor(int width, int height);
  // Tells the host a gesture on the parameter begins.
  virtual void BeginHostParamEdit(int paramIdx);
  // Tells the host a gesture on the parameter ends.
  virtual void EndHostParamEdit(int paramIdx);
  // Sends a normalised parameter value to the host.
  virtual void SendParamValueToHost(int paramIdx, double normalizedValue);

  // Names the host: stores the name and packed version and looks up its id.
  void SetHost(const char* name, int32_t version);
  // The text "v<major>.<minor>.<patch>" of a packed version.
  static void GetHostVersionText(int32_t version, HeapString& out);
  // Sets the parameter from the editor's normalised value, sends it to the
  // host and runs the change hooks with source "UI".
  void ApplyEditorParamChange(int paramIdx, double normalizedValue);

  // Starts (or restarts) the 20 ms idle timer; false when the platform
  // refused it, in which case the queues are not drained towards the editor.
  bool StartIdleTimer();
  // Stops and deletes the idle timer; when it returns the idle function is not
  // running. The timer calls into the instance's most derived part, so that
  // part's destructor calls it first, before any of its members go; the
  // bindings and this class call it again on their way out (then it does nothing).
  void StopIdleTimer();
  // The idle timer's function: the binding's idle work and OnIdleTick here,
  // then the editor share (see IGEditorDelegate::RequestEditorIdle).
  void OnIdleTimer();
  // The idle tick's editor share: drains the queues towards the editor (when
  // the plug-in has one), then calls OnEditorIdleTick.
  void OnEditorIdle() override;

protected:
  // Parameter values for the editor: host thread(s) -> editor share.
  RingQueue<ParamChange, 512> mParamChangeToUIQueue;
  // MIDI: editor -> audio thread.
  RingQueue<MidiMessage, 32> mMidiMsgsFromEditor;
  // MIDI: audio thread -> editor share.
  RingQueue<MidiMessage, 32> mMidiMsgsFromProcessor;
  // SysEx: editor -> audio thread (the bindings' MIDI output).
  RingQueue<SysexItem, 4> mSysExDataFromEditor;
  // SysEx: nothing in this system -> editor share.
  RingQueue<SysexItem, 4> mSysExDataFromProcessor;
  // Where the VST3 binding's MIDI output copies each outgoing SysEx item.
  SysexItem mSysexScratch;

private:
  Timer* mIdleTimer = nullptr;
  // Serialises producers of the parameter queue, which is single-producer by
  // design but may be fed from several host threads. Never taken by the consumer.
  std::mutex mParamQueueProducers;
};

} // namespace iplug
