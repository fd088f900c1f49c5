/*
 * Copies a room's switches to and from its save record as raw bytes, checking the length before
 * changing any.
 */
#include "game/SpyGame/Rooms/CRoomPropertys.h"

void CRoomPropertys::SaveSelf(SaveLoadSystem&, SaveWriter& payload) { payload.writeBytes(m_Flags.data(), m_Flags.size()); }

void CRoomPropertys::LoadSelf(SaveLoadSystem&, SaveReader& payload) {
  if (payload.remaining() < m_Flags.size()) {
    payload.fail();
    return;
  }
  for (std::uint8_t& flag : m_Flags)
    flag = payload.readByte();
}
