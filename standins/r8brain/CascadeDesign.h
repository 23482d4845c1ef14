#pragma once

#include "FirKernels.h"

#include <memory>
#include <vector>

namespace r8b {

// The filters of a cascade of 2x stages between one rate and `factor` times that rate, with the
// delay bookkeeping the resampler needs. Immutable once built, so every resampler with the same
// factor, transition band, attenuation and phase shares one design, whatever its sample rates and
// direction.
class CascadeDesign
{
public:
  // The process-wide design for these arguments (factor a power of 2 from 1 to 16; the others
  // already clamped as the resampler clamps them). The first call for a combination builds it,
  // from the filters built into the library where they cover every stage, else by designing them
  // now; later calls answer the same object. Safe from any number of threads; allocates and may
  // take a while, so never call it on an audio thread.
  static std::shared_ptr<const CascadeDesign> shared(int factor, double transBand, double atten,
                                                     bool minimumPhase);

  // A design of its own whose filters come from the design at run time (designLowpass), never
  // from the filters built into the library: for checking that both give the same bits.
  static std::shared_ptr<const CascadeDesign> designedAtRunTime(int factor, double transBand,
                                                        double atten, bool minimumPhase);

  // The ratio of the higher rate to the lower one.
  int factor() const { return ratio; }
  // The number of 2x stages.
  int stageCount() const { return static_cast<int>(upPhases.size()); }
  // Stage s (0 is at twice the lower rate) as an interpolator uses it.
  const PolyphaseTaps& interpolatorPhases(int s) const { return upPhases[s]; }
  // Stage s (0 is at twice the lower rate) as a decimator uses it.
  const PolyphaseTaps& decimatorPhases(int s) const { return downPhases[s]; }
  // The whole part of the cascade's delay, in higher-rate samples: a multiple of the factor, as
  // leading zeros on the highest-rate stage make it.
  long long wholeDelay() const { return whole; }
  // The fraction of a higher-rate sample left over.
  double fractionalDelay() const { return fraction; }

private:
  // A design from each stage's taps, stage 1 first.
  CascadeDesign(int factor, std::vector<std::vector<double>> stageTaps, double delay);

  static std::shared_ptr<const CascadeDesign> build(int factor, double transBand, double atten,
                                                    bool minimumPhase, bool useBuiltIn);

  int ratio;
  std::vector<PolyphaseTaps> upPhases;
  std::vector<PolyphaseTaps> downPhases;
  long long whole = 0;
  double fraction = 0.0;
};

} // namespace r8b
