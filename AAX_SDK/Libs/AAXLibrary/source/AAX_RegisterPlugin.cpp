/*
 * Builds a collection on the host's unknown, runs the deliverable's description into it and hands
 * back the host's plug-in definition. Every exception is traced at high priority and turned into a
 * result code, so none crosses back into the host.
 */
#include "AAX_RegisterPlugin.h"

#include "AAX_CheckedResult.h"
#include "AAX_Errors.h"
#include "AAX_Exception.h"
#include "AAX_Trace.h"
#include "AAX_UIDs.h"
#include "AAX_VCollection.h"

#include <exception>

AAX_Result AAXRegisterPlugin(IACFUnknown* host, IACFUnknown** definition)
{
  if (!definition)
    return AAX_ERROR_NULL_ARGUMENT;
  // A failed registration leaves no stale pointer behind.
  *definition = nullptr;
  try
  {
    AAX_VCollection collection(host);
    AAX_CheckedResult result;
    // A failing description stored in the checked result throws and ends in the ResultError
    // handler, which returns that same code.
    result = DescribePlugin(&collection);
    IACFUnknown* collectionInterface = collection.GetIUnknown();
    void* out = nullptr;
    // Without the collection's definition interface, the same path reports -20004.
    if (!collectionInterface || collectionInterface->QueryInterface(IID_IAAXPluginDefinition, &out) != ACF_OK)
      result = AAX_ERROR_NULL_OBJECT;
    *definition = static_cast<IACFUnknown*>(out);
    return AAX_SUCCESS;
  }
  catch (const AAX::Exception::ResultError& error)
  {
    HostTrace(kAAX_Trace_Priority_High, "AAXRegisterPlugin exception caught: %s", error.What().c_str());
    return error.Result();
  }
  catch (const AAX::Exception::Any& error)
  {
    HostTrace(kAAX_Trace_Priority_High, "AAXRegisterPlugin exception caught: %s", error.What().c_str());
    return AAX_ERROR_UNKNOWN_EXCEPTION;
  }
  catch (const std::exception& error)
  {
    HostTrace(kAAX_Trace_Priority_High, "AAXRegisterPlugin exception caught: %s", error.what());
    return AAX_ERROR_UNKNOWN_EXCEPTION;
  }
  catch (...)
  {
    HostTrace(kAAX_Trace_Priority_High, "AAXRegisterPlugin exception caught: unknown");
    return AAX_ERROR_UNKNOWN_EXCEPTION;
  }
}
