/*
 * Remembers the last input of each touch so that touch moves can report how far they went. Sort is
 * called once per touch message. It adds each record's input to the down, up or move list and
 * updates the map of touches that are currently down.
 */
#include "WinTouch.h"

namespace iplug::igraphics
{

// The map starts with 8 buckets, and a load factor of 1 keeps it from rehashing until more than
// that many touches are down.
TouchTracker::TouchTracker() : mDown(8)
{
  mDown.max_load_factor(1.0f);
}

void TouchTracker::Sort(const TOUCHINPUT* records, int count, HWND window, float backingScale, TouchLists& lists)
{
  for (int i = 0; i < count; i++)
  {
    const TOUCHINPUT& record = records[i];
    // Touch coordinates come in hundredths of a screen pixel, so they are divided by 100 before
    // conversion to client pixels.
    POINT p{record.x / 100, record.y / 100};
    ScreenToClient(window, &p);
    MouseInput input;
    input.x = p.x / backingScale;
    input.y = p.y / backingScale;
    input.ms.touchID = static_cast<int64_t>(record.dwID);
    input.ms.touchRadius =
      (record.dwMask & TOUCHINPUTMASKF_CONTACTAREA) ? static_cast<float>(record.cxContact) : 0.0f;
    const uint64_t id = record.dwID;
    if (record.dwFlags & TOUCHEVENTF_DOWN)
    {
      lists.down.push_back(input);
      // emplace leaves an existing entry for the same id in place, so a repeated down does not
      // overwrite the last stored position.
      mDown.emplace(id, input);
    }
    else if (record.dwFlags & TOUCHEVENTF_UP)
    {
      mDown.erase(id);
      lists.up.push_back(input);
    }
    else if (record.dwFlags & TOUCHEVENTF_MOVE)
    {
      // A touch whose down was never seen starts here: it has not moved yet.
      const auto last = mDown.find(id);
      if (last != mDown.end())
      {
        input.dX = input.x - last->second.x;
        input.dY = input.y - last->second.y;
      }
      lists.move.push_back(input);
      // The new position becomes the base for this touch's next move, so each move's dX and dY are
      // relative to the previous record only.
      mDown[id] = input;
    }
  }
}

} // namespace iplug::igraphics
