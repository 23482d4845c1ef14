/*
 * Declares the host-services object: each method logs under "HostServices" and returns the host's
 * configured result.
 */
#pragma once

#include "AAX_IACFHostServices.h"
#include "HostObject.h"

namespace aaxhost
{

// The host's trace and assertion services.
class HostServices final : public HostObject<AAX_IACFHostServices_V3>
{
public:
  // Held by no host reference; its creator's reference is the only one at the start.
  explicit HostServices(Host& host) : HostObject(host, "HostServices", 0) {}

  void* Interface(const acfIID& iid) override;
  AAX_Result HandleAssertFailure(const char* file, int32_t line, const char* note) override;
  AAX_Result Trace(int32_t priority, const char* message) override;
  AAX_Result StackTrace(int32_t traceLevel, int32_t stackLevel, const char* message) override;
  AAX_Result HandleAssertFailure2(const char* file, int32_t line, const char* expression, int32_t flags) override;
};

} // namespace aaxhost
