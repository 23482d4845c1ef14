#pragma once

#include <cstdint>

namespace iplug
{

// Identifies a host by its name: -1 until a host has named itself, 0 for a
// host the table does not know, 1 to 45 for the named hosts.
using HostId = int32_t;

// The id of the host called name: the first table entry whose text occurs
// anywhere in the lower-cased name (at most its first 255 bytes), else 0.
HostId LookUpHostId(const char* name);

} // namespace iplug
