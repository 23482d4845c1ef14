/*
 * Gives the plug-in the host's assert, trace and stack-trace services; each version is a separate
 * component of the same class created through the factory, and each call uses just the version
 * that carries it.
 */
#include "AAX_VHostServices.h"

#include "AAX_Errors.h"
#include "AAX_UIDs.h"
#include "AAX_VInterfaceRefs.h"

using namespace AAX::InterfaceRefs;

AAX_VHostServices::AAX_VHostServices(IACFUnknown* host)
{
  AAX_IACFComponentFactory* factory = QueryFactory(host);
  CreateRef(factory, CLSID_AAXHostServices, IID_IAAXHostServicesV1, mV1);
  CreateRef(factory, CLSID_AAXHostServices, IID_IAAXHostServicesV2, mV2);
  CreateRef(factory, CLSID_AAXHostServices, IID_IAAXHostServicesV3, mV3);
  // The factory reference is dropped once the three creations are done; a null factory leaves all
  // three versions null.
  ReleaseRef(factory);
}

AAX_VHostServices::~AAX_VHostServices()
{
  ReleaseRef(mV3);
  ReleaseRef(mV2);
  ReleaseRef(mV1);
}

AAX_Result AAX_VHostServices::ReportAssert(const char* file, int32_t line, const char* expression, int32_t flags)
{
  return mV3 ? mV3->HandleAssertFailure2(file, line, expression, flags) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VHostServices::Trace(int32_t priority, const char* message)
{
  return mV1 ? mV1->Trace(priority, message) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VHostServices::StackTrace(int32_t traceLevel, int32_t stackLevel, const char* message)
{
  return mV2 ? mV2->StackTrace(traceLevel, stackLevel, message) : AAX_ERROR_UNIMPLEMENTED;
}
