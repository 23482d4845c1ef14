/*
 * Tests the channel layout parser and the bus queries an IPlugProcessor answers from it. A layout
 * text is a space-separated list of configurations, with inputs before the dash and outputs after
 * it, buses separated by dots, and * as a wildcard count. The table gives, for each text, the
 * number of configurations, the largest channel and bus counts, and the buses of the first
 * configuration.
 */
#include "IPlugProcessor.h"

#include <gtest/gtest.h>

#include <vector>

namespace iplug
{
namespace
{

struct LayoutCase
{
  const char* text;
  int32_t nConfigs;
  int32_t maxInputs, maxOutputs, maxInputBuses, maxOutputBuses;
  // Bus channel counts of the first configuration.
  std::vector<int32_t> firstInputs, firstOutputs;
  // This is the sum of the first configuration's input channels; a wildcard bus makes it
  // kWildcardChannels.
  int32_t firstInputTotal;
};

// "2" alone is one input bus with no outputs, and the third part of "1-1-5" is ignored. "x-2"
// gives no input bus, repeated or trailing spaces add no empty configurations, and empty text
// gives none.
const LayoutCase kLayouts[] = {
  {"1-1 2-2", 2, 2, 2, 1, 1, {1}, {1}, 1},
  {"2.2-2", 1, 4, 2, 2, 1, {2, 2}, {2}, 4},
  {"0-2", 1, 0, 2, 0, 1, {}, {2}, 0},
  {"*-2", 1, 0, 2, 1, 1, {kWildcardChannels}, {2}, kWildcardChannels},
  {"2", 1, 2, 0, 1, 0, {2}, {}, 2},
  {"1-1-5", 1, 1, 1, 1, 1, {1}, {1}, 1},
  {"x-2", 1, 0, 2, 0, 1, {}, {2}, 0},
  {"1-1  2-2 ", 2, 2, 2, 1, 1, {1}, {1}, 1},
  {"", 0, 0, 0, 0, 0, {}, {}, 0},
};

TEST(ChannelLayout, ParsesConfigurationsBusesAndMaxima)
{
  for (const LayoutCase& c : kLayouts)
  {
    SCOPED_TRACE(c.text);
    PtrList<ChannelIOConfig> configs;
    // The maxima start at -1 so the checks show the parser writes them, including zeros for empty
    // text.
    int32_t maxIn = -1, maxOut = -1, maxInBuses = -1, maxOutBuses = -1;
    EXPECT_EQ(IPlugProcessor::ParseChannelLayout(c.text, configs, maxIn, maxOut, maxInBuses, maxOutBuses), c.nConfigs);
    EXPECT_EQ(configs.GetSize(), c.nConfigs);
    EXPECT_EQ(maxIn, c.maxInputs);
    EXPECT_EQ(maxOut, c.maxOutputs);
    EXPECT_EQ(maxInBuses, c.maxInputBuses);
    EXPECT_EQ(maxOutBuses, c.maxOutputBuses);
    if (const ChannelIOConfig* first = configs.Get(0))
    {
      std::vector<int32_t> inputs, outputs;
      for (int32_t b = 0; b < first->NBuses(kInput); ++b)
        inputs.push_back(first->NChansOnBus(kInput, b));
      for (int32_t b = 0; b < first->NBuses(kOutput); ++b)
        outputs.push_back(first->NChansOnBus(kOutput, b));
      EXPECT_EQ(inputs, c.firstInputs);
      EXPECT_EQ(outputs, c.firstOutputs);
      EXPECT_EQ(first->TotalChannels(kInput), c.firstInputTotal);
    }
    // The list holds heap-allocated configurations, and DeleteAll frees them before the next case.
    configs.DeleteAll();
  }
}

TEST(ChannelLayout, NullTextGivesNoConfiguration)
{
  PtrList<ChannelIOConfig> configs;
  int32_t a, b, c, d;
  EXPECT_EQ(IPlugProcessor::ParseChannelLayout(nullptr, configs, a, b, c, d), 0);
  EXPECT_EQ(configs.GetSize(), 0);
}

// A processor whose only job is to expose its configuration queries.
class LayoutProcessor : public IPlugProcessor
{
public:
  explicit LayoutProcessor(const char* channelIO)
    : IPlugProcessor(MakeConfig(channelIO))
  {
  }
  bool SendMidiToHost(const MidiMessage&) override { return true; }

private:
  static PlugConfig MakeConfig(const char* channelIO)
  {
    PlugConfig config;
    config.channelIO = channelIO;
    return config;
  }
};

TEST(ChannelLayout, ProcessorAnswersBusQueries)
{
  LayoutProcessor stereo("1-1 2-2");
  // configIdx starts at a sentinel to show that MaxBusCount writes it. Both configurations of "1-1
  // 2-2" have one input bus, and the tie goes to index 1. With no configuration it becomes -1.
  int32_t configIdx = -5;
  EXPECT_EQ(stereo.MaxBusCount(kInput, configIdx), 1);
  EXPECT_EQ(configIdx, 1) << "ties go to the later configuration";
  // MaxBusChannels takes the largest count on that bus over all configurations, which is 2 here.
  // It gives 0 for a bus index no configuration has, and -1 for a wildcard bus.
  EXPECT_EQ(stereo.MaxBusChannels(kInput, 0), 2);
  EXPECT_EQ(stereo.MaxBusChannels(kOutput, 1), 0) << "a bus no configuration has";
  EXPECT_EQ(stereo.NChannels(kInput), 2);
  EXPECT_EQ(stereo.NChannels(kOutput), 2);

  LayoutProcessor wildcard("*-2");
  EXPECT_EQ(wildcard.MaxBusChannels(kInput, 0), -1);
  EXPECT_EQ(wildcard.MaxBusChannels(kOutput, 0), 2);

  LayoutProcessor none("");
  EXPECT_EQ(none.MaxBusCount(kOutput, configIdx), 0);
  EXPECT_EQ(configIdx, -1);
  EXPECT_EQ(none.MaxBusChannels(kInput, 0), 0);
}

TEST(ChannelLayout, FindsConfigurationByChannelCounts)
{
  LayoutProcessor processor("1-1 2-2 2.2-2");
  const struct
  {
    std::vector<int32_t> in, out;
    int32_t expected;
  } cases[] = {
    {{1}, {1}, 0}, {{2}, {2}, 1}, {{2, 2}, {2}, 2}, {{2}, {1}, -1}, {{}, {2}, -1}, {{2, 2}, {2, 2}, -1},
  };
  // A match needs the same number of buses and the same channels on each bus. The {2} input only
  // comes with two outputs, no configuration has zero input buses, and {2, 2} outputs has one bus
  // too many.
  for (const auto& c : cases)
  {
    EXPECT_EQ(processor.FindConfigByChannelCounts(c.in.data(), static_cast<int32_t>(c.in.size()), c.out.data(),
                                                  static_cast<int32_t>(c.out.size())),
              c.expected);
  }
}

TEST(ChannelLayout, BusNames)
{
  LayoutProcessor processor("1-1");
  const struct
  {
    Direction direction;
    int32_t busIdx, nBuses;
    const char* name;
  } cases[] = {
    {kInput, 0, 1, "Input"},    {kInput, 0, 2, "Main"},      {kInput, 1, 2, "Aux"},
    {kInput, 2, 3, "Input 2"},  {kOutput, 0, 1, "Output"},   {kOutput, 1, 2, "Output 1"},
  };
  // Names depend on the bus count. A lone bus is "Input" or "Output", two input buses are "Main"
  // and "Aux", and a third input bus or a second output bus is numbered by its index.
  for (const auto& c : cases)
  {
    HeapString name;
    processor.BusName(c.direction, c.busIdx, c.nBuses, name);
    EXPECT_STREQ(name.Get(), c.name);
  }
}

} // namespace
} // namespace iplug
