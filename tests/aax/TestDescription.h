#pragma once

#include "AAX.h"

#include <functional>

class AAX_ICollection;

// The description the tests' DescribePlugin runs; empty means "describe nothing, answer 0".
std::function<AAX_Result(AAX_ICollection*)>& TestDescription();
