#pragma once

#include "AAX.h"
#include "AAX_OwnerMutex.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class AAX_IController;

// A data packet for one field of the render record.
struct AAX_CPacket
{
  AAX_CFieldIndex field = 0;
  bool dirty = false;
  std::vector<uint8_t> data; // at least one byte
};

// Refreshes a packet's data for a parameter; 0 when the packet should be posted.
class AAX_IPacketHandler
{
public:
  virtual ~AAX_IPacketHandler() = default;
  // Writes the packet's data for the parameter.
  virtual AAX_Result Refresh(AAX_CParamID id, AAX_CPacket& packet) = 0;
};

// Posts the packets of changed parameters to the host's controller. Changes are
// marked from the host's update thread and posted from the thread that calls
// Dispatch, under the dispatcher's owner mutex.
class PacketDispatcher
{
public:
  PacketDispatcher();
  ~PacketDispatcher();
  PacketDispatcher(const PacketDispatcher&) = delete;
  PacketDispatcher& operator=(const PacketDispatcher&) = delete;

  // The controller packets are posted to (not owned).
  void Initialize(AAX_IController* controller);
  // Ties a parameter id to the packet of a field (created with size bytes) and a handler (owned).
  void RegisterPacket(AAX_CParamID id, AAX_CFieldIndex field, uint32_t size, std::unique_ptr<AAX_IPacketHandler> handler);
  // Marks every packet tied to exactly that id.
  AAX_Result SetDirty(AAX_CParamID id, bool dirty);
  // Refreshes and posts every marked packet; answers the last post result, 0 when nothing was posted.
  AAX_Result Dispatch();

private:
  std::map<AAX_CFieldIndex, std::unique_ptr<AAX_CPacket>> mPackets;
  std::multimap<std::string, std::pair<AAX_CPacket*, std::unique_ptr<AAX_IPacketHandler>>> mHandlers;
  AAX_IController* mController = nullptr;
  std::unique_ptr<OwnerMutex> mMutex;
};
