#include "CDSPResampler.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace r8b {

namespace {

constexpr int maxStages = 4; // ratios up to 16

// Lower-rate samples run through all stages at a time: short enough that the stages' windows
// stay small, long enough that the kernels run long vectors.
constexpr int sliceOfLowerRate = 256;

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
  if (stages < 0 || (upsampling && aMaxInLen > INT_MAX / (1 << stages)))
    return;
  build(CascadeDesign::shared(1 << stages, std::clamp(finiteOr(ReqTransBand, 2.0), 0.5, 45.0),
                              std::clamp(finiteOr(ReqAtten, 206.91), 49.0, 218.0),
                              ReqPhase == fprMinPhase),
        aMaxInLen);
}

CDSPResampler::CDSPResampler(std::shared_ptr<const CascadeDesign> design, bool upsampling,
                             int aMaxInLen)
    : upsampling(upsampling)
{
  build(std::move(design), aMaxInLen);
}

bool CDSPResampler::build(std::shared_ptr<const CascadeDesign> cascade, int aMaxInLen)
{
  if (!cascade || aMaxInLen < 1 || (upsampling && aMaxInLen > INT_MAX / cascade->factor()))
    return false;
  factor = cascade->factor();
  maxInLen = aMaxInLen;
  const int stages = cascade->stageCount();
  const FirKernels& kernels = firKernels(bestSimdPath());
  if (upsampling)
  {
    startSkip = static_cast<int>(cascade->wholeDelay());
    latencyFrac = cascade->fractionalDelay();
    inputOffset = cascade->wholeDelay() / factor;
    sliceLen = std::min(maxInLen, sliceOfLowerRate);
    int in = sliceLen;
    for (int s = 0; s < stages; ++s)
    {
      interpolators.emplace_back(cascade->interpolatorPhases(s), in, kernels);
      in *= 2;
      if (s + 1 < stages)
        between.emplace_back(static_cast<size_t>(in), 0.0);
    }
    output.assign(static_cast<size_t>(maxInLen) * static_cast<size_t>(factor), 0.0);
  }
  else
  {
    startSkip = static_cast<int>(cascade->wholeDelay() / factor);
    latencyFrac = cascade->fractionalDelay() / factor;
    inputOffset = cascade->wholeDelay();
    sliceLen = std::min(maxInLen, sliceOfLowerRate * factor);
    int in = sliceLen;
    int out = maxInLen;
    for (int s = stages - 1; s >= 0; --s)
    {
      decimators.emplace_back(cascade->decimatorPhases(s), in, kernels);
      in = Decimator2x::maxOutputs(in);
      out = Decimator2x::maxOutputs(out);
      if (s > 0)
        between.emplace_back(static_cast<size_t>(in), 0.0);
    }
    output.assign(static_cast<size_t>(out), 0.0);
  }
  filters = std::move(cascade);
  valid = true;
  clear();
  return true;
}

int CDSPResampler::process(double* ip0, int l, double*& op0)
{
  op0 = output.empty() ? &idle : output.data();
  if (!valid || ip0 == nullptr || l <= 0)
    return 0;
  const int count = std::min(l, maxInLen);
  const size_t stages = upsampling ? interpolators.size() : decimators.size();
  int produced = 0;
  if (stages == 0)
  {
    std::memcpy(output.data(), ip0, sizeof(double) * static_cast<size_t>(count));
    produced = count;
  }
  // Slice by slice through all stages: the stages' windows and the buffers between them only
  // need to hold one slice, and each output's sum is the same however the input is cut.
  for (int done = 0; stages > 0 && done < count; done += sliceLen)
  {
    int n = std::min(sliceLen, count - done);
    const double* source = ip0 + done;
    for (size_t s = 0; s < stages; ++s)
    {
      double* target = s + 1 < stages ? between[s].data() : output.data() + produced;
      n = upsampling ? interpolators[s].process(source, n, target)
                     : decimators[s].process(source, n, target);
      source = target;
    }
    produced += n;
  }
  const int skipped = std::min(skipLeft, produced);
  skipLeft -= skipped;
  op0 = output.data() + skipped;
  return produced - skipped;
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
