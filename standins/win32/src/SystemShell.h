// What the shell and WinINet do on this system: open a document, folder or web
// address with the desktop's opener, and tell whether a network is up.
#pragma once

#include <string>

namespace win32standin::detail {

// Hands target (a POSIX path or a web address) to the desktop's opener
// (xdg-open) without waiting for it; false when there is no opener.
bool OpenWithDesktop(const std::string& target);
// Whether an interface other than loopback is up, running and has an address.
bool HasNetworkConnection();

}  // namespace win32standin::detail
