/*
 * Maps parameter ids to shared per-field packets and their handlers. SetDirty marks packets, and
 * Dispatch refreshes and posts the marked ones. Every step runs under the owner mutex when it
 * exists.
 */
#include "AAX_PacketDispatcher.h"

#include "AAX_Errors.h"
#include "AAX_IController.h"

#include <algorithm>

PacketDispatcher::PacketDispatcher() : mMutex(std::make_unique<OwnerMutex>())
{
  // Without a mutex each guard gets null and locks nothing.
  if (!mMutex->Valid())
    mMutex.reset();
}

PacketDispatcher::~PacketDispatcher()
{
  OwnerMutexGuard guard(mMutex.get());
  mHandlers.clear();
  mPackets.clear();
}

void PacketDispatcher::Initialize(AAX_IController* controller) { mController = controller; }

void PacketDispatcher::RegisterPacket(AAX_CParamID id, AAX_CFieldIndex field, uint32_t size,
                                      std::unique_ptr<AAX_IPacketHandler> handler)
{
  OwnerMutexGuard guard(mMutex.get());
  // One packet per field: a later registration for the same field reuses it and ignores its size.
  auto& packet = mPackets[field];
  if (!packet)
  {
    packet = std::make_unique<AAX_CPacket>();
    packet->field = field;
    packet->data.resize(std::max<uint32_t>(size, 1));
  }
  // A null id is stored as empty text.
  mHandlers.emplace(id ? id : "", std::make_pair(packet.get(), std::move(handler)));
}

AAX_Result PacketDispatcher::SetDirty(AAX_CParamID id, bool dirty)
{
  OwnerMutexGuard guard(mMutex.get());
  if (!id)
    return AAX_SUCCESS;
  const auto [first, last] = mHandlers.equal_range(id);
  for (auto entry = first; entry != last; ++entry)
    entry->second.first->dirty = dirty;
  return AAX_SUCCESS;
}

AAX_Result PacketDispatcher::Dispatch()
{
  OwnerMutexGuard guard(mMutex.get());
  AAX_Result result = AAX_SUCCESS;
  for (auto& [id, entry] : mHandlers)
  {
    AAX_CPacket* packet = entry.first;
    if (!packet->dirty)
      continue;
    // A packet shared by several ids is refreshed and posted only by the first marked entry, since
    // the dirty flag is cleared below.
    if (entry.second && entry.second->Refresh(id.c_str(), *packet) == AAX_SUCCESS && mController)
      result = mController->PostPacket(packet->field, packet->data.data(), static_cast<uint32_t>(packet->data.size()));
    // Cleared even when the refresh failed or there is no controller, so that change is dropped
    // until it is marked again.
    packet->dirty = false;
  }
  return result;
}
