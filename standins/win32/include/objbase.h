// COM's task memory allocator.
#pragma once

#include <unknwn.h>

// Allocates cb bytes of task memory; null on failure.
LPVOID CoTaskMemAlloc(SIZE_T cb);
// Frees task memory (null is allowed).
void CoTaskMemFree(LPVOID pv);
