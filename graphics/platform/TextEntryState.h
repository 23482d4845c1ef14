#pragma once

#include <cstdint>

namespace iplug::igraphics
{

// Where the editor window's native text-entry box stands; the box's window
// procedure sets it and the display tick carries out 3 and 4.
enum class TextEntryState : int32_t
{
  kNone = 0,      // no request
  kFocused = 1,   // the box has the keyboard focus; the editor window is inert
  kRepainted = 2, // the editor was repainted around the open box
  kCancel = 3,    // close the box without a result
  kCommit = 4     // hand the box's text to the editor, then close it
};

} // namespace iplug::igraphics
