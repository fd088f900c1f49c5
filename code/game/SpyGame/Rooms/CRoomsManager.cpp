/*
 * Builds the rooms of an investigation from its rooms list and keeps them by name. Most work on a
 * whole case first selects the list of the investigation's folder and then visits the rooms it
 * names. SetManagers has to come before rooms are added, since each room receives those pointers
 * when it is created. Rooms must also exist before a load, which fills them and creates none.
 */
#include "game/SpyGame/Rooms/CRoomsManager.h"

#include "game/SaveLoadSystem.h"
#include "game/SpyGame/CInvestigation.h"
#include "kernel/a_file.h"
#include "kernel/a_log.h"
#include "util/aOptionsFile.h"
#include "util/a_string.h"

#include <algorithm>
#include <set>

namespace {

constexpr const char* kRoomsKeyPrefix = "RoomsManager : ";

} // namespace

CRoomsManager::CRoomsManager() : SaveLoadEntity(kRoomsKeyPrefix) {}

// The rooms are destroyed here, while the manager's other members still exist.
CRoomsManager::~CRoomsManager() { m_Rooms.clear(); }

void CRoomsManager::SetManagers(CPersonagesManager* personagesManager, CSpyGameDialogs* dialogs) {
  m_PersonagesManager = personagesManager;
  m_Dialogs = dialogs;
}

void CRoomsManager::SetRoomsList(const std::string& path) {
  // The same path is not read again, so repeated selections are cheap, but a changed file goes
  // unnoticed until another list has been selected.
  if (path == m_RoomsListPath)
    return;
  // The old list is dropped before the new file is checked, so a case without a list does not
  // inherit the rooms of the case before.
  m_RoomsList.clear();
  m_RoomsListPath = path;
  // A case without a rooms list has no rooms of its own.
  if (!file_canRead(path, aFileNeed::Needed, "CRoomsManager::SetRoomsList()"))
    return;
  const aStringList lines(path);
  std::set<std::string> listed;
  // The room's records are keyed by its name; the list's reader refuses a line a save could
  // not keep whole (a NUL byte).
  for (const std::string& name : lines.getLines()) {
    if (name.empty())
      continue;
    if (!StaysInItsFolder(name))
      a_log("CRoomsManager::SetRoomsList(). Room '%s' in '%s' leads out of the rooms' folders: refused", name.c_str(),
            path.c_str());
    else if (!listed.insert(name).second)
      a_log("CRoomsManager::SetRoomsList(). Room '%s' is listed twice in '%s': the second is skipped", name.c_str(),
            path.c_str());
    else
      m_RoomsList.push_back(name);
  }
}

bool CRoomsManager::StaysInItsFolder(const std::string& roomName) {
  // A colon could name another root, as in "gamedata:", and a leading slash would make the path
  // start at a root.
  if (roomName.find(':') != std::string::npos || (!roomName.empty() && (roomName[0] == '/' || roomName[0] == '\\')))
    return false;
  std::vector<std::string> parts;
  a_split(roomName, parts, "/\\");
  // Only a whole part equal to ".." is refused: "old/hall" and "a..b" pass, "old/../hall" does
  // not.
  return std::find(parts.begin(), parts.end(), "..") == parts.end();
}

void CRoomsManager::LoadRooms(CInvestigation& investigation) {
  // The investigation's name becomes part of the save key, so each case has its own record.
  SetKey(kRoomsKeyPrefix + investigation.GetName());
  const std::string& folder = investigation.GetFolder();
  // This walks the manager's own list by reference, so no other list may be selected until the
  // loop ends. A refused room is logged and the remaining ones are still added.
  for (const std::string& name : SelectRoomsList(folder))
    if (!AddRoom(name, folder + name + "/", &investigation))
      a_log("CRoomsManager::LoadRooms(). Room '%s' of '%s' is left out of the case", name.c_str(),
            m_RoomsListPath.c_str());
}

bool CRoomsManager::AddRoom(const std::string& roomName, const std::string& investigationRoomFolder,
                            CInvestigation* investigation) {
  // The first subfolder that holds the room decides. If the room cannot be created from there, the
  // later subfolders are not tried.
  for (const char* subFolder : kRoomFolders) {
    const std::string dataFolder = std::string("gamedata:_Locations/") + subFolder + roomName + "/";
    if (!file_folderExists(dataFolder))
      continue;
    const std::string textFolder = std::string("language:_Locations/") + subFolder + roomName + "/";
    const std::string iniPath = dataFolder + "room.ini";
    aOptionsFile roomIni;
    std::string unreadable;
    const aFileState iniState = file_state(iniPath, &unreadable);
    // A file that is missing or unreadable leaves the options empty and the class name with them;
    // whether a room results is then up to Create.
    if (iniState == aFileState::Readable)
      roomIni.load(iniPath);
    const bool classGiven = roomIni.hasSectionKey("Room", "Class");
    const std::string className = classGiven ? roomIni.getSectionValue("Room", "Class") : std::string();
    std::shared_ptr<CRoomBase> room(Create(className));
    if (!room) {
      a_log("CRoomsManager::AddRoom(). Not find class '%s' for room '%s'", className.c_str(), roomName.c_str());
      // The causes are tested from the outside in, from the file itself down to the class name, so
      // the log names the first thing that went wrong.
      const std::string fault = iniState == aFileState::Absent       ? "is missing"
                                : iniState == aFileState::Unreadable ? "cannot be read (" + unreadable + ")"
                                : roomIni.getSections().empty()      ? "is empty"
                                : !classGiven                        ? "names no [Room] Class"
                                                                     : "[Room] Class '" + className + "' is no room class";
      a_log("CRoomsManager::AddRoom(). '%s' %s: room '%s' refused", iniPath.c_str(), fault.c_str(), roomName.c_str());
      return false;
    }
    // The room gets its managers and its investigation before its loading lists are created.
    room->Attach(this, m_PersonagesManager, m_Dialogs);
    // A room added without an investigation reads no events.
    room->GetEventsManager().SetInvestigation(investigation);
    room->CreateResLoadingLists(roomName, investigation ? investigation->GetName() : std::string(), dataFolder,
                                investigationRoomFolder, textFolder, roomIni);
    // A room already stored under this name is replaced.
    m_Rooms[roomName] = room;
    CheckClassName(className, *room);
    return true;
  }
  a_log("CRoomsManager::AddRoom(). Not found resources for room '%s'!", roomName.c_str());
  return false;
}

CRoomBase* CRoomsManager::GetRoom(const std::string& name) const {
  const auto found = m_Rooms.find(name);
  if (found == m_Rooms.end()) {
    a_log("CRoomManager::GetRoom(). Cannot find room: %s", name.c_str());
    return nullptr;
  }
  return found->second.get();
}

bool CRoomsManager::HasItem(const std::string& roomName, const std::string& itemName) const {
  // Searches the map itself rather than through GetRoom, because a missing room is an ordinary
  // answer here and must not be logged.
  const auto found = m_Rooms.find(roomName);
  return found != m_Rooms.end() && found->second->GetItemManager().HasItem(itemName);
}

CSpyItem* CRoomsManager::GetItem(const std::string& roomName, const std::string& itemName) const {
  CRoomBase* room = GetRoom(roomName);
  // A null result can mean that the room is missing, which GetRoom logs, or come from the item
  // lookup.
  return room ? room->GetItemManager().GetItem(itemName) : nullptr;
}

CSpyItem* CRoomsManager::GetItemByPath(const std::string& path) const {
  const ItemPath item(path);
  return GetItem(item.room, item.item);
}

bool CRoomsManager::AfterLoadInitRoom(const std::string& roomName, CRoomBase* evidenceBox,
                                      CRoomBase* investigationCards) {
  CRoomBase* room = GetRoom(roomName);
  if (!room)
    return false;
  room->AfterLoadInit(evidenceBox, investigationCards);
  return true;
}

// Makes the folder's list the current one and returns it by reference. Selecting another folder
// changes the contents behind that reference, so it must not be kept across such a call.
const std::vector<std::string>& CRoomsManager::SelectRoomsList(const std::string& investigationFolder) {
  SetRoomsList(investigationFolder + kRoomsList);
  return m_RoomsList;
}

void CRoomsManager::AfterLoadInitRooms(const std::string& investigationFolder, CRoomBase* evidenceBox,
                                       CRoomBase* investigationCards) {
  for (const std::string& name : SelectRoomsList(investigationFolder))
    if (CRoomBase* room = GetRoom(name))
      room->AfterLoadInit(evidenceBox, investigationCards);
}

void CRoomsManager::ResetRooms(const std::string& investigationFolder) {
  // Only the rooms of this investigation's list are reset; others held by the manager keep their
  // state.
  for (const std::string& name : SelectRoomsList(investigationFolder))
    if (CRoomBase* room = GetRoom(name))
      room->Reset();
}

void CRoomsManager::RemoveRooms(const std::string& investigationFolder) {
  const std::vector<std::string>& names = SelectRoomsList(investigationFolder);
  // The rooms go in the reverse of the list's order. Erasing by name does nothing for a room that
  // was never added, and the list itself stays selected.
  for (auto name = names.rbegin(); name != names.rend(); ++name)
    m_Rooms.erase(*name);
}

void CRoomsManager::SaveChildren(SaveLoadSystem& system) {
  // Covers every room held, including those added outside a rooms list.
  for (const auto& [name, room] : m_Rooms)
    system.SaveEntity(*room);
}

void CRoomsManager::LoadChildren(SaveLoadSystem& system) {
  // Goes by the rooms that exist now, so they have to be added before the load.
  for (const auto& [name, room] : m_Rooms)
    system.LoadEntity(*room);
}
