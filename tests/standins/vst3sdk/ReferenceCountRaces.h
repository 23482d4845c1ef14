// Threads that add and drop references on one object at the same time, for
// the tests of every reference count that objects handed to hosts carry.
#pragma once

#include "pluginterfaces/base/funknown.h"

namespace varnook_test
{

// What the threads saw.
struct RaceOutcome
{
  int zeroAnswers = 0;       // releases that answered 0 (the object deleted itself)
  int impossibleAnswers = 0; // addRef answers below 2 or release answers of 0 while the caller still held a reference
};

// nThreads threads each add and drop a reference nPairs times on object, which
// the caller keeps a reference to throughout.
RaceOutcome AddAndDropTogether(Steinberg::FUnknown* object, int nThreads, int nPairs);

// object holds exactly nThreads references; nThreads threads start together
// and each drops one.
RaceOutcome DropLastReferencesTogether(Steinberg::FUnknown* object, int nThreads);

} // namespace varnook_test
