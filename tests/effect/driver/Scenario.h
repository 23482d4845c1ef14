#pragma once

#include <string>
#include <utility>
#include <vector>

namespace varnook::driver
{

// One host block of a comparison scenario.
struct ScenarioBlock
{
  int frames = 0;                                // frames in the block
  int inputs = 1;                                // connected input channels
  bool bypass = false;                           // the host bypasses the block
  std::vector<std::pair<int, double>> params;    // (index, plain value) set before the block, in order
};

// A comparison scenario: how the instance is built and the blocks it processes.
struct Scenario
{
  double sampleRate = 48000.0;       // the processor's sample rate
  int channels = 1;                  // channels in the files and on the output bus
  bool aax = false;                  // AAX behaviour, else VST3
  bool trivialResampler = false;     // the oversampler uses the trivial resamplers
  std::vector<ScenarioBlock> blocks; // the blocks in order

  // The frames of all blocks together.
  long long TotalFrames() const;
};

// Reads a scenario file; false (with a message in error) when it is unreadable or malformed.
bool LoadScenario(const std::string& path, Scenario& out, std::string& error);

} // namespace varnook::driver
