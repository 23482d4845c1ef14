#include "RenderHost.h"

#include "AudioFile.h"
#include "DemoSignal.h"
#include "NumberText.h"
#include "RenderOptions.h"
#include "Renderer.h"

#include <cctype>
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
    if (std::isalnum(c))
      part += static_cast<char>(c);
    else if (!part.empty() && part.back() != '-')
      part += '-';
  }
  while (!part.empty() && part.back() == '-')
    part.pop_back();
  return part.empty() ? "preset" : part;
}

// The peaks of every channel, e.g. "L +5.98 dBFS  R +4.10 dBFS".
std::string Peaks(const AudioBuffer& audio)
{
  std::string text;
  for (int c = 0; c < audio.Channels(); ++c)
  {
    if (!text.empty())
      text += "  ";
    if (audio.Channels() == 2)
      text += c == 0 ? "L " : "R ";
    text += FormatDecibels(audio.Peak(c)) + " dBFS";
  }
  return text;
}

// Renders the input once and writes it to path, reporting on out.
int RenderOne(Renderer& renderer, const AudioBuffer& input, const RenderSettings& settings, const std::string& heading,
              const std::string& path, bool floatOutput, std::ostream& out, std::ostream& err)
{
  AudioBuffer output;
  RenderReport report;
  std::string error;
  if (!renderer.Render(input, settings, output, report, error))
  {
    err << "varnook-render: rendering failed: " << error << "\n";
    return kRenderFailed;
  }
  if (!WriteAudioFile(path, output, floatOutput, error))
  {
    err << "varnook-render: " << error << "\n";
    return kRenderFailed;
  }
  const double seconds = static_cast<double>(input.Frames()) / input.sampleRate;
  out << heading << "\n"
      << "  Parameters:  " << report.parameterSummary << "\n"
      << "  Latency:     " << report.latency << " samples (" << FormatFixed(1000.0 * report.latency / input.sampleRate, 2)
      << " ms)" << (settings.compensateLatency ? ", compensated" : ", kept") << "\n"
      << "  Input peak:  " << Peaks(input) << "\n"
      << "  Output peak: " << Peaks(output) << "\n"
      << "  Wrote " << path << ": " << FormatFixed(seconds, 2) << " s rendered in "
      << FormatFixed(report.processSeconds, 3) << " s ("
      << (report.processSeconds > 0.0 ? FormatFixed(seconds / report.processSeconds, 0) : std::string("-"))
      << "x real time)\n";
  return kRenderDone;
}

} // namespace

int RunRenderHost(const std::vector<std::string>& args, const std::string& defaultBundle, std::ostream& out,
                  std::ostream& err)
{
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

  std::unique_ptr<Renderer> renderer = Renderer::Load(options.bundle, error);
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
  settings.blockSize = options.blockSize;
  settings.doublePrecision = options.doublePrecision;
  settings.compensateLatency = options.compensateLatency;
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

  AudioBuffer input;
  std::string source;
  if (options.input.empty())
  {
    input = MakeDemoSignal(options.demoSeconds, options.demoRate);
    source = "the demo signal";
  }
  else
  {
    if (!ReadAudioFile(options.input, input, error))
    {
      err << "varnook-render: " << error << "\n";
      return kRenderFailed;
    }
    source = options.input;
  }
  if (input.Channels() != 1 && input.Channels() != 2)
  {
    err << "varnook-render: " << source << " has " << input.Channels()
        << " channels; the plug-in takes mono or stereo audio\n";
    return kRenderFailed;
  }
  out << renderer->Description() << " from " << options.bundle << "\n"
      << "Input: " << source << ", " << input.Channels() << (input.Channels() == 1 ? " channel, " : " channels, ")
      << FormatFixed(input.sampleRate, 0) << " Hz, " << FormatFixed(static_cast<double>(input.Frames()) / input.sampleRate, 2)
      << " s, " << (options.doublePrecision ? "64" : "32") << "-bit processing in blocks of " << options.blockSize
      << "\n";

  if (options.allPresetsDir.empty())
  {
    const std::string heading =
      settings.presetIndex >= 0 ? "Preset " + std::to_string(settings.presetIndex) + " " +
                                    renderer->PresetNames()[static_cast<size_t>(settings.presetIndex)]
                                : std::string("Parameter values");
    return RenderOne(*renderer, input, settings, heading, options.output, options.floatOutput, out, err);
  }

  std::error_code made;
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
  for (size_t i = 0; i < renderer->PresetNames().size(); ++i)
  {
    settings.presetIndex = static_cast<int>(i);
    const std::string& name = renderer->PresetNames()[i];
    const std::string path =
      (std::filesystem::path(options.allPresetsDir) / (std::to_string(i) + "-" + FileNamePart(name) + ".wav")).string();
    const int status = RenderOne(*renderer, input, settings, "Preset " + std::to_string(i) + " " + name, path,
                                 options.floatOutput, out, err);
    if (status != kRenderDone)
      return status;
  }
  return kRenderDone;
}

} // namespace varnook_render
