/*
 * Sets up the plug-in's identity and editor size from the configuration, and turns editor gestures
 * into host hooks that this base leaves empty for a binding to override. MIDI and SysEx from the
 * editor wait in queues for the audio thread. The idle timer runs the binding's idle work, then
 * the plug-in's tick, then asks for the editor share. That share (OnEditorIdle) drains the
 * parameter, MIDI and SysEx queues into the editor. SetHost records who the host is, then calls
 * OnHostDetected and InitForHost in that order.
 */
#include "IPlugAPIBase.h"

#include "HostNames.h"
#include "Trace.h"

#include <cstring>
#include <utility>

namespace iplug
{

namespace
{
// Plug-in, product and maker names keep at most this many bytes.
constexpr int32_t kMaxNameBytes = 128;
// The host version text holds at most this many bytes.
constexpr int32_t kMaxVersionText = 32;
} // namespace

IPlugAPIBase::IPlugAPIBase(const PlugConfig& config, ApiType api)
  : IPluginBase(config.nParams, config.nPresets)
{
  mUniqueID = config.uniqueId;
  mMfrID = config.makerId;
  mVersion = config.version;
  mPluginName.Set(config.pluginName, kMaxNameBytes);
  mProductName.Set(config.productName, kMaxNameBytes);
  mMfrName.Set(config.makerName, kMaxNameBytes);
  mHasUI = config.hasUI;
  mHostResize = config.hostResize;
  SetEditorSize(config.editorWidth, config.editorHeight);
  SetEditorSizeLimits(config.minWidth, config.maxWidth, config.minHeight, config.maxHeight);
  mStateChunks = config.stateChunks;
  mBundleID.Set(config.bundleId);
  mAppGroupID.Set(config.appGroupId);
  mAPI = api;
}

IPlugAPIBase::~IPlugAPIBase()
{
  StopIdleTimer();
}

void IPlugAPIBase::PublishAllParamsFromEditor()
{
  // Value() is the plain value, so each one is normalised before sending; in the base
  // SendParamValueToHost does nothing, so nothing reaches a host unless the binding overrides it.
  for (int i = 0; i < NParams(); ++i)
  {
    const IParam* param = GetParam(i);
    SendParamValueToHost(i, param->NormalizeValue(param->Value()));
  }
}

void IPlugAPIBase::BeginParamEditFromEditor(int paramIdx)
{
  BeginHostParamEdit(paramIdx);
}

void IPlugAPIBase::SetParamValueFromEditor(int paramIdx, double normalizedValue)
{
  // The plug-in's parameter is set and the host told before the editor delegate's own hook runs.
  ApplyEditorParamChange(paramIdx, normalizedValue);
  IEditorDelegate::SetParamValueFromEditor(paramIdx, normalizedValue);
}

void IPlugAPIBase::EndParamEditFromEditor(int paramIdx)
{
  EndHostParamEdit(paramIdx);
}

bool IPlugAPIBase::RequestEditorResize(int width, int height, bool needsPlatformResize)
{
  // In the base ResizeHostEditor answers false, so a resize the platform needs fails unless a
  // binding overrides it.
  return needsPlatformResize ? ResizeHostEditor(width, height) : true;
}

void IPlugAPIBase::SendMidiFromEditor(const MidiMessage& msg)
{
  QueueMidiFromEditor(msg);
}

void IPlugAPIBase::SendSysexFromEditor(const SysexMessage& msg)
{
  QueueSysexFromEditor(msg);
}

void IPlugAPIBase::SendMessageFromEditor(int msgTag, int ctrlTag, int dataSize, const void* data)
{
  // Runs at once on the caller's thread; unlike MIDI and SysEx, nothing is queued.
  HandleMessage(msgTag, ctrlTag, dataSize, data);
}

void IPlugAPIBase::QueueMidiFromEditor(const MidiMessage& msg)
{
  mMidiMsgsFromEditor.Push(msg);
}

void IPlugAPIBase::QueueSysexFromEditor(const SysexMessage& msg)
{
  // Checked before the copy so memcpy never writes past the item's data; a size of 0 passes and
  // copies nothing.
  if (msg.size < 0 || msg.size > kMaxSysexBytes)
  {
    TraceLine(__FUNCTION__, __LINE__, "dropped a SysEx message of %d bytes\n", msg.size);
    return;
  }
  SysexItem item;
  item.offset = msg.offset;
  item.size = msg.size;
  // With null data the copy is skipped and only the offset and size are queued.
  if (msg.data)
    std::memcpy(item.data, msg.data, static_cast<size_t>(msg.size));
  mSysExDataFromEditor.Push(item);
}

void IPlugAPIBase::InitForHost() {}

bool IPlugAPIBase::GetNoteName(int, HeapString& out)
{
  out.Set("");
  return false;
}

void IPlugAPIBase::OnIdleTick() {}

void IPlugAPIBase::OnEditorIdleTick() {}

void IPlugAPIBase::OnHostBypassChanged(bool) {}

bool IPlugAPIBase::ProcessesBypassItself()
{
  return false;
}

int IPlugAPIBase::GetHostChannelColour(int& red, int& green, int& blue)
{
  red = green = blue = 0;
  return 0;
}

void IPlugAPIBase::GetHostChannelName(HeapString& out)
{
  out.Set("");
}

int IPlugAPIBase::GetHostChannelIndex()
{
  return 0;
}

void IPlugAPIBase::GetHostChannelNamespace(HeapString& out)
{
  out.Set("");
}

int IPlugAPIBase::GetHostChannelNamespaceOrder()
{
  return 0;
}

void IPlugAPIBase::QueueParamValueForEditor(int paramIdx, double value, bool normalized)
{
  const IParam* param = GetParam(paramIdx);
  // An unknown index is ignored rather than queued.
  if (!param)
    return;
  if (normalized)
    value = param->FromNormalized(value);
  // The lock covers only the push, so producers never wait on the editor share.
  std::lock_guard lock(mParamQueueProducers);
  mParamChangeToUIQueue.Push(ParamChange{paramIdx, value});
}

void IPlugAPIBase::OnHostDetected() {}

bool IPlugAPIBase::ResizeHostEditor(int, int)
{
  return false;
}

void IPlugAPIBase::BeginHostParamEdit(int) {}

void IPlugAPIBase::EndHostParamEdit(int) {}

void IPlugAPIBase::SendParamValueToHost(int, double) {}

void IPlugAPIBase::SetHost(const char* name, int32_t version)
{
  // A null name is stored as empty text.
  mHostName.Set(name ? name : "");
  mHost = LookUpHostId(name);
  mHostVersion = version;

  HeapString versionText;
  GetHostVersionText(version, versionText);
  // An mHost of 0 means the lookup found no match and prints "host_unknown".
  TraceLine(__FUNCTION__, __LINE__, "host_%sknown:%s:%s", mHost == 0 ? "un" : "", mHostName.Get(), versionText.Get());

  OnHostDetected();
  InitForHost();
}

void IPlugAPIBase::GetHostVersionText(int32_t version, HeapString& out)
{
  // The packed version holds major in the bits above 16, then minor and patch as bytes: 0x020A05
  // gives "v2.10.5".
  out.SetFormatted(kMaxVersionText, "v%d.%d.%d", version >> 16, (version >> 8) & 255, version & 255);
}

void IPlugAPIBase::ApplyEditorParamChange(int paramIdx, double normalizedValue)
{
  IParam* param = GetParam(paramIdx);
  if (!param)
    return;
  // The parameter gets the plain value, while the host gets the normalised value exactly as the
  // editor sent it.
  param->SetValue(param->FromNormalized(normalizedValue));
  SendParamValueToHost(paramIdx, normalizedValue);
  OnParamChange(paramIdx, kUI, -1);
}

bool IPlugAPIBase::StartIdleTimer()
{
  // Stopping first means a restart never leaves two timers calling OnIdleTimer.
  StopIdleTimer();
  mIdleTimer = Timer::Start([this](Timer&) { OnIdleTimer(); }, kIdleTimerIntervalMs);
  // A null timer means Timer::Start failed.
  return mIdleTimer != nullptr;
}

void IPlugAPIBase::StopIdleTimer()
{
  // The pointer is cleared before the delete, so a second call deletes nullptr and does nothing.
  delete std::exchange(mIdleTimer, nullptr);
}

void IPlugAPIBase::OnIdleTimer()
{
  OnBindingIdle();
  OnIdleTick();
  RequestEditorIdle();
}

void IPlugAPIBase::OnEditorIdle()
{
  // Without a UI the queues are not drained, but OnEditorIdleTick still runs.
  if (HasUI())
  {
#if !VARNOOK_VST3
    // Only the AAX binding fills the parameter queue.
    ParamChange change;
    while (mParamChangeToUIQueue.Pop(change))
      PushParamValueToEditor(change.paramIdx, change.value, false);
#endif
    MidiMessage midi;
    while (mMidiMsgsFromProcessor.Pop(midi))
      PushMidiMsgToEditor(midi);

    SysexItem item;
    while (mSysExDataFromProcessor.Pop(item))
      PushSysexMsgToEditor(SysexMessage{item.offset, item.size, item.data});
  }
  OnEditorIdleTick();
}

} // namespace iplug
