/*
 * Declares the host's component descriptor. It maps each field-adding call to Call with a fixed
 * operation number and the arguments as space-separated decimal text, and it keeps the counter for
 * process-procedure ids. Only the three process-procedure methods, defined out of line, write
 * anything back to the plug-in.
 */
#pragma once

#include "AAX_IACFComponentDescriptor.h"
#include "HostObject.h"

namespace aaxhost
{

// The host's descriptor of one component; process procedures get ids 1, 2, ...
class HostComponentDescriptor final : public HostObject<AAX_IACFComponentDescriptor_V3>
{
public:
  explicit HostComponentDescriptor(Host& host) : HostObject(host, "ComponentDescriptor", 0) {}

  void* Interface(const acfIID& iid) override;
  // Calls that take only an int64_t* ignore it and pass no detail.
  AAX_Result Clear(int64_t*) override { return Call(3); }
  AAX_Result AddReservedField(int64_t*) override { return Call(4); }
  AAX_Result AddAudioIn(AAX_CFieldIndex field) override { return Call(5, std::to_string(field)); }
  AAX_Result AddAudioOut(AAX_CFieldIndex field) override { return Call(6, std::to_string(field)); }
  AAX_Result AddAudioBufferLength(AAX_CFieldIndex field) override { return Call(7, std::to_string(field)); }
  AAX_Result AddSampleRate(int64_t*) override { return Call(8); }
  AAX_Result AddClock(AAX_CFieldIndex field) override { return Call(9, std::to_string(field)); }
  AAX_Result AddSideChainIn(AAX_CFieldIndex field) override { return Call(10, std::to_string(field)); }
  AAX_Result AddDataInPort(AAX_CFieldIndex field, uint32_t size, int32_t buffered) override
  {
    // AddDataInPort(2, 16, 1), for example, gives the detail "2 16 1".
    return Call(11, std::to_string(field) + " " + std::to_string(size) + " " + std::to_string(buffered));
  }
  AAX_Result AddAuxOutputStem(AAX_CFieldIndex field, int32_t stemFormat, const char* name) override
  {
    // A null name leaves a trailing space, as in "3 1 ".
    return Call(12, std::to_string(field) + " " + std::to_string(stemFormat) + " " + (name ? name : ""));
  }
  AAX_Result AddPrivateData(AAX_CFieldIndex field, int32_t size, uint32_t options) override
  {
    return Call(13, std::to_string(field) + " " + std::to_string(size) + " " + std::to_string(options));
  }
  AAX_Result AddTemporaryData(int64_t*) override { return Call(14); }
  AAX_Result AddMIDINode(AAX_CFieldIndex field, int32_t nodeType, const char* name, uint32_t channelMask) override
  {
    return Call(15, std::to_string(field) + " " + std::to_string(nodeType) + " " + (name ? name : "") + " " +
                      std::to_string(channelMask));
  }
  AAX_Result AddProcessProc_Native(void* proc, IACFUnknown* propertyMap, void* instanceInit, void* background,
                                   int32_t* procId) override;
  AAX_Result AddProcessProc_TI(const char* dllName, const char* procName, IACFUnknown* propertyMap,
                               const char* instanceInit, const char* background, int32_t* procId) override;
  AAX_Result AddMeters(AAX_CFieldIndex field, const AAX_CTypeID* meterIds, uint32_t count) override
  {
    // With null meterIds the detail's count is 0, whatever count says.
    return Call(18, std::to_string(field) + " " + std::to_string(meterIds ? count : 0));
  }
  AAX_Result AddDmaInstance(int64_t*) override { return Call(19); }
  AAX_Result AddProcessProcs(IACFUnknown* propertyMap, int32_t* procIds, int32_t capacity) override;

private:
  // The next id handed out by the process-procedure methods. It starts at 1 and only grows, so 0
  // is never handed out as an id.
  int32_t mNextProcId = 1;
};

} // namespace aaxhost
