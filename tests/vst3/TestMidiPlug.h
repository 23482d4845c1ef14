// A small plug-in on the VST3 binding, built in-process, that takes the paths
// the effect does not: MIDI in and out, parameter groups, an int parameter,
// a long preset name. It records the MIDI and SysEx it is handed.
#pragma once

#include "IPlugVST3.h"

#include <vector>

namespace varnook_test
{

class TestMidiPlug : public iplug::IPlugVST3
{
public:
  // Parameter indices.
  enum
  {
    kGain = 0,    // double -12..12 dB, group "Amp"
    kShape = 1,   // enum of 3, group "Amp"
    kSteps = 2,   // int 0..8, not automatable, group "Other"
    kSwitch = 3,  // enum of 2, not automatable, no group
    kNumParams = 4
  };

  TestMidiPlug();

  // The configuration every instance is built with.
  static iplug::PlugConfig Config();

  // Records the message, then lets the base send it on to the host.
  void HandleMidiMsg(const iplug::MidiMessage& message) override;
  // Records the message and a copy of its bytes.
  void HandleSysex(const iplug::SysexMessage& message) override;

  std::vector<iplug::MidiMessage> midiReceived;
  std::vector<std::vector<uint8_t>> sysexReceived;
};

} // namespace varnook_test
