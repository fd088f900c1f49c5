/*
 * Maps a room's class name to the function that lists its task titles: registering refuses null
 * and keeps the first function for a name, and a room of an unregistered class gets an empty list.
 */
#include "game/SpyGame/Rooms/RoomTaskTitles.h"

#include "game/SpyGame/Rooms/CRoomBase.h"

#include <map>

namespace {

// Filled by the rooms' static initialisers, so built on first use.
std::map<std::string, RoomTaskTitlesLister>& Listers() {
  static std::map<std::string, RoomTaskTitlesLister> listers;
  return listers;
}

} // namespace

bool RegisterRoomTaskTitles(const std::string& className, RoomTaskTitlesLister lister) {
  return lister && Listers().emplace(className, lister).second;
}

std::vector<std::string> GetRoomTaskTitles(const CRoomBase& room) {
  const auto found = Listers().find(room.GetClassName());
  return found == Listers().end() ? std::vector<std::string>{} : found->second(room);
}
