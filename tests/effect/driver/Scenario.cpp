/*
 * Loads a comparison scenario from a JSON file. The whole file is read into memory and parsed with
 * ParseJson. LoadScenario checks the top-level keys and their kinds, and ReadBlock does the same
 * for each block and its parameter pairs. Numbers arrive as doubles and are truncated to int where
 * an integer is stored. The first failure stops loading and leaves a message in error.
 */
#include "Scenario.h"

#include "JsonValue.h"

#include <fstream>
#include <sstream>

namespace varnook::driver
{
namespace
{

// Returns false when the key is missing or is not a number, and out is left untouched in that
// case.
bool ReadNumber(const JsonValue& object, const char* key, double& out)
{
  const JsonValue* value = object.Find(key);
  if (!value || value->kind != JsonValue::Kind::kNumber)
    return false;
  out = value->number;
  return true;
}

bool ReadBlock(const JsonValue& json, ScenarioBlock& block, std::string& error)
{
  double frames = 0.0;
  double inputs = 0.0;
  const JsonValue* bypass = json.Find("bypass");
  const JsonValue* params = json.Find("params");
  // Only frames is range-checked here; inputs is checked against the channel count in
  // LoadScenario, which is the only place that knows it.
  if (!ReadNumber(json, "frames", frames) || frames < 1 || !ReadNumber(json, "inputs", inputs) || !bypass ||
      bypass->kind != JsonValue::Kind::kBool || !params || params->kind != JsonValue::Kind::kArray)
  {
    error = "a block needs frames, inputs, bypass and params";
    return false;
  }
  // Truncates toward zero, so 64.9 frames becomes 64.
  block.frames = static_cast<int>(frames);
  block.inputs = static_cast<int>(inputs);
  block.bypass = bypass->boolean;
  for (const JsonValue& pair : params->items)
  {
    if (pair.kind != JsonValue::Kind::kArray || pair.items.size() != 2 ||
        pair.items[0].kind != JsonValue::Kind::kNumber || pair.items[1].kind != JsonValue::Kind::kNumber)
    {
      error = "a parameter change is [index, value]";
      return false;
    }
    // The index is truncated to int while the value stays a double, kept in the order the file
    // lists them.
    block.params.emplace_back(static_cast<int>(pair.items[0].number), pair.items[1].number);
  }
  return true;
}

} // namespace

// Sums into long long so many large blocks cannot overflow int; the driver multiplies this total
// by the channel count.
long long Scenario::TotalFrames() const
{
  long long total = 0;
  for (const ScenarioBlock& block : blocks)
    total += block.frames;
  return total;
}

bool LoadScenario(const std::string& path, Scenario& out, std::string& error)
{
  // Binary mode passes the bytes to the parser unchanged.
  std::ifstream file(path, std::ios::binary);
  if (!file)
  {
    error = "cannot read " + path;
    return false;
  }
  std::stringstream text;
  text << file.rdbuf();
  JsonValue json;
  if (!ParseJson(text.str(), json, error))
    return false;

  double channels = 0.0;
  const JsonValue* variant = json.Find("variant");
  const JsonValue* resampler = json.Find("resampler");
  const JsonValue* blocks = json.Find("blocks");
  // sample_rate is written straight into out, so a later failure can leave out partly filled.
  if (!ReadNumber(json, "sample_rate", out.sampleRate) || !ReadNumber(json, "channels", channels) || !variant ||
      variant->kind != JsonValue::Kind::kString || !resampler || resampler->kind != JsonValue::Kind::kString ||
      !blocks || blocks->kind != JsonValue::Kind::kArray)
  {
    error = "a scenario needs sample_rate, channels, variant, resampler and blocks";
    return false;
  }
  out.channels = static_cast<int>(channels);
  if (out.channels < 1 || out.channels > 2)
  {
    error = "channels must be 1 or 2";
    return false;
  }
  if (variant->text != "aax" && variant->text != "vst3")
  {
    error = "variant must be aax or vst3";
    return false;
  }
  out.aax = variant->text == "aax";
  // Any resampler name other than "trivial" makes the driver use the r8b factory.
  out.trivialResampler = resampler->text == "trivial";
  out.blocks.clear();
  for (const JsonValue& item : blocks->items)
  {
    ScenarioBlock block;
    if (!ReadBlock(item, block, error))
      return false;
    // With two channels a block may connect 1 or 2 inputs; with one channel, only 1.
    if (block.inputs < 1 || block.inputs > out.channels)
    {
      error = "a block's inputs must be 1 .. channels";
      return false;
    }
    out.blocks.push_back(std::move(block));
  }
  return true;
}

} // namespace varnook::driver
