#pragma once

#include "AAX_Errors.h"
#include "AAX_IMIDINode.h"

#include <cstdint>
#include <vector>

namespace aaxhost
{

// One MIDI node of a render record: the packets the host delivers for a block, the
// packets the plug-in posts (kept up to a fixed room, so posting allocates nothing),
// and for the transport node the host's transport.
class HostMidiNode final : public AAX_IMIDINode
{
public:
  // Packets a node keeps from the plug-in.
  static constexpr size_t kRoom = 4096;

  explicit HostMidiNode(AAX_ITransport* transport = nullptr) : mTransport(transport) { mPosted.reserve(kRoom); }

  // The packets delivered with the next blocks.
  void SetIncoming(std::vector<AAX_CMidiPacket> packets)
  {
    mIncoming = std::move(packets);
    mStream.mBufferSize = static_cast<uint32_t>(mIncoming.size());
    mStream.mBuffer = mIncoming.empty() ? nullptr : mIncoming.data();
  }
  // The packets the plug-in posted, in order.
  const std::vector<AAX_CMidiPacket>& Posted() const { return mPosted; }

  AAX_CMidiStream* GetNodeBuffer() override { return &mStream; }
  AAX_Result PostMIDIPacket(AAX_CMidiPacket* packet) override
  {
    if (!packet)
      return AAX_ERROR_NULL_ARGUMENT;
    if (mPosted.size() >= kRoom)
      return AAX_ERROR_FIFO_FULL;
    mPosted.push_back(*packet);
    return AAX_SUCCESS;
  }
  AAX_ITransport* GetTransport() override { return mTransport; }

private:
  AAX_ITransport* mTransport;
  std::vector<AAX_CMidiPacket> mIncoming;
  std::vector<AAX_CMidiPacket> mPosted;
  AAX_CMidiStream mStream{0, 0, nullptr};
};

} // namespace aaxhost
