// <stdatomic.h> for C++ translation units, as C++23 defines it: the C names of
// the atomic types and operations, taken from <atomic>. GCC 12 ships only the
// C header. The packaged SDK's atomicAdd reaches std::atomic through it
// (SMTG_USE_STDATOMIC_H), so the count it answers is its own fetch-and-add's.
#pragma once

#include <atomic>

using std::atomic_fetch_add;
using std::atomic_int_least32_t;
