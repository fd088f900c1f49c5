#pragma once
// The notepad titles (RoomTask text keys) a room gives its personage as play goes on, beside
// the one its behaviour file starts with. A room class that switches titles registers, from its
// own file, how it names them; every other room gives none.
#include <string>
#include <vector>

class CRoomBase;

using RoomTaskTitlesLister = std::vector<std::string> (*)(const CRoomBase& room);

// Registers the titles of a room class, by its class name; false when the class has some.
bool RegisterRoomTaskTitles(const std::string& className, RoomTaskTitlesLister lister);
// The titles the room's class gives its personage's notepad; none for a class without.
std::vector<std::string> GetRoomTaskTitles(const CRoomBase& room);
