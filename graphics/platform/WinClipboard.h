#pragma once

// The editor's clipboard texts and file paths. The writers open the clipboard
// for the editor's own window, so it owns what it puts there, and empty it
// only when they write.

#include "HeapString.h"

#include <windows.h>

namespace iplug::igraphics::WinClipboard
{

// The clipboard's text (UTF-8); false, with an empty text, when it holds none or cannot be read.
bool ReadText(HeapString& text);
// Replaces the clipboard's data with the UTF-8 text (an empty text leaves it empty); false when
// the clipboard cannot be opened or the text not set.
bool WriteText(HWND window, const char* text);
// Replaces the clipboard's data with a file list holding the path; false when that fails.
bool WriteFilePath(HWND window, const char* path);

} // namespace iplug::igraphics::WinClipboard
