/*
 * Defines the signal, the cases and the real-time counter declared in the header. The explicit
 * instantiations below let the float benchmark (AAX) and the double benchmark (effect) link
 * against the template.
 */
#include "BenchmarkSignal.h"

#include <cmath>
#include <cstddef>

namespace bench
{

template <typename Sample>
std::array<std::vector<Sample>, 2> MakeSignal()
{
  std::array<std::vector<Sample>, 2> signal;
  for (int c = 0; c < 2; ++c)
  {
    signal[c].resize(kFrames * 64);
    for (size_t i = 0; i < signal[c].size(); ++i)
      signal[c][i] = static_cast<Sample>((0.6 + 0.5 * std::sin(i * 0.0007)) * std::sin(i * (0.031 + 0.004 * c)) +
                                         0.2 * std::sin(i * 0.173));
  }
  return signal;
}

template std::array<std::vector<float>, 2> MakeSignal<float>();
template std::array<std::vector<double>, 2> MakeSignal<double>();

void Arguments(benchmark::internal::Benchmark* b)
{
  b->ArgNames({"mode", "oversample", "softclip"});
  for (int oversampling : {0, 1})
    for (int mode : {0, 1, 2})
      for (int softClip : {0, 6})
        b->Args({mode, oversampling, softClip});
}

benchmark::Counter RealtimeCounter(benchmark::IterationCount blocks)
{
  // kIsRate divides by elapsed seconds: 1000 blocks are 1000 × 512 / 48000 ≈ 10.7 s of audio, so
  // finishing them in 0.5 s reports about 21.3.
  return benchmark::Counter(static_cast<double>(blocks) * kFrames / kSampleRate, benchmark::Counter::kIsRate);
}

} // namespace bench
