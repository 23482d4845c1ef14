/*
 * Turns the argument list into a RenderOptions and holds the help text. ParseRenderOptions reads
 * flags and valued options in any order and collects everything else as positional file names.
 * Only then does it check the combination: help and list end the checks, --screenshot excludes
 * files and --all-presets, --all-presets takes at most an input, and otherwise one or two files
 * name the input and output. Range checks run as each value is read, so the first bad value stops
 * parsing with its message in error.
 */
#include "RenderOptions.h"

#include "NumberText.h"

namespace varnook_render
{

std::string RenderUsage(const std::string& defaultBundle)
{
  // The default bundle path is spliced into the text, so the help shows whatever the caller
  // passes.
  return "Usage: varnook-render [options] [INPUT] OUTPUT\n"
         "       varnook-render [options] --all-presets FOLDER [INPUT]\n"
         "       varnook-render [options] --screenshot FILE.png [--scale S]\n"
         "\n"
         "Renders audio through the Varnook VST3 or AAX plug-in, loaded the way a host\n"
         "loads it, and prints the plug-in's latency and the input and output peaks.\n"
         "INPUT is a mono or stereo audio file (WAV, FLAC, AIFF, ...); without it the\n"
         "built-in demo signal (drums, bass and a chord peaking near +6 dBFS) is used.\n"
         "OUTPUT is written as .wav, .flac or .aiff, at the input's sample rate.\n"
         "\n"
         "Options:\n"
         "  -p, --plugin PATH       the .vst3 or .aaxplugin bundle to load (an AAX plug-in\n"
         "                          runs in a simulated AAX host, 32-bit only)\n"
         "                          (default: " + defaultBundle + ")\n"
         "  -r, --preset PRESET     load a factory preset first, by name or number:\n"
         "                          0 Empty, 1 Clipper, 2 Limiter, 3 Analog Warmth, 4 Driven HARD\n"
         "  -s, --set NAME=VALUE    set a parameter after the preset; repeatable. Names and\n"
         "                          values: Threshold, Ceiling (-20 to 0 dB), Soft Clip\n"
         "                          (0 to 6 dB), Mode (Clip, Off, Limit), Oversample (Off, On);\n"
         "                          e.g. --set Threshold=-6 --set \"Soft Clip=1.5\"\n"
         "  -a, --all-presets DIR   render once per factory preset into DIR/<n>-<name>.wav\n"
         "  -b, --block N           samples per process call (default 4096)\n"
         "  -d, --double            process 64-bit samples (default 32-bit)\n"
         "  -f, --float             write 32-bit float samples (default 24-bit PCM)\n"
         "      --no-compensation   keep the plug-in's latency at the start of the output\n"
         "      --demo-seconds S    length of the demo signal (default 10)\n"
         "      --demo-rate HZ      sample rate of the demo signal (default 48000)\n"
         "  -q, --quiet             no progress line on a terminal for long renders\n"
         "      --screenshot FILE   open the editor as a host does, play the demo signal\n"
         "                          through it and save the editor's picture as PNG\n"
         "      --scale S           the editor's display scale, 0.5 to 4 (default 1)\n"
         "  -l, --list              list the plug-in's presets and parameters and stop\n"
         "  -h, --help              show this text and stop\n"
         "\n"
         "The audio is read, processed and written block by block. The output is\n"
         "aligned with the input and as long: the plug-in's latency is taken off its\n"
         "start and made up with silence at its end. A file is written under a\n"
         "temporary name and takes its name only when complete.\n"
         "Exit status: 0 done, 1 the plug-in or a file failed, 2 bad command line.\n";
}

bool ParseRenderOptions(const std::vector<std::string>& args, RenderOptions& options, std::string& error)
{
  std::vector<std::string> positional;
  for (size_t i = 0; i < args.size(); ++i)
  {
    const std::string& arg = args[i];
    // The value of an option that takes one; false when it is missing.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size())
      {
        error = "option " + arg + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string text;
    // A repeated option overrides the earlier one, except --set, which accumulates.
    if (arg == "-h" || arg == "--help")
      options.help = true;
    else if (arg == "-l" || arg == "--list")
      options.list = true;
    else if (arg == "-d" || arg == "--double")
      options.doublePrecision = true;
    else if (arg == "-f" || arg == "--float")
      options.floatOutput = true;
    else if (arg == "-q" || arg == "--quiet")
      options.quiet = true;
    else if (arg == "--no-compensation")
      options.compensateLatency = false;
    else if (arg == "-p" || arg == "--plugin")
    {
      if (!value(options.bundle))
        return false;
    }
    else if (arg == "-r" || arg == "--preset")
    {
      if (!value(options.preset))
        return false;
    }
    else if (arg == "-s" || arg == "--set")
    {
      if (!value(text))
        return false;
      options.assignments.push_back(text);
    }
    else if (arg == "-a" || arg == "--all-presets")
    {
      if (!value(options.allPresetsDir))
        return false;
    }
    else if (arg == "-b" || arg == "--block")
    {
      if (!value(text))
        return false;
      const auto block = ParseInteger(text);
      // ParseInteger takes no plus sign and no trailing text, so "4096" passes but "+4096" and
      // "4k" get this error.
      if (!block || *block < 1 || *block > 65536)
      {
        error = "bad block size \"" + text + "\": expected a whole number from 1 to 65536";
        return false;
      }
      options.blockSize = static_cast<int>(*block);
    }
    else if (arg == "--screenshot")
    {
      if (!value(options.screenshot))
        return false;
    }
    else if (arg == "--scale")
    {
      if (!value(text))
        return false;
      const auto scale = ParseNumber(text);
      // ParseNumber also rejects inf and nan, so only finite scales in the range reach
      // options.scale.
      if (!scale || *scale < 0.5 || *scale > 4.0)
      {
        error = "bad scale \"" + text + "\": expected a number from 0.5 to 4";
        return false;
      }
      options.scale = static_cast<float>(*scale);
    }
    else if (arg == "--demo-seconds")
    {
      if (!value(text))
        return false;
      const auto seconds = ParseNumber(text);
      // The lower bound is exclusive: 0 is refused while 0.001 is accepted.
      if (!seconds || *seconds <= 0.0 || *seconds > 3600.0)
      {
        error = "bad demo length \"" + text + "\": expected seconds above 0, at most 3600";
        return false;
      }
      options.demoSeconds = *seconds;
    }
    else if (arg == "--demo-rate")
    {
      if (!value(text))
        return false;
      const auto rate = ParseInteger(text);
      if (!rate || *rate < 8000 || *rate > 384000)
      {
        error = "bad demo sample rate \"" + text + "\": expected a whole number of Hz from 8000 to 384000";
        return false;
      }
      // The rate is whole Hz on the command line but is stored as a double.
      options.demoRate = static_cast<double>(*rate);
    }
    else if (arg.size() > 1 && arg[0] == '-')
    {
      error = "unknown option " + arg;
      return false;
    }
    else
      positional.push_back(arg);
  }
  // Help and listing ignore file names and the mode checks below, whatever else was given.
  if (options.help || options.list)
    return true;

  if (!options.screenshot.empty())
  {
    // --screenshot wins over the other modes, so it is checked before --all-presets.
    if (!options.allPresetsDir.empty() || !positional.empty())
    {
      error = "--screenshot takes no audio files and no --all-presets";
      return false;
    }
    return true;
  }

  if (!options.allPresetsDir.empty())
  {
    if (!options.preset.empty())
    {
      error = "--preset and --all-presets cannot be combined";
      return false;
    }
    if (positional.size() > 1)
    {
      error = "with --all-presets give at most an INPUT file";
      return false;
    }
    // Without a positional, input stays empty and the demo signal is used.
    options.input = positional.empty() ? "" : positional[0];
    return true;
  }
  if (positional.empty() || positional.size() > 2)
  {
    error = positional.empty() ? "no OUTPUT file given" : "too many files given";
    return false;
  }
  // The last file is always the output: "out.wav" alone renders the demo signal, and "in.wav
  // out.wav" reads in.wav.
  options.output = positional.back();
  options.input = positional.size() == 2 ? positional[0] : "";
  return true;
}

} // namespace varnook_render
