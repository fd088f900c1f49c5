/*
 * Reads name pairs from an options section into two mirrored maps and answers lookups in either
 * direction. The item getters go in two steps, from the given name to its partner and from the
 * partner to the item, so they need both the name tables and the item tables filled. Save and Load
 * pass the four tables in one fixed order.
 */
#include "game/SpyGame/Rooms/cScreenInventaryPair.h"

#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Rooms/CItemRefLoader.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "kernel/a_log.h"
#include "util/aOptionsFile.h"

namespace {

// The table's value for the name, or the value type's empty one.
template <class Value> Value Lookup(const std::map<std::string, Value>& table, const std::string& name) {
  // Searched with find because operator[] would insert a missing name and cannot be called on a
  // const map.
  const auto found = table.find(name);
  return found == table.end() ? Value() : found->second;
}

} // namespace

void cScreenInventaryPair::Init(aOptionsFile& options) {
  if (!options.selectSection(kSection)) {
    a_logText("cScreenInventaryPair. faild init!");
    return;
  }
  for (bool more = options.firstKey(); more && !options.isKeyEnd(); more = options.nextKey()) {
    const std::string screenName = options.getKeyName();
    const std::string inventoryName = options.getKeyValue();
    m_ScreenToInventory[screenName] = inventoryName;
    m_InventoryToScreen[inventoryName] = screenName;
  }
  // A repeated name overwrites its entry in one map while the other grows: a = x followed by b = x
  // leaves two screen names but one inventory name, so the sizes differ.
  if (m_ScreenToInventory.size() != m_InventoryToScreen.size())
    a_logText("cScreenInventaryPair. identical names in screen or inventary!");
}

std::string cScreenInventaryPair::GetInventoryName(const std::string& screenName) const {
  return Lookup(m_ScreenToInventory, screenName);
}

std::string cScreenInventaryPair::GetScreenName(const std::string& inventoryName) const {
  return Lookup(m_InventoryToScreen, inventoryName);
}

CSpyItem* cScreenInventaryPair::GetInventoryItem(const std::string& screenName) const {
  return Lookup(m_InventoryItems, GetInventoryName(screenName));
}

CSpyItem* cScreenInventaryPair::GetScreenItem(const std::string& inventoryName) const {
  return Lookup(m_ScreenItems, GetScreenName(inventoryName));
}

void cScreenInventaryPair::Save(SaveWriter& out, const CRoomBase*) const {
  CRoomBase::SaveStringMap(out, m_ScreenToInventory);
  CRoomBase::SaveStringMap(out, m_InventoryToScreen);
  CRoomBase::SaveItemMap(out, m_ScreenItems);
  CRoomBase::SaveItemMap(out, m_InventoryItems);
}

void cScreenInventaryPair::Load(SaveReader& in, const CItemRefLoader& loader) {
  // Everything is read into locals first, in the order Save wrote it, so a failed read leaves the
  // members untouched.
  std::map<std::string, std::string> screenToInventory;
  std::map<std::string, std::string> inventoryToScreen;
  std::map<std::string, CSpyItem*> screenItems;
  std::map<std::string, CSpyItem*> inventoryItems;
  loader.LoadStringMap(in, screenToInventory);
  loader.LoadStringMap(in, inventoryToScreen);
  loader.LoadItemMap(in, screenItems);
  loader.LoadItemMap(in, inventoryItems);
  if (in.failed())
    return;
  m_ScreenToInventory = std::move(screenToInventory);
  m_InventoryToScreen = std::move(inventoryToScreen);
  m_ScreenItems = std::move(screenItems);
  m_InventoryItems = std::move(inventoryItems);
}
