#pragma once

// Finding the window that owns the editor's message boxes: the host's
// top-level window, so a box never hides behind it.

#include "HeapString.h"

#include <windows.h>

namespace iplug::igraphics
{

// The topmost window reached by following GetParent from parent; its class
// name (at most 128 UTF-16 units) is put into className as UTF-8.
HWND FindTopLevelOwner(HWND parent, HeapString& className);

// The first top-level window of the process whose class name equals className, or null.
HWND FindProcessWindowOfClass(DWORD processId, const char* className);

} // namespace iplug::igraphics
