/*
 * Reads item references and the containers built from them out of a save record, turning names
 * back into item pointers through the rooms manager.
 */
#include "game/SpyGame/Rooms/CItemRefLoader.h"

#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"

namespace {

// The least an item reference takes: two empty names.
constexpr std::size_t kItemRefMinBytes = 2;

} // namespace

CSpyItem* CItemRefLoader::LoadItemRef(SaveReader& in) const {
  // Both names are read before any test, so the reader stands at the next field even when the
  // reference names no item.
  const std::string itemName = in.readString();
  const std::string roomName = in.readString();
  if (in.failed() || itemName.empty() || roomName.empty() || !m_RoomsManager)
    return nullptr;
  return m_RoomsManager->GetItem(roomName, itemName);
}

void CItemRefLoader::LoadStringMap(SaveReader& in, std::map<std::string, std::string>& map) const {
  SaveLoadEntity::ReadStringMap(in, map);
}

void CItemRefLoader::LoadItemMap(SaveReader& in, std::map<std::string, CSpyItem*>& map) const {
  map.clear();
  // The smallest entry is 3 bytes: 1 for an empty key's NUL and 2 for an empty reference.
  const std::int32_t count = in.readCount(1 + kItemRefMinBytes);
  for (std::int32_t i = 0; i < count && !in.failed(); ++i) {
    std::string key = in.readString();
    if (CSpyItem* item = LoadItemRef(in))
      map[std::move(key)] = item;
  }
  // A failure midway discards the entries already read, so the caller doesn't get a partial map.
  if (in.failed())
    map.clear();
}

void CItemRefLoader::LoadItemList(SaveReader& in, std::vector<CSpyItem*>& items) const {
  items.clear();
  const std::int32_t count = in.readCount(kItemRefMinBytes);
  for (std::int32_t i = 0; i < count && !in.failed(); ++i) {
    if (CSpyItem* item = LoadItemRef(in))
      items.push_back(item);
  }
  // As with the map, a damaged record yields an empty list rather than its beginning.
  if (in.failed())
    items.clear();
}
