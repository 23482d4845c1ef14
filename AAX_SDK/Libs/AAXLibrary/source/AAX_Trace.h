#pragma once

#include "AAX.h"

// Trace priorities used by the library.
inline constexpr int32_t kAAX_Trace_Priority_Critical = 0x10000000; // an object failed to count its parameters
inline constexpr int32_t kAAX_Trace_Priority_High = 0x8000000;      // exceptions at registration, failed chunk writes
inline constexpr int32_t kAAX_Trace_Priority_Normal = 0x4000000;    // a checked result about to throw

// Formats a trace text (cut to 511 characters) and hands it to the host's services;
// 0 without services, -20051 when the text cannot be formatted.
AAX_Result HostTrace(int32_t priority, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Reports a failed assertion to the host's services; 0 without services.
AAX_Result HostAssert(const char* file, int32_t line, const char* expression, int32_t flags);

// Reports the expression as a failed assertion with this source location when it is false.
#define AAX_ASSERT(expression)                                   \
  do                                                             \
  {                                                              \
    if (!(expression))                                           \
      HostAssert(__FILE__, __LINE__, #expression, 1);            \
  } while (false)
