/*
 * One function-local static holds the description, so every test shares it and DescribePlugin runs
 * whatever was assigned last.
 */
#include "TestDescription.h"

#include "AAX_RegisterPlugin.h"

std::function<AAX_Result(AAX_ICollection*)>& TestDescription()
{
  static std::function<AAX_Result(AAX_ICollection*)> description;
  return description;
}

AAX_Result DescribePlugin(AAX_ICollection* collection)
{
  return TestDescription() ? TestDescription()(collection) : 0;
}
