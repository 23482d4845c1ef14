/*
 * Implements the simulated AAX host's state and bookkeeping. The constructor builds the context,
 * controller and view container whose unknowns are handed to the plug-in, and the destructor takes
 * them down again. The host's state is guarded by the one mutex `mLock`, including the withheld
 * ids, the per-operation results, the logs of calls, traces and asserts, and the set of live host
 * objects. Host objects register and unregister themselves, so the host can count the references
 * they still carry and delete those still alive when it goes.
 */
#include "Host.h"

#include "HostContext.h"
#include "HostController.h"
#include "HostViewContainer.h"

#include <algorithm>

namespace aaxhost
{

Host::Host()
  : mContext(new HostContext(*this)), mController(new HostController(*this)),
    mViewContainer(std::make_unique<HostViewContainer>(*this))
{
}

Host::~Host()
{
  // The view container goes first, then the controller and context, which are released through
  // their reference counts rather than deleted.
  mViewContainer.reset();
  mController->Release();
  mContext->Release();
  // Objects the plug-in never gave back go with the host.
  std::set<HostObjectBase*> left;
  {
    std::lock_guard lock(mLock);
    // The set is swapped out under the lock and its objects are deleted after the lock is
    // released, so no lock is held while they are destroyed.
    left.swap(mObjects);
  }
  for (HostObjectBase* object : left)
    delete object;
}

// Each unknown is reached through one interface pointer first, so the `IACFUnknown` handed out is
// that interface's base.
IACFUnknown* Host::Unknown() const { return static_cast<AAX_IACFDescriptionHost_V2*>(mContext); }

IACFUnknown* Host::ControllerUnknown() const { return static_cast<AAX_IACFController_V3*>(mController); }

IACFUnknown* Host::ViewContainerUnknown() const { return static_cast<AAX_IACFViewContainer_V3*>(mViewContainer.get()); }

HostController& Host::Controller() const { return *mController; }

void Host::Withhold(const acfIID& iid)
{
  std::lock_guard lock(mLock);
  // An id is stored at most once.
  if (std::find(mWithheld.begin(), mWithheld.end(), iid) == mWithheld.end())
    mWithheld.push_back(iid);
}

void Host::Offer(const acfIID& iid)
{
  std::lock_guard lock(mLock);
  std::erase(mWithheld, iid);
}

bool Host::Offers(const acfIID& iid) const
{
  std::lock_guard lock(mLock);
  return std::find(mWithheld.begin(), mWithheld.end(), iid) == mWithheld.end();
}

void Host::Record(const std::string& family, int op, const std::string& detail)
{
  // This check comes before the lock, so when recording is off no lock is taken and nothing is
  // allocated.
  if (!mRecording)
    return;
  std::lock_guard lock(mLock);
  mCalls.push_back({family, op, detail});
}

std::vector<HostCall> Host::Calls() const
{
  std::lock_guard lock(mLock);
  return mCalls;
}

HostCall Host::LastCall() const
{
  std::lock_guard lock(mLock);
  return mCalls.empty() ? HostCall{} : mCalls.back();
}

void Host::ClearCalls()
{
  std::lock_guard lock(mLock);
  mCalls.clear();
}

std::vector<std::string> Host::Traces() const
{
  std::lock_guard lock(mLock);
  return mTraces;
}

std::vector<std::string> Host::Asserts() const
{
  std::lock_guard lock(mLock);
  return mAsserts;
}

void Host::AddTrace(const std::string& text)
{
  std::lock_guard lock(mLock);
  mTraces.push_back(text);
}

void Host::AddAssert(const std::string& expression)
{
  std::lock_guard lock(mLock);
  mAsserts.push_back(expression);
}

int32_t Host::OutstandingReferences() const
{
  std::lock_guard lock(mLock);
  int32_t extra = 0;
  for (const HostObjectBase* object : mObjects)
    extra += object->ExtraReferences();
  return extra;
}

int32_t Host::LiveObjects() const
{
  std::lock_guard lock(mLock);
  return static_cast<int32_t>(mObjects.size());
}

void Host::Register(HostObjectBase* object)
{
  std::lock_guard lock(mLock);
  mObjects.insert(object);
}

void Host::Unregister(HostObjectBase* object)
{
  std::lock_guard lock(mLock);
  mObjects.erase(object);
}

void Host::SetResultFor(const std::string& family, int op, AAX_Result result)
{
  std::lock_guard<std::mutex> lock(mLock);
  mResultsByOp[{family, op}] = result;
}

bool Host::TakeFactoryQuery()
{
  ++mFactoryQueries;
  int32_t left = mFactoryQueriesLeft.load();
  // A negative count means no limit and is left alone. When a limit is set, each query takes one,
  // for example 2 becomes 1. At 0 the query fails. A failed compare-exchange reloads `left` and
  // tries again.
  while (left > 0 && !mFactoryQueriesLeft.compare_exchange_weak(left, left - 1))
  {
  }
  return left != 0;
}

void Host::ClearResultsFor()
{
  std::lock_guard<std::mutex> lock(mLock);
  mResultsByOp.clear();
}

AAX_Result Host::ResultFor(const std::string& family, int op) const
{
  std::lock_guard<std::mutex> lock(mLock);
  const auto found = mResultsByOp.find({family, op});
  // An operation with no result of its own answers the common `mResult`.
  return found != mResultsByOp.end() ? found->second : mResult.load();
}

void Host::AddFactoryProc(int32_t id, void* proc)
{
  std::lock_guard lock(mLock);
  mFactoryProcs.emplace_back(id, proc);
}

void* Host::FactoryProc(int32_t id) const
{
  std::lock_guard lock(mLock);
  // With duplicate ids, the first one registered wins.
  for (const auto& [procId, proc] : mFactoryProcs)
    if (procId == id)
      return proc;
  return nullptr;
}

void* Host::FactoryInterface() const { return mContext->Factory(); }

} // namespace aaxhost
