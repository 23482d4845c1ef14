/*
 * Holds the format-independent part of a loaded plug-in: choosing the VST3 or AAX loader by bundle
 * path, and turning user text into a preset index or a parameter's id and normalised value. Both
 * lookups compare names through SimplifiedName, so case, blanks, hyphens and underscores do not
 * matter. When nothing matches, each lookup builds an error that lists the accepted choices. The
 * subclasses fill mPresetNames and mParameters, which these lookups read.
 */
#include "PluginRenderer.h"

#include "AAXRenderer.h"
#include "NumberText.h"
#include "Renderer.h"

#include <algorithm>
#include <cctype>

namespace varnook_render
{
namespace
{

// The items joined as "a, b or c".
std::string JoinChoices(const std::vector<std::string>& items)
{
  std::string joined;
  for (size_t i = 0; i < items.size(); ++i)
  {
    // For {"a", "b", "c"} this gives "a, b or c"; two items give "a or b", one item gives itself
    // and none gives an empty string.
    if (i > 0)
      joined += i + 1 == items.size() ? " or " : ", ";
    joined += items[i];
  }
  return joined;
}

// True when the path names an AAX bundle (a trailing folder separator allowed).
bool IsAAXBundle(std::string path)
{
  // The loop stops at one character, so a lone "/" is kept rather than emptied; the suffix test
  // below is case-sensitive.
  while (path.size() > 1 && path.back() == '/')
    path.pop_back();
  const std::string suffix = ".aaxplugin";
  return path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

bool PluginRenderer::CheckRenderFormat(int channels, const RenderFormat& format, std::string& error)
{
  if (channels != 1 && channels != 2)
  {
    error = "the plug-in takes mono or stereo audio, not " + std::to_string(channels) + " channels";
    return false;
  }
  if (format.blockSize < 1)
  {
    error = "the block size must be at least 1 sample";
    return false;
  }
  return true;
}

std::string SimplifiedName(const std::string& text)
{
  std::string simple;
  // Iterating as unsigned char keeps std::tolower defined for bytes above 127; e.g. "Soft-Clip"
  // becomes "softclip".
  for (unsigned char c : text)
  {
    if (c != ' ' && c != '-' && c != '_')
      simple += static_cast<char>(std::tolower(c));
  }
  return simple;
}

std::unique_ptr<PluginRenderer> LoadPluginRenderer(const std::string& bundlePath, const std::string& presetBundle,
                                                   std::string& error)
{
  if (!IsAAXBundle(bundlePath))
    return Renderer::Load(bundlePath, error);
  std::string presetError;
  // When presetBundle fails to load, presets stays null, presetError is not passed on and the AAX
  // load goes ahead.
  std::unique_ptr<PluginRenderer> presets = presetBundle.empty() ? nullptr : Renderer::Load(presetBundle, presetError);
  return AAXRenderer::Load(bundlePath, std::move(presets), error);
}

bool PluginRenderer::FindPreset(const std::string& text, int& index, std::string& error) const
{
  for (size_t i = 0; i < mPresetNames.size(); ++i)
  {
    if (SimplifiedName(mPresetNames[i]) == SimplifiedName(text))
    {
      index = static_cast<int>(i);
      return true;
    }
  }
  // Names are tried before numbers, so a preset whose name simplifies to the text wins over
  // reading the text as an index; negative or too large numbers fall through to the error.
  if (const auto number = ParseInteger(text); number && *number >= 0 && *number < static_cast<long long>(mPresetNames.size()))
  {
    index = static_cast<int>(*number);
    return true;
  }
  if (mPresetNames.empty())
  {
    error = "no preset \"" + text + "\": the plug-in has no factory presets";
    return false;
  }
  std::vector<std::string> quoted;
  for (const std::string& name : mPresetNames)
    quoted.push_back("\"" + name + "\"");
  error = "no preset \"" + text + "\": the presets are " + JoinChoices(quoted) + " (or their numbers 0 to " +
          std::to_string(static_cast<int>(mPresetNames.size()) - 1) + ")";
  return false;
}

bool PluginRenderer::ParseParameterValue(const std::string& assignment, ParameterValue& value, std::string& error) const
{
  // The text is split at the first '=', so the value part may itself contain '='. Blanks around
  // the name need no trimming because SimplifiedName drops them.
  const size_t equals = assignment.find('=');
  if (equals == std::string::npos)
  {
    error = "\"" + assignment + "\" is not of the form Name=Value";
    return false;
  }
  const std::string name = assignment.substr(0, equals);
  const std::string text = assignment.substr(equals + 1);
  const auto found = std::find_if(mParameters.begin(), mParameters.end(),
                                  [&](const PluginParameter& p) { return SimplifiedName(p.title) == SimplifiedName(name); });
  if (found == mParameters.end())
  {
    std::vector<std::string> titles;
    for (const PluginParameter& p : mParameters)
      titles.push_back(p.title);
    error = "no parameter \"" + name + "\": the parameters are " + JoinChoices(titles);
    return false;
  }
  const PluginParameter& parameter = *found;
  value.id = parameter.id;

  if (!parameter.choices.empty())
  {
    for (size_t k = 0; k < parameter.choices.size(); ++k)
    {
      if (SimplifiedName(parameter.choices[k]) == SimplifiedName(text))
      {
        // With choices Clip, Off, Limit and a stepCount of 2, "Limit" gives 2/2 = 1.0 and "Off"
        // gives 0.5.
        value.normalized = static_cast<double>(k) / parameter.stepCount;
        return true;
      }
    }
    error = "bad value \"" + text + "\" for " + parameter.title + ": expected " + JoinChoices(parameter.choices);
    return false;
  }

  // Blanks around the number and its unit, as in "Threshold = -6 dB", are not part of it.
  auto trim = [](std::string& t) {
    // For an all-blank string, find_first_not_of gives npos and everything is erased; on the empty
    // result, npos plus one wraps to 0, so nothing more is erased.
    t.erase(0, t.find_first_not_of(' '));
    t.erase(t.find_last_not_of(' ') + 1);
  };
  std::string number = text;
  trim(number);
  // The length test keeps a bare "dB" from being stripped to nothing. E.g. " -6 dB " trims to "-6
  // dB", loses "dB" and trims again to "-6".
  if (!parameter.units.empty() && number.size() > parameter.units.size() &&
      SimplifiedName(number.substr(number.size() - parameter.units.size())) == SimplifiedName(parameter.units))
    number.erase(number.size() - parameter.units.size());
  trim(number);
  // Taking the smaller and larger bound accepts a parameter whose min lies above its max.
  const double low = std::min(parameter.min, parameter.max);
  const double high = std::max(parameter.min, parameter.max);
  const auto plain = ParseNumber(number);
  if (!plain || *plain < low || *plain > high)
  {
    error = "bad value \"" + text + "\" for " + parameter.title + ": expected a number from " + FormatFixed(low, 1) +
            " to " + FormatFixed(high, 1) + (parameter.units.empty() ? "" : " " + parameter.units);
    return false;
  }
  // For a range of -20 to 0 dB, -6 maps to (-6 + 20) / 20 = 0.7; the clamp keeps rounding inside 0
  // to 1.
  value.normalized = std::clamp((*plain - parameter.min) / (parameter.max - parameter.min), 0.0, 1.0);
  return true;
}

} // namespace varnook_render
