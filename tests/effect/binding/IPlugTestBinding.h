#pragma once

#include "IPlugAPIBase.h"
#include "IPlugProcessor.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace iplug
{

// The API type of the variant being built.
#if VARNOOK_AAX
inline constexpr ApiType kVariantApi = kAPIAAX;
#else
inline constexpr ApiType kVariantApi = kAPIVST3;
#endif

// What the test binding's creator hands the plug-in constructor: which
// deliverable the instance acts as.
struct InstanceInfo
{
  ApiType api = kVariantApi; // 1 VST3, 4 AAX
};

// A binding base for tests and tools, standing in for the VST3 or AAX wrapper:
// it acts as either deliverable (the API type of its instance information),
// records the latencies reported to the "host", and feeds double-precision
// blocks through the processor as a binding does. It starts no idle timer
// (tests call Tick themselves, or start the timer when they mean to).
class IPlugTestBinding : public IPlugAPIBase, public IPlugProcessor
{
public:
  // Latency reports kept; later ones are counted but not kept.
  static constexpr int kMaxLatencyReports = 256;

  // Builds both framework bases from the configuration, with the pass-through delay line.
  IPlugTestBinding(const InstanceInfo& info, const PlugConfig& config);
  // Runs the teardown probe, if any, before the framework bases go.
  ~IPlugTestBinding() override;

  // Records the report, then sets the processor's latency.
  void ChangeLatency(int32_t samples) override;
  // A test host takes no MIDI.
  bool SendMidiToHost(const MidiMessage& message) override;
  // Records "begin <index>".
  void BeginHostParamEdit(int paramIdx) override;
  // Records "perform <index> <normalised value>".
  void SendParamValueToHost(int paramIdx, double normalizedValue) override;
  // Records "end <index>".
  void EndHostParamEdit(int paramIdx) override;

  // Processes one block with nIn input and nOut output channels (1 or 2
  // each), in place when inputs and outputs are the same buffers. Grows the
  // processor's block size to nFrames first (which allocates, as a host's
  // setup call would), so the plug-in sees the whole block at once.
  void ProcessBlock(double* const* inputs, int nIn, double* const* outputs, int nOut, int nFrames);
  // Passes one block through delayed by the latency, without the plug-in, as
  // the VST3 binding does with a block the host bypasses.
  void PassThrough(double* const* inputs, int nIn, double* const* outputs, int nOut, int nFrames);
  // Connects nIn input and nOut output channels (the rest unconnected).
  void ConnectChannels(int nIn, int nOut);
  // One 20 ms idle tick.
  void Tick() { OnIdleTimer(); }
  // Calls probe at the start of every idle tick, before the plug-in's hook.
  void SetIdleProbe(std::function<void()> probe) { mIdleProbe = std::move(probe); }
  // Calls probe when the binding part is destroyed, after the plug-in's own part.
  void SetTeardownProbe(std::function<void()> probe) { mTeardownProbe = std::move(probe); }
  // The idle tick's binding work: the idle probe.
  void OnBindingIdle() override;
  // Calls probe at the start of every editor share of an idle tick, on the thread that runs it.
  void SetEditorIdleProbe(std::function<void()> probe) { mEditorIdleProbe = std::move(probe); }
  // The idle tick's editor share: the editor idle probe, then the framework's share.
  void OnEditorIdle() override;

  // The edit gestures and values sent to the "host", oldest first.
  std::vector<std::string> hostEdits;

  // The number of latency reports so far.
  int LatencyReportCount() const { return mReportCount; }
  // The latency of report index (0 first).
  int32_t LatencyReport(int index) const { return mReports[index]; }
  // The latency of the last report, or -1 when none was made.
  int32_t LastLatencyReport() const { return mReportCount > 0 ? mReports[std::min(mReportCount, kMaxLatencyReports) - 1] : -1; }

private:
  // Attaches the block's buffers, connecting channels when the layout changed.
  void Attach(double* const* inputs, int nIn, double* const* outputs, int nOut, int nFrames);

  std::array<int32_t, kMaxLatencyReports> mReports{};
  int mReportCount = 0;
  std::function<void()> mIdleProbe;
  std::function<void()> mEditorIdleProbe;
  std::function<void()> mTeardownProbe;
};

} // namespace iplug
