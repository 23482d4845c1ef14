#pragma once

#include "AAX.h"

class AAX_ITransport;

// One MIDI packet as exchanged with the host's MIDI nodes (16 bytes).
struct AAX_CMidiPacket
{
  uint32_t mTimestamp;        // sample offset within the block
  uint32_t mLength;           // valid data bytes, 1 to 4
  unsigned char mData[4];     // the bytes
  bool mIsImmediate;          // send now
  unsigned char mReserved[3]; // not used
};
static_assert(sizeof(AAX_CMidiPacket) == 16);

// The packets a MIDI node holds for one block.
struct AAX_CMidiStream
{
  uint32_t mBufferSize;       // packets at mBuffer
  uint32_t mReserved;         // not used
  AAX_CMidiPacket* mBuffer;   // the first packet
};

// A MIDI node of the render record: incoming packets, outgoing packets, and for the
// transport node the host's transport of the block.
class AAX_IMIDINode
{
public:
  virtual ~AAX_IMIDINode() = default;
  // The packets received for this block.
  virtual AAX_CMidiStream* GetNodeBuffer() = 0;
  // Sends one packet.
  virtual AAX_Result PostMIDIPacket(AAX_CMidiPacket* packet) = 0;
  // The host's transport.
  virtual AAX_ITransport* GetTransport() = 0;
};
