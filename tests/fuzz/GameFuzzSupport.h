#pragma once
// What the fuzz targets of the game's own loaders share: the game's settings and resource
// manager, made once, and a room built from an input's files as a case builds one. The
// room's own files go to "gamedata:_Locations/Rooms/Fuzz/" (its data and its texts), the
// case's files for it (room_ext.ini, items_ext.ini, _events.ini, behaviour files) to
// "fuzz:Case/Fuzz/". A built room is reset, entered, run and drawn for a few frames, and the
// record it then writes must read back whole into a fresh build of the same files: a save the
// game writes is one it can read (a record that does not is a finding: the target aborts).
#include "FuzzSupport.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CRoomBase;
class CRoomsManager;
class SaveLoadEntity;

namespace fuzz {

constexpr const char* kRoomName = "Fuzz";
constexpr const char* kRoomFolder = "_Locations/Rooms/Fuzz/";
constexpr const char* kCaseRoomFolder = "Case/Fuzz/";

// fuzz::setUp, then the game's settings and resource manager.
void setUpGame();

// The scratch folder emptied and the files written, each to the room's folder or to its
// folder in the case (by its name, as above).
void writeRoomFiles(const std::vector<std::pair<std::string, std::string>>& files);

// A rooms manager holding the room "Fuzz" of the written files, its resources loaded and its
// after-load set-up done; the manager holds no room when the files give none.
std::unique_ptr<CRoomsManager> buildRoom();

// Entered, run for kFrames frames (the mouse at a few places) and drawn once.
void playRoom(CRoomBase& room);

// The entity's own record as the game saves it.
std::vector<std::uint8_t> saveRecord(SaveLoadEntity& entity);
// Whether the record reads whole (nothing left unread) into the entity.
bool loadRecord(SaveLoadEntity& entity, const std::vector<std::uint8_t>& record);
// The record, read by `reader` (made afresh from the files that wrote it); aborts, naming
// what, when it does not read whole.
void checkReads(SaveLoadEntity& reader, const std::vector<std::uint8_t>& record, const std::string& what);
// The same for the record `written` saves now.
void checkReadsBack(SaveLoadEntity& written, SaveLoadEntity& reader, const std::string& what);

// The record the room writes now, read by a fresh build of the written files that is reset
// first; aborts, naming the room's class, when it does not read whole.
void checkRecordReadsBack(CRoomBase& room);

// A room target whole: the input's files (the text before the first "@@file" line is
// mainName; a base room's room.ini is added when the input brings none) built, played, and
// the room's record read back.
void fuzzRoomFiles(const std::uint8_t* data, std::size_t size, const std::string& mainName);

} // namespace fuzz
