// Module handles: a loaded object's handle is the address it is mapped at.
#pragma once

#include <windows.h>

namespace win32standin::detail {

// The handle of the loaded object containing `address`, or null.
HMODULE ModuleContaining(const void* address);
// The handle of the main executable.
HMODULE MainModule();

}  // namespace win32standin::detail
