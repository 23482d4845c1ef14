#pragma once

#include "AAX.h"

// The library's view of the host's services.
class AAX_IHostServices
{
public:
  virtual ~AAX_IHostServices() = default;
  // Reports a failed assertion (source path, line, expression text, flags).
  virtual AAX_Result ReportAssert(const char* file, int32_t line, const char* expression, int32_t flags) = 0;
  // Hands a trace text with its priority to the host.
  virtual AAX_Result Trace(int32_t priority, const char* message) = 0;
  // Hands a trace text with a stack dump to the host.
  virtual AAX_Result StackTrace(int32_t traceLevel, int32_t stackLevel, const char* message) = 0;
};
