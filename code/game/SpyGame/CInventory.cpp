#include "game/SpyGame/CInventory.h"

// Nothing can be put into an inventory yet, so it never holds an item.
bool CInventory::HasItem(const std::string&) const { return false; }
