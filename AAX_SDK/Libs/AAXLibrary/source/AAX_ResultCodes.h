#pragma once

#include "AAX.h"

// The name of a result code: "AAX_SUCCESS", the named errors, "plug-in defined error"
// for -21000 .. -20600, otherwise "<unknown error code>".
const char* ResultCodeName(AAX_Result code);
