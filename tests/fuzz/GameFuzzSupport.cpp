#include "GameFuzzSupport.h"

#include "game/CGameIni.h"
#include "game/CResManager.h"
#include "game/SaveLoadSystem.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "kernel/aApplication.h"
#include "kernel/aInputServer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

namespace {

struct Game {
  CGameIni settings;
  CResManager resources;
};

Game& game() {
  static Game made;
  return made;
}

// The files a case keeps for its rooms, in the room's folder of the case.
bool isCaseFile(const std::string& name) {
  const auto endsWith = [&name](const std::string& end) {
    return name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
  };
  return endsWith("_ext.ini") || name == "_events.ini" || endsWith(".ai");
}

void loadResources() {
  CResManager& resources = game().resources;
  resources.StartLoading();
  while (!resources.IsLoaded())
    resources.LoadStep();
}

} // namespace

void setUpGame() {
  setUp();
  game();
}

void writeRoomFiles(const std::vector<std::pair<std::string, std::string>>& files) {
  emptyScratch();
  for (const auto& [name, content] : files)
    writeScratchFile((isCaseFile(name) ? kCaseRoomFolder : kRoomFolder) + name, content);
}

std::unique_ptr<CRoomsManager> buildRoom() {
  game().resources.ClearLoadTasks();
  auto rooms = std::make_unique<CRoomsManager>();
  if (rooms->AddRoom(kRoomName, std::string("fuzz:") + kCaseRoomFolder, nullptr)) {
    loadResources();
    rooms->AfterLoadInitRoom(kRoomName, nullptr, nullptr);
  }
  return rooms;
}

void playRoom(CRoomBase& room) {
  room.Enter(nullptr);
  aInputServer* input = g_application ? g_application->getInputServer() : nullptr;
  for (int frame = 0; frame < kFrames; ++frame) {
    if (input)
      input->setMousePos(100 + frame * 97 % 700, 80 + frame * 61 % 600);
    room.Update(kFrameSeconds, false);
  }
  drawFrame([&room] { room.Render(); });
}

std::vector<std::uint8_t> saveRecord(SaveLoadEntity& entity) {
  SaveLoadSystem system;
  std::vector<std::uint8_t> bytes;
  SaveWriter out(bytes, 1 << 24);
  entity.SaveSelf(system, out);
  return bytes;
}

bool loadRecord(SaveLoadEntity& entity, const std::vector<std::uint8_t>& record) {
  SaveLoadSystem system;
  SaveReader in(record.data(), record.data() + record.size());
  entity.LoadSelf(system, in);
  return !in.failed() && in.remaining() == 0;
}

void checkReads(SaveLoadEntity& reader, const std::vector<std::uint8_t>& record, const std::string& what) {
  if (loadRecord(reader, record))
    return;
  std::fprintf(stderr, "The record %s wrote does not read back\n", what.c_str());
  std::abort();
}

void checkReadsBack(SaveLoadEntity& written, SaveLoadEntity& reader, const std::string& what) {
  checkReads(reader, saveRecord(written), what);
}

void checkRecordReadsBack(CRoomBase& room) {
  const std::unique_ptr<CRoomsManager> fresh = buildRoom();
  if (!fresh->HasRoom(kRoomName))
    return;
  CRoomBase& again = *fresh->GetRoom(kRoomName);
  again.Reset();
  checkReadsBack(room, again, "room " + room.GetClassName());
}

void fuzzRoomFiles(const std::uint8_t* data, std::size_t size, const std::string& mainName) {
  setUpGame();
  auto files = splitFiles(bytesOf(data, size), mainName);
  if (std::none_of(files.begin(), files.end(), [](const auto& file) { return file.first == "room.ini"; }))
    files.emplace_back("room.ini", "[Room]\nClass=RoomBase\nRoomSize=845 768\n");
  writeRoomFiles(files);
  const std::unique_ptr<CRoomsManager> rooms = buildRoom();
  if (!rooms->HasRoom(kRoomName))
    return;
  CRoomBase& room = *rooms->GetRoom(kRoomName);
  room.Reset();
  playRoom(room);
  checkRecordReadsBack(room);
}

} // namespace fuzz
