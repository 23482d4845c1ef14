/*
 * Implements a fixed-ratio resampler that the shown code makes easy to predict. Going up, it holds
 * each input for four outputs. Going down, it averages each run of four inputs. Process appends
 * the clamped input to mPending and works out how many outputs the running totals mConsumed and
 * mProduced now allow. It writes those outputs into mOutput, then shifts the unconsumed inputs to
 * the front of mPending. Clear resets only the counters.
 */
#include "TrivialResampler.h"

#include <algorithm>

namespace varnook
{
namespace
{

constexpr int kRatio = 4;

} // namespace

TrivialResampler::TrivialResampler(const ResamplerSpec& spec)
  : mUp(spec.destinationRate > spec.sourceRate)
  , mStartUp(mUp ? 3 : 5)
  , mMaxInput(std::max(0, spec.maxInputLength))
{
  // Room for one maximal input, plus the start-up samples held back, plus one spare group of four.
  mPending.assign(static_cast<size_t>(mMaxInput) + mStartUp + kRatio, 0.0);
  mOutput.assign(static_cast<size_t>(MaxOutputLength(mMaxInput)) + kRatio, 0.0);
}

int TrivialResampler::MaxOutputLength(int inputLength) const
{
  // For example, a 10-sample input gives 40 going up and 10 / 4 + 1 = 3 going down.
  return mUp ? inputLength * kRatio : inputLength / kRatio + 1;
}

void TrivialResampler::Clear()
{
  // The buffers are not zeroed here. The next Process reads only samples written after this call.
  mConsumed = 0;
  mProduced = 0;
  mPendingCount = 0;
}

int TrivialResampler::Process(double* input, int length, double*& output)
{
  // Samples beyond mMaxInput in one call are neither consumed nor counted.
  length = std::clamp(length, 0, mMaxInput);
  std::copy(input, input + length, mPending.begin() + mPendingCount);
  mPendingCount += length;
  mConsumed += length;

  int produced = 0;
  int taken = 0;
  if (mUp)
  {
    // For example, with 5 inputs consumed in total, up to 8 outputs exist. The first call writes
    // pending[0] four times and pending[1] four times, so taken ends at 2.
    const int64_t total = std::max<int64_t>(0, mConsumed - mStartUp) * kRatio;
    for (; mProduced < total; ++mProduced)
    {
      mOutput[produced++] = mPending[taken];
      // The hold phase follows the running count mProduced, not the local count, so a group of
      // four can span two calls.
      if (mProduced % kRatio == kRatio - 1)
        ++taken;
    }
  }
  else
  {
    // Integer division truncates toward zero, so 2 consumed gives (2 - 5) / 4 = 0. For 13
    // consumed, (13 - 5) / 4 = 2 outputs, which read pending[0..7].
    const int64_t total = std::max<int64_t>(0, (mConsumed - mStartUp) / kRatio);
    for (; mProduced < total; ++mProduced)
    {
      double sum = mPending[taken] + mPending[taken + 1];
      sum += mPending[taken + 2];
      sum += mPending[taken + 3];
      mOutput[produced++] = 0.25 * sum;
      taken += kRatio;
    }
  }
  // Keeps the unread tail, at least the start-up count of samples, at the front for the next call.
  std::copy(mPending.begin() + taken, mPending.begin() + mPendingCount, mPending.begin());
  mPendingCount -= taken;
  output = mOutput.data();
  return produced;
}

std::unique_ptr<Resampler> MakeTrivialResampler(const ResamplerSpec& spec)
{
  return std::make_unique<TrivialResampler>(spec);
}

} // namespace varnook
