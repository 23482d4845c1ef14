#pragma once

#include "Resampler.h"

#include <cstdint>
#include <vector>

namespace varnook
{

// A deterministic stand-in for the real resamplers, simple enough that an
// independent model reproduces it exactly.
//
// Up by 4, start-up 3: after N inputs in total it has produced max(0, N - 3)
// x 4 outputs; output k is input floor(k / 4) (sample and hold).
// Down by 4, start-up 5: after M inputs in total it has produced
// max(0, floor((M - 5) / 4)) outputs; output j is 0.25 x (in[4j] + in[4j+1] +
// in[4j+2] + in[4j+3]), summed in that order.
// Neither has a fractional latency, so an oversampler built from them reports
// lround(3 + 5 / 4) = 4 samples.
class TrivialResampler final : public Resampler
{
public:
  // Builds the direction the rates ask for (up when the destination rate is higher).
  explicit TrivialResampler(const ResamplerSpec& spec);

  // Consumes length samples; output points at the samples this call produced.
  int Process(double* input, int length, double*& output) override;
  // 3 up, 5 down.
  int InputLengthBeforeOutput() const override { return mStartUp; }
  // None.
  double LatencyFraction() const override { return 0.0; }
  // 4 x inputLength up; inputLength / 4 + 1 down.
  int MaxOutputLength(int inputLength) const override;
  // Forgets all input and output counts.
  void Clear() override;

private:
  bool mUp;
  int mStartUp;
  int mMaxInput;
  int64_t mConsumed = 0;
  int64_t mProduced = 0;
  std::vector<double> mPending;
  int mPendingCount = 0;
  std::vector<double> mOutput;
};

// The factory an oversampler takes.
std::unique_ptr<Resampler> MakeTrivialResampler(const ResamplerSpec& spec);

} // namespace varnook
