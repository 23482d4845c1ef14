#pragma once

#include "IControls.h"

#include <utility>
#include <vector>

namespace iplug::igraphics
{

// A filmstrip peak meter fed by sender frames from the processor: it holds a
// new peak for a while, lets the level fall exponentially, converts it to
// decibels and maps it to the filmstrip through a breakpoint table of
// (dB, position) pairs. Drawing, rescaling and the mouse are the bitmap control's.
class IBitmapMeterControl : public IBitmapControl
{
public:
  // A (dB, position 0 to 1) pair of the mapping.
  using Breakpoint = std::pair<double, double>;

  // The smallest level, linear (-180 dB).
  static constexpr double kFloor = 1e-9;

  // A meter in bounds drawing bitmap's frames; releaseMs is the time of a 60 dB
  // fall, holdMs how long a new peak stays, offsetDb is added before the mapping.
  IBitmapMeterControl(const Rect& bounds, const BitmapRef& bitmap, std::vector<Breakpoint> breakpoints,
                      float releaseMs = 2000.0f, float holdMs = 10.0f, int paramIdx = -1, float offsetDb = 0.0f,
                      int blendMethod = kBlendDefault);

  // Takes one sender frame (message tag 0); a message too short for a frame's
  // head, or naming a value outside its frame, is ignored. A reading that is
  // not a finite number counts as the floor.
  void OnDelegateMessage(int msgTag, int dataSize, const void* data) override;
  // Draws the frame of the current position; nothing without breakpoints.
  void Draw(IGraphics& g) override;

  // The position the breakpoints give a level in dB (the offset added first), 0 to 1.
  double PositionForDb(double dB) const;
  // The displayed level, linear.
  double Level() const { return mLevel; }

private:
  double mFloor = kFloor;
  std::vector<Breakpoint> mBreakpoints;
  float mRelease;
  float mHold;
  float mOffset;
  double mLevel = kFloor;
  double mHeldPeak = kFloor;
  double mHoldEnd = 0.0;
  double mLastUpdate;
};

} // namespace iplug::igraphics
