#pragma once

#include "AAX.h"
#include "IACFUnknown.h"

// Host services, first version: assertion and trace output.
class AAX_IACFHostServices : public IACFUnknown
{
public:
  // A failed assertion (source file, line, note).
  virtual AAX_Result HandleAssertFailure(const char* file, int32_t line, const char* note) = 0;
  // A trace text with its priority.
  virtual AAX_Result Trace(int32_t priority, const char* message) = 0;

protected:
  ~AAX_IACFHostServices() = default;
};

// Host services, second version: adds a trace with a stack dump.
class AAX_IACFHostServices_V2 : public AAX_IACFHostServices
{
public:
  // A trace text followed by a stack dump at the given level.
  virtual AAX_Result StackTrace(int32_t traceLevel, int32_t stackLevel, const char* message) = 0;

protected:
  ~AAX_IACFHostServices_V2() = default;
};

// Host services, third version: adds the assertion report with flags.
class AAX_IACFHostServices_V3 : public AAX_IACFHostServices_V2
{
public:
  // A failed assertion (source file, line, expression text, flags).
  virtual AAX_Result HandleAssertFailure2(const char* file, int32_t line, const char* expression, int32_t flags) = 0;

protected:
  ~AAX_IACFHostServices_V3() = default;
};
