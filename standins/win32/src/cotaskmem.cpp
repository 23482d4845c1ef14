// COM's task memory. Blocks come from the C++ allocator, so the stand-in's
// shared library leaves the C allocation functions to the program (test
// programs may wrap them).
#include <objbase.h>

#include <new>

LPVOID CoTaskMemAlloc(SIZE_T cb) { return ::operator new(cb == 0 ? 1 : cb, std::nothrow); }

void CoTaskMemFree(LPVOID pv) { ::operator delete(pv); }
