// Reading an audio file block by block through libsndfile.
#pragma once

#include "AudioSource.h"

#include <memory>
#include <string>

struct sf_private_tag;

namespace varnook_render
{

// An audio file (or a stream such as a pipe) open for reading.
class AudioFileReader final : public AudioSource
{
public:
  // Opens path; null with the reason in error when it holds no readable audio.
  static std::unique_ptr<AudioFileReader> Open(const std::string& path, std::string& error);
  ~AudioFileReader() override;
  AudioFileReader(const AudioFileReader&) = delete;
  AudioFileReader& operator=(const AudioFileReader&) = delete;

  int Channels() const override { return mChannels; }
  double SampleRate() const override { return mSampleRate; }
  long long Frames() const override { return mFrames; }
  long long Read(float* interleaved, long long frames) override;
  long long Read(double* interleaved, long long frames) override;
  const std::string& Failure() const override { return mFailure; }

private:
  AudioFileReader() = default;
  // Records a read error of the file, if any, as the failure.
  void CheckError();

  sf_private_tag* mFile = nullptr;
  std::string mPath;
  int mChannels = 0;
  double mSampleRate = 0.0;
  long long mFrames = -1;
  std::string mFailure;
};

} // namespace varnook_render
