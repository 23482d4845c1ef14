// Result-code names, the library's exceptions and the checked result.
#include "ACFAPI.h"

#include "AAX_CheckedResult.h"
#include "AAX_Errors.h"
#include "AAX_Exception.h"
#include "AAX_ResultCodes.h"
#include "Host.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace
{

TEST(ResultCodeName, NamesAndEdges)
{
  // Names cover -20001 to -20028 and -20030 to -20046, with a gap at -20029. Codes from -20600 to
  // -21000 inclusive are plug-in defined. Everything else, including positive codes, is unknown.
  const std::pair<AAX_Result, const char*> cases[] = {
    {0, "AAX_SUCCESS"},
    {-20001, "AAX_ERROR_INVALID_PARAMETER_ID"},
    {-20026, "AAX_ERROR_MALFORMED_CHUNK"},
    {-20028, "AAX_RESULT_NEW_PACKET_POSTED"},
    {-20029, "<unknown error code>"},
    {-20030, "AAX_ERROR_PLUGIN_NULL_PARAMETER"},
    {-20046, "AAX_ERROR_ARGUMENT_BUFFER_OVERFLOW"},
    {-20047, "<unknown error code>"},
    {-20600, "plug-in defined error"},
    {-21000, "plug-in defined error"},
    {-20599, "<unknown error code>"},
    {-21001, "<unknown error code>"},
    {1, "<unknown error code>"},
  };
  for (const auto& [code, name] : cases)
    EXPECT_STREQ(ResultCodeName(code), name) << code;
}

TEST(Exceptions, WhatTexts)
{
  // The text is the code's name followed by the number in parentheses.
  EXPECT_EQ(AAX::Exception::ResultError(-20009).What(), "AAX_ERROR_UNIMPLEMENTED (-20009)");
  EXPECT_EQ(AAX::Exception::ResultError(-20004).What(), "AAX_ERROR_NULL_OBJECT (-20004)");
  // Any appends "func:" and "line:" parts, leaving out the ones that are empty.
  EXPECT_EQ(AAX::Exception::Any("bad", "Describe", "12").What(), "bad func:Describe line:12");
  EXPECT_EQ(AAX::Exception::Any("bad", "", "12").What(), "bad line:12");
  EXPECT_EQ(AAX::Exception::Any("bad", "Describe").What(), "bad func:Describe");

  // Copying and moving keep both the result and the text. A result error has no function name.
  AAX::Exception::ResultError original(-20001);
  AAX::Exception::ResultError copy = original;
  AAX::Exception::ResultError moved = std::move(original);
  EXPECT_EQ(copy.Result(), -20001);
  EXPECT_EQ(moved.What(), copy.What());
  EXPECT_EQ(moved.Description(), "AAX_ERROR_INVALID_PARAMETER_ID (-20001)");
  EXPECT_TRUE(moved.Function().empty());
}

TEST(CheckedResult, ThrowsOnRejectedResultsAndTraces)
{
  aaxhost::Host host;
  // Startup routes the library's traces to this host; ACFShutdown at the end undoes it.
  ACFStartup(host.Unknown());
  AAX_CheckedResult result;
  result = 0;
  EXPECT_EQ(result.Result(), 0);
  try
  {
    // Assigning a non-zero code throws before the value is stored: Result stays 0, LastError keeps
    // -20007, and a single trace is written.
    result = -20007;
    ADD_FAILURE() << "no throw";
  }
  catch (const AAX::Exception::ResultError& error)
  {
    EXPECT_EQ(error.Result(), -20007);
  }
  EXPECT_EQ(result.Result(), 0);
  EXPECT_EQ(result.LastError(), -20007);
  ASSERT_EQ(host.Traces().size(), 1u);
  EXPECT_EQ(host.Traces()[0], "AAX_CheckedResult - throwing AAX_ERROR_INVALID_CHUNK_ID (-20007)");

  // An accepted code is stored without throwing until the accepted set is reset.
  result.Accept(-20007);
  result = -20007;
  EXPECT_EQ(result.Result(), -20007);
  result.ResetAcceptedResults();
  EXPECT_THROW(result = -20007, AAX::Exception::ResultError);
  ACFShutdown(nullptr);
}

} // namespace
