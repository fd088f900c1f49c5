#pragma once
// Every room of the running game, by exact name. It finds a room's folder, creates the room
// through the room factory from the class its room.ini names, attaches it and lets it
// register its resource lists; it finds rooms by name for the whole game, and saves every
// room as a child record of its own (empty) record. Rooms of several investigations can be
// held at once; dropping a room from the map destroys it.
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/aObjFactory.h"
#include "util/aStringList.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CInvestigation;
class CSpyItem;
class CPersonagesManager;
class CSpyGameDialogs;

class CRoomsManager : public aObjFactory<CRoomBase>, public SaveLoadEntity {
public:
  // The folders a room is looked for in, under "gamedata:_Locations/" (its data) and
  // "language:_Locations/" (its texts), in this order.
  static constexpr const char* kRoomFolders[] = {"Rooms/", "CloseUps/", "Puzzles/", "InvDockets/", "Global/"};
  // The rooms list in an investigation's folder.
  static constexpr const char* kRoomsList = "_rooms.list";

  CRoomsManager();
  // Every room goes (each unloads first).
  ~CRoomsManager() override;
  CRoomsManager(const CRoomsManager&) = delete;
  CRoomsManager& operator=(const CRoomsManager&) = delete;

  // The rooms of the investigation: the key becomes "RoomsManager : " and its name, its
  // folder's rooms list is read and every listed room added in list order, with its folder
  // in the investigation's folder. A room that cannot be added is logged and left out.
  void LoadRooms(CInvestigation& investigation);
  // The links every room is attached with.
  void SetManagers(CPersonagesManager* personagesManager, CSpyGameDialogs* dialogs);
  // Reads the rooms list from the path unless it is the path read last. A name that would
  // lead out of the rooms' folders ("..") is refused, and a name listed again is skipped:
  // adding it twice would drop the first room with the texts both share. Each is logged
  // with the list's path.
  void SetRoomsList(const std::string& path);
  const std::vector<std::string>& GetRoomsList() const { return m_RoomsList; }
  // False for a name that would lead out of the rooms' folders: one of its parts (split at "/"
  // and "\") is "..", it begins with "/" or "\" (a path from the top) or it holds ":" (an
  // assign or a drive). Room names read from any data file are held to it.
  static bool StaysInItsFolder(const std::string& roomName);

  // Finds the first room folder of that name, reads its room.ini [Room] Class and creates
  // the room of that class, attached, with its folders and resource lists, stored under the
  // name (a room stored under it before goes). False, logged, when no folder exists or the
  // factory has no such class (later folders are not tried then); a room.ini that is missing,
  // empty, without Class or naming no room class is named in the log.
  bool AddRoom(const std::string& roomName, const std::string& investigationRoomFolder, CInvestigation* investigation);
  // Null and a log line when there is no room of that name.
  CRoomBase* GetRoom(const std::string& name) const;
  bool HasRoom(const std::string& name) const { return m_Rooms.count(name) != 0; }

  // Whether that room has that item; false without a log when there is no such room.
  bool HasItem(const std::string& roomName, const std::string& itemName) const;
  // The item of that room; null when the room or the item is missing (each logged).
  CSpyItem* GetItem(const std::string& roomName, const std::string& itemName) const;
  // GetItem of the room and item a "room:item" text names.
  CSpyItem* GetItemByPath(const std::string& path) const;

  // The room's AfterLoadInit with the two global rooms; false (logged) without the room.
  bool AfterLoadInitRoom(const std::string& roomName, CRoomBase* evidenceBox, CRoomBase* investigationCards);
  // Each of the following selects the rooms list of the investigation folder. The first two
  // walk it in list order, skipping (and logging) a listed room the manager does not hold.
  void AfterLoadInitRooms(const std::string& investigationFolder, CRoomBase* evidenceBox,
                          CRoomBase* investigationCards);
  void ResetRooms(const std::string& investigationFolder);
  // Every listed room is dropped (and so unloaded and destroyed), held or not, the last listed
  // first: the rooms go in the reverse of the order they were added and set up in.
  void RemoveRooms(const std::string& investigationFolder);
  // Every room goes, the shared rooms included.
  void RemoveAllRooms() { m_Rooms.clear(); }
  const std::map<std::string, std::shared_ptr<CRoomBase>>& GetRooms() const { return m_Rooms; }

  // Every room's record, in name order, whichever investigation it belongs to.
  void SaveChildren(SaveLoadSystem& system) override;
  void LoadChildren(SaveLoadSystem& system) override;
  // The manager's own record is its key alone.
  void SaveSelf(SaveLoadSystem&, SaveWriter&) override {}
  void LoadSelf(SaveLoadSystem&, SaveReader&) override {}

private:
  // The rooms list of the investigation folder, selected.
  const std::vector<std::string>& SelectRoomsList(const std::string& investigationFolder);

  CPersonagesManager* m_PersonagesManager = nullptr;
  CSpyGameDialogs* m_Dialogs = nullptr;
  std::vector<std::string> m_RoomsList;
  std::string m_RoomsListPath;
  std::map<std::string, std::shared_ptr<CRoomBase>> m_Rooms;
};
