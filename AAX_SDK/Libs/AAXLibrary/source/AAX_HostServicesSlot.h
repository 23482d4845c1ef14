#pragma once

#include "AAX_IHostServices.h"

#include <memory>

// The one process-wide host-services wrapper. Readers take a shared reference,
// so a wrapper dropped by ACFShutdown on one thread stays alive until a trace
// running on another thread has finished with it.
namespace AAX::HostServicesSlot
{

// The current wrapper, or null.
std::shared_ptr<AAX_IHostServices> Get();
// Replaces the wrapper (null drops it); answers the previous one.
std::shared_ptr<AAX_IHostServices> Exchange(std::shared_ptr<AAX_IHostServices> services);

} // namespace AAX::HostServicesSlot
