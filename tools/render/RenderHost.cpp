/*
 * Drives one command from argument parsing to the final report. It loads the plug-in, then lists
 * it, saves an editor picture or renders. A render opens the input (a file or the demo signal) and
 * one writer per target, then hands jobs pointing at those writers to PluginRenderer::Render,
 * commits every file and prints each job's report. targets and jobs are parallel vectors filled in
 * the same order, so index i of one belongs to index i of the other. RunRenderHost wraps the run
 * with signal settings and a final flush check.
 */
#include "RenderHost.h"

#include "AudioFileReader.h"
#include "AudioFileWriter.h"
#include "DemoSignal.h"
#include "NumberText.h"
#include "PluginRenderer.h"
#include "RenderOptions.h"
#include "ProgressLine.h"
#include "Screenshot.h"

#include <cctype>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <system_error>

namespace varnook_render
{

namespace
{

// A preset name as a file-name part: letters and digits, other runs become one hyphen.
std::string FileNamePart(const std::string& name)
{
  std::string part;
  for (unsigned char c : name)
  {
    // Bytes go to std::isalnum as unsigned char. "Analog Warmth" becomes "Analog-Warmth", and
    // leading separators are dropped because part is still empty then.
    if (std::isalnum(c))
      part += static_cast<char>(c);
    else if (!part.empty() && part.back() != '-')
      part += '-';
  }
  while (!part.empty() && part.back() == '-')
    part.pop_back();
  // A name with no letters or digits still gives a usable file name part.
  return part.empty() ? "preset" : part;
}

// The peaks of every channel, e.g. "L +5.98 dBFS  R +4.10 dBFS".
std::string Peaks(const std::vector<double>& peaks)
{
  std::string text;
  for (size_t c = 0; c < peaks.size(); ++c)
  {
    if (!text.empty())
      text += "  ";
    // Only a two-channel list is labelled L and R; mono prints a bare value.
    if (peaks.size() == 2)
      text += c == 0 ? "L " : "R ";
    text += FormatDecibels(peaks[c]) + " dBFS";
  }
  return text;
}

// One render to write: its job, its heading and its file.
struct Target
{
  std::string heading;                     // e.g. "Preset 1 Clipper"
  std::string path;                        // the file written
  std::unique_ptr<AudioFileWriter> writer; // open until committed
};

// RunRenderHost without the final check of the report.
int RunCommand(const std::vector<std::string>& args, const std::string& defaultBundle, std::ostream& out,
               std::ostream& err, bool showProgress)
{
  // Taken before anything else, so the report can say how long setup took before the first block.
  const auto began = std::chrono::steady_clock::now();
  RenderOptions options;
  options.bundle = defaultBundle;
  std::string error;
  if (!ParseRenderOptions(args, options, error))
  {
    err << "varnook-render: " << error << "\nTry varnook-render --help.\n";
    return kRenderBadCommand;
  }
  if (options.help)
  {
    out << RenderUsage(defaultBundle);
    return kRenderDone;
  }

  // An AAX plug-in borrows the factory presets of the default (VST3) bundle.
  std::unique_ptr<PluginRenderer> renderer = LoadPluginRenderer(options.bundle, defaultBundle, error);
  if (!renderer)
  {
    err << "varnook-render: cannot load the plug-in: " << error << "\n";
    return kRenderFailed;
  }
  if (options.list)
  {
    out << renderer->Description() << "\nPresets:\n";
    for (size_t i = 0; i < renderer->PresetNames().size(); ++i)
      out << "  " << i << " " << renderer->PresetNames()[i] << "\n";
    out << "Parameters:\n";
    for (const PluginParameter& p : renderer->Parameters())
    {
      out << "  " << p.title << ": ";
      if (p.choices.empty())
        out << FormatFixed(p.min, 1) << " to " << FormatFixed(p.max, 1) << (p.units.empty() ? "" : " " + p.units);
      else
        for (size_t k = 0; k < p.choices.size(); ++k)
          out << (k ? ", " : "") << p.choices[k];
      out << "\n";
    }
    return kRenderDone;
  }

  RenderSettings settings;
  settings.compensateLatency = options.compensateLatency;
  // FindPreset writes the index straight into the settings; without --preset it stays -1.
  if (!options.preset.empty() && !renderer->FindPreset(options.preset, settings.presetIndex, error))
  {
    err << "varnook-render: " << error << "\n";
    return kRenderBadCommand;
  }
  for (const std::string& assignment : options.assignments)
  {
    ParameterValue value;
    if (!renderer->ParseParameterValue(assignment, value, error))
    {
      err << "varnook-render: " << error << "\n";
      return kRenderBadCommand;
    }
    settings.values.push_back(value);
  }

  if (!options.screenshot.empty())
  {
    // The screenshot gets the same preset and values a render would get, and it is given the
    // bundle path rather than the loaded renderer.
    const ScreenshotRequest request{options.screenshot, options.scale, settings};
    if (!SaveEditorScreenshot(options.bundle, request, error))
    {
      err << "varnook-render: cannot save a picture of the editor: " << error << "\n";
      return kRenderFailed;
    }
    out << "Wrote " << options.screenshot << ": the editor at scale " << FormatFixed(options.scale, 2) << "\n";
    return kRenderDone;
  }

  std::unique_ptr<AudioSource> input;
  std::string source;
  if (options.input.empty())
  {
    input = std::make_unique<DemoSignal>(options.demoSeconds, options.demoRate);
    source = "the demo signal";
  }
  else
  {
    input = AudioFileReader::Open(options.input, error);
    if (!input)
    {
      err << "varnook-render: " << error << "\n";
      return kRenderFailed;
    }
    source = options.input;
  }
  const int channels = input->Channels();
  const double sampleRate = input->SampleRate();
  // This is checked before any output writer is opened.
  if (channels != 1 && channels != 2)
  {
    err << "varnook-render: " << source << " has " << channels << " channels; the plug-in takes mono or stereo audio\n";
    return kRenderFailed;
  }
  out << renderer->Description() << " from " << options.bundle << "\n"
      << "Input: " << source << ", " << channels << (channels == 1 ? " channel, " : " channels, ")
      << FormatFixed(sampleRate, 0) << " Hz, "
      << (input->Frames() >= 0 ? FormatFixed(static_cast<double>(input->Frames()) / sampleRate, 2) + " s"
                               : std::string("a stream"))
      << ", " << (options.doublePrecision ? "64" : "32") << "-bit processing in blocks of " << options.blockSize
      << "\n";

  std::vector<Target> targets;
  std::vector<RenderJob> jobs;
  if (options.allPresetsDir.empty())
  {
    targets.push_back({settings.presetIndex >= 0
                         ? "Preset " + std::to_string(settings.presetIndex) + " " +
                             renderer->PresetNames()[static_cast<size_t>(settings.presetIndex)]
                         : std::string("Parameter values"),
                       options.output, nullptr});
    // The job's output stays null until its writer opens below.
    jobs.push_back({settings, nullptr, {}});
  }
  else
  {
    std::error_code made;
    // An existing folder is not an error; only a failure to create one sets made.
    std::filesystem::create_directories(options.allPresetsDir, made);
    if (made)
    {
      err << "varnook-render: cannot make the folder \"" << options.allPresetsDir << "\": " << made.message() << "\n";
      return kRenderFailed;
    }
    if (renderer->PresetNames().empty())
    {
      err << "varnook-render: the plug-in has no factory presets\n";
      return kRenderFailed;
    }
    // Every preset renders from the one pass over the input.
    for (size_t i = 0; i < renderer->PresetNames().size(); ++i)
    {
      const std::string& name = renderer->PresetNames()[i];
      targets.push_back({"Preset " + std::to_string(i) + " " + name,
                         (std::filesystem::path(options.allPresetsDir) / (std::to_string(i) + "-" + FileNamePart(name) + ".wav")).string(),
                         nullptr});
      // The same settings, including every --set value, are copied into each job with only the
      // preset index changed.
      settings.presetIndex = static_cast<int>(i);
      jobs.push_back({settings, nullptr, {}});
    }
  }
  for (size_t i = 0; i < targets.size(); ++i)
  {
    // The output takes the input's channel count and sample rate.
    targets[i].writer = AudioFileWriter::Open(targets[i].path, channels, sampleRate, options.floatOutput, error);
    if (!targets[i].writer)
    {
      err << "varnook-render: " << error << "\n";
      return kRenderFailed;
    }
    // The writer stays owned by its target; the job only borrows it for Render.
    jobs[i].output = targets[i].writer.get();
  }

  RenderFormat format;
  format.blockSize = options.blockSize;
  format.doublePrecision = options.doublePrecision;
  // Progress goes to err, apart from the report on out. An unknown length passes -1, so no
  // percentage shows.
  ProgressLine progress(err, showProgress && !options.quiet,
                        input->Frames() >= 0 ? static_cast<double>(input->Frames()) / sampleRate : -1.0);
  RenderRun run;
  if (!renderer->Render(*input, format, jobs, progress, run, error))
  {
    err << "varnook-render: rendering failed: " << error << "\n";
    return kRenderFailed;
  }
  // Files are committed only after every job has rendered, one by one, stopping at the first one
  // that fails.
  for (Target& target : targets)
  {
    if (!target.writer->Commit())
    {
      err << "varnook-render: " << target.writer->Failure() << "\n";
      return kRenderFailed;
    }
  }

  // run.frames is also the length of each output, so one duration serves every target.
  const double seconds = static_cast<double>(run.frames) / sampleRate;
  for (size_t i = 0; i < targets.size(); ++i)
  {
    const RenderReport& report = jobs[i].report;
    // E.g. a latency of 64 samples at 48000 Hz prints as 1.33 ms.
    out << targets[i].heading << "\n"
        << "  Parameters:  " << report.parameterSummary << "\n"
        << "  Latency:     " << report.latency << " samples (" << FormatFixed(1000.0 * report.latency / sampleRate, 2)
        << " ms)" << (settings.compensateLatency ? ", compensated" : ", kept") << "\n"
        << "  Input peak:  " << Peaks(run.inputPeaks) << "\n"
        << "  Output peak: " << Peaks(report.outputPeaks) << "\n"
        << "  Wrote " << targets[i].path << ": " << FormatFixed(seconds, 2) << " s\n";
  }
  // The speed counts the audio of all targets: 10 s through 5 presets in 2 s shows 25x. With no
  // measured time, a dash is printed.
  out << FormatFixed(seconds, 2) << " s rendered in " << FormatFixed(run.processSeconds, 3) << " s ("
      << (run.processSeconds > 0.0 ? FormatFixed(seconds * static_cast<double>(targets.size()) / run.processSeconds, 0)
                                   : std::string("-"))
      << "x real time" << (targets.size() > 1 ? " per preset" : "") << "), the first block "
      << FormatFixed(1000.0 * std::chrono::duration<double>(run.started - began).count(), 0) << " ms after the start\n";
  return kRenderDone;
}

} // namespace

int RunRenderHost(const std::vector<std::string>& args, const std::string& defaultBundle, std::ostream& out,
                  std::ostream& err, bool showProgress)
{
  // A write into a closed pipe or past a file-size limit fails with an error
  // that is reported, instead of a signal that ends the process silently.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  const int status = RunCommand(args, defaultBundle, out, err, showProgress);
  // The flush catches a report that could not be written. A run that already failed keeps its own
  // status, and a successful one turns into kRenderFailed.
  if (!out.flush())
  {
    err << "varnook-render: cannot write the report (the standard output is closed or full)\n";
    return status == kRenderDone ? kRenderFailed : status;
  }
  return status;
}

} // namespace varnook_render
