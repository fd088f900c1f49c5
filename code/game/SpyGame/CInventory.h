#pragma once
// A personage's inventory: the quest items it carries, in the order they were added. Items
// are borrowed: each stays owned by its room's item manager. Item names are compared exactly
// with the item's own name.
#include <string>
#include <vector>

class CSpyItem;

class CInventory {
public:
  CInventory() = default;
  CInventory(const CInventory&) = delete;
  CInventory& operator=(const CInventory&) = delete;

  // Whether an item of that name is held.
  bool HasItem(const std::string& itemName) const;
  // The item joins the end of the row and leaves its room for the inventory; an item held
  // already, or none, changes nothing.
  void AddItem(CSpyItem* item);
  const std::vector<CSpyItem*>& GetItems() const { return m_Items; }

private:
  std::vector<CSpyItem*> m_Items;
};
