#pragma once

// The folder part of a path a file chooser handed back.

#include "HeapString.h"

namespace iplug::igraphics
{

// Sets folder to the drive and folders of a UTF-16 path ("C:\Music\a.wav" gives
// "C:\Music\", ending with its separator); false, leaving folder as it was,
// when the path has neither a drive nor a folder.
bool ChosenFolder(const char16_t* path, HeapString& folder);

} // namespace iplug::igraphics
