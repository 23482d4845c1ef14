#pragma once

#include "PtrList.h"

#include <cstdint>

namespace iplug
{

// The direction of a channel or bus.
enum Direction : int32_t
{
  kInput = 0,
  kOutput = 1
};

// The channel count that stands for the wildcard bus "*".
inline constexpr int32_t kWildcardChannels = -64;

// One bus of a channel configuration.
struct IOBusInfo
{
  Direction direction = kInput; // input or output bus
  int32_t nChannels = 0;        // channels on the bus; kWildcardChannels for "*"
};

// One channel configuration: an input and an output bus list, as parsed from
// one token of the channel I/O text ("2-2", "2.2-2", "*-2").
class ChannelIOConfig
{
public:
  ChannelIOConfig() = default;
  // Deletes the bus records.
  ~ChannelIOConfig();
  ChannelIOConfig(const ChannelIOConfig&) = delete;
  ChannelIOConfig& operator=(const ChannelIOConfig&) = delete;

  // Adds a bus text's channel count: it always counts towards the direction's
  // channel total, and a non-zero count also adds a bus.
  void AddChannelCount(Direction direction, int32_t nChannels);

  // The number of buses in a direction.
  int32_t NBuses(Direction direction) const { return mBuses[direction].GetSize(); }
  // The channel count of a bus, 0 for a bus index the configuration lacks.
  int32_t NChansOnBus(Direction direction, int32_t busIdx) const;
  // The sum of every channel count given for a direction (zeros and wildcards included).
  int32_t TotalChannels(Direction direction) const { return mTotalChannels[direction]; }
  // True when a bus of that direction is the wildcard.
  bool HasWildcardBus(Direction direction) const;

private:
  PtrList<IOBusInfo> mBuses[2];
  int32_t mTotalChannels[2] = {0, 0};
};

} // namespace iplug
