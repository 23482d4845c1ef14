#pragma once

#include "AAX.h"

#include <set>

// A result holder that throws AAX::Exception::ResultError when a result outside
// its accepted set is assigned.
class AAX_CheckedResult
{
public:
  // Current and last rejected results 0; accepted {0}.
  AAX_CheckedResult() = default;
  // Assigns a result, which must be accepted.
  AAX_CheckedResult& operator=(AAX_Result result);
  // Adds a result to the accepted set.
  void Accept(AAX_Result result) { mAccepted.insert(result); }
  // Resets the accepted set to {0}.
  void ResetAcceptedResults() { mAccepted = {0}; }
  // The current result.
  AAX_Result Result() const { return mResult; }
  // The last rejected result.
  AAX_Result LastError() const { return mLastError; }

private:
  AAX_Result mResult = 0;
  AAX_Result mLastError = 0;
  std::set<AAX_Result> mAccepted{0};
};
