/*
 * Reads a whole file into an AudioBuffer and writes one back, both through libsndfile in chunks of
 * interleaved frames. ReadAudioFile de-interleaves each chunk into per-channel vectors until a
 * read yields no frames, then checks the file's error state. WriteAudioFile picks the container
 * from the file name's extension, interleaves chunks from the buffer and reports a short write or
 * a failed close. Neither keeps any state between calls.
 */
#include "AudioFile.h"

#include <sndfile.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace varnook_render
{

namespace
{

// Frames moved per libsndfile call.
constexpr sf_count_t kChunkFrames = 65536;

// The container for a file name's extension; 0 when it names none we write.
int ContainerFor(const std::string& path)
{
  // The last dot counts, so "mix.v2.WAV" gives "WAV", lowered to "wav"; a name with no dot names
  // no container.
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos)
    return 0;
  std::string extension = path.substr(dot + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == "wav")
    return SF_FORMAT_WAV;
  if (extension == "flac")
    return SF_FORMAT_FLAC;
  if (extension == "aif" || extension == "aiff")
    return SF_FORMAT_AIFF;
  return 0;
}

} // namespace

bool ReadAudioFile(const std::string& path, AudioBuffer& audio, std::string& error)
{
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file)
  {
    error = "cannot read \"" + path + "\": " + sf_strerror(nullptr);
    return false;
  }
  if (info.channels < 1 || info.samplerate < 1)
  {
    sf_close(file);
    error = "cannot read \"" + path + "\": it holds no audio channels";
    return false;
  }
  audio.sampleRate = info.samplerate;
  audio.samples.assign(static_cast<size_t>(info.channels), {});
  // Only a seekable file's frame count is its length: a stream of unknown length
  // (a pipe) reports a huge one, so its channels grow as frames arrive instead.
  if (info.seekable && info.frames > 0)
    for (auto& channel : audio.samples)
      channel.reserve(static_cast<size_t>(info.frames));
  // One buffer holds a chunk of every channel, e.g. 65536 frames × 2 channels = 131072 doubles for
  // stereo.
  std::vector<double> interleaved(static_cast<size_t>(kChunkFrames * info.channels));
  for (;;)
  {
    // No frames marks the end; a read error ends the loop the same way, and sf_error below tells
    // the two apart.
    const sf_count_t got = sf_readf_double(file, interleaved.data(), kChunkFrames);
    if (got <= 0)
      break;
    for (int c = 0; c < info.channels; ++c)
      for (sf_count_t f = 0; f < got; ++f)
        audio.samples[static_cast<size_t>(c)].push_back(interleaved[static_cast<size_t>(f * info.channels + c)]);
  }
  const int status = sf_error(file);
  sf_close(file);
  if (status != SF_ERR_NO_ERROR)
  {
    error = "cannot read \"" + path + "\": " + sf_error_number(status);
    return false;
  }
  return true;
}

bool WriteAudioFile(const std::string& path, const AudioBuffer& audio, bool floatSamples, std::string& error)
{
  const int container = ContainerFor(path);
  if (!container)
  {
    error = "cannot write \"" + path + "\": name it .wav, .flac or .aiff";
    return false;
  }
  SF_INFO info{};
  info.channels = audio.Channels();
  // The rate is truncated to whole samples per second, so 44100.7 is written as 44100.
  info.samplerate = static_cast<int>(audio.sampleRate);
  // FLAC gets no float samples, so it stays 24-bit PCM even when floatSamples is set; WAV and AIFF
  // get 32-bit float.
  info.format = container | (floatSamples && container != SF_FORMAT_FLAC ? SF_FORMAT_FLOAT : SF_FORMAT_PCM_24);
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file)
  {
    error = "cannot write \"" + path + "\": " + sf_strerror(nullptr);
    return false;
  }
  // Samples beyond full scale are stored as they are in float files, clipped in PCM ones.
  sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  const long long frames = audio.Frames();
  std::vector<double> interleaved(static_cast<size_t>(kChunkFrames * info.channels));
  bool ok = true;
  // The last chunk is shorter: 150000 frames go as 65536, 65536 and 18928.
  for (long long first = 0; first < frames && ok; first += kChunkFrames)
  {
    const sf_count_t count = std::min<sf_count_t>(kChunkFrames, frames - first);
    for (sf_count_t f = 0; f < count; ++f)
      for (int c = 0; c < info.channels; ++c)
        interleaved[static_cast<size_t>(f * info.channels + c)] =
          audio.samples[static_cast<size_t>(c)][static_cast<size_t>(first + f)];
    ok = sf_writef_double(file, interleaved.data(), count) == count;
  }
  const int status = sf_error(file);
  if (sf_close(file) != 0 || !ok)
  {
    // The error state is read before closing; when it shows none, the failure came from a short
    // write or from the close.
    error = "cannot write \"" + path + "\": " + (status ? sf_error_number(status) : "the disk refused the data");
    return false;
  }
  return true;
}

} // namespace varnook_render
