// The streaming loop both render hosts share.
#pragma once

#include "AudioSource.h"
#include "PluginRenderer.h"
#include "ProgressLine.h"
#include "SampleFrames.h"

#include <algorithm>
#include <string>
#include <vector>

namespace varnook_render
{

// Takes n frames of an instance's output (one buffer per channel, at most two),
// drops from their start the frames the instance still has to skip, adds the
// rest to its report's peaks and appends them to interleaved at keptFrames,
// which grows by what was kept.
template <class T, class Instance>
void KeepOutput(Instance& instance, const T* const* outputs, int channels, long long n, T* interleaved,
                long long& keptFrames)
{
  const long long dropped = std::min(instance.skip, n);
  instance.skip -= dropped;
  std::vector<double>& peaks = instance.job->report.outputPeaks;
  const T* kept[2] = {};
  for (int c = 0; c < channels; ++c)
  {
    kept[c] = outputs[c] + dropped;
    double& peak = peaks[static_cast<size_t>(c)];
    peak = std::max(peak, static_cast<double>(LargestMagnitude(kept[c], n - dropped)));
  }
  Interleave(kept, channels, n - dropped, interleaved + keptFrames * channels);
  keptFrames += n - dropped;
}

// Writes an instance's kept frames to its output; false with the output's
// failure in error.
template <class T, class Instance>
bool WriteKeptOutput(Instance& instance, const T* interleaved, long long keptFrames, std::string& error)
{
  if (keptFrames > 0 && !instance.job->output->Write(interleaved, keptFrames))
  {
    error = instance.job->output->Failure();
    return false;
  }
  return true;
}

// Reads the input in chunks of at most chunk frames into interleaved, splits
// each into planar (one buffer of chunk frames per channel), measures the
// input's peaks into run and hands the chunk to every instance with
// feed(instance, frames); afterwards each instance is fed its flush frames of
// silence, which make up for what it dropped from the output's start. False,
// with error set by feed or from the input, when anything fails.
template <class T, class Instance, class Feed>
bool StreamThroughInstances(AudioSource& input, long long chunk, std::vector<T>& interleaved,
                            std::vector<std::vector<T>>& planar, std::vector<Instance>& instances, Feed&& feed,
                            ProgressLine& progress, RenderRun& run, std::string& error)
{
  const int channels = input.Channels();
  std::vector<T*> planarChannels;
  for (std::vector<T>& channel : planar)
    planarChannels.push_back(channel.data());

  run.frames = 0;
  run.inputPeaks.assign(static_cast<size_t>(channels), 0.0);
  for (;;)
  {
    const long long got = input.Read(interleaved.data(), chunk);
    if (got <= 0)
      break;
    Deinterleave(interleaved.data(), got, planarChannels.data(), channels);
    for (int c = 0; c < channels; ++c)
    {
      double& peak = run.inputPeaks[static_cast<size_t>(c)];
      peak = std::max(peak, static_cast<double>(LargestMagnitude(planarChannels[static_cast<size_t>(c)], got)));
    }
    run.frames += got;
    for (Instance& instance : instances)
      if (!feed(instance, got))
        return false;
    progress.Update(static_cast<double>(run.frames) / input.SampleRate());
  }
  if (!input.Failure().empty())
  {
    error = input.Failure();
    return false;
  }
  for (std::vector<T>& channel : planar)
    std::fill(channel.begin(), channel.end(), T{0});
  for (Instance& instance : instances)
  {
    while (instance.flush > 0)
    {
      const long long frames = std::min(chunk, instance.flush);
      instance.flush -= frames;
      if (!feed(instance, frames))
        return false;
    }
  }
  return true;
}

} // namespace varnook_render
