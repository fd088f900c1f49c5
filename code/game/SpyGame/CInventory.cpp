#include "game/SpyGame/CInventory.h"

#include "game/SpyGame/Items/CSpyItem.h"

#include <algorithm>

bool CInventory::HasItem(const std::string& itemName) const {
  return std::any_of(m_Items.begin(), m_Items.end(), [&](const CSpyItem* item) { return item->IsName(itemName); });
}

void CInventory::AddItem(CSpyItem* item) {
  if (!item || std::find(m_Items.begin(), m_Items.end(), item) != m_Items.end())
    return;
  m_Items.push_back(item);
  item->SetInInventory(true);
}
