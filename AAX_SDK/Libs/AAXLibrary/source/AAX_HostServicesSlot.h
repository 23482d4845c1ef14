#pragma once

#include "AAX_IHostServices.h"

#include <memory>

// The one process-wide host-services wrapper. Readers (traces and assertion reports,
// from any thread, the audio thread included) take a lease without locking or
// waiting; the thread that replaces the wrapper waits until every lease on the old
// one has ended before deleting it, so a reader never uses a deleted wrapper.
namespace AAX::HostServicesSlot
{

// A reader's hold on the current wrapper for the length of one call.
class Lease
{
public:
  Lease();
  ~Lease();
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;

  // The wrapper, or null when there is none.
  AAX_IHostServices* get() const { return mServices; }
  // The wrapper.
  AAX_IHostServices* operator->() const { return mServices; }
  // True when there is a wrapper.
  explicit operator bool() const { return mServices != nullptr; }

private:
  AAX_IHostServices* mServices;
};

// True when a wrapper is installed.
bool Installed();
// Installs a wrapper when there is none; otherwise the given one is deleted and the first kept.
void InstallIfEmpty(std::unique_ptr<AAX_IHostServices> services);
// Removes the wrapper (if any) and deletes it once no reader holds it.
void Remove();

} // namespace AAX::HostServicesSlot
