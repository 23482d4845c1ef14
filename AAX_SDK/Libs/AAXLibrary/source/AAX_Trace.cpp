/*
 * Both functions borrow the host services through a lease for the length of the call. While none
 * are installed they do nothing and return 0.
 */
#include "AAX_Trace.h"

#include "AAX_Errors.h"
#include "AAX_HostServicesSlot.h"

#include <cstdarg>
#include <cstdio>

AAX_Result HostTrace(int32_t priority, const char* format, ...)
{
  const AAX::HostServicesSlot::Lease services;
  if (!services)
    return 0;
  char text[512];
  va_list args;
  va_start(args, format);
  // vsnprintf returns the full length even when the text is cut at 511 characters, so only a
  // formatting error or a null format gives a negative value.
  const int written = format ? std::vsnprintf(text, sizeof(text), format, args) : -1;
  va_end(args);
  if (written < 0)
    return AAX_ERROR_TRACE_FORMAT;
  return services->Trace(priority, text);
}

AAX_Result HostAssert(const char* file, int32_t line, const char* expression, int32_t flags)
{
  const AAX::HostServicesSlot::Lease services;
  if (!services)
    return 0;
  return services->ReportAssert(file, line, expression, flags);
}
