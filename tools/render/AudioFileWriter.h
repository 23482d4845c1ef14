// Writing an audio file block by block through libsndfile, so that a file
// that could not be written completely never stands under its final name.
#pragma once

#include <memory>
#include <string>

struct sf_private_tag;

namespace varnook_render
{

// An audio file being written. A regular file is written under a temporary
// name in its folder and takes its own name only when Commit succeeds; a
// device or pipe (which cannot be renamed) is written directly.
class AudioFileWriter
{
public:
  // Opens path for `channels` channels at sampleRate in the container its
  // extension names (.wav, .flac, .aif/.aiff), 24-bit PCM, or 32-bit float when
  // floatSamples is set (not in FLAC); null with the reason in error otherwise.
  static std::unique_ptr<AudioFileWriter> Open(const std::string& path, int channels, double sampleRate,
                                               bool floatSamples, std::string& error);
  // Closes the file; a file that was not committed is removed.
  ~AudioFileWriter();
  AudioFileWriter(const AudioFileWriter&) = delete;
  AudioFileWriter& operator=(const AudioFileWriter&) = delete;

  // Appends interleaved frames; false (see Failure) when they could not all be written.
  bool Write(const float* interleaved, long long frames);
  // Appends interleaved frames; false (see Failure) when they could not all be written.
  bool Write(const double* interleaved, long long frames);
  // Finishes the file and gives it its name; false (see Failure) when that fails.
  bool Commit();
  // Why the last write or the commit failed.
  const std::string& Failure() const { return mFailure; }

private:
  AudioFileWriter() = default;
  bool Check(long long written, long long frames);
  void Discard();

  sf_private_tag* mFile = nullptr;
  std::string mPath;      // the name given, for messages
  std::string mTarget;    // the regular file the name stands for
  std::string mTemporary; // the name it is written under until committed; empty when written directly
  std::string mFailure;
};

} // namespace varnook_render
