/*
 * Implements the per-instance controller, automation-delegate and transport calls. Each call goes
 * through Log, which records it with the host and answers the host's result for that family and
 * operation. Calls that carry data also store it under mRecordLock. The accessors hand back copies
 * taken under the same lock, so readers get consistent snapshots while other threads keep posting.
 */
#include "HostController.h"

#include "AAX_UIDs.h"

#include <cstring>

namespace aaxhost
{

void* HostController::Interface(const acfIID& iid)
{
  if (iid == IID_IACFUnknown || iid == IID_IAAXControllerV1 || iid == IID_IAAXControllerV2 ||
      iid == IID_IAAXControllerV3)
    return static_cast<AAX_IACFController_V3*>(this);
  // Controller versions 4 and 5 are answered by the page-table controller interface, and versions
  // 1 to 3 by the version-3 controller above.
  if (iid == IID_IAAXControllerV4 || iid == IID_IAAXControllerV5)
    return static_cast<AAX_IACFPageTableController_V2*>(this);
  if (iid == IID_IAAXAutomationDelegateV1)
    return static_cast<AAX_IACFAutomationDelegate*>(this);
  if (iid == IID_IAAXTransportV1 || iid == IID_IAAXTransportV2 || iid == IID_IAAXTransportV3 ||
      iid == IID_IAAXTransportV4 || iid == IID_IAAXTransportV5)
    return static_cast<AAX_IACFTransport_V5*>(this);
  // Transport version 6 is answered by the transport-control interface, not by a later transport
  // one.
  if (iid == IID_IAAXTransportV6)
    return static_cast<AAX_IACFTransportControl*>(this);
  return nullptr;
}

AAX_Result HostController::Log(const char* family, int op, const std::string& detail)
{
  mHost.Record(family, op, detail);
  return mHost.ResultFor(family, op);
}

AAX_Result HostController::GetSampleRate(float* rate)
{
  const AAX_Result result = Log("Controller", 4);
  // The sample rate is written whenever rate is non-null, even when the host's result is a
  // failure.
  if (rate)
    *rate = mHost.SampleRate();
  return result;
}

AAX_Result HostController::GetInputStemFormat(int32_t* format)
{
  const AAX_Result result = Log("Controller", 5);
  if (format)
    *format = mHost.InputStemFormat();
  return result;
}

AAX_Result HostController::GetOutputStemFormat(int32_t* format)
{
  const AAX_Result result = Log("Controller", 6);
  if (format)
    *format = mHost.OutputStemFormat();
  return result;
}

AAX_Result HostController::SetSignalLatency(int32_t samples)
{
  // The latency and the report count are updated before logging, whatever result Log answers. The
  // first report moves Latency() off -1.
  mLatency = samples;
  ++mLatencyReports;
  return Log("Controller", 10, std::to_string(samples));
}

AAX_Result HostController::PostPacket(AAX_CFieldIndex field, const void* data, uint32_t size)
{
  {
    // The inner block releases mRecordLock before Log runs.
    std::lock_guard lock(mRecordLock);
    // Copies size bytes from data, and null data stores an empty string whatever size says. The
    // latest-per-field map is overwritten, while the history only grows.
    std::string bytes = data ? std::string(static_cast<const char*>(data), size) : std::string();
    mLatestPackets[field] = bytes;
    mPackets.emplace_back(field, std::move(bytes));
  }
  return Log("Controller", 12, std::to_string(field) + " " + std::to_string(size));
}

AAX_Result HostController::SendNotification(AAX_CTypeID type, const void* data, uint32_t size)
{
  {
    std::lock_guard lock(mRecordLock);
    mNotifications.emplace_back(type, data ? std::string(static_cast<const char*>(data), size) : std::string());
  }
  return Log("Controller", 20, std::to_string(type) + " " + std::to_string(size));
}

AAX_Result HostController::GetCurrentAutomationTimestamp(int64_t* stamp)
{
  const AAX_Result result = Log("Controller", 22);
  // Every non-null stamp gets 1.
  if (stamp)
    *stamp = 1;
  return result;
}

AAX_Result HostController::RegisterParameter(AAX_CParamID id)
{
  {
    std::lock_guard lock(mRecordLock);
    // Because this is a set, registering an id twice keeps one entry and one unregister removes
    // it. A null id is kept as "(null)".
    mRegistered.insert(Text(id));
  }
  return Log("Automation", 3, Text(id));
}

AAX_Result HostController::UnregisterParameter(AAX_CParamID id)
{
  {
    std::lock_guard lock(mRecordLock);
    mRegistered.erase(Text(id));
  }
  return Log("Automation", 4, Text(id));
}

AAX_Result HostController::PostSetValueRequest(AAX_CParamID id, double normalized)
{
  {
    std::lock_guard lock(mRecordLock);
    mRequests.emplace_back(Text(id), normalized);
  }
  return Log("Automation", 5, Text(id));
}

AAX_Result HostController::PostCurrentValue(AAX_CParamID id, double normalized)
{
  {
    std::lock_guard lock(mRecordLock);
    mReports.emplace_back(Text(id), normalized);
  }
  return Log("Automation", 6, Text(id));
}

std::set<std::string> HostController::Registered() const
{
  std::lock_guard lock(mRecordLock);
  // Returns a copy, so the set cannot change under the caller.
  return mRegistered;
}

std::vector<std::pair<std::string, double>> HostController::Requests() const
{
  std::lock_guard lock(mRecordLock);
  return mRequests;
}

std::vector<std::pair<std::string, double>> HostController::Reports() const
{
  std::lock_guard lock(mRecordLock);
  return mReports;
}

std::vector<std::pair<AAX_CTypeID, std::string>> HostController::Notifications() const
{
  std::lock_guard lock(mRecordLock);
  return mNotifications;
}

bool HostController::LatestPacket(AAX_CFieldIndex field, void* out, uint32_t size) const
{
  std::lock_guard lock(mRecordLock);
  const auto found = mLatestPackets.find(field);
  // The stored packet must match size exactly. For example, an 8-byte packet asked for with size 4
  // gives false and leaves out untouched.
  if (found == mLatestPackets.end() || found->second.size() != size)
    return false;
  std::memcpy(out, found->second.data(), size);
  return true;
}

std::vector<std::pair<AAX_CFieldIndex, std::string>> HostController::Packets() const
{
  std::lock_guard lock(mRecordLock);
  return mPackets;
}

} // namespace aaxhost
