#pragma once

#include "AAX_IACFAutomationDelegate.h"
#include "AAX_IACFController.h"
#include "AAX_IACFTransport.h"
#include "HostObject.h"

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace aaxhost
{

// The host's side of one effect instance: controller (versions 1 to 5), automation
// delegate and transport (versions 1 to 6). It keeps what the plug-in asked of it,
// and every operation answers the host's result for it (Host::ResultFor).
class HostController final
  : public HostObject<AAX_IACFController_V3, AAX_IACFPageTableController_V2, AAX_IACFAutomationDelegate,
                      AAX_IACFTransport_V5, AAX_IACFTransportControl>
{
public:
  explicit HostController(Host& host) : HostObject(host, "Controller", 1) {}

  void* Interface(const acfIID& iid) override;

  // Controller.
  AAX_Result GetEffectID(int64_t*) override { return Log("Controller", 3); }
  AAX_Result GetSampleRate(float* rate) override;
  AAX_Result GetInputStemFormat(int32_t* format) override;
  AAX_Result GetOutputStemFormat(int32_t* format) override;
  AAX_Result GetSignalLatency(int64_t*) override { return Log("Controller", 7); }
  AAX_Result GetCycleCount(int64_t*) override { return Log("Controller", 8); }
  AAX_Result GetTODLocation(int64_t*) override { return Log("Controller", 9); }
  AAX_Result SetSignalLatency(int32_t samples) override;
  AAX_Result SetCycleCount(int64_t*) override { return Log("Controller", 11); }
  AAX_Result PostPacket(AAX_CFieldIndex field, const void* data, uint32_t size) override;
  AAX_Result GetCurrentMeterValue(int64_t*) override { return Log("Controller", 13); }
  AAX_Result GetMeterPeakValue(int64_t*) override { return Log("Controller", 14); }
  AAX_Result ClearMeterPeakValue(int64_t*) override { return Log("Controller", 15); }
  AAX_Result GetMeterClipped(int64_t*) override { return Log("Controller", 16); }
  AAX_Result ClearMeterClipped(int64_t*) override { return Log("Controller", 17); }
  AAX_Result GetMeterCount(int64_t*) override { return Log("Controller", 18); }
  AAX_Result GetNextBufferLength(int64_t*) override { return Log("Controller", 19); }
  AAX_Result SendNotification(AAX_CTypeID type, const void* data, uint32_t size) override;
  AAX_Result GetHybridSignalLatency(int64_t*) override { return Log("Controller", 21); }
  AAX_Result GetCurrentAutomationTimestamp(int64_t* stamp) override;
  AAX_Result GetHostName(int64_t*) override { return Log("Controller", 23); }
  AAX_Result GetPlugInTargetPlatform(int64_t*) override { return Log("Controller", 24); }
  AAX_Result GetIsAudioSuite(int64_t*) override { return Log("Controller", 25); }
  AAX_Result CopyTableForEffect(int32_t, int32_t, IACFUnknown* table) override { return Table(3, table); }
  AAX_Result CopyTableOfLayoutForEffect(int32_t, int32_t, IACFUnknown* table) override { return Table(4, table); }
  AAX_Result CopyTableForEffectFromFile(int32_t, int32_t, IACFUnknown* table) override { return Table(5, table); }
  AAX_Result CopyTableOfLayoutFromFile(int32_t, int32_t, IACFUnknown* table) override { return Table(6, table); }

  // Automation delegate.
  AAX_Result RegisterParameter(AAX_CParamID id) override;
  AAX_Result UnregisterParameter(AAX_CParamID id) override;
  AAX_Result PostSetValueRequest(AAX_CParamID id, double normalized) override;
  AAX_Result PostCurrentValue(AAX_CParamID id, double normalized) override;
  AAX_Result PostTouchRequest(AAX_CParamID id) override { return Log("Automation", 7, Text(id)); }
  AAX_Result PostReleaseRequest(AAX_CParamID id) override { return Log("Automation", 8, Text(id)); }
  AAX_Result GetTouchState(AAX_CParamID id, int64_t*) override { return Log("Automation", 9, Text(id)); }

  // Transport.
  AAX_Result GetCurrentTempo(double*) override { return Log("Transport", 3); }
  AAX_Result GetCurrentMeter(int64_t*) override { return Log("Transport", 4); }
  AAX_Result IsTransportPlaying(int64_t*) override { return Log("Transport", 5); }
  AAX_Result GetCurrentTickPosition(int64_t*) override { return Log("Transport", 6); }
  AAX_Result GetCurrentLoopPosition(bool*, int64_t*, int64_t*) override { return Log("Transport", 7); }
  AAX_Result GetCurrentNativeSampleLocation(int64_t*) override { return Log("Transport", 8); }
  AAX_Result GetCustomTickPosition(int64_t*) override { return Log("Transport", 9); }
  AAX_Result GetBarBeatPosition(int64_t*) override { return Log("Transport", 10); }
  AAX_Result GetTicksPerQuarter(int64_t*) override { return Log("Transport", 11); }
  AAX_Result GetCurrentTicksPerBeat(int64_t*) override { return Log("Transport", 12); }
  AAX_Result GetTimelineSelectionStartPosition(int64_t*) override { return Log("Transport", 13); }
  AAX_Result GetTimeCodeInfo(int64_t*) override { return Log("Transport", 14); }
  AAX_Result GetFeetFramesInfo(int64_t*) override { return Log("Transport", 15); }
  AAX_Result IsMetronomeEnabled(int64_t*) override { return Log("Transport", 16); }
  AAX_Result GetHDTimeCodeInfo(int64_t*) override { return Log("Transport", 17); }
  AAX_Result GetTimelineSelectionEndPosition(int64_t*) override { return Log("Transport", 18); }
  AAX_Result GetKeySignature(int64_t*) override { return Log("Transport", 19); }
  AAX_Result RequestTransportStart(int64_t*) override { return Log("TransportControl", 3); }
  AAX_Result RequestTransportStop(int64_t*) override { return Log("TransportControl", 4); }

  // The latency last reported (-1 before any) and the number of reports.
  int32_t Latency() const { return mLatency; }
  int32_t LatencyReports() const { return mLatencyReports; }

  // The ids registered for automation now.
  std::set<std::string> Registered() const;
  // The value requests received (id, normalised value), in order.
  std::vector<std::pair<std::string, double>> Requests() const;
  // The current values reported (id, normalised value), in order.
  std::vector<std::pair<std::string, double>> Reports() const;
  // The notifications received (type, data bytes), in order.
  std::vector<std::pair<AAX_CTypeID, std::string>> Notifications() const;
  // The packets posted (field, data bytes), in order.
  std::vector<std::pair<AAX_CFieldIndex, std::string>> Packets() const;
  // Copies the data last posted on a field into out when it has exactly size bytes; false otherwise.
  bool LatestPacket(AAX_CFieldIndex field, void* out, uint32_t size) const;

private:
  // Logs a call under an interface family and answers the host's result for that operation.
  AAX_Result Log(const char* family, int op, const std::string& detail = {});
  // Logs a page-table fill.
  AAX_Result Table(int op, IACFUnknown* table) { return Log("PageTableController", op, table ? "table" : "null"); }
  static std::string Text(AAX_CParamID id) { return id ? id : "(null)"; }

  mutable std::mutex mRecordLock;
  std::set<std::string> mRegistered;
  std::vector<std::pair<std::string, double>> mRequests;
  std::vector<std::pair<std::string, double>> mReports;
  std::vector<std::pair<AAX_CTypeID, std::string>> mNotifications;
  std::vector<std::pair<AAX_CFieldIndex, std::string>> mPackets;
  std::map<AAX_CFieldIndex, std::string> mLatestPackets;
  std::atomic<int32_t> mLatency{-1};
  std::atomic<int32_t> mLatencyReports{0};
};

} // namespace aaxhost
