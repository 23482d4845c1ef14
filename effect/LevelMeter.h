#pragma once

#include "EngineSettings.h"
#include "IEditorDelegate.h"
#include "ISender.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace varnook
{

// The audio-thread side of the input and output peak meters. Each block
// pushes one input and one output frame into two lock-free queues; the idle
// tick delivers them to the meter controls by tag and, when blocks stop
// arriving, sends near-silent frames so that the meters fall. The input meter
// reads the input through a ring delayed by the engine latency, so both
// meters look at roughly the same moment of the signal.
class LevelMeter
{
public:
  // Input ring entries per channel.
  static constexpr int32_t kRingCapacity = 32768;
  // Samples of a block scanned for its peak.
  static constexpr int kPeakWindow = 512;
  // The level of a stall frame.
  static constexpr float kStallLevel = 1e-9f;

  // The sender the meters use: 2 channels, 64 queued frames, 128 values.
  using Sender = iplug::IBufferSender<2, 64, 128>;

  // Allocates the rings (ringCapacity entries each, 256 to 32768) and the two senders
  // (threshold -180 dB, size 128); the last block time is now.
  explicit LevelMeter(double now, int32_t ringCapacity = kRingCapacity);

  // The ring length in use: the latency (with the oversampler's when oversampling is on or pending) plus 64, 256 to 32768.
  static int32_t RingLength(const EngineSettings& settings, int32_t oversamplerLatency);
  // Seconds from the performance counter.
  static double Now();

  // Sizes both rings for ring lengths up to ringCapacity (256 to 32768; the longest RingLength
  // the owner can ask for is enough), clears them and the write position.
  void Allocate(int32_t ringCapacity);
  // Clears both rings and the write position; allocates nothing.
  void Clear();
  // Writes a block's input into the rings, wrapping at len; a mono block
  // writes silence for the second channel (audio thread).
  void FeedInput(const double* const* input, bool stereo, int n, int32_t len);
  // Writes a bypassed block's input latency samples behind the write position
  // (silence for the second channel of a mono block) and advances (audio thread).
  void FeedBypassed(const double* const* input, bool stereo, int n, int32_t len, int32_t latency);
  // After a processed block: stamps its time and length and pushes the input
  // frame (peak read latency behind the write position) and the output frame (audio thread).
  void PushFrames(const double* const* output, bool stereo, int n, int32_t len, int32_t latency, double now);
  // Idle tick: delivers the queued frames to the controls by tag, and a
  // near-silent frame per meter when no block came for twice the last block's
  // length (0.1 s before any) plus 10 ms. Stall frames go straight to the
  // controls, so the audio thread stays the queues' only producer.
  void DeliverFrames(iplug::IEditorDelegate& delegate, double now, double sampleRate);

  // The write position, 0 .. ring length - 1.
  int32_t WritePosition() const { return mWritePosition; }
  // A ring entry, for inspection.
  double RingSample(int channel, int32_t index) const { return mRings[channel][index]; }
  // The time of the last processed block, in seconds.
  double LastBlockTime() const { return mLastBlockTime.load(std::memory_order_relaxed); }
  // The length of the last processed block.
  int32_t LastBlockLength() const { return mLastBlockLength.load(std::memory_order_relaxed); }

private:
  // Keeps the write position inside a ring of len entries (held to the rings' size); answers that length.
  int32_t FitRing(int32_t len);

  std::vector<double> mRings[2];
  int32_t mWritePosition = 0;
  std::atomic<double> mLastBlockTime;
  std::atomic<int32_t> mLastBlockLength{0};
  Sender mInputSender{-180.0, 128};
  Sender mOutputSender{-180.0, 128};
};

} // namespace varnook
