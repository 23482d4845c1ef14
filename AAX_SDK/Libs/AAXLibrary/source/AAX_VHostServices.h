#pragma once

#include "AAX_IACFHostServices.h"
#include "AAX_IHostServices.h"

// The host's services, versions 1 to 3, created through the host's component factory.
class AAX_VHostServices : public AAX_IHostServices
{
public:
  // Creates the three versions from the host's unknown; missing versions stay null.
  explicit AAX_VHostServices(IACFUnknown* host);
  // Releases every version, newest first.
  ~AAX_VHostServices() override;
  AAX_VHostServices(const AAX_VHostServices&) = delete;
  AAX_VHostServices& operator=(const AAX_VHostServices&) = delete;

  // Forwards to HandleAssertFailure2 of version 3; -20004 without it.
  AAX_Result ReportAssert(const char* file, int32_t line, const char* expression, int32_t flags) override;
  // Forwards to Trace of version 1; -20004 without it.
  AAX_Result Trace(int32_t priority, const char* message) override;
  // Forwards to StackTrace of version 2; -20009 without it.
  AAX_Result StackTrace(int32_t traceLevel, int32_t stackLevel, const char* message) override;

private:
  AAX_IACFHostServices* mV1 = nullptr;
  AAX_IACFHostServices_V2* mV2 = nullptr;
  AAX_IACFHostServices_V3* mV3 = nullptr;
};
