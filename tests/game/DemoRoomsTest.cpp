// The demo program folder's rooms as the game builds them: every room an investigation lists,
// and every room folder with a room.ini, is created through the rooms manager, loads its
// lists with the shell's common resources, initialises and resets without a complaint; every
// case loads, builds, starts and enters its start room through its investigation.
#include "game/CGameIni.h"
#include "game/DemoCases.h"
#include "game/SaveLoadSystem.h"
#include "game/ShellFixture.h"
#include "game/SpyGame/CInvestigation.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/CTipEvents.h"
#include "game/SpyGame/Events/CSpyEventsManager.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Items/CSpyItemManager.h"
#include "game/SpyGame/Items/CSpyItemDoor.h"
#include "game/SpyGame/Items/CSpyItemZoomRoom.h"
#include "game/SpyGame/Items/ItemPath.h"
#include "game/SpyGame/Events/SpyEvents.h"
#include "game/SpyGame/Rooms/CInvDockets.h"
#include "game/SpyGame/Rooms/Puzzles/CDeadWomenExam.h"
#include "game/SpyGame/Rooms/Puzzles/CVictorianSpyTasks.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/SpyGame/aObjFactory.h"
#include "kernel/a_file.h"
#include "kernel/aInputServer.h"
#include "platform/InputSource.h"
#include "util/aLocaleServer.h"
#include "util/aOptionsFile.h"
#include "util/aStringList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace Key = SpyEvents::Key;

namespace {

namespace fs = std::filesystem;

const std::string kProgram = std::string(OVK_PROGRAM_DIR) + "/";

// The shell's assigns ("program" stands for the program folder), then the language.
const char* const kAssigns[][2] = {
    {"gamedata", "program:GameData/"}, {"images", "gamedata:Images/"}, {"sounds", "gamedata:Sounds/"},
    {"ambients", "sounds:Ambient/"},   {"music", "gamedata:Music/"},   {"particles", "gamedata:Particles/"},
    {"video", "gamedata:Video/"},      {"flash", "language:Flash/"},   {"fonts", "language:Fonts/"},
    {"gui", "language:GUI/"},
};

// The shell's image lists the rooms draw on, with their groups.
const char* const kCommonImageLists[][2] = {
    {"images:Particles/_images.list", "Particles"},
    {"images:_images.list", ""},
    {"language:Images/_images.list", ""},
};

class DemoRooms : public test::ShellFixture {
protected:
  void SetUp() override {
    ShellFixture::SetUp();
    input = std::make_unique<aInputServer>(&source);
    if (!fs::exists(kProgram + "Game.ini"))
      GTEST_SKIP() << "the demo data is not built";
    useProgram(kProgram);
    // The common groups the rooms take their pictures, sounds and particles from.
    for (const auto& [list, group] : kCommonImageLists)
      resources->GetImageManager().AddListToTask(list, group, "");
    resources->GetSoundManager().AddListToTask("sounds:_sounds.list", "", "~SFX~");
    resources->GetParticleManager().AddListToTask("particles:_particles.list", "", "");
    // The rooms know the personages of every case, whose automatic picks their resets make.
    rooms->SetManagers(&personages, nullptr);
  }
  void TearDown() override {
    personages.Clear();
    rooms.reset();
    input.reset();
    ShellFixture::TearDown();
  }
  // The shell's assigns over the program folder (each is expanded as it is set).
  void useProgram(const std::string& program) {
    aFileServer& files = app->getFileServer();
    files.setAssign("program", program);
    files.setAssign("language", "program:GameData/Language/" + settings.GetLanguage() + "/");
    for (const auto& [name, path] : kAssigns)
      files.setAssign(name, path);
  }
  // Every demo room added and loaded, the personages of every case made, the rooms initialised.
  void addRooms(const std::map<std::string, std::string>& names) {
    for (const auto& [name, investigationRoomFolder] : names)
      EXPECT_TRUE(rooms->AddRoom(name, investigationRoomFolder, nullptr)) << name;
    resources->StartLoading();
    while (!resources->IsLoaded())
      resources->LoadStep();
    // As in the game, the personages come once the resources are loaded.
    const aStringList cases(kInvestigations + "_investigations.list");
    for (const std::string& name : cases.getLines()) {
      aOptionsFile ini;
      ini.load(kInvestigations + name + "/_investigation.ini");
      personages.CreatePersonages(ini, nullptr, rooms.get());
    }
    for (const auto& [name, investigationRoomFolder] : names)
      if (CRoomBase* room = rooms->GetRoom(name))
        room->AfterLoadInit(nullptr, nullptr);
  }

  // Room name -> its investigation room folder ("" for a room no case lists).
  std::map<std::string, std::string> demoRooms() const {
    std::map<std::string, std::string> found;
    const std::string& investigations = kInvestigations;
    for (const std::string& name : test::DemoCases(kProgram + "GameData/_Investigations")) {
      const aStringList caseRooms(investigations + name + "/_rooms.list");
      for (const std::string& room : caseRooms.getLines())
        found[room] = investigations + name + "/" + room + "/";
    }
    for (const char* subFolder : CRoomsManager::kRoomFolders) {
      const fs::path folder = fs::path(kProgram) / "GameData/_Locations" / subFolder;
      if (fs::is_directory(folder))
        for (const fs::directory_entry& room : fs::directory_iterator(folder))
          if (fs::exists(room.path() / "room.ini"))
            found.emplace(room.path().filename().string(), "");
    }
    return found;
  }

  // The rooms reached from the open ones: every room a door or close-up of a reached room
  // leads to, when opens says the door opens.
  using DoorOpens = std::function<bool(const CRoomBase& room, const CSpyItem& door)>;
  std::set<std::string> walk(std::vector<std::string> open, const DoorOpens& opens,
                             const std::function<void(const std::string&, std::vector<std::string>&)>& more = {}) const {
    std::set<std::string> reached;
    while (!open.empty()) {
      const std::string name = open.back();
      open.pop_back();
      if (!rooms->HasRoom(name) || !reached.insert(name).second)
        continue;
      CRoomBase& room = *rooms->GetRoom(name);
      for (const auto& item : room.GetItemManager().GetItems())
        if (const auto* door = dynamic_cast<const CSpyItemDoor*>(item.get()); door && opens(room, *item))
          open.push_back(door->GetUseRoom());
      if (more)
        more(name, open);
    }
    return reached;
  }

  // The case loaded, built with every resource it queued, and started (no dialogs); with
  // shared, among the rooms the driver shares between the cases, as the game has it.
  void startCase(CInvestigation& investigation, const std::string& name, bool shared = false) {
    investigation.Create(nullptr, rooms.get(), &personages);
    for (const char* room : kSharedRooms) {
      if (shared && !rooms->HasRoom(room)) {
        ASSERT_TRUE(rooms->AddRoom(room, "gamedata:_Locations/Global/" + std::string(room) + "/", &investigation));
      }
    }
    investigation.Load(kInvestigations, name);
    resources->StartLoading();
    while (!resources->IsLoaded())
      resources->LoadStep();
    // What is loaded stays; a next case queues only its own lists, as in the game.
    resources->ClearLoadTasks();
    for (const char* room : kSharedRooms)
      if (shared && rooms->GetRoom(room)->GetState() == CRoomBase::kListsMade)
        rooms->AfterLoadInitRoom(room, nullptr, nullptr);
    investigation.Build();
    investigation.Start(false);
  }

  static constexpr const char* kSharedRooms[] = {"GlobalMap", "InvCards"};

  static inline const std::string kInvestigations = "gamedata:_Investigations/";
  CGameIni settings;
  // The game's input server: rooms that read the keyboard expect one, as in the game.
  platform::ManualInputSource source;
  std::unique_ptr<aInputServer> input;
  std::unique_ptr<CRoomsManager> rooms = std::make_unique<CRoomsManager>();
  CPersonagesManager personages;
};

TEST_F(DemoRooms, EveryRoomLoadsInitialisesAndResetsWithoutAComplaint) {
  const std::map<std::string, std::string> names = demoRooms();
  ASSERT_TRUE(names.count("Office") && names.count("Desk")) << "the case's first rooms";
  addRooms(names);
  for (const auto& [name, investigationRoomFolder] : names) {
    SCOPED_TRACE(name);
    CRoomBase* room = rooms->GetRoom(name);
    ASSERT_NE(room, nullptr);
    room->Reset();
    EXPECT_EQ(room->GetState(), CRoomBase::kLeft);
    EXPECT_GT(room->GetWidth(), 0);
    EXPECT_GT(room->GetHeight(), 0);
  }
  EXPECT_TRUE(log.lines().empty()) << log.raw();
}

// Each case starts with Maren's lamp in her inventory, and the levels a draw reaches (0 to 2) hold
// only the rooms' hidden objects: the Office's ten and the dressing room's twelve. Other items
// sit at level 3 or above, where no draw picks them.
TEST_F(DemoRooms, EachCaseStartsWithTheLampCarriedAndPoolsOfHiddenObjectsOnly) {
  addRooms(demoRooms());
  personages.StartPersonages(false);
  for (const auto& [name, room] : rooms->GetRooms())
    room->Reset();
  const CPersonage* maren = personages.FindPersonage("Maren");
  ASSERT_NE(maren, nullptr);
  EXPECT_EQ(personages.GetCurrentPersonage(), maren);
  // Every room of both cases is reset here: each case's start room hands her its lamp.
  std::vector<std::string> carried;
  for (const auto& item : maren->GetInventory().GetItems())
    carried.push_back(item->GetItemPath().ToString());
  std::sort(carried.begin(), carried.end());
  EXPECT_EQ(carried, (std::vector<std::string>{"GaslightRow:FLASH", "Office:FLASH"}));

  const std::map<std::string, std::size_t> kHiddenObjects = {
      {"Office", 10}, {"CrimeScene", 12}, {"Bookshop", 4}, {"OakHollow", 4}, {"Motel", 3}};
  for (const auto& [room, pool] : personages.GetISpyPools()) {
    SCOPED_TRACE(room);
    std::size_t groups = 0;
    for (const auto& [level, list] : pool)
      if (level <= 2)
        groups += list.size();
    EXPECT_EQ(groups, kHiddenObjects.count(room) ? kHiddenObjects.at(room) : 0u);
  }
  for (const auto& [room, count] : kHiddenObjects)
    EXPECT_NE(personages.GetISpyPools().count(room), 0u) << room;
}

// Every case, listed or not yet; the doors and close-ups of its rooms lead to rooms of the case.
TEST_F(DemoRooms, EveryCaseLoadsItsRoomsAndEntersItsStartRoomWithoutAComplaint) {
  const std::vector<std::string> cases = test::DemoCases(kProgram + "GameData/_Investigations");
  ASSERT_GE(cases.size(), 2u);
  for (const std::string& name : cases) {
    SCOPED_TRACE(name);
    CInvestigation investigation;
    startCase(investigation, name);
    ASSERT_EQ(investigation.GetState(), CInvestigation::kStarted);
    investigation.Entry();
    EXPECT_EQ(investigation.GetState(), CInvestigation::kPlay);
    ASSERT_NE(investigation.GetCurrentRoom(), nullptr);
    EXPECT_EQ(investigation.GetCurrentRoom()->GetName(), investigation.GetStartRoom());
    const aRect& view = investigation.GetRoomView();
    const aStringList caseRooms(investigation.GetFolder() + "_rooms.list");
    for (const std::string& roomName : caseRooms.getLines()) {
      ASSERT_TRUE(rooms->HasRoom(roomName)) << roomName;
      CRoomBase& room = *rooms->GetRoom(roomName);
      EXPECT_GE(room.GetState(), CRoomBase::kLeft) << roomName;
      EXPECT_GE(room.GetViewRect().x, view.x) << roomName;
      EXPECT_LE(room.GetViewRect().right(), view.right()) << roomName;
      for (const auto& item : room.GetItemManager().GetItems()) {
        if (const auto* door = dynamic_cast<const CSpyItemDoor*>(item.get())) {
          EXPECT_TRUE(rooms->HasRoom(door->GetUseRoom()))
              << roomName << ":" << item->GetName() << " leads to " << door->GetUseRoom();
        }
      }
    }
  }
  // The investigations' own lines, and the events they run; nothing else.
  for (const std::string& line : log.lines())
    EXPECT_TRUE(line.rfind("Load investigation: ", 0) == 0 || line.rfind("CInvestigation::ExecuteEvent(). ", 0) == 0)
        << line;
}

// Every name the events of every case (listed or not yet) use is there to be found: the items
// and rooms they name, their texts in their owner's section, the pictures, personages,
// conversations, comics, movies and sounds.
TEST_F(DemoRooms, EveryNameTheCasesEventsUseExists) {
  for (const char* list : {"images:NpcDialogs/_images.list", "language:Images/NpcDialogs/_images.list"})
    if (file_exists(list))
      resources->GetImageManager().AddListToTask(list, "NpcDialogs", "");
  // One investigation for the cases, as the driver has: the shared rooms it adds keep it.
  CInvestigation investigation;
  for (const std::string& name : test::DemoCases(kProgram + "GameData/_Investigations")) {
    SCOPED_TRACE(name);
    startCase(investigation, name, true); // the events may name the shared rooms' items too
    const aLocaleServer& texts = resources->GetTextTable();
    const auto hasItem = [&](std::string entry) {
      if (!entry.empty() && entry.front() == '!')
        entry.erase(0, 1);
      if (!entry.empty() && entry.front() == '@') // a personage's view of the item, or TASK, ISPY
        entry.erase(0, entry.find(':') + 1);
      const ItemPath path(entry);
      return path.item == "TASK" || path.item == "ISPY" || rooms->HasItem(path.room, path.item);
    };
    std::vector<std::pair<CSpyEventsManager*, std::string>> managers{{&investigation.GetEventsManager(), name}};
    const aStringList caseRooms(investigation.GetFolder() + "_rooms.list");
    for (const std::string& roomName : caseRooms.getLines())
      managers.emplace_back(&rooms->GetRoom(roomName)->GetEventsManager(), roomName);
    for (const auto& [events, owner] : managers)
      for (const auto& event : events->GetEvents()) {
        SCOPED_TRACE(owner + " " + event->GetClassName() + " " + event->GetName());
        for (const std::string& entry : event->GetVisibilityItems())
          EXPECT_TRUE(hasItem(entry)) << entry;
        for (const std::string& entry : event->GetWinItemsList())
          EXPECT_TRUE(hasItem(entry)) << entry;
        for (const SpyEvents::EventKey key : {Key::ShowItem, Key::HideItem, Key::OpenItem, Key::TaskItem}) {
          if (!event->GetString(key).empty()) {
            EXPECT_TRUE(hasItem(event->GetString(key))) << key.name;
          }
        }
        for (const std::string& entry : event->GetList(Key::Items))
          EXPECT_TRUE(hasItem(entry)) << entry;
        for (const SpyEvents::EventKey key : {Key::TextId, Key::TitleId, Key::NameId}) {
          if (!event->GetString(key).empty()) {
            EXPECT_NE(texts.findText(event->GetString(key), owner), nullptr) << event->GetString(key);
          }
        }
        for (const SpyEvents::EventKey key : {Key::NewPersonages, Key::QuitPersonages, Key::DialogWithPersonages})
          for (const std::string& who : event->GetList(key))
            EXPECT_NE(personages.FindPersonage(who), nullptr) << who;
        if (!event->GetString(Key::TextIdPrefix).empty()) {
          // The conversation's first line, spoken by one of its personages.
          std::vector<std::string> speakers;
          for (const CPersonage* personage : CPersonage::GetAllPersonages())
            speakers.push_back(personage->GetName());
          EXPECT_TRUE(std::any_of(speakers.begin(), speakers.end(), [&, &owner = owner](const std::string& who) {
            return texts.findText(event->GetString(Key::TextIdPrefix) + "_" + who + "_1", owner) != nullptr;
          })) << event->GetString(Key::TextIdPrefix);
        }
        if (!event->GetString(Key::NPC_Image).empty()) {
          EXPECT_TRUE(resources->GetImageManager().HasImage(event->GetString(Key::NPC_Image), ""))
              << event->GetString(Key::NPC_Image);
        }
        for (const SpyEvents::EventKey key : {Key::Ringtone, Key::Sound}) {
          if (const std::string& sound = event->GetString(key);
              !sound.empty() && sound != "NONE" && sound != "DEFAULT") {
            EXPECT_TRUE(resources->GetSoundManager().IsSoundExist(sound, "")) << sound;
          }
        }
        if (!event->GetString(Key::ComicsName).empty()) {
          EXPECT_TRUE(file_exists("language:Comics/" + event->GetString(Key::ComicsName) + "_p1.jpg"));
        }
        if (!event->GetString(Key::FlashFile).empty()) {
          EXPECT_TRUE(file_exists("flash:" + event->GetString(Key::FlashFile) + ".ogv"));
        }
      }
  }
}

// A close-up done with shines no longer: for every puzzle the case counts complete (its
// PuzzleComplete events, by the rooms their items are in), the case's events take the magic
// stars off each spot that opens that puzzle's room, once the completion has run.
TEST_F(DemoRooms, EverySpotOfAPuzzleTheCaseCountsCompleteStopsShiningAfterIt) {
  CInvestigation investigation;
  for (const std::string& name : test::DemoCases(kProgram + "GameData/_Investigations")) {
    SCOPED_TRACE(name);
    startCase(investigation, name, true);
    const auto& events = investigation.GetEventsManager().GetEvents();
    // Completion event -> the items whose stars go after it.
    std::map<std::string, std::set<std::string>> dimmedAfter;
    for (const auto& event : events)
      if (event->GetClassName() == SpyEvents::EMagicStarsChanger::GetClassStaticName() && !event->GetBool(Key::ShowStars))
        for (const std::string& after : event->GetAfterEvents())
          for (const std::string& item : event->GetList(Key::Items))
            dimmedAfter[after].insert(item);
    const aStringList caseRooms(investigation.GetFolder() + "_rooms.list");
    std::size_t spots = 0;
    for (const auto& event : events) {
      if (event->GetClassName() != SpyEvents::EPuzzleComplete::GetClassStaticName())
        continue;
      std::set<std::string> completed;
      for (const std::string& entry : event->GetVisibilityItems())
        completed.insert(ItemPath(entry).room);
      for (const std::string& roomName : caseRooms.getLines())
        for (const auto& item : rooms->GetRoom(roomName)->GetItemManager().GetItems()) {
          const auto* spot = dynamic_cast<const CSpyItemZoomRoom*>(item.get());
          if (!spot || !spot->IsMagicStarsShown() || !completed.count(spot->GetUseRoom()))
            continue;
          ++spots;
          EXPECT_TRUE(dimmedAfter[event->GetName()].count(roomName + ":" + item->GetName()))
              << roomName << ":" << item->GetName() << " shines on after " << event->GetName();
        }
    }
    EXPECT_GT(spots, 0u) << "no close-up opens a puzzle the case counts complete";
  }
}

// Every puzzle and location room class the game has is registered under its room key, some
// room of the demo data names it, and that room can be reached by play: from its case's start
// room or a pin of the location map, through doors and close-ups.
class RoomClassesTest : public DemoRooms {
protected:
  static inline const std::vector<std::string> kRoomKeys = {
      "BasementMaze", "LibraryArchivesMaze", "LawArchives",                                   // the mazes
      "CupOfJoe", "LibraryDatabase", "CSFRegisterComputer", "CSFRegisterComputer2", "Safe",  // the terminals
      "LieDetector", "PoliceComputer", "CrimeLabButtles", "CrimeLabMain", "DecodingRiddle",  // and letter rooms
      "Anagram", "TouristCoupon",
      "Carousel", "MapPuzzle", "MapPuzzle2", "MotelCrimeScene", "JigsawPaper", "PipeFlow",   // the case's rooms
      "WetPaint", "CrimeScene", "DeadWomen", "DeadWomenExam", "DeadWomenExam2", "TreeHollow",
      "WeaponsStore", "OssianDesk", "ActorsCafeWest", "DrMorvek", "VarnetsDayCare", "QuenbysHouse",
      "QuenbysVictorian", "LibraryFrontDesk", "MarketBookstore", "HalverdAlley", "HalverdAlleyExam",
      "RepairLamp", "JigsawCD", "TurantBox", "DressingRoom",
  };

  // Room folder name -> the room key its room.ini names, for every demo room folder.
  static std::map<std::string, std::string> roomClasses() {
    std::map<std::string, std::string> found;
    for (const char* subFolder : CRoomsManager::kRoomFolders) {
      const fs::path folder = fs::path(kProgram) / "GameData/_Locations" / subFolder;
      if (!fs::is_directory(folder))
        continue;
      for (const fs::directory_entry& room : fs::directory_iterator(folder)) {
        if (!fs::exists(room.path() / "room.ini"))
          continue;
        aOptionsFile ini;
        ini.load((room.path() / "room.ini").string());
        if (ini.hasSectionKey("Room", "Class"))
          found[room.path().filename().string()] = ini.getSectionValue("Room", "Class");
      }
    }
    return found;
  }

  // The rooms of a started case that play reaches: its start room and the map's locations,
  // then every room a door or close-up of a reached room leads to.
  std::set<std::string> reachedRooms(const CInvestigation& investigation) const {
    return walk({investigation.GetStartRoom(), "GlobalMap"}, [](const CRoomBase&, const CSpyItem&) { return true; });
  }
};

TEST_F(RoomClassesTest, EveryRoomKeyIsRegisteredNamedByADemoRoomAndReachedByPlay) {
  for (const std::string& key : kRoomKeys) {
    const std::unique_ptr<CRoomBase> room(aObjFactory<CRoomBase>::Create(key));
    EXPECT_TRUE(room && room->GetClassName() == key) << key << " is not registered under its key";
  }
  const std::map<std::string, std::string> classes = roomClasses();
  std::set<std::string> reached;
  for (const std::string& name : test::DemoCases(kProgram + "GameData/_Investigations")) {
    CInvestigation investigation;
    startCase(investigation, name);
    ASSERT_EQ(investigation.GetState(), CInvestigation::kStarted) << name;
    for (const std::string& room : reachedRooms(investigation))
      if (classes.count(room))
        reached.insert(classes.at(room));
  }
  for (const std::string& key : kRoomKeys) {
    const bool named = std::any_of(classes.begin(), classes.end(), [&](const auto& room) { return room.second == key; });
    EXPECT_TRUE(named) << "no demo room is a " << key;
    EXPECT_TRUE(!named || reached.count(key)) << "no " << key << " room is reached by play";
  }
}

// Everything a case asks of the player can be done: every tip of the tips file, every card of
// the case file, every task of a personage's notepad and of her rooms' lists has something that
// sets it (an item, an event or a room) in a room the personage reaches from the case's start,
// through the map's pins, doors and close-ups she may use.
class DemoReachability : public DemoRooms {
protected:
  // Cards the puzzle rooms grant by themselves: the room key, the card.
  static inline const std::map<std::string, std::string> kCardsOfRooms = {{"DeadWomenExam", CDeadWomenExam::kCard}};

  // The case goes before the rooms and personages it points into.
  void TearDown() override {
    investigation.Unload();
    DemoRooms::TearDown();
  }

  // One investigation for every case, with the rooms the driver shares between them.
  void startShared(const std::string& name) {
    startCase(investigation, name, true);
    ASSERT_EQ(investigation.GetState(), CInvestigation::kStarted) << name;
  }

  // The events of the case and of every room it lists, with the room that owns each ("" for
  // the case's own).
  std::vector<std::pair<std::string, const CSpyEventBase*>> caseEvents() {
    std::vector<std::pair<std::string, const CSpyEventBase*>> events;
    for (const auto& event : investigation.GetEventsManager().GetEvents())
      events.emplace_back("", event.get());
    const aStringList caseRooms(investigation.GetFolder() + "_rooms.list");
    for (const std::string& room : caseRooms.getLines())
      if (rooms->HasRoom(room))
        for (const auto& event : rooms->GetRoom(room)->GetEventsManager().GetEvents())
          events.emplace_back(room, event.get());
    return events;
  }

  // Whether a script of any personage's behaviour files, or an event, opens the door or
  // close-up for the personage (its UseTo becomes ONESELF).
  bool openedLater(const CPersonage& who, const ItemPath& door) {
    for (const CPersonage* runner : CPersonage::GetAllPersonages())
      for (const auto& [path, record] : runner->GetItemInfos())
        for (const auto* scripts : {&record.scriptsAtUse, &record.scriptsAtPick})
          for (const ItemScriptEntry& entry : *scripts) {
            const bool forWho = entry.personage.empty() ? runner == &who
                                                        : entry.personage == "ALL" || entry.personage == who.GetName();
            const std::string room = entry.path.room.empty() ? path.room : entry.path.room;
            if (forWho && entry.type == "UseTo" && entry.value == CPersonage::kUseToOneself &&
                entry.path.item == door.item && room == door.room)
              return true;
          }
    for (const auto& [owner, event] : caseEvents())
      if (event->GetClassName() == SpyEvents::EChangePersonageInfo::GetClassStaticName() &&
          (event->GetString(Key::ForPersonage).empty() || event->GetString(Key::ForPersonage) == who.GetName()) &&
          ItemPath(event->GetString(Key::Item)) == door && event->GetString(Key::TypeInfo) == "UseTo" &&
          event->GetString(Key::NewInfo) == CPersonage::kUseToOneself)
        return true;
    return false;
  }

  // The rooms a personage reaches: the case's start room (for a personage who starts it), the
  // map and the case file from the panel, and the rooms of every event that jumps; then
  // through every door, close-up and pin she may use.
  std::set<std::string> reachedBy(const CPersonage& who, bool starts) {
    std::vector<std::string> open{"GlobalMap", "InvCards"};
    if (starts)
      open.push_back(investigation.GetStartRoom());
    const auto events = caseEvents();
    return walk(
        open,
        [&](const CRoomBase&, const CSpyItem& door) {
          return who.IsItemUseToOneself(door.GetItemPath()) || openedLater(who, door.GetItemPath());
        },
        [&](const std::string& name, std::vector<std::string>& next) {
          for (const auto& [owner, event] : events)
            if ((owner.empty() || owner == name) && event->GetClassName() == SpyEvents::EJumpToRoom::GetClassStaticName())
              next.push_back(event->GetString(Key::JumpRoomName));
        });
  }

  // Whether the personage can set a task of that kind on an item of that name in the room.
  bool setsTask(const CPersonage& who, const std::string& room, const std::string& name, std::int32_t kind) {
    if (!rooms->HasItem(room, name))
      return false;
    const CSpyItem& item = *rooms->GetItem(room, name);
    const ItemPath path(room, name);
    switch (kind) {
    case CFindItem::kPick: return item.IsInventoryItem() || item.IsISpyItem();
    case CFindItem::kClick: return true;
    case CFindItem::kUse:
      if (who.IsItemUseToOneself(path))
        return true;
      for (const auto& [held, record] : who.GetItemInfos())
        for (const ItemPath& target : record.useTo)
          if (target == path)
            return true;
      return false;
    case CFindItem::kApply: {
      const auto record = who.GetItemInfos().find(path);
      return record != who.GetItemInfos().end() && !record->second.useTo.empty() && !who.IsItemUseToOneself(path) &&
             !who.IsItemUseToNone(path);
    }
    default: return false;
    }
  }

  // An event that marks the task for the current personage, in a room she reaches (or the
  // case's own).
  bool eventSetsTask(const std::set<std::string>& reached, const std::string& name, std::int32_t kind) {
    static const std::map<std::string, std::int32_t> kActions = {
        {"Pick", CFindItem::kPick}, {"Click", CFindItem::kClick}, {"Use", CFindItem::kUse}};
    for (const auto& [owner, event] : caseEvents()) {
      if (!owner.empty() && !reached.count(owner))
        continue;
      if (event->GetClassName() != SpyEvents::ESetTaskCompleted::GetClassStaticName())
        continue;
      const auto action = kActions.find(event->GetString(Key::ActionType));
      if (action != kActions.end() && action->second == kind && ItemPath(event->GetString(Key::TaskItem)).item == name)
        return true;
    }
    return false;
  }

  // A change of personages that hands the personage the notepad task done.
  bool handedDone(const CPersonage& who, const std::string& task) {
    for (const auto& [owner, event] : caseEvents())
      if (event->GetClassName() == SpyEvents::EChangePersonages::GetClassStaticName())
        for (const std::string& entry : event->GetList(Key::SendFinishedTasks))
          if (entry == who.GetName() + ":" + task)
            return true;
    return false;
  }

  // The personages who play the case: those who start it and those an event brings in.
  std::set<std::string> players() {
    std::set<std::string> names(personages.GetStartPersonages().begin(), personages.GetStartPersonages().end());
    for (const auto& [owner, event] : caseEvents())
      if (event->GetClassName() == SpyEvents::EChangePersonages::GetClassStaticName())
        for (const std::string& who : event->GetList(Key::NewPersonages))
          names.insert(who);
    return names;
  }

  // Whether the personage ever carries the item: from the case's start, or handed to her.
  bool carries(const CPersonage& who, const std::string& item) {
    if (who.GetInventory().HasItem(item))
      return true;
    for (const auto& [owner, event] : caseEvents())
      if (const auto* change = dynamic_cast<const SpyEvents::EChangePersonages*>(event))
        for (const auto& send : change->GetSendItemsList())
          if (send.to == who.GetName() && send.item == item)
            return true;
    return false;
  }

  // Whether the personage has work in the room: a spot she uses on herself that is not a
  // door out, an item she needs, or hints the room offers her once she is bound to it.
  bool hasWork(const std::string& who, const std::string& roomName) {
    CRoomBase& room = *rooms->GetRoom(roomName);
    const CPersonage& personage = *personages.FindPersonage(who);
    for (const auto& item : room.GetItemManager().GetItems()) {
      const ItemPath path = item->GetItemPath();
      if ((!dynamic_cast<const CSpyItemDoor*>(item.get()) && personage.IsItemUseToOneself(path)) ||
          personage.IsItemNeeded(path))
        return true;
    }
    personages.AddActivePersonage(who);
    personages.SelectPersonage(who);
    room.BindPersonage();
    return room.HasHints();
  }

  // Whether her notepad names something in the room: the room's title or a task of its list,
  // or her own list's title over a task of it (which shows in every room).
  static bool notepadNames(const CPersonage& who, const std::string& room) {
    const auto shown = [](const CPersonage::GroupList& groups) {
      return std::any_of(groups.begin(), groups.end(), [](const CFindItemsGroup& group) { return group.visible; });
    };
    const auto record = who.GetRoomInfos().find(room);
    if (record != who.GetRoomInfos().end() &&
        (!record->second.roomTask.empty() || (record->second.iSpyTaskRender && shown(record->second.tasks))))
      return true;
    return !who.GetInvTask().empty() && shown(who.GetInvestigationInfo().tasks);
  }

  // The events the case's win waits for: each of its InvestigationWin events and, through
  // their AfterEvents, every event of the case that must have run before.
  std::vector<const CSpyEventBase*> waitedByTheWin() {
    const CSpyEventsManager& events = investigation.GetEventsManager();
    std::vector<const CSpyEventBase*> open, waited;
    for (const auto& event : events.GetEvents())
      if (event->GetClassName() == SpyEvents::EInvestigationWin::GetClassStaticName())
        open.push_back(event.get());
    while (!open.empty()) {
      const CSpyEventBase* event = open.back();
      open.pop_back();
      if (std::find(waited.begin(), waited.end(), event) != waited.end())
        continue;
      waited.push_back(event);
      for (const std::string& name : event->GetAfterEvents())
        if (const CSpyEventBase* before = events.GetEvent(name))
          open.push_back(before);
    }
    return waited;
  }

  // Whether one of the events holds the condition entry, in its WinItemsList or its VisibilityItems.
  static bool holds(const std::vector<const CSpyEventBase*>& events, const std::string& entry, bool winItems) {
    return std::any_of(events.begin(), events.end(), [&](const CSpyEventBase* event) {
      const std::vector<std::string>& list = winItems ? event->GetWinItemsList() : event->GetVisibilityItems();
      return std::find(list.begin(), list.end(), entry) != list.end();
    });
  }

  // Whether the entry of her list (the room's, or her own for an empty room) is done once the
  // events have run: an event strikes it, or a condition of theirs holds only once it is done
  // (her use or examining of the item, the item picked out of sight or into the evidence box).
  bool doneBy(const std::vector<const CSpyEventBase*>& events, const CPersonage& who, const std::string& room,
              const CFindItem& entry) {
    static const std::map<std::string, std::int32_t> kActions = {
        {"Pick", CFindItem::kPick}, {"Click", CFindItem::kClick}, {"Use", CFindItem::kUse}};
    for (const CSpyEventBase* event : events) {
      const ItemPath target(event->GetString(Key::TaskItem));
      const auto action = kActions.find(event->GetString(Key::ActionType));
      if (event->GetClassName() == SpyEvents::ESetTaskCompleted::GetClassStaticName() && action != kActions.end() &&
          action->second == entry.kind && target.item == entry.name && (room.empty() || target.room == room) &&
          (event->GetPersonage().empty() || event->GetPersonage() == who.GetName()))
        return true;
    }
    const aStringList caseRooms(investigation.GetFolder() + "_rooms.list");
    for (const std::string& where : caseRooms.getLines()) {
      if (!(room.empty() || where == room) || !rooms->HasItem(where, entry.name))
        continue;
      const ItemPath path(where, entry.name);
      const CSpyItem& item = *rooms->GetItem(where, entry.name);
      const bool usedOnHerself = who.IsItemUseToOneself(path);
      if (holds(events, "@" + who.GetName() + ":" + path.ToString(), true) &&
          (entry.kind == CFindItem::kClick || (entry.kind == CFindItem::kUse && usedOnHerself)))
        return true;
      if (entry.kind == CFindItem::kPick && item.IsVisible() && (item.IsInventoryItem() || item.IsISpyItem()) &&
          holds(events, "!" + path.ToString(), false))
        return true;
    }
    if (entry.kind == CFindItem::kPick)
      for (const std::string& where : caseRooms.getLines())
        if (rooms->GetRoom(where)->GetClassName() == CInvDockets::GetClassStaticName() &&
            holds(events, where + ":" + entry.name, false))
          return true;
    return false;
  }

  // Whether the events wait for the task of her list (the room's, or her own for an empty
  // room): the room's whole list done, each entry done, the task handed over done, or, for a
  // task of the Victorian street's objects, the street's tracker saying all are found.
  bool waitFor(const std::vector<const CSpyEventBase*>& events, const CPersonage& who, const std::string& room,
               const CFindItemsGroup& group, bool drawn) {
    const std::string prefix = "@" + who.GetName() + ":" + room + ":";
    if (!room.empty() && (holds(events, prefix + "TASK", true) || (drawn && holds(events, prefix + "ISPY", true))))
      return true;
    if (std::all_of(group.items.begin(), group.items.end(),
                    [&](const CFindItem& entry) { return doneBy(events, who, room, entry); }))
      return true;
    for (const CSpyEventBase* event : events)
      if (event->GetClassName() == SpyEvents::EChangePersonages::GetClassStaticName())
        for (const std::string& entry : event->GetList(Key::SendFinishedTasks))
          if (entry == who.GetName() + ":" + group.GetName())
            return true;
    const auto inStreet = [this](const CFindItem& entry) {
      return std::any_of(std::begin(CVictorianSpyTasks::kStreetRooms), std::end(CVictorianSpyTasks::kStreetRooms),
                         [&](const char* street) { return rooms->HasItem(street, entry.name); });
    };
    return room.empty() && std::all_of(group.items.begin(), group.items.end(), inStreet) &&
           holds(events, std::string(CVictorianSpyTasks::kStreetRoom) + ":" + CVictorianSpyTasks::kSignalItem, false);
  }

  CInvestigation investigation;
};

TEST_F(DemoReachability, EveryTipCardAndTaskOfEachCaseHasATriggerThePlayerReaches) {
  // Tip name -> the first case where a player meets what shows it.
  std::map<std::string, std::string> tipsMet;
  const auto meet = [&](const std::string& tip, const std::string& name) { tipsMet.emplace(tip, name); };
  for (const std::string& name : test::DemoCases(kProgram + "GameData/_Investigations")) {
    SCOPED_TRACE(name);
    startShared(name);
    std::map<std::string, std::set<std::string>> reached;
    for (const std::string& who : players()) {
      const CPersonage* personage = personages.FindPersonage(who);
      ASSERT_NE(personage, nullptr) << who;
      const auto& starters = personages.GetStartPersonages();
      reached[who] = reachedBy(*personage, std::find(starters.begin(), starters.end(), who) != starters.end());
    }

    for (const auto& [who, where] : reached) {
      SCOPED_TRACE(who);
      const CPersonage& personage = *personages.FindPersonage(who);
      for (const CFindItemsGroup& group : personage.GetInvestigationInfo().tasks) {
        if (handedDone(personage, group.GetName()))
          continue;
        for (const CFindItem& entry : group.items) {
          const bool set = std::any_of(where.begin(), where.end(), [&](const std::string& room) {
            return setsTask(personage, room, entry.name, entry.kind);
          }) || eventSetsTask(where, entry.name, entry.kind);
          EXPECT_TRUE(set) << "nothing " << who << " reaches sets the notepad's " << entry.name << " (kind " << entry.kind
                           << ")";
        }
      }
      for (const auto& [room, record] : personage.GetRoomInfos()) {
        for (const CFindItemsGroup& group : record.tasks) {
          EXPECT_TRUE(group.items.empty() || where.count(room))
              << who << " has a list in " << room << " and never reaches it (" << group.GetName() << ")";
          for (const CFindItem& entry : group.items) {
            EXPECT_TRUE(setsTask(personage, room, entry.name, entry.kind) || eventSetsTask({room}, entry.name, entry.kind))
                << "nothing in " << room << " sets " << who << "'s " << entry.name << " (kind " << entry.kind << ")";
          }
        }
      }
    }

    // The case file's page of the case: each card is handed out by a room a player reaches.
    std::string page = name;
    std::transform(page.begin(), page.end(), page.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    std::size_t cards = 0;
    for (const auto& thumbnail : rooms->GetRoom("InvCards")->GetItemManager().GetItems()) {
      if (thumbnail->GetName().rfind("ICO_", 0) != 0 || thumbnail->GetGroup() != page)
        continue;
      ++cards;
      const std::string card = thumbnail->GetName().substr(4);
      bool opened = false;
      for (const auto& [who, where] : reached)
        for (const std::string& room : where) {
          const CRoomBase& inRoom = *rooms->GetRoom(room);
          const auto granted = kCardsOfRooms.find(inRoom.GetClassName());
          opened = opened || (granted != kCardsOfRooms.end() && granted->second == card) ||
                   (rooms->HasItem(room, card) && rooms->GetItem(room, card)->IsInventoryItem() &&
                    personages.FindPersonage(who)->GetClickUseText(ItemPath(room, card)) == "INVCARD");
        }
      EXPECT_TRUE(opened) << "no room a player reaches hands out the card " << card;
    }
    EXPECT_GT(cards, 0u) << "the case file has no page " << page;

    // What shows each tip, by the tip events' own rules, in the rooms each player reaches,
    // carrying what she is ever given.
    for (const auto& [who, where] : reached) {
      const CPersonage& personage = *personages.FindPersonage(who);
      const CTipEvents::Carries carried = [&](const std::string& item) { return carries(personage, item); };
      for (const std::string& room : where)
        for (const std::string& tip : CTipEvents::TipsOfRoom(*rooms->GetRoom(room), carried))
          meet(tip, name);
    }
  }
  const aOptionsFile tips("gamedata:tips.ini");
  std::size_t count = 0;
  for (const aOptionsFile::Section& section : tips.getSections()) {
    if (section.name == "General")
      continue;
    ++count;
    EXPECT_TRUE(tipsMet.count(section.name)) << "no case shows the tip " << section.name;
  }
  EXPECT_GT(count, 0u);
}

// Every room a player reaches where she has work (a spot to use, an item she needs, hints)
// names it on her notepad, so no room she works in shows a blank page.
TEST_F(DemoReachability, EveryRoomAPlayerWorksInNamesItOnTheNotepad) {
  std::size_t worked = 0;
  for (const std::string& name : test::DemoCases(kProgram + "GameData/_Investigations")) {
    SCOPED_TRACE(name);
    startShared(name);
    for (const std::string& who : players()) {
      const auto& starters = personages.GetStartPersonages();
      const CPersonage& personage = *personages.FindPersonage(who);
      for (const std::string& room : reachedBy(personage, std::find(starters.begin(), starters.end(), who) != starters.end())) {
        // The map and the case file are the panel's, not places of work.
        if (std::find(std::begin(kSharedRooms), std::end(kSharedRooms), room) != std::end(kSharedRooms) ||
            !hasWork(who, room))
          continue;
        ++worked;
        EXPECT_TRUE(notepadNames(personage, room)) << who << " has work in " << room << " and a blank notepad there";
      }
    }
  }
  EXPECT_GT(worked, 20u);
}

// No case is won past an open task of a notepad: the case's win waits, through the events it
// comes after, for every task of every list of each player.
TEST_F(DemoReachability, NoCaseIsWonPastAnOpenNotepadTask) {
  for (const std::string& name : test::DemoCases(kProgram + "GameData/_Investigations")) {
    SCOPED_TRACE(name);
    startShared(name);
    const std::vector<const CSpyEventBase*> waited = waitedByTheWin();
    ASSERT_FALSE(waited.empty()) << "the case has no win";
    for (const std::string& who : players()) {
      const CPersonage& personage = *personages.FindPersonage(who);
      for (const CFindItemsGroup& group : personage.GetInvestigationInfo().tasks)
        EXPECT_TRUE(group.items.empty() || waitFor(waited, personage, "", group, false))
            << "the win waits for nothing that ends " << who << "'s task " << group.GetName();
      for (const auto& [room, record] : personage.GetRoomInfos())
        for (const CFindItemsGroup& group : record.tasks) {
          const bool drawn = std::any_of(record.iSpyTasks.begin(), record.iSpyTasks.end(),
                                         [&group](const CFindItemsGroup& draw) { return draw.IsSameGroup(group); });
          EXPECT_TRUE(group.items.empty() || waitFor(waited, personage, room, group, drawn))
              << "the win waits for nothing that ends " << who << "'s task " << group.GetName() << " in " << room;
        }
    }
  }
}

// A puzzle whose notepad title says what it asks (a title over no task of its own) says it is
// done once the case counts it complete: an event of the case or the room gives the room a new
// title after the completion, or on the same condition.
TEST_F(DemoReachability, EveryPuzzlesTitleChangesOnceTheCaseCountsItDone) {
  std::size_t titled = 0;
  for (const std::string& name : test::DemoCases(kProgram + "GameData/_Investigations")) {
    SCOPED_TRACE(name);
    startShared(name);
    const auto events = caseEvents();
    for (const auto& [owner, completion] : events) {
      if (completion->GetClassName() != SpyEvents::EPuzzleComplete::GetClassStaticName())
        continue;
      std::set<std::string> puzzles;
      for (const std::string& entry : completion->GetVisibilityItems())
        puzzles.insert(ItemPath(entry).room);
      for (const std::string& room : puzzles)
        for (const std::string& who : players()) {
          const auto& records = personages.FindPersonage(who)->GetRoomInfos();
          const auto record = records.find(room);
          if (record == records.end() || record->second.roomTask.empty() || !record->second.tasks.empty())
            continue;
          ++titled;
          const std::vector<std::string>& condition = completion->GetVisibilityItems();
          const bool retitled = std::any_of(events.begin(), events.end(), [&](const auto& entry) {
            const CSpyEventBase& event = *entry.second;
            const std::vector<std::string>& after = event.GetAfterEvents();
            const std::vector<std::string>& seen = event.GetVisibilityItems();
            return event.GetClassName() == SpyEvents::EChangePersonageInfo::GetClassStaticName() &&
                   event.GetString(Key::Item) == room + ":ROOM" && event.GetString(Key::TypeInfo) == "RoomTask" &&
                   (std::find(after.begin(), after.end(), completion->GetName()) != after.end() ||
                    std::all_of(condition.begin(), condition.end(), [&seen](const std::string& item) {
                      return std::find(seen.begin(), seen.end(), item) != seen.end();
                    }));
          });
          EXPECT_TRUE(retitled) << who << "'s title in " << room << " still asks for it after " << completion->GetName();
        }
    }
  }
  EXPECT_GT(titled, 10u);
}

// Every record a case writes reads back whole with the numbers of its rooms' files at the ends
// of what the game reads (GetParam: the high or the low end): places, sizes, zooms and the keys
// of room.ini that give places (a start cell, a render delta, a point or a rectangle) are set
// to the ends of the 32-bit integers, which the readers hold to their ranges. Each case is
// started as the game starts one, its rooms placed in the room view, entered and run; the
// records of its rooms (their objects', items', events' and their own), of its personages and
// their inventories and of the case itself are saved, the case is started again as the game
// starts it to restore a save, and each record is read back, children's first.
// One end of the ranges: the number written into the files, and the place an object's X
// written so is held to.
struct RangeEnd {
  const char* name;
  const char* written;
  float place;
};

void PrintTo(const RangeEnd& end, std::ostream* out) { *out << end.name; }

class DemoRecords : public DemoRooms, public ::testing::WithParamInterface<RangeEnd> {
protected:
  // The files rewritten, by name; every other file of the program folder is linked as it is.
  enum class Kind { Layouts, Objects, Items, Room };
  static inline const std::map<std::string, Kind> kRewritten = {
      {"layouts.list", Kind::Layouts}, {"objects.ini", Kind::Objects},  {"items.ini", Kind::Items},
      {"items_ext.ini", Kind::Items},  {"room.ini", Kind::Room},        {"room_ext.ini", Kind::Room}};
  // Keys of objects and layouts; of items; and, as a pattern, of rooms.
  static inline const std::set<std::string> kObjectKeys = {"X", "Y", "Width", "Height", "ZoomX", "ZoomY"};
  static inline const std::set<std::string> kItemKeys = {"CursorHotSpot"};
  static inline const std::regex kRoomKeys{
      R"(((^|\.)(x|y|dx|dy|x\d|y\d|yN)|Pos|Point|_point|Delta|Rect|Zoom|^lightR|^words(x|y|dx))$)"};

  void TearDown() override {
    investigation.Unload();
    DemoRooms::TearDown();
  }

  // The numbers of a value (separated by blanks or commas) each set to the end; a value holding
  // anything else is kept.
  static std::string pushed(const std::string& value) {
    static const std::regex numbers(R"(\s*-?[0-9.]+([\s,]+-?[0-9.]+)*\s*)");
    static const std::regex number(R"(-?[0-9.]+)");
    return std::regex_match(value, numbers) ? std::regex_replace(value, number, GetParam().written) : value;
  }
  static bool pushes(Kind kind, const std::string& key) {
    switch (kind) {
    case Kind::Layouts:
    case Kind::Objects:
      return kObjectKeys.count(key) != 0;
    case Kind::Items:
      return kItemKeys.count(key) != 0;
    case Kind::Room:
      return std::regex_search(key, kRoomKeys);
    }
    return false;
  }
  // The file with its pushed keys' values set to the end: the "key=value" lines of an ini
  // file, the "key=value" pairs in the braces of a layout line.
  static std::string rewritten(const std::string& text, Kind kind) {
    static const std::regex iniPair(R"(^(\s*)([^=;\[]+?)(\s*=)(.*)$)");
    static const std::regex layoutPair(R"(([{,]\s*)(\w+)(\s*=)([^,}]*))");
    const std::regex& pattern = kind == Kind::Layouts ? layoutPair : iniPair;
    std::istringstream lines(text);
    std::string out;
    for (std::string line; std::getline(lines, line); out += '\n') {
      auto last = line.cbegin();
      for (std::sregex_iterator match(line.begin(), line.end(), pattern), end; match != end; ++match) {
        out.append(last, (*match)[0].first);
        const std::string key = (*match)[2];
        out += (*match)[1].str() + key + (*match)[3].str() +
               (pushes(kind, key) ? pushed((*match)[4]) : (*match)[4].str());
        last = (*match)[0].second;
      }
      out.append(last, line.cend());
    }
    return out;
  }

  // The program folder's game data under the fixture folder, its room files rewritten; the
  // program assign names it from now on.
  void useRewrittenProgram() {
    const fs::path root = fs::path(dir.str()) / "program";
    const fs::path data = fs::path(kProgram) / "GameData";
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(data)) {
      const fs::path copy = root / "GameData" / fs::relative(entry.path(), data);
      if (entry.is_directory()) {
        fs::create_directories(copy);
      } else if (const auto kind = kRewritten.find(entry.path().filename().string()); kind != kRewritten.end()) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ofstream(copy, std::ios::binary) << rewritten(std::string(std::istreambuf_iterator<char>(in), {}),
                                                           kind->second);
      } else {
        fs::create_symlink(entry.path(), copy);
      }
    }
    useProgram(root.string() + "/");
  }

  // What a save holds of the case, children's records first, with what each is.
  std::vector<std::pair<SaveLoadEntity*, std::string>> caseRecords() {
    std::vector<std::pair<SaveLoadEntity*, std::string>> records;
    const aStringList caseRooms(investigation.GetFolder() + "_rooms.list");
    std::vector<std::string> names = caseRooms.getLines();
    names.insert(names.end(), std::begin(kSharedRooms), std::end(kSharedRooms));
    for (const std::string& name : names) {
      CRoomBase& room = *rooms->GetRoom(name);
      CSpyItemManager& items = room.GetItemManager();
      records.insert(records.end(), {{&items.GetObjManager(), "the objects of " + name},
                                     {&items, "the items of " + name},
                                     {&room.GetEventsManager(), "the events of " + name},
                                     {&room, "the room " + name}});
    }
    for (const auto& personage : personages.GetPersonages())
      records.insert(records.end(), {{&personage->GetInventory(), "the inventory of " + personage->GetName()},
                                     {personage.get(), "the personage " + personage->GetName()}});
    records.insert(records.end(), {{&personages, "the personages"}, {&investigation, "the case"}});
    return records;
  }

  CInvestigation investigation;
};

TEST_P(DemoRecords, EveryRecordOfEachCaseReadsBackWhole) {
  useRewrittenProgram();
  for (const std::string& name : test::DemoCases(kProgram + "GameData/_Investigations")) {
    SCOPED_TRACE(name);
    startCase(investigation, name, true);
    ASSERT_EQ(investigation.GetState(), CInvestigation::kStarted);
    investigation.Entry();
    std::size_t itemsAtTheEnd = 0;
    for (const auto& [entity, what] : caseRecords())
      if (auto* room = dynamic_cast<CRoomBase*>(entity)) {
        for (const auto& item : room->GetItemManager().GetItems())
          itemsAtTheEnd += item->GetInitialPosition().x == GetParam().place;
        room->Enter(nullptr);
        for (int frame = 0; frame < 4; ++frame)
          room->Update(0.25f, false);
        room->Leave();
      }
    EXPECT_GT(itemsAtTheEnd, 0u) << "the rewritten files are not the ones read";
    std::vector<std::vector<std::uint8_t>> saved;
    for (const auto& [entity, what] : caseRecords()) {
      SaveLoadSystem system;
      SaveWriter out(saved.emplace_back(), SaveLoadSystem::kMaxFileBytes);
      entity->SaveSelf(system, out);
    }
    investigation.Start(false);
    const auto records = caseRecords();
    ASSERT_EQ(records.size(), saved.size());
    for (std::size_t record = 0; record < records.size(); ++record) {
      SaveLoadSystem system;
      SaveReader in(saved[record].data(), saved[record].data() + saved[record].size());
      records[record].first->LoadSelf(system, in);
      EXPECT_FALSE(in.failed()) << records[record].second << " is refused";
      EXPECT_EQ(in.remaining(), 0u) << records[record].second << " is not read whole";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(RangeEnds, DemoRecords,
                         ::testing::Values(RangeEnd{"High", "2147483647", 32767.f},
                                           RangeEnd{"Low", "-2147483648", -32768.f}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
