#pragma once

#include "IACFUnknown.h"

#include <atomic>
#include <cstdint>

// The reference-counted base of every object the library hands to the host.
// The object's own interfaces forward QueryInterface, AddRef and Release to the
// controlling unknown, which is the object's inner unknown (no aggregation).
// Construction and destruction keep the process-wide live-object count.
class CACFUnknown
{
public:
  CACFUnknown();
  CACFUnknown(const CACFUnknown&) = delete;
  CACFUnknown& operator=(const CACFUnknown&) = delete;
  virtual ~CACFUnknown();

  // Run by the last release just before the object is deleted.
  virtual void OnFinalRelease() {}
  // Deletes the object.
  virtual void DeleteSelf();
  // Hands out the inner unknown for the IACFUnknown id; anything else answers ACF_E_NOINTERFACE and null.
  virtual ACFRESULT NondelegatingQueryInterface(const acfIID& iid, void** out);
  // Adds a reference; answers the new count.
  virtual uint32_t NondelegatingAddRef();
  // Drops a reference; the release that reaches 0 deletes the object and answers 0.
  virtual uint32_t NondelegatingRelease();

  // The unknown that the object's interfaces forward to.
  IACFUnknown* ControllingUnknown() const { return mOuter; }
  // The number of CACFUnknown objects alive in the process.
  static int32_t LiveObjectCount();

private:
  // The inner unknown: forwards to the owner's non-delegating operations.
  class PrivateUnknown final : public IACFUnknown
  {
  public:
    explicit PrivateUnknown(CACFUnknown* owner) : mOwner(owner) {}
    ACFRESULT QueryInterface(const acfIID& iid, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;

  private:
    CACFUnknown* mOwner;
  };

  std::atomic<uint32_t> mRefCount{0};
  IACFUnknown* mOuter;
  PrivateUnknown mInner;
};
