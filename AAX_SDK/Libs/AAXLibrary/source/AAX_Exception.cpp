#include "AAX_Exception.h"

#include "AAX_ResultCodes.h"

#include <utility>

namespace AAX::Exception
{

// mWhat can start from mDescription because mDescription is declared first; e.g. "bad" with
// function Init gives "bad func:Init".
Any::Any(std::string description, std::string function, std::string line)
  : mDescription(std::move(description)), mFunction(std::move(function)), mLine(std::move(line)), mWhat(mDescription)
{
  if (!mFunction.empty())
    mWhat += " func:" + mFunction;
  if (!mLine.empty())
    mWhat += " line:" + mLine;
}

Any::~Any() = default;

ResultError::ResultError(AAX_Result code)
  : Any(std::string(ResultCodeName(code)) + " (" + std::to_string(code) + ")"), mResult(code)
{
}

} // namespace AAX::Exception
