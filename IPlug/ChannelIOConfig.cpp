/*
 * Builds and queries one channel configuration's two bus lists; each bus record is allocated here,
 * owned by the configuration and deleted with it. Each parsed count passes through
 * AddChannelCount, which keeps the direction's running total and the bus list.
 */
#include "ChannelIOConfig.h"

#include <algorithm>
#include <limits>
#include <new>

namespace iplug
{

ChannelIOConfig::~ChannelIOConfig()
{
  mBuses[kInput].DeleteAll();
  mBuses[kOutput].DeleteAll();
}

void ChannelIOConfig::AddChannelCount(Direction direction, int32_t nChannels)
{
  // Saturate rather than overflow on absurd texts.
  const int64_t total = int64_t{mTotalChannels[direction]} + nChannels;
  // A wildcard counts as -64 here, so "*-2" gives an input total of -64.
  mTotalChannels[direction] = static_cast<int32_t>(std::clamp<int64_t>(
    total, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));

  if (nChannels != 0)
  {
    // A failed allocation or Add drops the bus silently, though its count is already in the total.
    IOBusInfo* bus = new (std::nothrow) IOBusInfo{direction, nChannels};
    if (bus && !mBuses[direction].Add(bus))
      delete bus;
  }
}

int32_t ChannelIOConfig::NChansOnBus(Direction direction, int32_t busIdx) const
{
  const IOBusInfo* bus = mBuses[direction].Get(busIdx);
  return bus ? bus->nChannels : 0;
}

bool ChannelIOConfig::HasWildcardBus(Direction direction) const
{
  for (int32_t i = 0; i < NBuses(direction); ++i)
  {
    // Walks only the indices NBuses reports, so every Get here finds a record.
    if (mBuses[direction].Get(i)->nChannels == kWildcardChannels)
      return true;
  }
  return false;
}

} // namespace iplug
