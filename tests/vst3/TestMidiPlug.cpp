/*
 * Builds the MIDI test plug-in. Config gives the base its shape: four parameters, two presets,
 * stereo in and out, MIDI both ways and no editor. The constructor defines each parameter and
 * preset on top of that, and the two MIDI handlers append what the binding delivers to public
 * vectors that tests read afterwards.
 */
#include "TestMidiPlug.h"

#include <string>

namespace varnook_test
{

iplug::PlugConfig TestMidiPlug::Config()
{
  iplug::PlugConfig config;
  config.nParams = TestMidiPlug::kNumParams;
  config.nPresets = 2;
  config.channelIO = "2-2";
  config.pluginName = "Test MIDI";
  config.makerName = "Tests";
  config.version = 0x10203;
  config.uniqueId = iplug::FourCC("TMid");
  config.makerId = iplug::FourCC("Tsts");
  config.midiIn = true;
  config.midiOut = true;
  config.hasUI = false;
  return config;
}

TestMidiPlug::TestMidiPlug()
  : IPlugVST3(iplug::InstanceInfo{}, Config())
{
  GetParam(kGain)->DefineDouble("Gain", 0.0, -12.0, 12.0, 0.1, "dB", iplug::kFlagsNone, "Amp");
  GetParam(kShape)->DefineEnum("Shape", 0, 3, "", iplug::kFlagsNone, "Amp", "Soft", "Hard", "Fold");
  GetParam(kSteps)->DefineInt("Steps", 2, 0, 8, "", iplug::kFlagCannotAutomate, "Other");
  GetParam(kSwitch)->DefineEnum("Switch", 0, 2, "", iplug::kFlagCannotAutomate, "", "Off", "On");
  // Preset values follow parameter index order: gain, shape, steps, switch.
  AddPreset("First", 1.0, 1, 3, 0);
  // The 200-character name is longer than a 128-unit String128, so tests can see how the binding
  // cuts it and terminates it.
  AddPreset(std::string(200, 'x').c_str(), -1.0, 2, 4, 1);
}

void TestMidiPlug::HandleMidiMsg(const iplug::MidiMessage& message)
{
  // Recorded before the base call, so the vector holds the message whatever the base then does
  // with it.
  midiReceived.push_back(message);
  IPlugVST3::HandleMidiMsg(message);
}

void TestMidiPlug::HandleSysex(const iplug::SysexMessage& message)
{
  // Copies size bytes starting at data into a vector of its own, so the record does not point into
  // the message.
  sysexReceived.emplace_back(message.data, message.data + message.size);
}

} // namespace varnook_test
