/*
 * Implements the bookkeeping shared by host objects: registration with the host for the object's
 * lifetime, interface lookup limited to the ids the host offers, reference counting, and call
 * logging with the host's configured result. The component-factory id is handled apart: the host
 * decides whether the query succeeds, may answer success with a null out pointer, and no reference
 * is added here.
 */
#include "HostObject.h"

#include "AAX_UIDs.h"

#include <utility>

namespace aaxhost
{

HostObjectBase::HostObjectBase(Host& host, std::string family, int32_t hostHeld)
  : mHost(host), mFamily(std::move(family)), mHostHeld(hostHeld), mRefs(static_cast<uint32_t>(hostHeld > 0 ? hostHeld : 1))
{
  mHost.Register(this);
}

HostObjectBase::~HostObjectBase() { mHost.Unregister(this); }

ACFRESULT HostObjectBase::Query(const acfIID& iid, void** out)
{
  if (!out)
    return ACF_E_POINTER;
  *out = nullptr;
  if (!mHost.Offers(iid))
    return ACF_E_NOINTERFACE;
  if (iid == IID_IACFComponentFactory)
  {
    if (!mHost.TakeFactoryQuery())
      return ACF_E_NOINTERFACE;
    if (mHost.NullFactory())
      return ACF_OK;
    *out = mHost.FactoryInterface();
    return *out ? ACF_OK : ACF_E_NOINTERFACE;
  }
  const ACFRESULT found = Find(iid, out);
  if (found == ACF_OK)
    Ref();
  return found;
}

ACFRESULT HostObjectBase::Find(const acfIID& iid, void** out)
{
  if (!out)
    return ACF_E_POINTER;
  *out = nullptr;
  if (!mHost.Offers(iid))
    return ACF_E_NOINTERFACE;
  *out = Interface(iid);
  return *out ? ACF_OK : ACF_E_NOINTERFACE;
}

uint32_t HostObjectBase::Unref()
{
  // fetch_sub returns the old value, so subtracting 1 gives the count after the drop.
  const uint32_t count = mRefs.fetch_sub(1) - 1;
  if (count == 0)
    delete this;
  return count;
}

AAX_Result HostObjectBase::Call(int op, const std::string& detail)
{
  mHost.Record(mFamily, op, detail);
  return mHost.ResultFor(mFamily, op);
}

} // namespace aaxhost
