#pragma once

// Web addresses and the file manager, through the shell.

#include <windows.h>

namespace iplug::igraphics::WinShell
{

// Opens an http or https address in the browser after an optional yes/no
// question; with no connection or a failing shell, shows the error text when
// there is one. Any other address is refused at once, without a question.
// All texts UTF-8; true when the browser was started.
bool OpenURL(HWND window, const char* url, const char* title, const char* confirm, const char* error);

// Shows a path in the file manager (selecting it with select); false for an
// empty path, an unusable system folder or a failing shell.
bool RevealPath(const char* path, bool select);

} // namespace iplug::igraphics::WinShell
