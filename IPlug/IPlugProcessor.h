#pragma once

#include "ChannelIOConfig.h"
#include "HeapBuffer.h"
#include "HeapString.h"
#include "IPlugStructs.h"
#include "LatencyDelay.h"
#include "PlugConfig.h"
#include "PtrList.h"

#include <atomic>
#include <cstdint>

namespace iplug
{

// The transport of the current block, filled by the bindings before each block.
struct TimeInfo
{
  double tempo = 120.0;          // beats per minute
  double samplePos = -1.0;       // samples since the project start; -1 until a host gives it
  double ppqPos = -1.0;          // musical position in quarter notes
  double lastBar = -1.0;         // start of the last bar in quarter notes
  double cycleStart = -1.0;      // loop start in quarter notes
  double cycleEnd = -1.0;        // loop end in quarter notes
  int32_t numerator = 4;         // time-signature numerator
  int32_t denominator = 4;       // time-signature denominator
  bool transportIsRunning = false; // the host's transport plays
  bool transportLoopEnabled = false; // the host's loop is active
};

// Per-channel state of the processor.
struct ChannelData
{
  bool connected = false;         // the host supplies this channel
  float* hostFloat = nullptr;     // single-precision host buffer attached for this block
  double* hostDouble = nullptr;   // double-precision host buffer used in place for this block
  HeapBuffer buffer{4096};        // conversion buffer, one block of doubles

  // The conversion buffer's samples.
  double* Samples() const { return reinterpret_cast<double*>(buffer.Get()); }
};

// Element-wise float to double conversion; nothing for a count below 1.
void ConvertFloatToDouble(double* destination, const float* source, int32_t count);
// Element-wise double to float conversion; nothing for a count below 1.
void ConvertDoubleToFloat(float* destination, const double* source, int32_t count);

// The audio side of a plug-in: channel configurations, per-channel conversion
// buffers, block processing, pass-through with latency compensation, sample
// rate, block size, latency, tail and transport. The bindings drive it from
// the host's audio thread; the plug-in overrides RenderBlock.
//
// A host block longer than the block size is processed in pieces of at most
// the block size, so conversion buffers never overflow and the audio thread
// never allocates.
class IPlugProcessor
{
public:
  // Parses the configuration's channel I/O text and creates one channel record
  // per input and output channel the largest configuration needs.
  explicit IPlugProcessor(const PlugConfig& config);
  // Frees channel data, configurations, the delay line and the pointer arrays.
  virtual ~IPlugProcessor();
  IPlugProcessor(const IPlugProcessor&) = delete;
  IPlugProcessor& operator=(const IPlugProcessor&) = delete;

  // The plug-in's block processor; the base copies input i to output i and
  // zeroes outputs without an input.
  virtual void RenderBlock(double** inputs, double** outputs, int32_t nFrames);
  // Called by the AAX binding while bypassed, for plug-ins that do not bypass themselves.
  virtual void RenderBypassed(double** inputs, int32_t nFrames);
  // A MIDI message for the processor; the base sends it on to the host.
  virtual void HandleMidiMsg(const MidiMessage& message);
  // A system-exclusive message for the processor; ignored by the base.
  virtual void HandleSysex(const SysexMessage& message);
  // The host reset processing (rate, block size or stream changed).
  virtual void OnProcessingReset();
  // The host activated or deactivated processing.
  virtual void OnActiveChanged(bool active);
  // Sends a MIDI message to the host; the binding implements it.
  virtual bool SendMidiToHost(const MidiMessage& message) = 0;
  // Sends every message in order; true only when every one was sent.
  virtual bool SendMidiListToHost(const MidiMessage* messages, int32_t count);
  // Sends a system-exclusive message to the host; the base cannot.
  virtual bool SendSysexToHost(const SysexMessage& message);
  // The display name of a bus ("Input", "Main", "Aux", "Output 2"...).
  virtual void BusName(Direction direction, int32_t busIdx, int32_t nBuses, HeapString& out) const;
  // Sets the latency and re-lengths the pass-through delay line inside its
  // reserved room; safe on the audio thread. Bindings extend it to tell the host.
  virtual void ChangeLatency(int32_t samples);
  // Stores the tail length in samples.
  virtual void SetTailLength(int32_t samples);

  // Parses a channel I/O text ("1-1 2-2") into configurations, appended to
  // configs, and answers the number of configurations; the four maxima become
  // the largest channel totals and bus counts seen.
  static int32_t ParseChannelLayout(const char* text, PtrList<ChannelIOConfig>& configs, int32_t& maxInputs,
                                    int32_t& maxOutputs, int32_t& maxInputBuses, int32_t& maxOutputBuses);

  // The largest bus count of a direction over all configurations; configIdx
  // becomes the last configuration that has it (-1 without configurations).
  int32_t MaxBusCount(Direction direction, int32_t& configIdx) const;
  // The largest channel count of a bus over all configurations (0 when no
  // configuration has that bus), or -1 when the first configuration has a
  // wildcard bus in that direction.
  int32_t MaxBusChannels(Direction direction, int32_t busIdx) const;
  // The index of the first configuration whose buses match the given channel
  // counts bus by bus, in and out; -1 when none does.
  int32_t FindConfigByChannelCounts(const int32_t* inputCounts, int32_t nInputBuses, const int32_t* outputCounts,
                                    int32_t nOutputBuses) const;
  // The number of configurations.
  int32_t NIOConfigs() const { return mIOConfigs.GetSize(); }
  // A configuration, or null outside the range.
  const ChannelIOConfig* GetIOConfig(int32_t index) const { return mIOConfigs.Get(index); }

  // The number of channel records of a direction.
  int32_t NChannels(Direction direction) const { return mChannelData[direction].GetSize(); }
  // The channels first .. first + count - 1 that exist in a direction, as the
  // half-open range [begin, end) (empty when none does).
  struct ChannelRange
  {
    int32_t begin; // the first existing channel of the range
    int32_t end;   // one past the last
  };
  // The existing channels among first .. first + count - 1 of a direction.
  ChannelRange ExistingChannels(Direction direction, int32_t first, int32_t count) const;
  // The number of connected channels of a direction.
  int32_t ConnectedChannelCount(Direction direction) const;
  // True when the channel exists and is connected.
  bool IsChannelConnected(Direction direction, int32_t channel) const;
  // Marks the existing channels first .. first + count - 1 (un)connected; an
  // unconnected channel processes its own conversion buffer.
  void SetChannelsConnected(Direction direction, int32_t first, int32_t count, bool connected);
  // Attaches single-precision host buffers to the connected channels among
  // first .. first + count - 1, one host pointer per connected channel. Inputs
  // are converted to doubles now (up to the block size; later pieces at
  // processing); outputs are converted back by the Host operations.
  void AttachHostBuffers(Direction direction, int32_t first, int32_t count, float* const* hostBuffers, int32_t nFrames);
  // Attaches double-precision host buffers, processed in place.
  void AttachHostDoubleBuffers(Direction direction, int32_t first, int32_t count, double* const* hostBuffers);

  // Renders the block and converts the outputs back to the host's buffers.
  void ProcessHostBlock(int32_t nFrames);
  // Renders the block with the attached pointers, converting nothing back.
  void ProcessScratchBlock(int32_t nFrames);
  // ProcessScratchBlock for a block that is also passed through (a crossfade into or
  // out of a bypass): the pass-through delay line hears the block once, from the pass-through.
  void ProcessCrossfadeBlock(int32_t nFrames);
  // Passes the inputs through to the outputs, delayed by the latency.
  void PassThroughBlock(int32_t nFrames);
  // PassThroughBlock, then converts the outputs back to the host's buffers.
  void PassThroughHostBlock(int32_t nFrames);
  // The channel pointer array of a direction as the last block operation left it.
  double** ChannelPointers(Direction direction) const { return Pointers(direction); }
  // Zeroes every channel's conversion buffer for the current block size.
  void ZeroChannelBuffers();

  // Sizes every conversion buffer for nFrames and zeroes it; may allocate, so
  // bindings call it from the host's setup calls. Answers false (block size
  // unchanged) when the memory cannot be had.
  bool ChangeBlockSize(int32_t nFrames);
  // Makes the pass-through delay line for the current channels and latency
  // (only when an input channel exists); may allocate. Answers false when the
  // memory cannot be had.
  bool CreateLatencyDelay();
  // Reserves room for latencies up to maxSamples so that later latency changes
  // never allocate; call it off the audio thread, before or after
  // CreateLatencyDelay. A larger latency is delayed by the reserved room only.
  bool ReserveLatency(int32_t maxSamples);
  // Silences the pass-through delay line before the next pass-through block,
  // from any thread; allocates nothing.
  void ClearLatencyDelay();

  // Sample rate in Hz.
  double GetSampleRate() const { return mSampleRate.load(std::memory_order_relaxed); }
  // Set by the bindings from the host's setup.
  void SetSampleRate(double sampleRate) { mSampleRate.store(sampleRate, std::memory_order_relaxed); }
  // Frames per block (the conversion buffers' length).
  int32_t GetBlockSize() const { return mBlockSize; }
  // Latency in samples, as reported to hosts.
  int32_t GetLatency() const { return mLatency.load(std::memory_order_relaxed); }
  // Tail length in samples.
  int32_t GetTailSize() const { return mTailSize.load(std::memory_order_relaxed); }
  // True while the host bypasses the plug-in.
  bool GetBypassed() const { return mBypassed.load(std::memory_order_relaxed); }
  // Set by the bindings from the host's bypass.
  void SetBypassed(bool bypassed) { mBypassed.store(bypassed, std::memory_order_relaxed); }
  // True while the host renders offline.
  bool GetRenderingOffline() const { return mRenderingOffline.load(std::memory_order_relaxed); }
  // Set by the VST3 binding from the process mode.
  void SetRenderingOffline(bool offline) { mRenderingOffline.store(offline, std::memory_order_relaxed); }
  // The kind of plug-in (0 effect).
  int32_t GetPluginType() const { return mPluginType; }
  // True when the plug-in accepts MIDI.
  bool DoesMidiIn() const { return mMidiIn; }
  // True when the plug-in produces MIDI.
  bool DoesMidiOut() const { return mMidiOut; }
  // True when the plug-in handles MPE.
  bool DoesMPE() const { return mMPE; }
  // The transport of the current block.
  const TimeInfo& GetTimeInfo() const { return mTimeInfo; }
  // Set by the bindings before each block.
  void SetTimeInfo(const TimeInfo& timeInfo) { mTimeInfo = timeInfo; }

private:
  // What a block operation does with one piece of at most the block size.
  enum class PieceWork
  {
    kRender,            // render, feeding the pass-through delay line
    kRenderUnfed,       // render only
    kPassThrough
  };

  // Runs work over nFrames in pieces of at most the block size, pointing the
  // channel arrays at each piece; converts outputs back when toHost is set.
  void ProcessInPieces(int32_t nFrames, PieceWork work, bool toHost);
  // Points the channel arrays at the piece starting at offset (converting
  // single-precision inputs for offsets beyond the first piece).
  void PreparePiece(int32_t offset, int32_t nFrames);
  // Writes silence to every attached host output (nothing can be processed
  // before the block size is set).
  void SilenceHostOutputs(int32_t nFrames);
  // Pass-through of one piece.
  void PassThroughPiece(int32_t nFrames);
  // The channel pointer array of a direction.
  double** Pointers(Direction direction) const { return reinterpret_cast<double**>(mPointers[direction].Get()); }
  // Points a channel's place in the array back at its own conversion buffer.
  void PointAtOwnBuffer(Direction direction, int32_t channel);

  const int32_t mPluginType;
  const bool mMidiIn;
  const bool mMidiOut;
  const bool mMPE;
  std::atomic<int32_t> mLatency;
  std::atomic<double> mSampleRate{48000.0};
  int32_t mBlockSize = 0;
  std::atomic<int32_t> mTailSize{0};
  std::atomic<bool> mBypassed{false};
  std::atomic<bool> mRenderingOffline{false};
  PtrList<ChannelIOConfig> mIOConfigs;
  HeapBuffer mPointers[2];
  PtrList<ChannelData> mChannelData[2];
  LatencyDelayLine* mLatencyDelay = nullptr;
  int32_t mReservedLatency = 0;
  TimeInfo mTimeInfo;
};

} // namespace iplug
