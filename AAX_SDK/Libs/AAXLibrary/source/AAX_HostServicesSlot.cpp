#include "AAX_HostServicesSlot.h"

#include <mutex>
#include <utility>

namespace AAX::HostServicesSlot
{
namespace
{

std::mutex& SlotLock()
{
  static std::mutex lock;
  return lock;
}

std::shared_ptr<AAX_IHostServices>& Slot()
{
  static std::shared_ptr<AAX_IHostServices> slot;
  return slot;
}

} // namespace

std::shared_ptr<AAX_IHostServices> Get()
{
  std::lock_guard lock(SlotLock());
  return Slot();
}

std::shared_ptr<AAX_IHostServices> Exchange(std::shared_ptr<AAX_IHostServices> services)
{
  std::lock_guard lock(SlotLock());
  std::swap(Slot(), services);
  return services;
}

} // namespace AAX::HostServicesSlot
