/*
 * Splits an item path's text: "a:b:c" gives room "a" and item "b:c".
 */
#include "game/SpyGame/Items/ItemPath.h"

void ItemPath::Parse(const std::string& text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) {
    item = text;
    room.clear();
    return;
  }
  room = text.substr(0, colon);
  item = text.substr(colon + 1);
}
