/*
 * An accepted result is stored; any other is kept as the last error, zeroes the current result, is
 * traced and thrown.
 */
#include "AAX_CheckedResult.h"

#include "AAX_Exception.h"
#include "AAX_Trace.h"

AAX_CheckedResult& AAX_CheckedResult::operator=(AAX_Result result)
{
  if (mAccepted.count(result))
  {
    mResult = result;
    return *this;
  }
  AAX::Exception::ResultError error(result);
  mResult = 0;
  mLastError = result;
  HostTrace(kAAX_Trace_Priority_Normal, "AAX_CheckedResult - throwing %s", error.What().c_str());
  throw error;
}
