/*
 * Opens an audio file once and then serves it in blocks of interleaved float or double frames
 * through libsndfile. Open checks the header and records channels, rate and length; each Read
 * pulls up to the frames asked and records the first error as the failure text, which stays once
 * set.
 */
#include "AudioFileReader.h"

#include <sndfile.h>

namespace varnook_render
{

std::unique_ptr<AudioFileReader> AudioFileReader::Open(const std::string& path, std::string& error)
{
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file)
  {
    error = "cannot read \"" + path + "\": " + sf_strerror(nullptr);
    return nullptr;
  }
  if (info.channels < 1 || info.samplerate < 1)
  {
    sf_close(file);
    error = "cannot read \"" + path + "\": it holds no audio channels";
    return nullptr;
  }
  std::unique_ptr<AudioFileReader> reader(new AudioFileReader);
  reader->mFile = file;
  reader->mPath = path;
  reader->mChannels = info.channels;
  reader->mSampleRate = info.samplerate;
  // Only a seekable file's frame count is its length: a stream of unknown length
  // (a pipe) reports a huge one and is read until it ends.
  reader->mFrames = info.seekable && info.frames >= 0 ? info.frames : -1;
  return reader;
}

AudioFileReader::~AudioFileReader()
{
  sf_close(mFile);
}

long long AudioFileReader::Read(float* interleaved, long long frames)
{
  const sf_count_t got = sf_readf_float(mFile, interleaved, frames);
  CheckError();
  // A negative count becomes 0, so callers see an end; Failure tells a failure apart from a true
  // end.
  return got > 0 ? got : 0;
}

long long AudioFileReader::Read(double* interleaved, long long frames)
{
  const sf_count_t got = sf_readf_double(mFile, interleaved, frames);
  CheckError();
  return got > 0 ? got : 0;
}

void AudioFileReader::CheckError()
{
  const int status = sf_error(mFile);
  if (status != SF_ERR_NO_ERROR && mFailure.empty())
    mFailure = "cannot read \"" + mPath + "\": " + sf_strerror(mFile);
}

} // namespace varnook_render
