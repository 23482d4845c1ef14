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

private:
  r8b::CDSPResampler mResampler;
};

} // namespace

std::unique_ptr<Resampler> MakeR8bResampler(const ResamplerSpec& spec)
{
  return std::unique_ptr<Resampler>(new (std::nothrow) R8bResampler(spec));
}

} // namespace varnook
