#include "R8bResampler.h"

#include "CDSPResampler.h"

#include <new>

namespace varnook
{
namespace
{

// Adapts r8b::CDSPResampler to the Resampler interface.
class R8bResampler final : public Resampler
{
public:
  explicit R8bResampler(const ResamplerSpec& spec)
    : mResampler(spec.sourceRate, spec.destinationRate, spec.maxInputLength, spec.transitionBandPercent,
                 spec.attenuationDb, spec.minimumPhase ? r8b::fprMinPhase : r8b::fprLinearPhase)
  {
  }

  int Process(double* input, int length, double*& output) override { return mResampler.process(input, length, output); }
  int InputLengthBeforeOutput() const override { return mResampler.getInLenBeforeOutPos(0); }
  double LatencyFraction() const override { return mResampler.getLatencyFrac(); }
  int MaxOutputLength(int inputLength) const override { return mResampler.getMaxOutLen(inputLength); }
  void Clear() override { mResampler.clear(); }
  // False when the resampler could not be built for its rates.
  bool IsValid() const { return mResampler.isValid(); }

private:
  r8b::CDSPResampler mResampler;
};

} // namespace

std::unique_ptr<Resampler> MakeR8bResampler(const ResamplerSpec& spec)
{
  // A resampler that cannot run is no resampler: the oversampler then stays
  // unusable and the block processor works at the base rate.
  std::unique_ptr<R8bResampler> resampler(new (std::nothrow) R8bResampler(spec));
  if (!resampler || !resampler->IsValid())
    return nullptr;
  return resampler;
}

} // namespace varnook
