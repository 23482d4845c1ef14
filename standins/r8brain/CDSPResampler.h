#pragma once

#include "CascadeDesign.h"
#include "Decimator2x.h"
#include "Interpolator2x.h"

#include <memory>
#include <vector>

namespace r8b {

// Phase response of the resampler's filters.
enum EDSPFilterPhaseResponse
{
  fprLinearPhase = 0, // symmetric filters: constant group delay, pre-ringing
  fprMinPhase         // minimum phase: short delay, no pre-ringing, delay varies with frequency
};

// Sample-rate converter for power-of-2 ratios (1/16 to 16): a cascade of 2x stages, the first
// (at the lower rate) sharp, the others relaxed. The integer part of the filters' delay is
// compensated by dropping the first outputs; the fraction that remains is reported. Other ratios,
// rates that are not positive and finite, and a maximum input below 1 leave the object in a
// failure state (isValid() false) in which process() consumes nothing and answers 0. The filters
// are the process-wide CascadeDesign, shared with every resampler of the same ratio and quality;
// each resampler owns only its filter state and buffers, and runs a call through its stages in
// short slices, so that only the output buffer is as long as a whole call.
class CDSPResampler
{
public:
  // Resamples from SrcSampleRate to DstSampleRate, at most aMaxInLen input samples per process()
  // call. ReqTransBand: transition band in percent of the band from 0 to the lower rate's Nyquist
  // frequency, ending at that Nyquist frequency (clamped to 0.5 .. 45). ReqAtten: least stop-band
  // attenuation in dB (clamped to 49 .. 218). ReqPhase: linear or minimum phase.
  CDSPResampler(double SrcSampleRate, double DstSampleRate, int aMaxInLen,
                double ReqTransBand = 2.0, double ReqAtten = 206.91,
                EDSPFilterPhaseResponse ReqPhase = fprLinearPhase);

  // Resamples by the design's factor (up when `upsampling`, else down) on a given design instead
  // of the shared one; at most aMaxInLen input samples per call. A null design, or a maximum input
  // below 1 or too long for the output buffer, gives the failure state.
  CDSPResampler(std::shared_ptr<const CascadeDesign> design, bool upsampling, int aMaxInLen);

  CDSPResampler(const CDSPResampler&) = delete;
  CDSPResampler& operator=(const CDSPResampler&) = delete;

  // Consumes l input samples from ip0 (at most aMaxInLen are taken; the rest of a longer block is
  // ignored), points op0 at the resampler's own output buffer and answers the number of output
  // samples there. Never allocates. Until getInLenBeforeOutPos(0) samples have been consumed it
  // answers fewer samples (possibly 0); the first sample it answers is output position 0.
  int process(double* ip0, int l, double*& op0);

  // The number of input samples to consume so that the next process() call (with at least one
  // more input sample) answers output position ReqOutPos.
  int getInLenBeforeOutPos(int ReqOutPos) const;

  // The delay left in the output after the start-up compensation, in output samples (0 .. 1).
  double getLatencyFrac() const;

  // The most output samples one process() call with MaxInLen input samples can answer.
  int getMaxOutLen(int MaxInLen) const;

  // Forgets all past input, as after construction.
  void clear();

  // False in the failure state (unsupported ratio or arguments).
  bool isValid() const { return valid; }

  // The filters in use; null in the failure state.
  const std::shared_ptr<const CascadeDesign>& design() const { return filters; }

private:
  // Sets up the stages on the design; answers false (failure state kept) when it cannot.
  bool build(std::shared_ptr<const CascadeDesign> cascade, int aMaxInLen);

  std::shared_ptr<const CascadeDesign> filters; // outlives the stages, which read its phases
  bool valid = false;
  bool upsampling = true;
  int factor = 1;                    // ratio of the higher rate to the lower one
  int maxInLen = 0;
  int sliceLen = 0;                  // input samples run through all stages at a time
  int startSkip = 0;                 // output samples dropped after construction or clear()
  int skipLeft = 0;                  // of which still to drop
  long long inputOffset = 0;         // input samples consumed before output position 0 appears
  double latencyFrac = 0.0;
  std::vector<Interpolator2x> interpolators; // from the lower rate up
  std::vector<Decimator2x> decimators;       // from the higher rate down
  std::vector<std::vector<double>> between;  // each stage's output for one slice but the last's
  std::vector<double> output;                // the last stage's output for a whole call
  double idle = 0.0;                 // where op0 points when nothing is produced in failure state
};

} // namespace r8b
