#pragma once
// An item named across files, texts, saves and code by its own name and its room's name. Its
// text form is the room, a colon and the item; the text is split at its first colon only, and
// a text without a colon names an item of the current room (an empty room). The rooms
// manager resolves a path to an item.
#include <string>

struct ItemPath {
  ItemPath() = default;
  // Both parts empty, then Parse.
  explicit ItemPath(const std::string& text) { Parse(text); }
  ItemPath(const std::string& roomName, const std::string& itemName) : item(itemName), room(roomName) {}

  // Room = the text before the first colon, item = everything after it; without a colon the
  // whole text is the item and the room is cleared.
  void Parse(const std::string& text);
  // Room, colon, item (":item" for an empty room).
  std::string ToString() const { return room + ":" + item; }

  bool operator==(const ItemPath& other) const = default;
  // By room, then item, byte by byte.
  bool operator<(const ItemPath& other) const {
    return room != other.room ? room < other.room : item < other.item;
  }

  std::string item;
  std::string room;
};
