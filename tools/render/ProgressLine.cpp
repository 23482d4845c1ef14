/*
 * Writes a status line that starts with a carriage return, throttled by the times given to Update.
 * Finish erases the line with the ANSI erase-to-end-of-line sequence.
 */
#include "ProgressLine.h"

#include "NumberText.h"

#include <algorithm>

namespace varnook_render
{

namespace
{

// Work shorter than this shows no progress.
constexpr auto kFirstShown = std::chrono::seconds(1);
// Time between two updates of the line.
constexpr auto kUpdateInterval = std::chrono::milliseconds(250);

} // namespace

ProgressLine::ProgressLine(std::ostream& out, bool enabled, double totalSeconds, Clock::time_point start)
: mOut(out)
, mEnabled(enabled)
, mTotalSeconds(totalSeconds)
, mStart(start)
, mLastShown(start)
{
}

void ProgressLine::Update(double doneSeconds, Clock::time_point now)
{
  // Nothing shows in the first second after mStart. After that, the first line appears at once and
  // later lines come at least 250 ms apart, since mLastShown only counts once mShown is set.
  if (!mEnabled || now - mStart < kFirstShown || (mShown && now - mLastShown < kUpdateInterval))
    return;
  mOut << "\r  Rendering: " << FormatFixed(doneSeconds, 1) << " s";
  if (mTotalSeconds > 0.0)
    mOut << " of " << FormatFixed(mTotalSeconds, 1) << " s ("
         << FormatFixed(100.0 * std::min(doneSeconds / mTotalSeconds, 1.0), 0) << "%)";
  mOut << "\x1b[K" << std::flush;
  mShown = true;
  mLastShown = now;
}

void ProgressLine::Finish()
{
  if (mShown)
    mOut << "\r\x1b[K" << std::flush;
  mShown = false;
}

} // namespace varnook_render
