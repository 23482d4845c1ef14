// A small plug-in on the AAX binding that takes the paths Varnook does not: MIDI in
// and out, a bypass crossfade by the binding, an int and a bool parameter. Its block
// halves the input and records what the binding handed it.
#pragma once

#include "IPlugAAX.h"

#include <atomic>

class TestAAXPlug final : public iplug::IPlugAAX
{
public:
  TestAAXPlug();
  ~TestAAXPlug() override { StopIdleTimer(); }

  void RenderBlock(double** inputs, double** outputs, int32_t nFrames) override;

  void RenderBypassed(double** inputs, int32_t nFrames) override;
  void OnProcessingReset() override { ++resets; }
  double TakeGainReduction() override { return 0.25; }
  void OnIdleTick() override { idleTicks.fetch_add(1); }

  iplug::TimeInfo timeInfo;  // the transport of the last block
  bool bypassedInBlock = false; // the processor's bypassed flag seen by the last block
  int resets = 0;            // reset hooks called
  int bypassedBlocks = 0;    // RenderBypassed calls
  // Idle ticks of every instance, counted where they outlive the instances.
  static inline std::atomic<int> idleTicks{0};
};
