#pragma once

#include <cstdint>
#include <vector>

namespace varnook
{

// The dry signal of the last blocks, so that a bypassed block puts out its
// input delayed by the reported latency, in time with the processed signal
// the host compensates for. The input is stored before any processing, so
// in-place host buffers are safe. Audio thread only after Reserve.
class BypassDelay
{
public:
  // Channels kept.
  static constexpr int kChannels = 2;

  // Sizes the rings for latencies up to maxLatency and blocks up to maxBlock, cleared; allocates.
  void Reserve(int32_t maxLatency, int32_t maxBlock);
  // Silences the rings, keeping their room; allocates nothing.
  void Clear();
  // Stores a block's n input samples (silence for channel 1 when mono).
  void Write(const double* const* input, bool stereo, int n);
  // Writes the last stored block, delayed by latency (held within the reserved room), into output.
  void Read(double* const* output, bool stereo, int n, int32_t latency) const;

private:
  std::vector<double> mRings[kChannels];
  int32_t mMaxLatency = 0;
  int32_t mLength = 0;
  int32_t mBlockStart = 0;
  int32_t mWritePosition = 0;
};

} // namespace varnook
