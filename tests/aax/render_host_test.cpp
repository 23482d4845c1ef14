// The render host through either bundle: the same file, preset and values give the
// same samples and the same latency through the AAX plug-in as through the VST3 one.
#include "AudioFileReader.h"
#include "AudioFileWriter.h"
#include "RenderHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace varnook_aax_test
{
namespace
{

namespace fs = std::filesystem;

// Both bundle paths come from build macros.
const std::string kVst3Bundle = VARNOOK_VST3_BUNDLE_PATH;
const std::string kAaxBundle = VARNOOK_AAX_BUNDLE_PATH;

class RenderThroughBothBundles : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Suffixing the folder with the process id keeps concurrent runs apart. Removing it first
    // clears files left by an earlier crashed run.
    folder = fs::temp_directory_path() / ("varnook-aax-render-test-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // Runs the render host with the VST3 bundle as its default; the report lands in out.
  int Run(std::vector<std::string> args)
  {
    // Both streams are cleared, so LatencyLine and error messages reflect only the latest run.
    out.str("");
    err.str("");
    return varnook_render::RunRenderHost(args, kVst3Bundle, out, err);
  }
  std::string Path(const std::string& name) const { return (folder / name).string(); }

  // A float WAV file of a loud, beating pair of sines on every channel.
  std::string WriteInput(int channels, double rate)
  {
    // The file name depends only on the channel count, so cases with the same count overwrite it.
    // Peaks reach about 1.8, above full scale, and the phase offset c makes every channel differ.
    const std::string path = Path("in" + std::to_string(channels) + ".wav");
    std::string error;
    auto writer = varnook_render::AudioFileWriter::Open(path, channels, rate, true, error);
    EXPECT_TRUE(writer) << error;
    std::vector<double> interleaved;
    // This writes 0.6 s of frames, for example 28800 at 48000 Hz.
    for (long long n = 0; n < static_cast<long long>(0.6 * rate); ++n)
      for (int c = 0; c < channels; ++c)
        interleaved.push_back(1.7 * std::sin(0.021 * static_cast<double>(n) + c) * std::sin(0.0009 * static_cast<double>(n)) +
                              0.1 * std::sin(0.37 * static_cast<double>(n)));
    // The writer is used even if Open failed; the EXPECT above only records the failure.
    EXPECT_TRUE(writer->Write(interleaved.data(), static_cast<long long>(interleaved.size() / channels)) && writer->Commit());
    return path;
  }
  // Every sample of a file, interleaved.
  static std::vector<double> Samples(const std::string& path)
  {
    std::string error;
    // On an open failure an empty vector is returned after the failure is recorded.
    auto reader = varnook_render::AudioFileReader::Open(path, error);
    EXPECT_TRUE(reader) << error;
    std::vector<double> samples;
    if (!reader)
      return samples;
    std::vector<double> frame(static_cast<size_t>(reader->Channels()));
    // Frames are read one at a time until Read returns fewer than one.
    while (reader->Read(frame.data(), 1) == 1)
      samples.insert(samples.end(), frame.begin(), frame.end());
    return samples;
  }
  // The report's latency line.
  std::string LatencyLine() const
  {
    const std::string text = out.str();
    const size_t at = text.find("Latency:");
    return at == std::string::npos ? "<none>" : text.substr(at, text.find('\n', at) - at);
  }

  fs::path folder;
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(RenderThroughBothBundles, SameSamplesAndLatency)
{
  struct Case
  {
    int channels;
    double rate;
    std::vector<std::string> settings;
    const char* latency;
  };
  const Case cases[] = {
    {2, 48000.0, {"--preset", "Clipper"}, "Latency:     0 samples"},
    {2, 48000.0, {"--preset", "Limiter", "--set", "Threshold=-6", "--set", "Oversample=On"}, "Latency:     2055 samples"},
    {1, 44100.0, {"--preset", "Driven HARD", "--set", "Oversample=On", "--block", "300"}, "Latency:     7 samples"},
    {2, 44100.0, {"--set", "Mode=Off", "--set", "Ceiling=-3", "--no-compensation"}, "Latency:     0 samples"},
  };
  for (const Case& c : cases)
  {
    // Failures are labelled with the second setting (a preset name or "Mode=Off") and the channel
    // count.
    SCOPED_TRACE(c.settings[1] + " " + std::to_string(c.channels));
    const std::string input = WriteInput(c.channels, c.rate);
    std::vector<std::string> args = c.settings;
    // The first run uses the default VST3 bundle. The same arguments are then rerun with a new
    // output path and --plugin added in front.
    args.insert(args.end(), {"--float", input, Path("vst3.wav")});
    ASSERT_EQ(Run(args), 0) << err.str();
    const std::string vst3Latency = LatencyLine();
    args.back() = Path("aax.wav");
    args.insert(args.begin(), {"--plugin", kAaxBundle});
    ASSERT_EQ(Run(args), 0) << err.str();
    // Both runs must report the same latency, and it must also start with the expected text.
    EXPECT_EQ(LatencyLine(), vst3Latency);
    EXPECT_EQ(LatencyLine().substr(0, std::string(c.latency).size()), c.latency);
    const std::vector<double> vst3 = Samples(Path("vst3.wav"));
    const std::vector<double> aax = Samples(Path("aax.wav"));
    ASSERT_EQ(aax.size(), vst3.size());
    size_t differing = 0;
    // Samples must match exactly, with no tolerance.
    for (size_t i = 0; i < aax.size(); ++i)
      differing += aax[i] != vst3[i];
    EXPECT_EQ(differing, 0u);
  }
}

TEST_F(RenderThroughBothBundles, EveryPresetThroughTheAaxPlugin)
{
  // --all-presets writes one numbered file per preset into the given folder, and each AAX file
  // must equal its VST3 twin.
  ASSERT_EQ(Run({"--plugin", kAaxBundle, "--demo-seconds", "0.5", "--all-presets", Path("aax")}), 0) << err.str();
  ASSERT_EQ(Run({"--demo-seconds", "0.5", "--all-presets", Path("vst3")}), 0) << err.str();
  for (const char* file : {"0-Empty.wav", "1-Clipper.wav", "2-Limiter.wav", "3-Analog-Warmth.wav", "4-Driven-HARD.wav"})
    EXPECT_EQ(Samples(Path("aax/") + file), Samples(Path("vst3/") + file)) << file;
}

TEST_F(RenderThroughBothBundles, AaxRefusals)
{
  // Both refusals exit with 1, and neither creates the output file.
  EXPECT_EQ(Run({"--plugin", kAaxBundle, "--double", Path("x.wav")}), 1);
  EXPECT_NE(err.str().find("the AAX plug-in processes 32-bit samples only"), std::string::npos) << err.str();
  EXPECT_EQ(Run({"--plugin", Path("missing.aaxplugin"), Path("x.wav")}), 1);
  EXPECT_NE(err.str().find("cannot load the plug-in"), std::string::npos) << err.str();
  EXPECT_FALSE(fs::exists(Path("x.wav")));
}

} // namespace
} // namespace varnook_aax_test
