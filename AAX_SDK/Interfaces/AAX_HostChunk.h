#pragma once

#include "AAX.h"

#include <cstddef>

// The host's record of one state chunk: a 56-byte header in the machine's byte
// order followed by the data area, in one buffer that the host provides.
struct HostChunk
{
  int32_t fSize;          // size of the data area in bytes
  int32_t fVersion;       // chunk version
  AAX_CTypeID fManID;     // maker id
  AAX_CTypeID fProdID;    // product id
  AAX_CTypeID fPlugID;    // plug-in type id
  AAX_CTypeID fChunkID;   // chunk id
  char fName[32];         // chunk name, zero-padded

  // The data area that follows the header.
  unsigned char* Data() { return reinterpret_cast<unsigned char*>(this) + sizeof(HostChunk); }
  // The data area that follows the header.
  const unsigned char* Data() const { return reinterpret_cast<const unsigned char*>(this) + sizeof(HostChunk); }
};
static_assert(sizeof(HostChunk) == 56 && offsetof(HostChunk, fChunkID) == 20 && offsetof(HostChunk, fName) == 24);
