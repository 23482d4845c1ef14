#pragma once

#include "AAX.h"

#include <string>

namespace AAX::Exception
{

// An error raised inside the library; not a standard exception.
class Any
{
public:
  // An error with a description and, when not empty, the function and line it came from.
  explicit Any(std::string description, std::string function = {}, std::string line = {});
  virtual ~Any();
  Any(const Any&) = default;
  Any(Any&&) noexcept = default;
  Any& operator=(const Any&) = default;
  Any& operator=(Any&&) noexcept = default;

  // The description, then " func:" and the function, then " line:" and the line (each when not empty).
  const std::string& What() const { return mWhat; }
  // The description alone.
  const std::string& Description() const { return mDescription; }
  // The function, or empty.
  const std::string& Function() const { return mFunction; }
  // The line, or empty.
  const std::string& Line() const { return mLine; }

private:
  std::string mDescription;
  std::string mFunction;
  std::string mLine;
  std::string mWhat;
};

// A rejected result code; its description is "NAME (code)".
class ResultError : public Any
{
public:
  // An error for a code, described by the code's name and value.
  explicit ResultError(AAX_Result code);
  // The rejected code.
  AAX_Result Result() const { return mResult; }

private:
  AAX_Result mResult;
};

} // namespace AAX::Exception
