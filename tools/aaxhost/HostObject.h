#pragma once

#include "AAX_Errors.h"
#include "Host.h"

#include <atomic>
#include <string>

namespace aaxhost
{

// The bookkeeping of every host object: its reference count, how many of its
// references the host itself holds, and its entries in the host's call log.
class HostObjectBase
{
public:
  HostObjectBase(Host& host, std::string family, int32_t hostHeld);
  virtual ~HostObjectBase();
  HostObjectBase(const HostObjectBase&) = delete;
  HostObjectBase& operator=(const HostObjectBase&) = delete;

  // The interface of this object for an id, or null; the id's offer is checked by the caller.
  virtual void* Interface(const acfIID& iid) = 0;

  // References beyond the host's own.
  int32_t ExtraReferences() const { return static_cast<int32_t>(mRefs.load()) - mHostHeld; }
  // The host this object belongs to.
  Host& Owner() const { return mHost; }

protected:
  // The query rule: offered ids this object implements get one reference.
  ACFRESULT Query(const acfIID& iid, void** out);
  // The same lookup without the reference, for objects that do not hand references out.
  ACFRESULT Find(const acfIID& iid, void** out);
  // Adds a reference.
  uint32_t Ref() { return mRefs.fetch_add(1) + 1; }
  // Drops a reference; the last one deletes the object.
  uint32_t Unref();
  // Drops a reference but never deletes: for objects whose owner ends them.
  uint32_t Drop() { return mRefs.fetch_sub(1) - 1; }
  // Logs a call of operation op and answers the host's result.
  AAX_Result Call(int op, const std::string& detail = {});

  Host& mHost;

private:
  std::string mFamily;
  int32_t mHostHeld;
  std::atomic<uint32_t> mRefs;
};

// A host object implementing the interfaces I...; all three reference-counting
// operations of every interface reach the one count.
template <class... I>
class HostObject : public HostObjectBase, public I...
{
public:
  using HostObjectBase::HostObjectBase;
  ACFRESULT QueryInterface(const acfIID& iid, void** out) override { return Query(iid, out); }
  uint32_t AddRef() override { return Ref(); }
  uint32_t Release() override { return Unref(); }
};

} // namespace aaxhost
