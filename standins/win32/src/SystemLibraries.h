// Whether the system libraries are there, for the stand-in's own use.
#pragma once

namespace win32standin::detail {

// Whether a system library ("comctl32.dll") may be loaded; tests can take one away.
bool SystemLibraryAvailable(const char* library);

}  // namespace win32standin::detail
