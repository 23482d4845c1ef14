#pragma once

#include <vector>

namespace r8b {

// Frequency-domain helpers for the filter design step, computed with FFTW in double precision.
// They allocate and plan transforms, so they run at construction time only, never on the audio path.

// Magnitude of the taps' transform at fftSize / 2 + 1 evenly spaced frequencies from 0 to the
// Nyquist frequency (bin i is frequency i / fftSize in cycles per sample); fftSize is a power of 2.
std::vector<double> magnitudeResponse(const std::vector<double>& taps, int fftSize);

// The minimum-phase filter with (nearly) the same magnitude response as the taps, by the
// real-cepstrum method on fftSize points; magnitudes are held at or above floorGain so that the
// logarithm stays finite. Answers the first `length` samples of the result.
std::vector<double> minimumPhase(const std::vector<double>& taps, int fftSize, double floorGain,
                                 int length);

// Smallest power of 2 that is at least n (and at least 2).
int fftSizeAtLeast(long long n);

} // namespace r8b
