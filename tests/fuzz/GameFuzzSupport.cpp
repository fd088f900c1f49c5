#include "GameFuzzSupport.h"

#include "game/CGameIni.h"
#include "game/CResManager.h"
#include "game/SaveLoadSystem.h"
#include "game/SpyGame/CInvestigation.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/Items/CSpyItemManager.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "kernel/aApplication.h"
#include "kernel/aInputServer.h"
#include "util/aOptionsFile.h"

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

// Every record a built room and its personage save, children's before their owners' as a
// save holds them, with what each is.
std::vector<std::pair<SaveLoadEntity*, std::string>> records(const BuiltRoom& built) {
  CRoomBase& room = *built.room();
  CSpyItemManager& items = room.GetItemManager();
  const std::string what = "room " + room.GetClassName();
  std::vector<std::pair<SaveLoadEntity*, std::string>> all = {{&items.GetObjManager(), "the objects of " + what},
                                                              {&items, "the items of " + what},
                                                              {&room.GetEventsManager(), "the events of " + what},
                                                              {&room, what}};
  for (const auto& personage : built.personages().GetPersonages())
    all.insert(all.end(), {{&personage->GetInventory(), "the inventory beside " + what},
                           {personage.get(), "the personage beside " + what}});
  all.emplace_back(&built.personages(), "the personages beside " + what);
  return all;
}

// The room view of the game's 1024-pixel screen: right of the game panel.
const aRect kRoomView(1024 - CInvestigation::kRoomViewWidth, 0, CInvestigation::kRoomViewWidth,
                      CInvestigation::kRoomViewHeight);

// A name as a record holds it: a text is saved up to its first NUL.
std::string asSaved(const std::string& name) { return name.substr(0, name.find('\0')); }

// Each named thing of the written build (`names`, in record order) must be found by the name
// its record holds in the fresh build at the same place (`find`: null for none), and one the
// fresh build does not have (made while the room played) must find nothing there, so that no
// entry of the record lands in another thing.
template <class Find>
void checkNamesFindTheirOwn(const std::vector<std::string>& names, const std::vector<const void*>& fresh, Find find,
                            const std::string& what) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    const void* found = find(asSaved(names[i]));
    if (found == (i < fresh.size() ? fresh[i] : nullptr))
      continue;
    std::fprintf(stderr, "The record %s wrote does not read back to the same objects: entry %zu ('%s') is read by %s\n",
                 what.c_str(), i, asSaved(names[i]).c_str(), found ? "another one" : "none");
    std::abort();
  }
}

// The objects' and the items' records name what they hold: each name must bring its state
// back to the object or item that wrote it.
void checkRecordsFindTheirOwn(const BuiltRoom& written, const BuiltRoom& fresh) {
  const std::string what = " of room " + written.room()->GetClassName();
  CSpyObjManager& objects = written.room()->GetItemManager().GetObjManager();
  CSpyObjManager& freshObjects = fresh.room()->GetItemManager().GetObjManager();
  std::vector<std::string> names;
  for (objects.BeginIteration(); !objects.IsIterationEnd(); objects.NextObject())
    names.push_back(objects.GetCurrentObject()->GetName());
  std::vector<const void*> made;
  for (freshObjects.BeginIteration(); !freshObjects.IsIterationEnd(); freshObjects.NextObject())
    made.push_back(freshObjects.GetCurrentObject());
  checkNamesFindTheirOwn(
      names, made,
      [&](const std::string& name) -> const void* {
        return freshObjects.HasObject(name) ? freshObjects.GetObject(name) : nullptr;
      },
      "the objects" + what);

  const CSpyItemManager& freshItems = fresh.room()->GetItemManager();
  names.clear();
  for (const auto& item : written.room()->GetItemManager().GetItems())
    names.push_back(item->GetName());
  made.clear();
  for (const auto& item : freshItems.GetItems())
    made.push_back(item.get());
  checkNamesFindTheirOwn(
      names, made, [&](const std::string& name) -> const void* { return freshItems.FindItem(name); },
      "the items" + what);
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

BuiltRoom::BuiltRoom()
    : m_Personages(std::make_unique<CPersonagesManager>()), m_Rooms(std::make_unique<CRoomsManager>()) {
  game().resources.ClearLoadTasks();
  m_Rooms->SetManagers(m_Personages.get(), nullptr);
  const std::string caseRoomFolder = std::string("fuzz:") + kCaseRoomFolder;
  if (!m_Rooms->AddRoom(kRoomName, caseRoomFolder, nullptr))
    return;
  loadResources();
  // As a case makes its personages: once the resources are loaded, before the rooms' set-up.
  aOptionsFile investigation;
  investigation.addSection("Personages");
  investigation.setSectionValue("Personages", "PersonagesList", kPersonageName);
  investigation.setSectionValue("Personages", "StartPersonages", kPersonageName);
  m_Personages->CreatePersonages(investigation, nullptr, m_Rooms.get());
  m_Personages->LoadRoomAiDataForAll(caseRoomFolder, kRoomName);
  m_Rooms->AfterLoadInitRoom(kRoomName, nullptr, nullptr);
  m_Personages->StartPersonages(false);
  m_Room = m_Rooms->GetRoom(kRoomName);
}

BuiltRoom::~BuiltRoom() {
  m_Personages->Clear();
  m_Rooms.reset();
}

void playRoom(CRoomBase& room) {
  CInvestigation::PlaceInRoomView(room, kRoomView);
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

void checkReadsBack(SaveLoadEntity& written, SaveLoadEntity& reader, const std::string& what, bool writesItAgain) {
  const std::vector<std::uint8_t> record = saveRecord(written);
  checkReads(reader, record, what);
  // Reading whole is not enough: a text cut short at a NUL byte leaves its rest to the fields
  // after it, which may still read. What was read must write the same record again.
  if (!writesItAgain || saveRecord(reader) == record)
    return;
  std::fprintf(stderr, "The record %s wrote does not read back to the same state\n", what.c_str());
  std::abort();
}

void checkRecordsReadBack(const BuiltRoom& built) {
  if (!built.room())
    return;
  const BuiltRoom fresh;
  if (!fresh.room())
    return;
  fresh.room()->Reset();
  const auto written = records(built);
  const auto readers = records(fresh);
  // A room's own record holds what entering it made (a map's streets), which the fresh room,
  // only reset, has not made and so does not write again.
  for (std::size_t record = 0; record < written.size() && record < readers.size(); ++record)
    checkReadsBack(*written[record].first, *readers[record].first, written[record].second,
                   written[record].first != built.room());
  checkRecordsFindTheirOwn(built, fresh);
}

void fuzzRoomFiles(const std::uint8_t* data, std::size_t size, const std::string& mainName) {
  setUpGame();
  auto files = splitFiles(bytesOf(data, size), mainName);
  if (std::none_of(files.begin(), files.end(), [](const auto& file) { return file.first == "room.ini"; }))
    files.emplace_back("room.ini", "[Room]\nClass=RoomBase\nRoomSize=845 768\n");
  writeRoomFiles(files);
  const BuiltRoom built;
  if (!built.room())
    return;
  built.room()->Reset();
  playRoom(*built.room());
  checkRecordsReadBack(built);
}

} // namespace fuzz
