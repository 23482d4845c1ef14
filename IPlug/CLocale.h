#pragma once

#include <locale.h>

namespace iplug
{

// The process-wide "C" locale, made on first use and kept for the life of the
// process; number formatting and parsing go through it so that a host's
// setlocale never changes them. Null when it cannot be made.
locale_t CLocale();

} // namespace iplug
