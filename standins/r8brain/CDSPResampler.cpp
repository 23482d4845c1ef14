#include "CDSPResampler.h"

#include "LowpassDesign.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>

namespace r8b {

namespace {

constexpr int maxStages = 4; // ratios up to 16

// Number of 2x stages for a ratio of 1, 2, 4, 8 or 16; -1 for any other ratio.
int stageCountFor(double ratio)
{
  for (int stages = 0; stages <= maxStages; ++stages)
  {
    const double power = static_cast<double>(1 << stages);
    if (std::fabs(ratio - power) <= 1e-9 * power)
      return stages;
  }
  return -1;
}

double finiteOr(double value, double fallback)
{
  return std::isfinite(value) ? value : fallback;
}

int clampToInt(long long value)
{
  return static_cast<int>(std::min<long long>(value, INT_MAX));
}

} // namespace

CDSPResampler::CDSPResampler(double SrcSampleRate, double DstSampleRate, int aMaxInLen,
                             double ReqTransBand, double ReqAtten,
                             EDSPFilterPhaseResponse ReqPhase)
{
  if (!(std::isfinite(SrcSampleRate) && std::isfinite(DstSampleRate) && SrcSampleRate > 0.0 &&
        DstSampleRate > 0.0 && aMaxInLen >= 1))
    return;
  upsampling = DstSampleRate >= SrcSampleRate;
  const int stages = stageCountFor(upsampling ? DstSampleRate / SrcSampleRate
                                              : SrcSampleRate / DstSampleRate);
  if (stages < 0)
    return;
  factor = 1 << stages;
  if (upsampling && aMaxInLen > INT_MAX / factor)
    return;
  maxInLen = aMaxInLen;
  valid = true;
  build(std::clamp(finiteOr(ReqTransBand, 2.0), 0.5, 45.0),
        std::clamp(finiteOr(ReqAtten, 206.91), 49.0, 218.0), ReqPhase == fprMinPhase);
  clear();
}

void CDSPResampler::build(double transBand, double atten, bool minimumPhase)
{
  // Stage s (1-based) runs at 2^s times the lower rate. The first carries the whole transition
  // band below the lower rate's Nyquist frequency; each later one only has to remove the images
  // around the previous stage's rate, so it keeps the band up to that Nyquist frequency and stops
  // from the first image onwards.
  const int stages = std::countr_zero(static_cast<unsigned>(factor));
  std::vector<LowpassFilter> filters;
  double delay = 0.0; // in samples of the higher rate
  for (int s = 1; s <= stages; ++s)
  {
    const double rate = static_cast<double>(1 << s);
    LowpassRequirement need;
    need.attenuation = atten;
    need.minimumPhase = minimumPhase;
    if (s == 1)
    {
      need.passEdge = (1.0 - transBand / 100.0) * 0.5 / rate;
      need.stopEdge = 0.5 / rate;
    }
    else
    {
      need.passEdge = 0.5 / rate;
      need.stopEdge = (rate / 2.0 - 0.5) / rate;
    }
    filters.push_back(designLowpass(need));
    delay += filters.back().delay * static_cast<double>(factor >> s);
  }

  // Leading zeros on the highest-rate stage bring the whole part of the delay to a multiple of
  // the factor, so that the up-sampler drops whole input periods and the down-sampler whole
  // output samples: both then leave the same fraction of a higher-rate sample uncompensated.
  const long long whole = static_cast<long long>(std::floor(delay));
  const int pad = static_cast<int>((factor - whole % factor) % factor);
  if (!filters.empty())
    filters.back().taps.insert(filters.back().taps.begin(), pad, 0.0);
  inputOffset = whole + pad;
  const double frac = delay - static_cast<double>(whole);

  const FirKernels& kernels = firKernels(bestSimdPath());
  if (upsampling)
  {
    startSkip = static_cast<int>(inputOffset);
    latencyFrac = frac;
    inputOffset /= factor;
    int in = maxInLen;
    for (int s = 0; s < stages; ++s)
    {
      interpolators.emplace_back(filters[s].taps, in, kernels);
      in *= 2;
      if (s + 1 < stages)
        between.emplace_back(static_cast<size_t>(in), 0.0);
    }
    output.assign(static_cast<size_t>(in), 0.0);
  }
  else
  {
    startSkip = static_cast<int>(inputOffset / factor);
    latencyFrac = frac / factor;
    int in = maxInLen;
    for (int s = stages - 1; s >= 0; --s)
    {
      decimators.emplace_back(filters[s].taps, in, kernels);
      in = Decimator2x::maxOutputs(in);
      if (s > 0)
        between.emplace_back(static_cast<size_t>(in), 0.0);
    }
    output.assign(static_cast<size_t>(in), 0.0);
  }
}

int CDSPResampler::process(double* ip0, int l, double*& op0)
{
  op0 = output.empty() ? &idle : output.data();
  if (!valid || ip0 == nullptr || l <= 0)
    return 0;
  int count = std::min(l, maxInLen);
  const double* source = ip0;
  const size_t stages = upsampling ? interpolators.size() : decimators.size();
  if (stages == 0)
    std::memcpy(output.data(), source, sizeof(double) * static_cast<size_t>(count));
  for (size_t s = 0; s < stages; ++s)
  {
    double* target = s + 1 < stages ? between[s].data() : output.data();
    count = upsampling ? interpolators[s].process(source, count, target)
                       : decimators[s].process(source, count, target);
    source = target;
  }
  const int skipped = std::min(skipLeft, count);
  skipLeft -= skipped;
  op0 = output.data() + skipped;
  return count - skipped;
}

int CDSPResampler::getInLenBeforeOutPos(int ReqOutPos) const
{
  if (!valid)
    return 0;
  const long long position = std::max(ReqOutPos, 0);
  // Up: output j is computed from input floor((j + skipped) / factor), and the skipped count is a
  // whole number of input periods. Down: output j is computed from input factor * (j + skipped).
  if (upsampling)
    return clampToInt(inputOffset + position / factor);
  return clampToInt(inputOffset + position * factor);
}

double CDSPResampler::getLatencyFrac() const
{
  return latencyFrac;
}

int CDSPResampler::getMaxOutLen(int MaxInLen) const
{
  if (!valid || MaxInLen <= 0)
    return 0;
  const long long in = std::min(MaxInLen, maxInLen);
  return clampToInt(upsampling ? in * factor : (in + factor - 1) / factor);
}

void CDSPResampler::clear()
{
  for (Interpolator2x& stage : interpolators)
    stage.clear();
  for (Decimator2x& stage : decimators)
    stage.clear();
  skipLeft = startSkip;
}

} // namespace r8b
