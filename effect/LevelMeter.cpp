/*
 * Passes peak readings from the audio thread to the idle tick. FeedInput or FeedBypassed writes a
 * block's input into two per-channel rings and moves a shared write position. PushFrames then
 * scans the start of the output, and the ring entries one latency behind the write position, and
 * queues one peak frame per meter. DeliverFrames drains both queues into the editor delegate. It
 * adds stall frames, judged by the last block's time and length, which are stored atomically. Ring
 * lengths follow the engine settings, and FitRing keeps the write position valid when the length
 * shrinks.
 */
#include "LevelMeter.h"

#include "VarnookIds.h"

#include <windows.h>

#include <algorithm>
#include <cmath>

namespace varnook
{
namespace
{

using Frame = LevelMeter::Sender::Frame;

// The peak goes into the first value of both channel slots; nChans says how many of them count.
Frame PeakFrame(int tag, bool stereo, double peak)
{
  Frame frame;
  frame.ctrlTag = tag;
  frame.nChans = stereo ? 2 : 1;
  frame.chanOffset = 0;
  frame.vals[0][0] = frame.vals[1][0] = static_cast<float>(peak);
  return frame;
}

// Every value of both channels is set, so a meter reads near silence from whichever value it
// takes.
Frame StallFrame(int tag)
{
  Frame frame;
  frame.ctrlTag = tag;
  frame.nChans = 2;
  frame.chanOffset = 0;
  for (auto& channel : frame.vals)
    std::fill(std::begin(channel), std::end(channel), LevelMeter::kStallLevel);
  return frame;
}

} // namespace

// The last block time starts at now with length 0, so no stall is reported until 0.11 s pass
// without a block.
LevelMeter::LevelMeter(double now, int32_t ringCapacity)
  : mLastBlockTime(now)
{
  Allocate(ringCapacity);
}

int32_t LevelMeter::RingLength(const EngineSettings& settings, int32_t oversamplerLatency)
{
  // The length is computed in 64 bits and then capped. Latency 100 gives 256 and latency 2048
  // gives 2112. With oversampling on, an oversampler latency of 64 and latency 2112 give max(2176,
  // 2240) = 2240.
  int64_t len = std::max<int64_t>(256, int64_t{settings.latency} + 64);
  if (settings.oversampling || settings.pendingOversampling)
    len = std::max<int64_t>(len, int64_t{oversamplerLatency} + settings.latency + 64);
  return static_cast<int32_t>(std::min<int64_t>(kRingCapacity, len));
}

double LevelMeter::Now()
{
  LARGE_INTEGER counter;
  LARGE_INTEGER frequency;
  QueryPerformanceCounter(&counter);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

void LevelMeter::Allocate(int32_t ringCapacity)
{
  // The request is clamped to 256 .. 32768 entries, and shrink_to_fit releases any extra memory
  // when the rings get smaller.
  const size_t size = static_cast<size_t>(std::clamp(ringCapacity, 256, kRingCapacity));
  for (auto& ring : mRings)
  {
    ring.assign(size, 0.0);
    ring.shrink_to_fit();
  }
  mWritePosition = 0;
}

void LevelMeter::Clear()
{
  for (auto& ring : mRings)
    std::fill(ring.begin(), ring.end(), 0.0);
  mWritePosition = 0;
}

int32_t LevelMeter::FitRing(int32_t len)
{
  // len is held to the allocated size. The write position is reduced modulo len after a shrink, so
  // 3000 with len 2112 becomes 888.
  len = std::min(len, static_cast<int32_t>(mRings[0].size()));
  if (mWritePosition >= len)
    mWritePosition %= len;
  return len;
}

void LevelMeter::FeedInput(const double* const* input, bool stereo, int n, int32_t len)
{
  len = FitRing(len);
  for (int i = 0; i < n; ++i)
  {
    mRings[0][mWritePosition] = input[0][i];
    // A mono block writes zeros to the second ring so that old stereo data cannot raise the input
    // peak.
    mRings[1][mWritePosition] = stereo ? input[1][i] : 0.0;
    if (++mWritePosition == len)
      mWritePosition = 0;
  }
}

void LevelMeter::FeedBypassed(const double* const* input, bool stereo, int n, int32_t len, int32_t latency)
{
  // With zero latency nothing is written and the write position does not move.
  if (latency <= 0)
    return;
  len = FitRing(len);
  // When the latency is not shorter than the ring, nothing is written, but the position still
  // advances by n below.
  if (latency < len)
  {
    // Example: write position 10, latency 20 and len 256 start the writes at 246.
    int32_t position = mWritePosition - latency;
    if (position < 0)
      position += len;
    for (int i = 0; i < n; ++i)
    {
      mRings[0][position] = input[0][i];
      mRings[1][position] = stereo ? input[1][i] : 0.0;
      if (++position == len)
        position = 0;
    }
  }
  // Computed in 64 bits and reduced modulo len, so the new position stays inside the ring for any
  // block length n.
  mWritePosition = static_cast<int32_t>((int64_t{mWritePosition} + n) % len);
}

void LevelMeter::PushFrames(const double* const* output, bool stereo, int n, int32_t len, int32_t latency, double now)
{
  // Relaxed stores: the idle tick reads these only as a time and a length, and no other data is
  // ordered by them.
  mLastBlockTime.store(now, std::memory_order_relaxed);
  mLastBlockLength.store(n, std::memory_order_relaxed);

  // Only the first 512 samples are scanned, so a 1024-sample block is metered by its first half.
  const int w = std::min(n, kPeakWindow);
  const int channels = stereo ? 2 : 1;
  double outputPeak = 0.0;
  for (int c = 0; c < channels; ++c)
  {
    for (int i = 0; i < w; ++i)
      outputPeak = std::max(outputPeak, std::fabs(output[c][i]));
  }

  // The ring always spans the latency (its length is at least the latency plus 64).
  len = FitRing(len);
  // The latency is capped at len - 1 so the read starts inside the ring: write position 5, latency
  // 2048 and len 2112 start at 69.
  int32_t read = mWritePosition - std::min(latency, len - 1);
  if (read < 0)
    read += len;
  double inputPeak = 0.0;
  for (int i = 0; i < w; ++i)
  {
    for (int c = 0; c < channels; ++c)
      inputPeak = std::max(inputPeak, std::fabs(mRings[c][read]));
    if (++read == len)
      read = 0;
  }

  mInputSender.PushFrame(PeakFrame(kCtrlTagInputMeter, stereo, inputPeak));
  mOutputSender.PushFrame(PeakFrame(kCtrlTagOutputMeter, stereo, outputPeak));
}

void LevelMeter::DeliverFrames(iplug::IEditorDelegate& delegate, double now, double sampleRate)
{
  const int32_t lastLength = LastBlockLength();
  const double lastTime = LastBlockTime();
  // A stall is two blocks' worth of time: 512 samples at 48000 Hz give about 0.021 s, so a stall
  // shows after about 0.031 s without a block.
  const double stallTime = lastLength >= 1 && sampleRate > 0.0 ? 2.0 * lastLength / sampleRate : 0.1;
  const double elapsed = lastTime < 0.0 ? 0.0 : now - lastTime;
  const bool stalled = elapsed > stallTime + 0.01;

  const int size = static_cast<int>(sizeof(Frame));
  // Queued frames go out first, so in a stalled tick the stall frame is the last reading each
  // meter receives.
  mInputSender.DeliverFrames(delegate);
  if (stalled)
  {
    const Frame frame = StallFrame(kCtrlTagInputMeter);
    delegate.PushControlMsgToEditor(frame.ctrlTag, iplug::kSenderMessageTag, size, &frame);
  }
  mOutputSender.DeliverFrames(delegate);
  if (stalled)
  {
    const Frame frame = StallFrame(kCtrlTagOutputMeter);
    delegate.PushControlMsgToEditor(frame.ctrlTag, iplug::kSenderMessageTag, size, &frame);
  }
}

} // namespace varnook
