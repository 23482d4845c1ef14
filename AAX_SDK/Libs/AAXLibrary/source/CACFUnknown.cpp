/*
 * Gives each library object reference counting and a private unknown that forwards to it, while a
 * process-wide count tracks how many such objects are alive.
 */
#include "CACFUnknown.h"

#include "AAX_UIDs.h"

namespace
{

std::atomic<int32_t>& LiveObjects()
{
  // Built on first call, so the count exists before any object constructed during static
  // initialisation touches it.
  static std::atomic<int32_t> count{0};
  return count;
}

} // namespace

CACFUnknown::CACFUnknown() : mOuter(&mInner), mInner(this) { LiveObjects().fetch_add(1); }

CACFUnknown::~CACFUnknown() { LiveObjects().fetch_sub(1); }

void CACFUnknown::DeleteSelf() { delete this; }

ACFRESULT CACFUnknown::NondelegatingQueryInterface(const acfIID& iid, void** out)
{
  if (!out)
    return ACF_E_POINTER;
  *out = nullptr;
  if (iid == IID_IACFUnknown)
  {
    *out = static_cast<IACFUnknown*>(&mInner);
    mInner.AddRef();
    return ACF_OK;
  }
  return ACF_E_NOINTERFACE;
}

// fetch_add answers the old count, so adding one yields the new one: 0 becomes 1 and answers 1.
uint32_t CACFUnknown::NondelegatingAddRef() { return mRefCount.fetch_add(1) + 1; }

uint32_t CACFUnknown::NondelegatingRelease()
{
  // From 1, fetch_sub answers 1, so count is 0, OnFinalRelease runs and the object is deleted;
  // only the local copy is read afterwards.
  const uint32_t count = mRefCount.fetch_sub(1) - 1;
  if (count == 0)
  {
    OnFinalRelease();
    DeleteSelf();
  }
  return count;
}

int32_t CACFUnknown::LiveObjectCount() { return LiveObjects().load(); }

ACFRESULT CACFUnknown::PrivateUnknown::QueryInterface(const acfIID& iid, void** out)
{
  return mOwner->NondelegatingQueryInterface(iid, out);
}

uint32_t CACFUnknown::PrivateUnknown::AddRef() { return mOwner->NondelegatingAddRef(); }

uint32_t CACFUnknown::PrivateUnknown::Release() { return mOwner->NondelegatingRelease(); }
