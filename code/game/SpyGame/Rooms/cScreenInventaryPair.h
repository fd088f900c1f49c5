#pragma once
// A puzzle piece shown twice, once as an item on the puzzle screen and once as an inventory
// item the player carries: the two-way table between their names, read from the room's
// [ScreenInventaryPair] section (screen name = inventory name), and the owner's tables from
// those names to the items. A member of its room, saved inside the room's record; it owns
// none of the items. Keys are compared byte by byte.
#include <map>
#include <string>

class CItemRefLoader;
class CRoomBase;
class CSpyItem;
class SaveReader;
class SaveWriter;
class aOptionsFile;

class cScreenInventaryPair {
public:
  static constexpr const char* kSection = "ScreenInventaryPair";

  cScreenInventaryPair() = default;
  virtual ~cScreenInventaryPair() = default;

  // The name tables screen -> inventory and inventory -> screen, then the item tables of the
  // screen and of the inventory names, each an int32 count and its entries in key order.
  virtual void Save(SaveWriter& out, const CRoomBase* room) const;
  // Reads the four tables; item entries that no longer resolve are left out. A damaged
  // record fails the reader and changes nothing.
  virtual void Load(SaveReader& in, const CItemRefLoader& loader);

  // Every line of the section in file order; a later line overrides an earlier one of the
  // same name. Without the section "cScreenInventaryPair. faild init!" is logged and nothing
  // is read; two lines sharing a screen or an inventory name are logged and kept as read.
  // The section stays the options' current one.
  void Init(aOptionsFile& options);

  // "" for a name that is not paired.
  std::string GetInventoryName(const std::string& screenName) const;
  std::string GetScreenName(const std::string& inventoryName) const;
  // The item the owner stored under the name paired with this one; null when the name is not
  // paired or the owner stored none.
  CSpyItem* GetInventoryItem(const std::string& screenName) const;
  CSpyItem* GetScreenItem(const std::string& inventoryName) const;

  const std::map<std::string, std::string>& GetScreenToInventory() const { return m_ScreenToInventory; }
  const std::map<std::string, std::string>& GetInventoryToScreen() const { return m_InventoryToScreen; }
  // The owner fills these as it links its items.
  std::map<std::string, CSpyItem*>& GetScreenItems() { return m_ScreenItems; }
  std::map<std::string, CSpyItem*>& GetInventoryItems() { return m_InventoryItems; }

private:
  std::map<std::string, std::string> m_ScreenToInventory;
  std::map<std::string, std::string> m_InventoryToScreen;
  std::map<std::string, CSpyItem*> m_ScreenItems;
  std::map<std::string, CSpyItem*> m_InventoryItems;
};
