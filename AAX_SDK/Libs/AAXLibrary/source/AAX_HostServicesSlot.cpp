#include "AAX_HostServicesSlot.h"

#include <atomic>
#include <thread>

namespace AAX::HostServicesSlot
{
namespace
{

std::atomic<AAX_IHostServices*> gServices{nullptr};
std::atomic<int32_t> gReaders{0};

} // namespace

// The count goes up before the pointer is read, so a remover that swapped the pointer out
// after this read sees the count and waits.
Lease::Lease()
{
  gReaders.fetch_add(1);
  mServices = gServices.load();
}

Lease::~Lease() { gReaders.fetch_sub(1); }

bool Installed() { return gServices.load() != nullptr; }

void InstallIfEmpty(std::unique_ptr<AAX_IHostServices> services)
{
  AAX_IHostServices* expected = nullptr;
  if (gServices.compare_exchange_strong(expected, services.get()))
    services.release();
}

void Remove()
{
  AAX_IHostServices* old = gServices.exchange(nullptr);
  if (!old)
    return;
  while (gReaders.load() != 0)
    std::this_thread::yield();
  delete old;
}

} // namespace AAX::HostServicesSlot
