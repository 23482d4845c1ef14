// The render host end to end: command lines in, files, reports and exit
// statuses out, with the built plug-in.
#include "AudioFileReader.h"
#include "AudioFileWriter.h"
#include "ProgressLine.h"
#include "RenderHost.h"
#include "RenderToolTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>

namespace varnook_test
{
namespace
{

namespace fs = std::filesystem;

// Audio held whole, for fixtures and results.
struct AudioBuffer
{
  double sampleRate = 48000.0;
  std::vector<std::vector<double>> samples; // one vector per channel

  int Channels() const { return static_cast<int>(samples.size()); }
  // Frames is the length of channel 0; the helpers here build every channel to the same length.
  long long Frames() const { return samples.empty() ? 0 : static_cast<long long>(samples[0].size()); }
  double Peak(int channel) const
  {
    double peak = 0.0;
    for (double sample : samples[static_cast<size_t>(channel)])
      peak = std::max(peak, std::abs(sample));
    return peak;
  }
};

// Path of the built plug-in bundle, fixed at build time; the report test passes it to
// RunRenderHost directly.
const std::string kBundle = VARNOOK_VST3_BUNDLE_PATH;

class RenderHostTest : public RenderToolTest
{
protected:
  // Writes a float WAV file of a sine at amplitude `level` on every channel.
  std::string WriteSine(const std::string& name, int channels, double rate, double level, double seconds)
  {
    AudioBuffer audio;
    audio.sampleRate = rate;
    audio.samples.assign(static_cast<size_t>(channels), {});
    // A phase offset of c radians makes each channel differ. The step is 0.031 rad per sample at
    // any rate, and the frame count truncates seconds * rate, so 0.1 s at 48 kHz gives 4800.
    for (int c = 0; c < channels; ++c)
      for (long long n = 0; n < static_cast<long long>(seconds * rate); ++n)
        audio.samples[static_cast<size_t>(c)].push_back(level * std::sin(0.031 * static_cast<double>(n) + c));
    Write(Path(name), audio);
    return Path(name);
  }

  static void Write(const std::string& path, const AudioBuffer& audio)
  {
    std::string error;
    auto writer = varnook_render::AudioFileWriter::Open(path, audio.Channels(), audio.sampleRate, true, error);
    ASSERT_TRUE(writer) << error;
    std::vector<double> interleaved;
    // Samples are interleaved frame by frame: all channels of frame 0, then all channels of frame
    // 1, and so on.
    for (long long n = 0; n < audio.Frames(); ++n)
      for (const auto& channel : audio.samples)
        interleaved.push_back(channel[static_cast<size_t>(n)]);
    // Commit runs only if Write succeeded, and a failure in either stops the test with the
    // writer's reason.
    ASSERT_TRUE(writer->Write(interleaved.data(), audio.Frames()) && writer->Commit()) << writer->Failure();
  }

  static AudioBuffer Read(const std::string& path)
  {
    AudioBuffer audio;
    std::string error;
    auto reader = varnook_render::AudioFileReader::Open(path, error);
    EXPECT_TRUE(reader) << error;
    if (!reader)
      return audio;
    audio.sampleRate = reader->SampleRate();
    audio.samples.assign(static_cast<size_t>(reader->Channels()), {});
    std::vector<double> frame(static_cast<size_t>(reader->Channels()));
    // Frames are read one at a time until Read returns fewer than one. Failure must then be empty,
    // which tells a clean end of file from a read error.
    while (reader->Read(frame.data(), 1) == 1)
      for (size_t c = 0; c < frame.size(); ++c)
        audio.samples[c].push_back(frame[c]);
    EXPECT_EQ(reader->Failure(), "");
    return audio;
  }
};

TEST_F(RenderHostTest, RefusesWhatItCannotDoWithAClearMessage)
{
  const std::string brokenBundle = Path("broken.vst3");
  // This bundle's shared library is a text file, so the bundle exists but cannot be loaded.
  fs::create_directories(brokenBundle + "/Contents/x86_64-linux");
  std::ofstream(brokenBundle + "/Contents/x86_64-linux/broken.so") << "not a shared library";
  const std::string sixChannels = WriteSine("six.wav", 6, 48000.0, 0.1, 0.1);
  const std::string output = Path("out.wav");
  struct Case
  {
    std::vector<std::string> args;
    int status;
    const char* message;
  };
  // Status 1 marks a failure while running (loading, reading or writing). Status 2 marks a command
  // line refused before any work. No case may create the output file.
  const Case cases[] = {
    {{"--plugin", Path("missing.vst3"), output}, 1, "cannot load the plug-in"},
    {{"--plugin", brokenBundle, output}, 1, "cannot load the plug-in"},
    {{Path("missing.wav"), output}, 1, "cannot read"},
    {{sixChannels, output}, 1, "mono or stereo"},
    {{"--demo-seconds", "0.1", Path("no-such-folder/out.wav")}, 1, "cannot write"},
    {{"--demo-seconds", "0.1", Path("out.mp3")}, 1, "name it .wav, .flac or .aiff"},
    {{"--set", "Mode=Loud", output}, 2, "bad value \"Loud\" for Mode: expected Clip, Off or Limit"},
    {{"--set", "Threshold=-30", output}, 2, "bad value \"-30\" for Threshold: expected a number from -20.0 to 0.0 dB"},
    {{"--set", "Ceiling=abc", output}, 2, "bad value \"abc\" for Ceiling"},
    {{"--set", "Ceiling", output}, 2, "not of the form Name=Value"},
    {{"--set", "Volume=3", output}, 2, "no parameter \"Volume\""},
    {{"--preset", "Loudest", output}, 2, "no preset \"Loudest\""},
    {{"--block", "0", output}, 2, "bad block size"},
    {{"--bogus", output}, 2, "unknown option --bogus"},
    {{}, 2, "no OUTPUT file given"},
    {{"--preset"}, 2, "option --preset needs a value"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(Run(c.args), c.status);
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
  }
  EXPECT_FALSE(fs::exists(output));
}

TEST_F(RenderHostTest, ReadsAStreamOfUnknownLengthFromAPipe)
{
  // An AU stream whose header leaves the length open, as streaming tools write it.
  const int frames = 4800;
  std::string stream = {'.', 's', 'n', 'd', 0, 0, 0, 24, '\xff', '\xff', '\xff', '\xff',
                        0, 0, 0, 3, 0, 0, '\xbb', '\x80', 0, 0, 0, 1};
  for (int n = 0; n < frames; ++n)
  {
    // Samples are 16-bit and written high byte first. The cast truncates toward zero, so the check
    // allows 1e-4, a few steps of 1/32768.
    const auto sample = static_cast<int16_t>(3000.0 * std::sin(0.01 * n));
    stream += static_cast<char>(static_cast<uint16_t>(sample) >> 8);
    stream += static_cast<char>(sample & 0xFF);
  }
  const std::string pipe = Path("pipe.au");
  // A named pipe has no length to report. Opening it for writing blocks until Run opens it for
  // reading, so the writer needs its own thread.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::thread writer([&] { std::ofstream(pipe, std::ios::binary) << stream; });
  // With Ceiling=0 and a signal near 0.09, nothing is limited, so output samples can be compared
  // with input samples directly.
  const int status = Run({"--set", "Ceiling=0", pipe, Path("piped.wav")});
  writer.join();
  ASSERT_EQ(status, 0) << err.str();
  const AudioBuffer result = Read(Path("piped.wav"));
  ASSERT_EQ(result.Frames(), frames);
  EXPECT_EQ(result.sampleRate, 48000.0);
  // Output sample 1000 matching input sample 1000 shows that the render host took the plug-in's
  // latency back off.
  EXPECT_NEAR(result.samples[0][1000], 3000.0 / 32768.0 * std::sin(10.0), 1e-4);
}

TEST_F(RenderHostTest, ExplainsItselfAndThePlugin)
{
  EXPECT_EQ(Run({"--help"}), 0);
  // --help must mention every option, and --list must print the plug-in's name and version, preset
  // 4 and the Mode choices.
  for (const char* option : {"--plugin", "--preset", "--set", "--all-presets", "--block", "--double", "--list"})
    EXPECT_NE(out.str().find(option), std::string::npos) << option;
  EXPECT_EQ(Run({"--list"}), 0);
  EXPECT_NE(out.str().find("Varnook 4.1.0 (Marlpit Audio)"), std::string::npos);
  EXPECT_NE(out.str().find("4 Driven HARD"), std::string::npos);
  EXPECT_NE(out.str().find("Mode: Clip, Off, Limit"), std::string::npos);
}

TEST_F(RenderHostTest, OutputIsTheInputAlignedWhenNothingNeedsLimiting)
{
  // With the ceiling at 0 dB, -20 dBFS needs no limiting: the limiter passes it,
  // delayed by its latency, which the render host takes off again.
  for (int channels : {1, 2})
  {
    // Every pass reuses one input file name, so each pass overwrites the previous file.
    for (const char* precision : {"--float", "--double"})
    {
      SCOPED_TRACE(std::to_string(channels) + precision);
      const std::string input = WriteSine("quiet.wav", channels, 44100.0, 0.1, 0.5);
      // A block of 300 divides neither 2048 nor the 22050 input frames (73.5 blocks), so the last
      // block is partial and the latency is removed across block edges.
      ASSERT_EQ(Run({precision, "--float", "--block", "300", "--set", "Ceiling=0", input, Path("quiet-out.wav")}), 0) << err.str();
      EXPECT_NE(out.str().find("Latency:     2048 samples"), std::string::npos) << out.str();
      const AudioBuffer in = Read(input);
      const AudioBuffer result = Read(Path("quiet-out.wav"));
      ASSERT_EQ(result.Channels(), channels);
      ASSERT_EQ(result.Frames(), in.Frames());
      EXPECT_EQ(result.sampleRate, 44100.0);
      for (int c = 0; c < channels; ++c)
        for (long long n = 0; n < in.Frames(); n += 37)
          ASSERT_NEAR(result.samples[c][n], in.samples[c][n], 1e-6) << "channel " << c << " sample " << n;
    }
  }
}

TEST_F(RenderHostTest, RendersTheDemoThroughEveryPreset)
{
  // --all-presets takes a folder and writes one file per preset, named by number and name with
  // spaces turned into hyphens.
  ASSERT_EQ(Run({"--demo-seconds", "1", "--all-presets", Path("presets")}), 0) << err.str();
  const char* files[] = {"0-Empty.wav", "1-Clipper.wav", "2-Limiter.wav", "3-Analog-Warmth.wav", "4-Driven-HARD.wav"};
  const double ceiling = std::exp(-0.2 * 0.11512925464970228);
  for (const char* file : files)
  {
    SCOPED_TRACE(file);
    const AudioBuffer audio = Read(Path("presets/" + std::string(file)));
    // Each one-second demo file must hold 48000 frames and peak at or below the ceiling of about
    // 0.977. It must also peak above 0.5, so no preset renders near silence.
    EXPECT_EQ(audio.Frames(), 48000);
    EXPECT_LE(audio.Peak(0), ceiling + 1e-6);
    EXPECT_GT(audio.Peak(0), 0.5);
  }
  EXPECT_NE(out.str().find("Preset 4 Driven HARD\n  Parameters:  Threshold 0.0 dB, Ceiling -0.2 dB, Soft Clip 4.5 dB, "
                           "Mode Clip, Oversample Off\n  Latency:     0 samples"),
            std::string::npos)
    << out.str();
}

TEST_F(RenderHostTest, AppliesValuesAfterThePreset)
{
  // Preset and parameter names are accepted in lower case and with spaces, and a unit may follow
  // the value. The report shows the --set values in place of the preset's.
  ASSERT_EQ(Run({"--demo-seconds", "0.2", "--preset", "clipper", "--set", "soft clip = 3 dB", "--set", "Oversample=On",
                 Path("set.wav")}),
            0)
    << err.str();
  EXPECT_NE(out.str().find("Preset 1 Clipper\n  Parameters:  Threshold 0.0 dB, Ceiling -0.2 dB, Soft Clip 3.0 dB, "
                           "Mode Clip, Oversample On"),
            std::string::npos)
    << out.str();
}

TEST_F(RenderHostTest, SettingsHoldFromTheFirstOutputSample)
{
  // A fresh instance starts in Limit: settings that switch the engine elsewhere
  // must not show a transition (a gain dip) or a stale latency at the start.
  const double ceiling = std::exp(-0.2 * 0.11512925464970228);
  struct Case
  {
    std::vector<std::string> settings;
    double level;
    int latency;
    double (*expected)(double in, double ceiling);
    double tolerance;
    int settling; // samples in which the oversampling filters answer the step at the start
  };
  // Clipper hard-clips a sine of level 2.0 at ±1 and scales it by the ceiling. Mode=Off with
  // Ceiling 0 passes the input unchanged. Clip with oversampling passes a quiet 0.1 sine within
  // 5e-3 after 64 settling samples, and its latency of -1 means no latency check.
  const Case cases[] = {
    {{"--preset", "Clipper"}, 2.0, 0, [](double in, double c) { return c * std::clamp(in, -1.0, 1.0); }, 1e-6, 0},
    {{"--set", "Mode=Off", "--set", "Ceiling=0"}, 0.5, 0, [](double in, double) { return in; }, 1e-6, 0},
    {{"--set", "Mode=Clip", "--set", "Oversample=On", "--set", "Ceiling=0"}, 0.1, -1,
     [](double in, double) { return in; }, 5e-3, 64},
  };
  for (const Case& c : cases)
  {
    // settings[1] is the case's first value, for example "Clipper" or "Mode=Off"; every case has
    // at least two items.
    SCOPED_TRACE(c.settings[1]);
    const std::string input = WriteSine("start.wav", 2, 48000.0, c.level, 0.2);
    std::vector<std::string> args = c.settings;
    args.insert(args.end(), {"--float", input, Path("start-out.wav")});
    ASSERT_EQ(Run(args), 0) << err.str();
    if (c.latency >= 0)
    {
      EXPECT_NE(out.str().find("Latency:     " + std::to_string(c.latency) + " samples"), std::string::npos) << out.str();
    }
    const AudioBuffer in = Read(input);
    const AudioBuffer result = Read(Path("start-out.wav"));
    // Equal frame counts show that the latency was taken off. Only the first 2400 samples are
    // checked, twice the longest ramp, so a transition running from the Limit start would show as
    // a mismatch.
    ASSERT_EQ(result.Frames(), in.Frames());
    // The Mode and Oversample ramps last 25 and 20 ms (1200 and 960 samples).
    for (int ch = 0; ch < 2; ++ch)
      for (long long n = c.settling; n < 2400; ++n)
        ASSERT_NEAR(result.samples[ch][n], c.expected(in.samples[ch][n], ceiling), c.tolerance) << "sample " << n;
  }
}

TEST_F(RenderHostTest, OutputThatCannotBeWrittenCompletelyFailsAndLeavesNoFile)
{
  // A closed pipe (FLAC can be streamed), a full disk and a file-size limit each
  // stop the render with the reason; a file that was there before is left as it was.
  const std::string pipe = Path("pipe.flac");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // Writes to /dev/full fail for lack of space, and the symlink gives it a .wav name the render
  // host accepts.
  fs::create_symlink("/dev/full", Path("full.wav"));
  // old.wav exists before the render and must still hold this text after a failed one.
  std::ofstream(Path("old.wav")) << "an older file";
  struct Case
  {
    std::string output;
    const char* message;
    bool limitFileSize;
  };
  const Case cases[] = {
    {pipe, "Broken pipe", false},
    {Path("full.wav"), "No space left on device", false},
    {Path("big.wav"), "File too large", true},
    {Path("old.wav"), "File too large", true},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.output);
    // The pipe's reader takes the file's first bytes, then goes away.
    std::thread reader;
    if (c.output == pipe)
      reader = std::thread([&] {
        std::ifstream stream(pipe, std::ios::binary);
        char start[100];
        stream.read(start, sizeof(start));
      });
    // RLIMIT_FSIZE applies to the whole test process, so the saved limit is restored right after
    // Run, before any check.
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    if (c.limitFileSize)
    {
      rlimit limit = saved;
      // A one-second render exceeds this 64 KiB limit. The last two cases hit it, one for a new
      // file and one for a file that already exists.
      limit.rlim_cur = 64 * 1024;
      ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    const int status = Run({"--demo-seconds", "1", c.output});
    ::setrlimit(RLIMIT_FSIZE, &saved);
    if (reader.joinable())
      reader.join();
    EXPECT_EQ(status, 1);
    // Each failure message names the output path in quotes, followed by the system's reason.
    EXPECT_NE(err.str().find("cannot write \"" + c.output + "\": "), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
  }
  EXPECT_FALSE(fs::exists(Path("big.wav")));
  std::string old;
  std::getline(std::ifstream(Path("old.wav")), old);
  EXPECT_EQ(old, "an older file");
  // A render that succeeds replaces the older file.
  ASSERT_EQ(Run({"--demo-seconds", "0.1", Path("old.wav")}), 0) << err.str();
  // 0.1 s of demo gives 4800 frames, so the older text was replaced by a full render.
  EXPECT_EQ(Read(Path("old.wav")).Frames(), 4800);
  // No file with .partial in its name may remain in the folder after any of the renders.
  for (const auto& entry : fs::directory_iterator(folder))
    EXPECT_EQ(entry.path().string().find(".partial"), std::string::npos) << entry.path();
}

TEST_F(RenderHostTest, AReportThatCannotBeWrittenIsAFailure)
{
  // A closed standard output (say, a pipe whose reader went away) loses the report.
  std::ostream closed(nullptr);
  // A stream with no buffer has badbit set, so every write to it fails. Both a listing and a
  // render must then return 1.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--list"},
                                               std::vector<std::string>{"--demo-seconds", "0.1", Path("x.wav")}})
  {
    // err is cleared so that each message is checked against its own run only.
    err.str("");
    EXPECT_EQ(varnook_render::RunRenderHost(args, kBundle, closed, err), 1) << args[0];
    EXPECT_NE(err.str().find("cannot write the report"), std::string::npos) << err.str();
  }
}

TEST(RenderProgressTest, ShowsLongWorkOnOneLineAtAFewUpdatesASecond)
{
  using namespace std::chrono_literals;
  // Times are passed in from a zero time point, so the test never depends on the real clock.
  const auto start = varnook_render::ProgressLine::Clock::time_point{};
  struct Step
  {
    std::chrono::milliseconds at;
    double done;
    const char* shown; // null: nothing new
  };
  // Nothing shows at 500 ms. The line first appears at 1100 ms, where 150 of 600 s is 25%. At 1200
  // ms, 100 ms after the last shown line, nothing new is written. At 1400 ms, 300 ms after it, the
  // line shows 100%. Each line starts with \r and ends with ESC [K to erase what the earlier one
  // left.
  const Step known[] = {
    {500ms, 100.0, nullptr},
    {1100ms, 150.0, "\r  Rendering: 150.0 s of 600.0 s (25%)\x1b[K"},
    {1200ms, 160.0, nullptr},
    {1400ms, 600.0, "\r  Rendering: 600.0 s of 600.0 s (100%)\x1b[K"},
  };
  std::ostringstream line;
  varnook_render::ProgressLine progress(line, true, 600.0, start);
  for (const Step& step : known)
  {
    line.str("");
    progress.Update(step.done, start + step.at);
    EXPECT_EQ(line.str(), step.shown ? step.shown : "") << step.at.count();
  }
  line.str("");
  // Finish erases the line it drew and leaves the cursor at its start.
  progress.Finish();
  EXPECT_EQ(line.str(), "\r\x1b[K");

  // A stream of unknown length shows the time done; a disabled line and a short render show nothing.
  std::ostringstream stream;
  // A total of -1 marks an unknown length, so only the time done is shown.
  varnook_render::ProgressLine unknown(stream, true, -1.0, start);
  unknown.Update(42.0, start + 2s);
  EXPECT_EQ(stream.str(), "\r  Rendering: 42.0 s\x1b[K");
  std::ostringstream quiet;
  // A disabled line writes nothing. Neither does a line whose only update, at 900 ms, came before
  // the first line was due, and its Finish writes nothing either.
  varnook_render::ProgressLine disabled(quiet, false, 600.0, start);
  disabled.Update(300.0, start + 5s);
  varnook_render::ProgressLine brief(quiet, true, 600.0, start);
  brief.Update(1.0, start + 900ms);
  brief.Finish();
  EXPECT_EQ(quiet.str(), "");
}

} // namespace
} // namespace varnook_test
