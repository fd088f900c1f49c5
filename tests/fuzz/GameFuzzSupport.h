#pragma once
// What the fuzz targets of the game's own loaders share: the game's settings and resource
// manager, made once, and a room built from an input's files as a case builds one, beside
// the case's personage. The room's own files go to "gamedata:_Locations/Rooms/Fuzz/" (its
// data and its texts), the case's files for it (room_ext.ini, items_ext.ini, _events.ini,
// behaviour files) to "fuzz:Case/Fuzz/". A built room is reset, placed in the room view as a
// case places it, entered, run and drawn for a few frames, and every record it and the
// personage then write (the room's objects', items', events' and its own, the personage's
// inventory's and her own, the personages') must read back whole into a fresh build of the
// same files, which then writes the same record again (but the room's own, which holds what
// entering the room made), each object and item the objects' and items' records name into the
// same one: a save the game writes is one it can read (a record that does not is a finding:
// the target aborts).
#include "FuzzSupport.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CPersonagesManager;
class CRoomBase;
class CRoomsManager;
class SaveLoadEntity;

namespace fuzz {

constexpr const char* kRoomName = "Fuzz";
constexpr const char* kRoomFolder = "_Locations/Rooms/Fuzz/";
constexpr const char* kCaseRoomFolder = "Case/Fuzz/";
// The case's one personage, who reads "Maren.ai" of the room's case folder when there is one.
constexpr const char* kPersonageName = "Maren";

// fuzz::setUp, then the game's settings and resource manager.
void setUpGame();

// The scratch folder emptied and the files written, each to the room's folder or to its
// folder in the case (by its name, as above).
void writeRoomFiles(const std::vector<std::pair<std::string, std::string>>& files);

// The room "Fuzz" of the written files in a rooms manager, its resources loaded and its
// after-load set-up done, with the case's personage made and started as a case starts her.
class BuiltRoom {
public:
  BuiltRoom();
  // The personage's inventory goes before the items it holds.
  ~BuiltRoom();
  BuiltRoom(const BuiltRoom&) = delete;
  BuiltRoom& operator=(const BuiltRoom&) = delete;

  // Null when the files give no room.
  CRoomBase* room() const { return m_Room; }
  CPersonagesManager& personages() const { return *m_Personages; }

private:
  std::unique_ptr<CPersonagesManager> m_Personages;
  std::unique_ptr<CRoomsManager> m_Rooms;
  CRoomBase* m_Room = nullptr;
};

// Placed in the room view of the game's 1024 x 768 screen as a case places its rooms (centred
// in the 845 x 768 view right of the panel), entered, run for kFrames frames (the mouse at a
// few places) and drawn once.
void playRoom(CRoomBase& room);

// The entity's own record as the game saves it.
std::vector<std::uint8_t> saveRecord(SaveLoadEntity& entity);
// Whether the record reads whole (nothing left unread) into the entity.
bool loadRecord(SaveLoadEntity& entity, const std::vector<std::uint8_t>& record);
// The record, read by `reader` (made afresh from the files that wrote it); aborts, naming
// what, when it does not read whole.
void checkReads(SaveLoadEntity& reader, const std::vector<std::uint8_t>& record, const std::string& what);
// The same for the record `written` saves now, which `reader` must then write again byte for
// byte when writesItAgain (else it aborts too): a record that reads whole into other values
// does not read back.
void checkReadsBack(SaveLoadEntity& written, SaveLoadEntity& reader, const std::string& what,
                    bool writesItAgain = true);

// Every record the built room and personage write now (the room's objects', items', events'
// and its own, the personage's inventory's and her own, the personages'), each read by a
// fresh build of the written files whose room is reset first; aborts, naming the record and
// the room's class, when one does not read whole or (but the room's own) does not write
// itself again, or when a name of the objects' or the items' record finds another object or
// item of the fresh build than the one that wrote it (or finds one for an object or item that
// build does not have). Nothing for a build without a room.
void checkRecordsReadBack(const BuiltRoom& built);

// A room target whole: the input's files (the text before the first "@@file" line is
// mainName; a base room's room.ini is added when the input brings none) built, played, and
// the room's record read back.
void fuzzRoomFiles(const std::uint8_t* data, std::size_t size, const std::string& mainName);

} // namespace fuzz
