#include "AudioFileWriter.h"

#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnook_render
{

namespace
{

// The container for a file name's extension; 0 when it names none we write.
int ContainerFor(const std::string& path)
{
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

// Creates a new file beside target, named after it, readable as target would be;
// answers its descriptor (or -1 with errno set) and its name in name.
int CreateTemporary(const std::filesystem::path& target, std::string& name)
{
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt)
  {
    std::string file = ".";
    file.append(target.filename().string())
      .append(".")
      .append(std::to_string(::getpid()))
      .append("-")
      .append(std::to_string(counter++))
      .append(".partial");
    const std::filesystem::path candidate = target.parent_path() / file;
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST)
    {
      name = candidate.string();
      return fd;
    }
  }
  errno = EEXIST;
  return -1;
}

} // namespace

std::unique_ptr<AudioFileWriter> AudioFileWriter::Open(const std::string& path, int channels, double sampleRate,
                                                       bool floatSamples, std::string& error)
{
  const int container = ContainerFor(path);
  if (!container)
  {
    error = "cannot write \"" + path + "\": name it .wav, .flac or .aiff";
    return nullptr;
  }
  SF_INFO info{};
  info.channels = channels;
  info.samplerate = static_cast<int>(sampleRate);
  info.format = container | (floatSamples && container != SF_FORMAT_FLAC ? SF_FORMAT_FLOAT : SF_FORMAT_PCM_24);
  if (!sf_format_check(&info))
  {
    error = "cannot write \"" + path + "\": the format cannot hold this audio";
    return nullptr;
  }

  std::unique_ptr<AudioFileWriter> writer(new AudioFileWriter);
  writer->mPath = path;
  // A name that stands for a regular file (or for nothing yet) is written under a
  // temporary name beside the file a link leads to; anything else directly.
  std::error_code ignored;
  std::filesystem::path target(path);
  if (std::filesystem::is_symlink(target, ignored))
    target = std::filesystem::weakly_canonical(target, ignored);
  const auto status = std::filesystem::status(target, ignored);
  int fd = -1;
  if (!std::filesystem::exists(status) || std::filesystem::is_regular_file(status))
  {
    writer->mTarget = target.string();
    fd = CreateTemporary(target, writer->mTemporary);
  }
  else
    fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0)
  {
    error = "cannot write \"" + path + "\": " + std::strerror(errno);
    writer->mTemporary.clear();
    return nullptr;
  }
  // libsndfile owns the descriptor from here on, and closes it on failure too.
  writer->mFile = sf_open_fd(fd, SFM_WRITE, &info, SF_TRUE);
  if (!writer->mFile)
  {
    error = "cannot write \"" + path + "\": " + sf_strerror(nullptr);
    return nullptr;
  }
  // Samples beyond full scale are stored as they are in float files, clipped in PCM ones.
  sf_command(writer->mFile, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  // Float files go without the optional PEAK chunk, whose upkeep scans every
  // sample once more (the render host measures the peaks itself).
  sf_command(writer->mFile, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
  return writer;
}

AudioFileWriter::~AudioFileWriter()
{
  if (mFile)
    sf_close(mFile);
  Discard();
}

void AudioFileWriter::Discard()
{
  if (!mTemporary.empty())
    ::unlink(mTemporary.c_str());
  mTemporary.clear();
}

bool AudioFileWriter::Check(long long written, long long frames)
{
  if (written == frames)
    return true;
  if (mFailure.empty())
  {
    const int status = sf_error(mFile);
    mFailure = "cannot write \"" + mPath + "\": " +
               (status != SF_ERR_NO_ERROR ? std::string(sf_strerror(mFile)) : std::string("the data was refused"));
  }
  return false;
}

bool AudioFileWriter::Write(const float* interleaved, long long frames)
{
  return mFailure.empty() && Check(sf_writef_float(mFile, interleaved, frames), frames);
}

bool AudioFileWriter::Write(const double* interleaved, long long frames)
{
  return mFailure.empty() && Check(sf_writef_double(mFile, interleaved, frames), frames);
}

bool AudioFileWriter::Commit()
{
  if (!mFailure.empty())
    return false;
  const int status = sf_error(mFile);
  const int closed = sf_close(mFile);
  mFile = nullptr;
  if (status != SF_ERR_NO_ERROR || closed != 0)
  {
    mFailure = "cannot write \"" + mPath + "\": " + sf_error_number(status != SF_ERR_NO_ERROR ? status : closed);
    return false;
  }
  if (!mTemporary.empty())
  {
    // Exchanging names with an older file replaces it at once, and spares the
    // flush of the whole new file that some file systems (ext4) start when a
    // rename replaces a file; the older file, now under the temporary name, is
    // then removed as the temporary file.
    struct stat older{};
    const bool exchanged = ::lstat(mTarget.c_str(), &older) == 0 && S_ISREG(older.st_mode) &&
                           ::renameat2(AT_FDCWD, mTemporary.c_str(), AT_FDCWD, mTarget.c_str(), RENAME_EXCHANGE) == 0;
    if (!exchanged && ::rename(mTemporary.c_str(), mTarget.c_str()) != 0)
    {
      mFailure = "cannot write \"" + mPath + "\": " + std::strerror(errno);
      return false;
    }
    if (!exchanged)
      mTemporary.clear();
    Discard();
  }
  return true;
}

} // namespace varnook_render
