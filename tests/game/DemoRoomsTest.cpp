// The demo program folder's rooms as the game builds them: every room an investigation lists,
// and every room folder with a room.ini, is created through the rooms manager, loads its
// lists with the shell's common resources, initialises and resets without a complaint; every
// case loads, builds, starts and enters its start room through its investigation.
#include "game/CGameIni.h"
#include "game/DemoCases.h"
#include "game/ShellFixture.h"
#include "game/SpyGame/CInvestigation.h"
#include "game/SpyGame/CPersonage.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/Events/CSpyEventsManager.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Items/CSpyItemDoor.h"
#include "game/SpyGame/Items/ItemPath.h"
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
#include <map>
#include <memory>
#include <set>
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
    aFileServer& files = app->getFileServer();
    files.setAssign("program", kProgram);
    files.setAssign("language", "program:GameData/Language/" + settings.GetLanguage() + "/");
    for (const auto& [name, path] : kAssigns)
      files.setAssign(name, path);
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

  // The case loaded, built with every resource it queued, and started (no dialogs).
  void startCase(CInvestigation& investigation, const std::string& name) {
    investigation.Create(nullptr, rooms.get(), &personages);
    investigation.Load(kInvestigations, name);
    resources->StartLoading();
    while (!resources->IsLoaded())
      resources->LoadStep();
    // What is loaded stays; a next case queues only its own lists, as in the game.
    resources->ClearLoadTasks();
    investigation.Build();
    investigation.Start(false);
  }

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
  for (const std::string& name : test::DemoCases(kProgram + "GameData/_Investigations")) {
    SCOPED_TRACE(name);
    CInvestigation investigation;
    startCase(investigation, name);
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
          EXPECT_TRUE(std::any_of(speakers.begin(), speakers.end(), [&](const std::string& who) {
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
    std::vector<std::string> open{investigation.GetStartRoom(), "GlobalMap"};
    std::set<std::string> reached;
    while (!open.empty()) {
      const std::string name = open.back();
      open.pop_back();
      if (!rooms->HasRoom(name) || !reached.insert(name).second)
        continue;
      for (const auto& item : rooms->GetRoom(name)->GetItemManager().GetItems())
        if (const auto* door = dynamic_cast<const CSpyItemDoor*>(item.get()))
          open.push_back(door->GetUseRoom());
    }
    return reached;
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

} // namespace
