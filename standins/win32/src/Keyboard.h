// The keyboard state that input messages are read against.
#pragma once

#include <windows.h>

namespace win32standin::detail {

// The MK_* flags of the mouse buttons, Shift and Ctrl as they are now.
WPARAM MouseKeyFlags();

}  // namespace win32standin::detail
