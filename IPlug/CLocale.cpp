/*
 * Makes the "C" locale once, in a function-local static, and answers it.
 */
#include "CLocale.h"

namespace iplug
{

locale_t CLocale()
{
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return cLocale;
}

} // namespace iplug
