/*
 * Runs addRef and release on one object from several threads at once and counts answers that an
 * intact count could not give. RunTogether holds every thread at a spin barrier until all have
 * started, so their calls overlap as much as possible.
 */
#include "ReferenceCountRaces.h"

#include <atomic>
#include <thread>
#include <vector>

namespace varnook_test
{

namespace
{

// Runs body on nThreads threads released at the same moment.
template <typename Body>
void RunTogether(int nThreads, Body body)
{
  std::atomic<int> ready{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < nThreads; ++t)
  {
    threads.emplace_back([&] {
      ready.fetch_add(1);
      while (!go.load())
        std::this_thread::yield();
      body();
    });
  }
  while (ready.load() < nThreads)
    std::this_thread::yield();
  go.store(true);
  for (std::thread& thread : threads)
    thread.join();
}

} // namespace

RaceOutcome AddAndDropTogether(Steinberg::FUnknown* object, int nThreads, int nPairs)
{
  std::atomic<int> impossible{0};
  RunTogether(nThreads, [&] {
    for (int i = 0; i < nPairs; ++i)
    {
      // The caller's own reference plus this one make at least 2, so a smaller answer means an
      // increment was lost.
      if (object->addRef() < 2)
        impossible.fetch_add(1);
      if (object->release() == 0)
        impossible.fetch_add(1);
    }
  });
  return {0, impossible.load()};
}

RaceOutcome DropLastReferencesTogether(Steinberg::FUnknown* object, int nThreads)
{
  std::atomic<int> zero{0};
  RunTogether(nThreads, [&] {
    // Each of the last references is dropped once, so the number of releases that answer 0 shows
    // how many times the count reached zero.
    if (object->release() == 0)
      zero.fetch_add(1);
  });
  return {zero.load(), 0};
}

} // namespace varnook_test
