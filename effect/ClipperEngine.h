#pragma once

#include "EngineSettings.h"
#include "GainCoefficients.h"

#include <cstdint>
#include <vector>

namespace varnook
{

// The effect's per-sample work: Clip drives the signal and cuts it at the
// ceiling; Limit writes it into a lookahead ring, scales every half-wave
// whose peak exceeds the threshold down to the threshold and reads the ring
// one ring length later, driven like Clip; both then add the optional sine
// soft clip and cut at the ceiling. Off passes the signal unchanged.
// Audio thread only; nothing here allocates after construction.
class ClipperEngine
{
public:
  // Ring entries per channel: enough for the lookahead at four times the rate.
  static constexpr int32_t kRingCapacity = kLookahead * 4 + 1;

  // Allocates both rings, cleared.
  ClipperEngine();

  // The ring length for a mode: the lookahead (at the oversampled rate) plus one in Limit, else 1.
  static int32_t RingLength(int32_t mode, int32_t rateFactor)
  {
    return mode == kModeLimit ? kLookahead * rateFactor + 1 : 1;
  }

  // Clears the limiter: ring position 0, the first ringLength entries of both
  // rings 0, signs, half-wave lengths and peaks 0, limiter gain 1.
  void Clear(int32_t ringLength);
  // Readies the rings for a piece that uses ringLength entries and one or two
  // channels. Entries the ring grows into since the last piece are silenced,
  // and so is the second channel's ring and state when it comes back after
  // pieces that did not process it: no audio from long ago is played again.
  // The ring position and the half-wave lengths are kept inside the ring (a
  // half-wave as long as the ring is given up, as the per-sample rule does).
  void PrepareRing(int32_t ringLength, bool stereo);

  // Runs the work over m samples of in[0] (and in[1] when stereo) into out[0]
  // (and out[1]); in and out may be the same memory. Answers the smallest gain
  // applied in the block (1 when none): ceiling over driven peak in Clip, the
  // half-wave gains in Limit.
  double Process(const double* const* in, double* const* out, int m, bool stereo, int32_t mode, int32_t ringLength,
                 const GainCoefficients& g);

  // Writes m samples into the rings without following the half-waves, for
  // blocks the engine only keeps fed; when delayed is given, each channel
  // also receives the samples leaving the ring (audio thread).
  void Feed(const double* const* in, double* const* delayed, int m, bool stereo, int32_t ringLength);

  // The ring position, 0 .. ring length - 1.
  int32_t Position() const { return mPosition; }
  // A ring entry, for inspection.
  double RingSample(int channel, int32_t index) const { return mRings[channel][index]; }
  // The gain last computed at a sign change.
  double LimiterGain() const { return mLimiterGain; }

private:
  // The limiter's state of one channel.
  struct HalfWave
  {
    bool sign = false;          // the current sample is above 0
    bool previousSign = false;  // sign of the previous sample
    int32_t length = 0;         // samples since the last sign change
    double peak = 0.0;          // largest magnitude since the last sign change
  };

  template <bool kStereo, bool kSoft>
  double ProcessClip(const double* const* in, double* const* out, int m, const GainCoefficients& g);
  template <bool kStereo, bool kSoft>
  double ProcessLimit(const double* const* in, double* const* out, int m, int32_t h, const GainCoefficients& g);
  // Writes x at the ring position and follows the half-waves; answers the gain of a sign change (1 otherwise).
  double Follow(int channel, double x, int32_t h, double thresholdGain);
  // Multiplies the length entries ending at the current position by gain.
  void ScaleRun(int channel, int32_t length, int32_t h, double gain);

  std::vector<double> mRings[2];
  HalfWave mHalfWaves[2];
  int32_t mPosition = 0;
  double mLimiterGain = 1.0;
  int32_t mLengthInUse = kRingCapacity; // entries that may hold audio of the current course
  bool mSecondChannelIdle = false;      // the last piece was mono
};

// The soft clip and the ceiling for one driven sample. The sine term takes
// the sample limited to +-1, so the curve saturates instead of folding back;
// within +-1 the sample is shaped unchanged.
double ShapeSample(double y, const GainCoefficients& g, bool softClip);

} // namespace varnook
