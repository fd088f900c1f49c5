#pragma once
// What a room's load hands to the load operations of its kit members: it reads the item
// references of a save record (the item's name and NUL, then its room's name and NUL; two
// NULs for no item) and resolves them through the rooms manager.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CRoomsManager;
class CSpyItem;
class SaveReader;

class CItemRefLoader {
public:
  // Without a rooms manager every reference reads as no item.
  explicit CItemRefLoader(CRoomsManager* roomsManager) : m_RoomsManager(roomsManager) {}

  // Reads one reference: the item of that name in that room when both names are given and
  // both exist (the rooms manager and the room's items log a miss), else null; an empty name
  // asks nobody.
  CSpyItem* LoadItemRef(SaveReader& in) const;
  // int32 count, then key and value of each entry; the map is emptied first.
  void LoadStringMap(SaveReader& in, std::map<std::string, std::string>& map) const;
  // int32 count, then each key and item reference; the map is emptied first and keys whose
  // item no longer resolves are left out.
  void LoadItemMap(SaveReader& in, std::map<std::string, CSpyItem*>& map) const;
  // int32 count, then the references; the list is emptied first and references that no
  // longer resolve are left out.
  void LoadItemList(SaveReader& in, std::vector<CSpyItem*>& items) const;

  CRoomsManager* GetRoomsManager() const { return m_RoomsManager; }

private:
  CRoomsManager* m_RoomsManager;
};
