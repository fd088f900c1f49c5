#include "game/SpyGame/CInventory.h"

#include "game/SpyGame/Items/CSpyItem.h"

#include <algorithm>

void CInventory::AddItem(CSpyItem* item) {
  if (item)
    m_Items.push_back(item);
}

bool CInventory::HasItem(const std::string& itemName) const {
  return std::any_of(m_Items.begin(), m_Items.end(), [&itemName](const CSpyItem* item) { return item->GetName() == itemName; });
}
