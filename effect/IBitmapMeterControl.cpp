/*
 * Feeds a filmstrip meter from sender frames. Each message's reading goes through a peak hold and
 * an exponential release, both timed by the wall clock between messages. The resulting level is
 * converted to dB and mapped through the breakpoints to a 0 to 1 control value, which the bitmap
 * base draws as a frame. The level, the held peak, the end of the hold and the last update time
 * carry over from one message to the next.
 */
#include "IBitmapMeterControl.h"

#include "ISender.h"
#include "LevelMeter.h"
#include "MeterMessage.h"

#include <algorithm>
#include <cmath>

namespace iplug::igraphics
{

IBitmapMeterControl::IBitmapMeterControl(const Rect& bounds, const BitmapRef& bitmap,
                                         std::vector<Breakpoint> breakpoints, float releaseMs, float holdMs,
                                         int paramIdx, float offsetDb, int blendMethod)
  : IBitmapControl(bounds.L, bounds.T, bitmap, paramIdx, BlendSpec{blendMethod, 1.0f})
  , mBreakpoints(std::move(breakpoints))
  , mRelease(releaseMs)
  , mHold(holdMs)
  , mOffset(offsetDb)
  , mLastUpdate(varnook::LevelMeter::Now())
{
  // The base is given only the top-left corner; this sets the control's rectangles to the full
  // bounds.
  SetTargetAndDrawRECTs(bounds);
}

double IBitmapMeterControl::PositionForDb(double dB) const
{
  if (mBreakpoints.empty())
    return 0.0;
  // Clamping to the table's range makes levels beyond either end show that end's position; with
  // (-60, 0) and (0, 1), -30 dB gives 0.5.
  const double x = std::clamp(dB + mOffset, mBreakpoints.front().first, mBreakpoints.back().first);
  double position = mBreakpoints.back().second;
  for (size_t i = 0; i + 1 < mBreakpoints.size(); ++i)
  {
    const auto& [db0, p0] = mBreakpoints[i];
    const auto& [db1, p1] = mBreakpoints[i + 1];
    if (db0 <= x && x <= db1)
    {
      // Two neighbours with equal dB give p0, which avoids a division by zero.
      position = db1 == db0 ? p0 : p0 + (x - db0) / (db1 - db0) * (p1 - p0);
      break;
    }
  }
  // A table holding something that is not a number shows the first frame.
  if (!std::isfinite(position))
    return 0.0;
  return std::clamp(position, 0.0, 1.0);
}

void IBitmapMeterControl::OnDelegateMessage(int msgTag, int dataSize, const void* data)
{
  if (IsDisabled() || msgTag != kSenderMessageTag || mBreakpoints.empty())
    return;
  if (!varnook::IsUsableMeterMessage(dataSize, data))
    return;
  double b = varnook::ReadMeterLevel(dataSize, data, mFloor);
  if (!std::isfinite(b))
    b = mFloor;

  const double now = varnook::LevelMeter::Now();
  // Gaps between messages count as at most 0.1 s, so a long pause lowers the level only by one 0.1
  // s step.
  double dt = mLastUpdate < 0.0 ? 0.0 : std::min(now - mLastUpdate, 0.1);
  mLastUpdate = now;

  bool holding = mHoldEnd > now;
  if (b >= mHeldPeak)
  {
    mHeldPeak = b;
    mHoldEnd = now + mHold / 1000.0;
    holding = true;
  }

  dt = std::max(dt, 0.0);
  double decay = 1.0;
  if (dt > 0.0)
  {
    const double release = mRelease / 1000.0;
    // The level falls by 60 dB (a factor of 0.001) over releaseMs: with 2000 ms and dt 0.1 s the
    // decay is 0.001^0.05, about 0.708, or -3 dB. A release of zero drops the level at once.
    decay = release > 0.0 ? std::pow(0.001, dt / release) : 0.0;
    decay = std::clamp(decay, 0.0, 1.0);
  }
  mLevel *= decay;
  // During the hold the level is kept at least at the held peak. After the hold the held peak
  // resets to the floor, so the next reading starts a new hold.
  if (holding)
    mLevel = std::max(mHeldPeak, mLevel);
  else
  {
    mHeldPeak = mFloor;
    mLevel = std::max(b, mLevel);
  }
  mLevel = std::max(mLevel, mFloor);

  // Readings below 1e-26 map to -1000 dB, so the log of zero is never taken.
  const double dB = mLevel < 1e-26 ? -1000.0 : 8.685889638065037 * std::log(mLevel);
  SetValue(PositionForDb(dB), 0);
  SetDirty(false, -1);
}

void IBitmapMeterControl::Draw(IGraphics& g)
{
  if (mBreakpoints.empty())
    return;
  DrawBitmapFrame(g);
}

} // namespace iplug::igraphics
