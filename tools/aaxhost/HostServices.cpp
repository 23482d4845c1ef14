/*
 * Logs trace and assertion calls from the plug-in, and also hands trace messages and assertion
 * expressions to the host's collections.
 */
#include "HostServices.h"

#include "AAX_UIDs.h"

#include <stdexcept>

namespace aaxhost
{

void* HostServices::Interface(const acfIID& iid)
{
  if (iid == IID_IACFUnknown || iid == IID_IAAXHostServicesV1 || iid == IID_IAAXHostServicesV2 ||
      iid == IID_IAAXHostServicesV3)
    return static_cast<AAX_IACFHostServices_V3*>(this);
  return nullptr;
}

AAX_Result HostServices::HandleAssertFailure(const char* file, int32_t line, const char* note)
{
  return Call(3, std::string(file ? file : "") + ":" + std::to_string(line) + " " + (note ? note : ""));
}

AAX_Result HostServices::Trace(int32_t priority, const char* message)
{
  // When the host is set to, Trace throws before either the message or the call is recorded.
  if (mHost.TraceThrows())
    throw std::runtime_error("host trace failed");
  mHost.AddTrace(message ? message : "");
  return Call(4, std::to_string(priority));
}

AAX_Result HostServices::StackTrace(int32_t traceLevel, int32_t stackLevel, const char* message)
{
  return Call(5, std::to_string(traceLevel) + " " + std::to_string(stackLevel) + " " + (message ? message : ""));
}

AAX_Result HostServices::HandleAssertFailure2(const char* file, int32_t line, const char* expression, int32_t flags)
{
  mHost.AddAssert(expression ? expression : "");
  // The expression goes to the host's assert list; the log detail holds only file, line and flags.
  return Call(6, std::string(file ? file : "") + ":" + std::to_string(line) + " " + std::to_string(flags));
}

} // namespace aaxhost
