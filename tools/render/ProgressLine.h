// A one-line progress report for renders that take a while, rewritten in place
// on a terminal.
#pragma once

#include <chrono>
#include <ostream>

namespace varnook_render
{

// Shows how much audio has been rendered, once the work has taken longer than
// a second, at most a few times a second; silent when not enabled.
class ProgressLine
{
public:
  using Clock = std::chrono::steady_clock;

  // A line on out when enabled; totalSeconds is the audio's length, below 0 when unknown.
  ProgressLine(std::ostream& out, bool enabled, double totalSeconds, Clock::time_point start = Clock::now());

  // Reports doneSeconds of audio rendered by `now`.
  void Update(double doneSeconds, Clock::time_point now = Clock::now());
  // Erases the line, if one was shown.
  void Finish();

private:
  std::ostream& mOut;
  bool mEnabled;
  double mTotalSeconds;
  Clock::time_point mStart;
  Clock::time_point mLastShown;
  bool mShown = false;
};

} // namespace varnook_render
