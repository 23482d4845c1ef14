/*
 * Checks IPluginBase's shared plugin state through a test subclass with five parameters. It covers
 * serialising values to a byte chunk and restoring them, comparing stored state, filling and
 * loading preset slots, and keeping parameter groups. The subclass logs each change, editor and
 * preset hook in order, so tests can check which hooks a restore runs and in what sequence.
 */
#include "IPluginBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using iplug::ByteChunk;
using iplug::IPluginBase;
using iplug::ParamSource;

namespace
{

// Five parameters shaped like the effect's, five preset slots, hooks recorded.
class TestPluginBase : public IPluginBase
{
public:
  // The base is built with five parameters and nPresets slots, and the parameters are defined
  // after construction, so each starts at its default.
  explicit TestPluginBase(int nPresets = 5) : IPluginBase(5, nPresets)
  {
    GetParam(0)->DefineDouble("Threshold", -6.0, -20.0, 0.0, 0.1, "dB");
    GetParam(1)->DefineDouble("Ceiling", 0.0, -20.0, 0.0, 0.1, "dB");
    GetParam(2)->DefineDouble("Soft Clip", 0.0, 0.0, 100.0, 1.0, "%");
    GetParam(3)->DefineEnum("Mode", 0, 3, "", iplug::kFlagsNone, "", "Clip", "Off", "Limit");
    GetParam(4)->DefineEnum("Oversample", 0, 2, "", iplug::kFlagsNone, "", "Off", "On");
  }
  void BeginParamEditFromEditor(int) override {}
  void EndParamEditFromEditor(int) override {}
  // Change entries read change i, while editor entries add the source's name, such as Preset.
  void OnParamChange(int paramIdx) override { log.push_back("change " + std::to_string(paramIdx)); }
  using IPluginBase::OnParamChange;
  void OnEditorParamChange(int paramIdx, ParamSource source) override
  {
    log.push_back("editor " + std::to_string(paramIdx) + " " + iplug::ParamSourceName(source));
  }
  void OnPresetRestored() override { log.push_back("preset restored"); }

  // Current plain values in parameter order, for comparing whole states at once.
  std::vector<double> Values() const
  {
    std::vector<double> values;
    for (int i = 0; i < NParams(); i++)
      values.push_back(GetParam(i)->Value());
    return values;
  }
  void SetValues(const std::vector<double>& values)
  {
    for (int i = 0; i < NParams(); i++)
      GetParam(i)->SetValue(values[i]);
  }

  std::vector<std::string> log;
};

// A negative byte count writes all values, while a smaller count cuts the chunk short to build
// truncated state.
ByteChunk ChunkOf(const std::vector<double>& values, int bytes = -1)
{
  ByteChunk chunk;
  chunk.Put(values.data(), bytes < 0 ? static_cast<int32_t>(values.size() * sizeof(double)) : bytes);
  return chunk;
}

TEST(PluginBase, StartsWithEmptyIdentityAndUnknownHost)
{
  TestPluginBase plugin;
  EXPECT_STREQ(plugin.GetPluginName(), "");
  EXPECT_EQ(plugin.GetHost(), -1);
  EXPECT_EQ(plugin.NPresets(), 5);
  // Unused slots are named empty, and out-of-range indexes give an empty name.
  EXPECT_STREQ(plugin.PresetNameAt(0), "empty");
  EXPECT_STREQ(plugin.PresetNameAt(5), "");
  EXPECT_STREQ(plugin.PresetNameAt(-1), "");
  EXPECT_EQ(plugin.GetCurrentPresetIdx(), 0);
}

TEST(PluginBase, StateIsEightLittleEndianBytesPerParameter)
{
  TestPluginBase plugin;
  plugin.SetValues({-3.5, -1.0, 25.0, 2.0, 1.0});
  ByteChunk chunk;
  ASSERT_TRUE(plugin.SerializeParams(chunk));
  // 5 parameters × 8 bytes = 40.
  ASSERT_EQ(chunk.Size(), 40);
  // 2.0 as an IEEE double is 0x4000000000000000, so only its last little-endian byte is non-zero;
  // bytes 24 to 31 hold parameter 3.
  const uint8_t two[8] = {0, 0, 0, 0, 0, 0, 0, 0x40};
  EXPECT_EQ(std::memcmp(chunk.GetData() + 24, two, 8), 0);

  TestPluginBase restored;
  // The answer is the offset just past the state read.
  EXPECT_EQ(restored.UnserializeParams(chunk, 0), 40);
  EXPECT_EQ(restored.Values(), plugin.Values());

  // The state may follow other bytes in a chunk.
  ByteChunk prefixed;
  prefixed.PutValue(int32_t{7});
  plugin.WriteState(prefixed);
  TestPluginBase fromOffset;
  // Reading starts at offset 4, after the int32, and ends at 4 + 40 = 44.
  EXPECT_EQ(fromOffset.ReadState(prefixed, 4), 44);
  EXPECT_EQ(fromOffset.Values(), plugin.Values());
}

TEST(PluginBase, AShortStateSetsWhatFitsRunsEveryHookAndAnswersMinusOne)
{
  TestPluginBase plugin;
  // 36 bytes hold four whole values and half of the fifth.
  const ByteChunk chunk = ChunkOf({-1.0, -2.0, 3.0, 1.0, 1.0}, 36);
  EXPECT_EQ(plugin.UnserializeParams(chunk, 0), -1);
  // The four complete values are set and the fifth stays at its default 0.0, while the call
  // answers -1.
  EXPECT_EQ(plugin.Values(), (std::vector<double>{-1.0, -2.0, 3.0, 1.0, 0.0}));
  std::vector<std::string> expected;
  for (int i = 0; i < 5; i++)
  {
    expected.push_back("change " + std::to_string(i));
    expected.push_back("editor " + std::to_string(i) + " Preset");
  }
  // Every parameter runs its change hook and then its editor hook with source Preset, even the one
  // not restored.
  EXPECT_EQ(plugin.log, expected);

  TestPluginBase negative;
  // A negative offset is answered as is and changes no value.
  EXPECT_EQ(negative.UnserializeParams(chunk, -4), -4);
  EXPECT_EQ(negative.Values(), TestPluginBase().Values());
}

TEST(PluginBase, RestoredValuesAreClampedAndNeverNonFinite)
{
  TestPluginBase plugin;
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const ByteChunk chunk = ChunkOf({1e9, kNaN, kInf, 1.6, -kInf});
  EXPECT_EQ(plugin.UnserializeParams(chunk, 0), 40);
  // 1e9 clamps to the threshold's maximum 0 and 1.6 snaps to 2. The non-finite values give their
  // parameters' defaults, all 0.0 here.
  EXPECT_EQ(plugin.Values(), (std::vector<double>{0.0, 0.0, 0.0, 2.0, 0.0}));
}

TEST(PluginBase, StateMatchesInSinglePrecision)
{
  TestPluginBase plugin;
  plugin.SetValues({-3.5, -1.0, 25.0, 2.0, 1.0});
  struct
  {
    int index;
    double offset;
    bool matches;
  } const cases[] = {{0, 0.0, true}, {0, 1e-7, true}, {2, 1e-4, false}, {4, 1e-4, false},
                     {1, std::numeric_limits<double>::quiet_NaN(), false}};
  for (const auto& c : cases)
  {
    // The stored array starts with one extra value, skipped by passing 1 as the start index.
    std::vector<double> stored = {99.0, -3.5, -1.0, 25.0, 2.0, 1.0};
    stored[1 + c.index] += c.offset;
    // Values are compared in single precision: 1e-7 on -3.5 vanishes when rounded to float, while
    // 1e-4 on 25.0 or 1.0 does not, and NaN never matches.
    EXPECT_EQ(plugin.StateMatches(stored.data(), 1), c.matches) << c.index << " " << c.offset;
  }

  class NoParams : public IPluginBase
  {
  public:
    NoParams() : IPluginBase(0, 0) {}
    void BeginParamEditFromEditor(int) override {}
    void EndParamEditFromEditor(int) override {}
  } none;
  // With no parameters there is nothing to compare, so even a null array matches, and serialising
  // writes no bytes yet succeeds.
  EXPECT_TRUE(none.StateMatches(nullptr, 0));
  ByteChunk empty;
  EXPECT_TRUE(none.SerializeParams(empty));
  EXPECT_EQ(empty.Size(), 0);
}

TEST(PluginBase, PresetsFillFreeSlotsInOrder)
{
  TestPluginBase plugin;
  // Names slot 0 Empty; each later preset fills the next free slot in order.
  plugin.AddDefaultPresets(nullptr, 1);
  plugin.AddPreset("Clipper", -6.0, 0.0, 0.0, 0, 0);
  plugin.AddPreset("Limiter", -3.0, -0.3, 0.0, 2, 1);
  plugin.AddPreset("Analog Warmth", -9.0, -1.0, 60.0, 0, 1);
  plugin.AddPreset("Driven HARD", -30.0, -0.1, 100.0, 0, 0); // clamped when restored
  // All five slots are taken, so this preset is dropped.
  plugin.AddPreset("No room", 0.0, 0.0, 0.0, 0, 0);
  const char* const names[] = {"Empty", "Clipper", "Limiter", "Analog Warmth", "Driven HARD"};
  for (int i = 0; i < 5; i++)
    EXPECT_STREQ(plugin.PresetNameAt(i), names[i]);

  EXPECT_FALSE(plugin.LoadPresetByIndex(5));
  EXPECT_FALSE(plugin.LoadPresetByIndex(-1));
  ASSERT_TRUE(plugin.LoadPresetByIndex(4));
  // The stored -30.0 threshold is clamped to -20.0 when the preset is restored.
  EXPECT_EQ(plugin.Values(), (std::vector<double>{-20.0, -0.1, 100.0, 0.0, 0.0}));
  EXPECT_EQ(plugin.GetCurrentPresetIdx(), 4);

  plugin.log.clear();
  ASSERT_TRUE(plugin.LoadPresetByIndex(0));
  EXPECT_EQ(plugin.Values(), TestPluginBase().Values());
  // Restoring runs the change hooks, the preset hook, then shows every value.
  ASSERT_EQ(plugin.log.size(), 16u);
  EXPECT_EQ(plugin.log[10], "preset restored");
  EXPECT_EQ(plugin.log[11], "editor 0 Editor Delegate");
}

TEST(PluginBase, LoadingAFreeSlotStoresTheCurrentStateAsAUserPreset)
{
  TestPluginBase plugin(3);
  plugin.AddPreset("Factory", -1.0, -1.0, 1.0, 1, 1);
  plugin.SetValues({-2.0, -2.0, 2.0, 2.0, 0.0});
  // Slot 2 is free, so loading it stores the current values there under user preset 1; the number
  // counts up with each slot filled this way.
  ASSERT_TRUE(plugin.LoadPresetByIndex(2));
  EXPECT_STREQ(plugin.PresetNameAt(2), "user preset 1");
  ASSERT_TRUE(plugin.LoadPresetByIndex(1));
  EXPECT_STREQ(plugin.PresetNameAt(1), "user preset 2");
  EXPECT_EQ(plugin.GetCurrentPresetIdx(), 1);

  plugin.SetValues({0.0, 0.0, 0.0, 0.0, 0.0});
  ASSERT_TRUE(plugin.LoadPresetByIndex(2));
  // Loading slot 2 again restores the values stored when it was first filled.
  EXPECT_EQ(plugin.Values(), (std::vector<double>{-2.0, -2.0, 2.0, 2.0, 0.0}));
}

TEST(PluginBase, PresetNamesAreHeldTo255Bytes)
{
  TestPluginBase plugin(1);
  const std::string longName(300, 'p');
  plugin.AddPreset(longName.c_str(), 0.0);
  // Names longer than 255 bytes are cut to 255.
  EXPECT_EQ(std::string(plugin.PresetNameAt(0)), longName.substr(0, 255));
}

TEST(PluginBase, ParameterGroupsAreKeptOnce)
{
  TestPluginBase plugin;
  EXPECT_EQ(plugin.AddParamGroup("Dynamics"), 0);
  EXPECT_EQ(plugin.AddParamGroup("Output"), 1);
  // A name already added answers its first index, and an empty name is refused with -1. An index
  // past the groups gives an empty name.
  EXPECT_EQ(plugin.AddParamGroup("Dynamics"), 0);
  EXPECT_EQ(plugin.AddParamGroup(""), -1);
  EXPECT_EQ(plugin.NParamGroups(), 2);
  EXPECT_STREQ(plugin.GetParamGroupName(1), "Output");
  EXPECT_STREQ(plugin.GetParamGroupName(2), "");
}

} // namespace
