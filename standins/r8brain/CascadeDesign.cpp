#include "CascadeDesign.h"

#include "Decimator2x.h"
#include "Interpolator2x.h"
#include "LowpassDesign.h"
#include "PrebuiltFilters.h"

#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

namespace r8b {

namespace {

// The filter built into the library for a requirement; null when there is none.
const PrebuiltFilter* findPrebuilt(const LowpassRequirement& need)
{
  for (const PrebuiltFilter& filter : prebuiltFilters())
  {
    if (filter.passEdge == need.passEdge && filter.stopEdge == need.stopEdge &&
        filter.attenuation == need.attenuation && filter.minimumPhase == need.minimumPhase)
      return &filter;
  }
  return nullptr;
}

} // namespace

CascadeDesign::CascadeDesign(int factor, std::vector<std::vector<double>> stageTaps, double delay)
    : ratio(factor)
{
  // Leading zeros on the highest-rate stage bring the whole part of the delay to a multiple of
  // the factor, so that an up-sampler drops whole input periods and a down-sampler whole output
  // samples: both then leave the same fraction of a higher-rate sample uncompensated.
  const long long floorDelay = static_cast<long long>(std::floor(delay));
  const int pad = static_cast<int>((factor - floorDelay % factor) % factor);
  if (!stageTaps.empty())
    stageTaps.back().insert(stageTaps.back().begin(), pad, 0.0);
  whole = floorDelay + pad;
  fraction = delay - static_cast<double>(floorDelay);
  for (const std::vector<double>& taps : stageTaps)
  {
    upPhases.push_back(Interpolator2x::phasesOf(taps));
    downPhases.push_back(Decimator2x::phasesOf(taps));
  }
}

std::shared_ptr<const CascadeDesign> CascadeDesign::build(int factor, double transBand,
                                                          double atten, bool minimumPhase,
                                                          bool useBuiltIn)
{
  std::vector<std::vector<double>> stageTaps;
  double delay = 0.0; // in samples of the higher rate
  int stageRate = 2;  // of stage s, relative to the lower rate
  for (const LowpassRequirement& need :
       cascadeRequirements(factor, transBand, atten, minimumPhase))
  {
    const PrebuiltFilter* built = useBuiltIn ? findPrebuilt(need) : nullptr;
    double stageDelay = 0.0;
    if (built)
    {
      stageTaps.emplace_back(built->taps, built->taps + built->tapCount);
      stageDelay = built->delay;
    }
    else
    {
      LowpassFilter filter = designLowpass(need);
      stageTaps.push_back(std::move(filter.taps));
      stageDelay = filter.delay;
    }
    delay += stageDelay * static_cast<double>(factor / stageRate);
    stageRate *= 2;
  }
  return std::shared_ptr<const CascadeDesign>(
      new CascadeDesign(factor, std::move(stageTaps), delay));
}

std::shared_ptr<const CascadeDesign> CascadeDesign::shared(int factor, double transBand,
                                                           double atten, bool minimumPhase)
{
  // Held for the life of the process (or of the module that holds this code), so that a design
  // is made once however often instances come and go; freed when the module unloads.
  using Key = std::tuple<int, double, double, bool>;
  static std::mutex mutex;
  static std::map<Key, std::shared_ptr<const CascadeDesign>> designs;
  const Key key{factor, transBand, atten, minimumPhase};
  std::lock_guard<std::mutex> lock(mutex);
  std::shared_ptr<const CascadeDesign>& design = designs[key];
  if (!design)
    design = build(factor, transBand, atten, minimumPhase, true);
  return design;
}

std::shared_ptr<const CascadeDesign> CascadeDesign::designedAtRunTime(int factor, double transBand,
                                                              double atten, bool minimumPhase)
{
  return build(factor, transBand, atten, minimumPhase, false);
}

} // namespace r8b
