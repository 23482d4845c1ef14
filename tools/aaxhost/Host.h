#pragma once

#include "AAX.h"
#include "ACFBaseTypes.h"
#include "IACFUnknown.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace aaxhost
{

class HostContext;
class HostController;
class HostObjectBase;
class HostViewContainer;

// One call that reached a host object: the interface family, its operation number
// (counted from 0, 0 to 2 being the reference counting) and a text of its arguments.
struct HostCall
{
  std::string family;
  int op = 0;
  std::string detail;
};

// A simulated AAX host. It offers every interface version on demand: a test can
// withhold any interface id and then sees the plug-in's wrappers answer without it.
// Every host object counts its references, so a test can tell whether the plug-in
// gave back every reference it took.
class Host
{
public:
  Host();
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // The host's own unknown: component factory and description host (handed to ACFStartup and ACFRegisterPlugin).
  IACFUnknown* Unknown() const;
  // The host's controller of one effect instance: controller, automation delegate and transport.
  IACFUnknown* ControllerUnknown() const;
  // The host's view container.
  IACFUnknown* ViewContainerUnknown() const;
  // The controller object itself, for what the plug-in asked of it.
  HostController& Controller() const;

  // Stops offering an interface id (queries and creations for it fail).
  void Withhold(const acfIID& iid);
  // Offers an interface id again.
  void Offer(const acfIID& iid);
  // True when the id is offered.
  bool Offers(const acfIID& iid) const;
  // Makes the component-factory query succeed with a null factory.
  void SetNullFactory(bool null) { mNullFactory = null; }
  // True when the component-factory query answers a null factory.
  bool NullFactory() const { return mNullFactory; }
  // Lets only the next n component-factory queries find the factory; the later ones
  // fail, as with a host that offers none (-1, the default: no limit).
  void SetFactoryQueriesLeft(int32_t n) { mFactoryQueriesLeft = n; }
  // Counts a component-factory query; false when it must fail.
  bool TakeFactoryQuery();
  // The component-factory queries so far.
  int32_t FactoryQueries() const { return mFactoryQueries; }

  // The result every host operation answers (0 unless set).
  void SetResult(AAX_Result result) { mResult = result; }
  AAX_Result Result() const { return mResult; }
  // The result one operation answers instead (family as recorded, operation number).
  void SetResultFor(const std::string& family, int op, AAX_Result result);
  // Forgets the results set for single operations: every operation answers the common one.
  void ClearResultsFor();
  // The result an operation answers: its own when set, else the common one.
  AAX_Result ResultFor(const std::string& family, int op) const;
  // Makes the host's trace operation throw (a misbehaving host).
  void SetTraceThrows(bool throws) { mTraceThrows = throws; }
  bool TraceThrows() const { return mTraceThrows; }
  // The host version the description host reports, and the size it claims for it.
  void SetHostVersion(int32_t version, uint32_t size = 4)
  {
    mHostVersion = version;
    mHostVersionSize = size;
  }
  int32_t HostVersion() const { return mHostVersion; }
  uint32_t HostVersionSize() const { return mHostVersionSize; }
  // The sample rate the controller reports (48 kHz unless set).
  float SampleRate() const { return mSampleRate; }
  void SetSampleRate(float rate) { mSampleRate = rate; }
  // The input and output stem formats the controller reports (stereo unless set).
  void SetStemFormats(int32_t input, int32_t output)
  {
    mInputStem = input;
    mOutputStem = output;
  }
  int32_t InputStemFormat() const { return mInputStem; }
  int32_t OutputStemFormat() const { return mOutputStem; }
  // Stops (or resumes) logging calls, so that audio-thread calls allocate nothing in the host.
  void SetRecording(bool recording) { mRecording = recording; }

  // The procedures the description registered: factories by id, and the native process procedure.
  void AddFactoryProc(int32_t id, void* proc);
  void* FactoryProc(int32_t id) const;
  void SetProcessProc(void* proc) { mProcessProc = proc; }
  void* ProcessProc() const { return mProcessProc; }

  // Records a call (thread-safe).
  void Record(const std::string& family, int op, const std::string& detail = {});
  // Every call so far.
  std::vector<HostCall> Calls() const;
  // The last call, or an empty record.
  HostCall LastCall() const;
  // Forgets the calls so far.
  void ClearCalls();
  // The trace texts received, in order.
  std::vector<std::string> Traces() const;
  // The assertion expressions received, in order.
  std::vector<std::string> Asserts() const;
  // Adds a received trace text.
  void AddTrace(const std::string& text);
  // Adds a received assertion expression.
  void AddAssert(const std::string& expression);

  // References held on host objects beyond the host's own: 0 when the plug-in gave back all it took.
  int32_t OutstandingReferences() const;
  // The number of host objects alive (the host's own three included).
  int32_t LiveObjects() const;

  // Bookkeeping of host objects.
  void Register(HostObjectBase* object);
  void Unregister(HostObjectBase* object);
  // The shared component factory, with one added reference, for objects that hand it out.
  void* FactoryInterface() const;

private:
  mutable std::mutex mLock;
  std::vector<acfIID> mWithheld;
  std::set<HostObjectBase*> mObjects;
  std::vector<HostCall> mCalls;
  std::vector<std::string> mTraces;
  std::vector<std::string> mAsserts;
  std::atomic<AAX_Result> mResult{0};
  std::map<std::pair<std::string, int>, AAX_Result> mResultsByOp;
  std::atomic<bool> mTraceThrows{false};
  std::atomic<bool> mNullFactory{false};
  int32_t mHostVersion = 0x0B000000;
  uint32_t mHostVersionSize = 4;
  std::atomic<float> mSampleRate{48000.0f};
  std::atomic<int32_t> mInputStem{0x00010002};
  std::atomic<int32_t> mOutputStem{0x00010002};
  std::atomic<bool> mRecording{true};
  std::atomic<int32_t> mFactoryQueriesLeft{-1};
  std::atomic<int32_t> mFactoryQueries{0};
  std::vector<std::pair<int32_t, void*>> mFactoryProcs;
  std::atomic<void*> mProcessProc{nullptr};
  HostContext* mContext = nullptr;
  HostController* mController = nullptr;
  std::unique_ptr<HostViewContainer> mViewContainer;
};

} // namespace aaxhost
