/*
 * Sets flush-to-zero and denormals-are-zero for the guard's scope; mActive makes the saved word
 * load back only once.
 */
#include "DenormalGuard.h"

#include <xmmintrin.h>

namespace varnook
{

DenormalGuard::DenormalGuard()
  : mSaved(_mm_getcsr())
{
  _mm_setcsr(mSaved | kFlushBits);
}

DenormalGuard::~DenormalGuard()
{
  Restore();
}

void DenormalGuard::Restore()
{
  if (mActive)
  {
    _mm_setcsr(mSaved);
    mActive = false;
  }
}

} // namespace varnook
