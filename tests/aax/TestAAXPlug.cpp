/*
 * Builds a test plug-in on the AAX binding from a fixed configuration with three parameters, mono
 * and stereo layouts and MIDI both ways. Its block halves each channel and keeps the transport and
 * bypass flag it was handed, so tests can read back what the binding passed in.
 */
#include "TestAAXPlug.h"

namespace
{

iplug::PlugConfig MakeConfig()
{
  iplug::PlugConfig config;
  config.nParams = 3;
  config.nPresets = 0;
  config.channelIO = "1-1 2-2";
  config.pluginName = "AAX Test";
  config.productName = "AAX Test";
  config.makerName = "Example";
  config.version = 0x10000;
  config.uniqueId = iplug::FourCC("tst1");
  config.makerId = iplug::FourCC("Exmp");
  config.latency = 0;
  config.midiIn = true;
  config.midiOut = true;
  config.hasUI = true;
  config.editorWidth = 300;
  config.editorHeight = 200;
  return config;
}

} // namespace

TestAAXPlug::TestAAXPlug() : IPlugAAX(iplug::InstanceInfo{}, MakeConfig())
{
  GetParam(0)->DefineDouble("Gain", 0.0, -12.0, 12.0, 0.5, "dB");
  GetParam(1)->DefineInt("Steps", 3, 0, 10, "st");
  GetParam(2)->DefineEnum("Switch", 0, 2, "", iplug::kFlagsNone, "");
}

void TestAAXPlug::RenderBlock(double** inputs, double** outputs, int32_t nFrames)
{
  // Overwritten on every block, so a test always reads the transport of the latest render.
  timeInfo = GetTimeInfo();
  bypassedInBlock = GetBypassed();
  for (int c = 0; c < 2; ++c)
    for (int32_t i = 0; i < nFrames; ++i)
      outputs[c][i] = 0.5 * inputs[c][i];
}

void TestAAXPlug::RenderBypassed(double**, int32_t)
{
  ++bypassedBlocks;
}
