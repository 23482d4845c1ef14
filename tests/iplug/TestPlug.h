#pragma once

// A small plug-in built the way the bindings build one: it derives from
// IPlugAPIBase and IPlugProcessor, acts as the VST3 (1) or AAX (4) API type,
// connects every channel, sets a block size, makes the latency delay line and
// starts the idle timer. It records what the framework calls on it and gives
// tests the binding's side of the queues.

#include "IPlugAPIBase.h"
#include "IPlugProcessor.h"

#include <atomic>
#include <string>
#include <utility>
#include <vector>

namespace iplug
{

// The test plug-in's configuration: two parameters, mono or stereo, an editor.
inline PlugConfig TestPlugConfig(bool hasUI = true)
{
  PlugConfig config;
  config.nParams = 2;
  config.nPresets = 1;
  config.channelIO = "1-1 2-2";
  config.pluginName = "TestPlug";
  config.productName = "TestPlug Product";
  config.makerName = "Test Maker";
  config.version = 0x00010203;
  config.uniqueId = FourCC("Tpl1");
  config.makerId = FourCC("Tmkr");
  config.hasUI = hasUI;
  config.editorWidth = 600;
  config.editorHeight = 350;
  config.minWidth = 300;
  config.maxWidth = 2400;
  config.minHeight = 175;
  config.maxHeight = 1400;
  return config;
}

class TestPlug : public IPlugAPIBase, public IPlugProcessor
{
public:
  // A parameter value change seen by the editor side.
  struct EditorValue
  {
    int paramIdx;
    double value;
    bool normalized;
    bool operator==(const EditorValue&) const = default;
  };

  // A message delivered to a control.
  struct ControlMessage
  {
    int ctrlTag;
    int msgTag;
    int dataSize;
    std::vector<uint8_t> bytes;
  };

  explicit TestPlug(ApiType api, const PlugConfig& config = TestPlugConfig())
    : IPlugAPIBase(config, api)
    , IPlugProcessor(config)
  {
    GetParam(0)->DefineDouble("Gain", 0.0, -20.0, 0.0, 0.1, "dB");
    GetParam(1)->DefineEnum("Mode", 0, 3, "", 0, "", "Clip", "Off", "Limit");
    SetChannelsConnected(kInput, 0, NChannels(kInput), true);
    SetChannelsConnected(kOutput, 0, NChannels(kOutput), true);
    ChangeBlockSize(512);
    CreateLatencyDelay();
    timerStarted = StartIdleTimer();
  }

  // As a binding does before the most derived part goes away.
  ~TestPlug() override { StopIdleTimer(); }

  // Host side of the binding.
  bool SendMidiToHost(const MidiMessage& message) override
  {
    midiToHost.push_back(message);
    return true;
  }
  void BeginHostParamEdit(int paramIdx) override { hostCalls.push_back("begin " + std::to_string(paramIdx)); }
  void EndHostParamEdit(int paramIdx) override { hostCalls.push_back("end " + std::to_string(paramIdx)); }
  void SendParamValueToHost(int paramIdx, double normalizedValue) override
  {
    hostCalls.push_back("value " + std::to_string(paramIdx) + " " + std::to_string(normalizedValue));
  }
  bool ResizeHostEditor(int width, int height) override
  {
    hostCalls.push_back("resize " + std::to_string(width) + "x" + std::to_string(height));
    return hostResizeAnswer;
  }

  // Plug-in and editor hooks.
  void OnParamChange(int paramIdx) override { paramChanges.push_back(paramIdx); }
  void OnEditorParamChange(int paramIdx, ParamSource source) override
  {
    editorParamSources.emplace_back(paramIdx, source);
  }
  void PushParamValueToEditor(int paramIdx, double value, bool normalized) override
  {
    editorValues.push_back({paramIdx, value, normalized});
    IPlugAPIBase::PushParamValueToEditor(paramIdx, value, normalized);
  }
  void OnEditorMidiMsg(const MidiMessage& msg) override { editorMidi.push_back(msg); }
  void OnEditorSysexMsg(const SysexMessage& msg) override
  {
    editorSysex.emplace_back(msg.data, msg.data + msg.size);
  }
  void PushControlMsgToEditor(int ctrlTag, int msgTag, int dataSize, const void* data) override
  {
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    controlMessages.push_back({ctrlTag, msgTag, dataSize, std::vector<uint8_t>(bytes, bytes + dataSize)});
  }
  bool HandleMessage(int msgTag, int ctrlTag, int dataSize, const void*) override
  {
    hostCalls.push_back("message " + std::to_string(msgTag) + " " + std::to_string(ctrlTag) + " " +
                        std::to_string(dataSize));
    return true;
  }
  void OnIdleTick() override { idleTicks.fetch_add(1); }

  // The binding's side of the queues.
  bool PopMidiFromEditor(MidiMessage& msg) { return mMidiMsgsFromEditor.Pop(msg); }
  bool PopSysexFromEditor(SysexItem& item) { return mSysExDataFromEditor.Pop(item); }
  bool PushMidiToEditor(const MidiMessage& msg) { return mMidiMsgsFromProcessor.Push(msg); }
  bool PushSysexToEditor(const SysexItem& item) { return mSysExDataFromProcessor.Push(item); }
  uint64_t ParamChangesWaiting() const { return mParamChangeToUIQueue.ElementsAvailable(); }

  // Usable places and block bytes of the five queues, in declaration order.
  std::vector<int> QueueCapacities() const
  {
    return {mParamChangeToUIQueue.Capacity(), mMidiMsgsFromEditor.Capacity(), mMidiMsgsFromProcessor.Capacity(),
            mSysExDataFromEditor.Capacity(), mSysExDataFromProcessor.Capacity()};
  }
  std::vector<int32_t> QueueBytes() const
  {
    return {mParamChangeToUIQueue.BufferBytes(), mMidiMsgsFromEditor.BufferBytes(),
            mMidiMsgsFromProcessor.BufferBytes(), mSysExDataFromEditor.BufferBytes(),
            mSysExDataFromProcessor.BufferBytes()};
  }

  bool timerStarted = false;
  bool hostResizeAnswer = true;
  std::vector<MidiMessage> midiToHost;
  std::vector<std::string> hostCalls;
  std::vector<int> paramChanges;
  std::vector<std::pair<int, ParamSource>> editorParamSources;
  std::vector<EditorValue> editorValues;
  std::vector<MidiMessage> editorMidi;
  std::vector<std::vector<uint8_t>> editorSysex;
  std::vector<ControlMessage> controlMessages;
  std::atomic<int> idleTicks{0};
};

} // namespace iplug
