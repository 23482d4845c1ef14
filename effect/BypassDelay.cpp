/*
 * Keeps the dry input in one ring per channel: Write stores a block and marks its start, and Read
 * replays that block shifted back by the latency, so each block's Write comes first.
 */
#include "BypassDelay.h"

#include <algorithm>

namespace varnook
{

void BypassDelay::Reserve(int32_t maxLatency, int32_t maxBlock)
{
  mMaxLatency = std::max(0, maxLatency);
  // Room for one block plus the longest delay, e.g. maxLatency 64 and maxBlock 512 give 576
  // entries, so a block read 64 back never meets entries its own Write overwrote.
  mLength = mMaxLatency + std::max(1, maxBlock);
  for (auto& ring : mRings)
    ring.assign(mLength, 0.0);
  mBlockStart = 0;
  mWritePosition = 0;
}

void BypassDelay::Clear()
{
  for (auto& ring : mRings)
    std::fill(ring.begin(), ring.end(), 0.0);
  mBlockStart = 0;
  mWritePosition = 0;
}

void BypassDelay::Write(const double* const* input, bool stereo, int n)
{
  if (mLength < 1)
    return;
  n = std::clamp(n, 0, mLength - mMaxLatency);
  mBlockStart = mWritePosition;
  for (int i = 0; i < n; ++i)
  {
    mRings[0][mWritePosition] = input[0][i];
    mRings[1][mWritePosition] = stereo ? input[1][i] : 0.0;
    if (++mWritePosition == mLength)
      mWritePosition = 0;
  }
}

void BypassDelay::Read(double* const* output, bool stereo, int n, int32_t latency) const
{
  if (mLength < 1)
    return;
  n = std::clamp(n, 0, mLength - mMaxLatency);
  const int32_t delay = std::clamp(latency, 0, mMaxLatency);
  int32_t read = mBlockStart - delay;
  if (read < 0)
    read += mLength;
  for (int i = 0; i < n; ++i)
  {
    output[0][i] = mRings[0][read];
    if (stereo)
      output[1][i] = mRings[1][read];
    if (++read == mLength)
      read = 0;
  }
}

} // namespace varnook
