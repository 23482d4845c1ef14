// Counting of the allocations made on one thread, and C allocations made to fail. Linking the support object
// replaces global operator new and wraps the C allocation functions (--wrap),
// so both C++ and C allocations are seen; a program links it at most once.
#pragma once

namespace varnook::testing
{

// Counts the allocations made on this thread while it lives.
class AllocationCounter
{
public:
  // Starts counting from zero on this thread.
  AllocationCounter();
  // Stops counting on this thread.
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;
  // The allocations counted so far.
  int Count() const;
};

// Makes every C heap allocation (malloc, calloc, realloc) on this thread fail while it lives, as when
// memory runs out; C++ allocations are left alone.
class FailingCAllocations
{
public:
  FailingCAllocations();
  ~FailingCAllocations();
  FailingCAllocations(const FailingCAllocations&) = delete;
  FailingCAllocations& operator=(const FailingCAllocations&) = delete;
};

// Runs the work on this thread and answers the allocations it made.
template <typename Work>
int CountAllocations(Work&& work)
{
  AllocationCounter counter;
  work();
  return counter.Count();
}

} // namespace varnook::testing
