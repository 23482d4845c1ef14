#pragma once

#include "HeapString.h"

#include <windows.h>

namespace iplug
{

// Looks an image or font up among the module's resources of the given type,
// by name without regard to case, then as a file path. Answers 2 with result =
// the resource's name as stored (quotes included), 1 with result = name when
// only a file of that path exists, and 0 otherwise (also for a null or empty name).
int FindResourceOrFile(const char* name, const char* type, HeapString& result, HMODULE module);

// The bytes of the module's resource of that name and type, with their count
// in size, or null (and size untouched) when there is none or it holds 7 bytes
// or fewer; size 0 and null when it cannot be locked. The bytes belong to the
// module and stay valid while it is loaded.
const void* LoadModuleResource(const char* name, const char* type, HMODULE module, int& size);

} // namespace iplug
