// OLE's per-thread start-up, for the stand-in's own checks.
#pragma once

namespace win32standin::detail {

// Whether OleInitialize is in effect on the calling thread.
bool OleRunningOnThread();

}  // namespace win32standin::detail
