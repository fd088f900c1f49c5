// The rooms manager: the folder a room is taken from, its class from room.ini, the log lines
// of a missing folder, an unknown class and a misnamed class, look-ups by exact name; and
// the base room's folders, resource lists, position and zoom.
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/CGameIni.h"
#include "game/SaveLoadSystem.h"
#include "game/SpyGame/CInvestigation.h"
#include "game/SpyGame/Rooms/RoomsFixture.h"
#include "support/TgaWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// Registered under a name its instances do not give back.
class MisnamedRoom : public CRoomBase {
public:
  static std::string GetClassStaticName() { return "MisnamedRoom"; }
  static CRoomBase* Create() { return new MisnamedRoom(); }
  std::string GetClassName() const override { return "Other"; }
};
const bool kMisnamedRegistered = aObjFactory<CRoomBase>::RegisterClass<MisnamedRoom>();

// Writes its name down as it goes (a dropped room is unloaded and destroyed).
class DroppedRoom : public CRoomBase {
public:
  static std::vector<std::string>& Dropped() {
    static std::vector<std::string> names;
    return names;
  }
  static std::string GetClassStaticName() { return "DroppedRoom"; }
  static CRoomBase* Create() { return new DroppedRoom(); }
  std::string GetClassName() const override { return GetClassStaticName(); }
  ~DroppedRoom() override { Dropped().push_back(GetName()); }
};
const bool kDroppedRegistered = aObjFactory<CRoomBase>::RegisterClass<DroppedRoom>();

using CRoomsManagerTest = test::RoomsFixture;

TEST_F(CRoomsManagerTest, TakesTheFirstFolderInOrderAndTheClassItsRoomIniNames) {
  writeRoom("Puzzles/", "Office", "RoomBase");
  writeRoom("Rooms/", "Office", "RoomBase");
  ASSERT_TRUE(rooms.AddRoom("Office", "data:Nightingale/Office/", nullptr));
  CRoomBase* office = rooms.GetRoom("Office");
  ASSERT_NE(office, nullptr);
  EXPECT_EQ(office->GetDataFolder(), "gamedata:_Locations/Rooms/Office/");
  EXPECT_EQ(office->GetTextFolder(), "language:_Locations/Rooms/Office/");
  EXPECT_EQ(office->GetInvestigationRoomFolder(), "data:Nightingale/Office/");
  EXPECT_EQ(office->GetObjectsIniPath(), "language:_Locations/Rooms/Office/objects.ini");
  EXPECT_EQ(office->GetLayoutsListPath(), "language:_Locations/Rooms/Office/layouts.list");
  EXPECT_EQ(office->GetKey(), "RoomBase : Office");
  EXPECT_EQ(office->GetState(), CRoomBase::kListsMade);
  EXPECT_EQ(office->GetRoomsManager(), roomsOwner.get());

  ASSERT_TRUE(rooms.AddRoom("office", "", nullptr));
  EXPECT_NE(rooms.GetRoom("office"), office) << "names differing in case are two rooms";
  EXPECT_EQ(rooms.GetRoom("Office"), office);
  EXPECT_TRUE(log.lines().empty()) << log.raw();
}

TEST_F(CRoomsManagerTest, AMissingFolderAnUnknownClassAndAMisnamedClassAreLogged) {
  EXPECT_FALSE(rooms.AddRoom("Nowhere", "", nullptr));
  EXPECT_TRUE(log.contains("CRoomsManager::AddRoom(). Not found resources for room 'Nowhere'!"));

  writeRoom("CloseUps/", "Desk", "Drawer");
  writeRoom("Puzzles/", "Desk", "RoomBase");
  EXPECT_FALSE(rooms.AddRoom("Desk", "", nullptr));
  EXPECT_TRUE(log.contains("CRoomsManager::AddRoom(). Not find class 'Drawer' for room 'Desk'"));
  EXPECT_FALSE(rooms.HasRoom("Desk")) << "the later folder is not tried";

  dir.write("GameData/_Locations/Rooms/Bare/room.ini", "[Other]\nClass=RoomBase\n");
  EXPECT_FALSE(rooms.AddRoom("Bare", "", nullptr));
  EXPECT_TRUE(log.contains("CRoomsManager::AddRoom(). Not find class '' for room 'Bare'"));

  writeRoom("Rooms/", "Odd", "MisnamedRoom");
  EXPECT_TRUE(rooms.AddRoom("Odd", "", nullptr));
  EXPECT_TRUE(log.contains(
      "Warning, class 'MisnamedRoom' return difference names in methods GetClassStaticName() and GetClassName()."));
  EXPECT_TRUE(rooms.HasRoom("Odd"));
  EXPECT_EQ(rooms.GetRoom("Odd")->GetKey(), "Other : Odd");

  log.clear();
  EXPECT_EQ(rooms.GetRoom("Desk"), nullptr);
  EXPECT_TRUE(log.contains("CRoomManager::GetRoom(). Cannot find room: Desk"));
}

// A room whose room.ini cannot make it is refused with the file named: missing, empty, without
// Class, or naming a class no room has (a path among them).
TEST_F(CRoomsManagerTest, ARoomIniThatMakesNoRoomIsNamedWithTheRoom) {
  // Stands for a room.ini that is a folder.
  static constexpr char kAsFolder[] = "";
  struct Case {
    const char* roomIni; // null: no room.ini in the folder
    const char* fault;
  };
  const Case kCases[] = {
      {nullptr, "is missing"},
      {kAsFolder, "cannot be read (it is a folder)"},
      {"", "is empty"},
      {"; cut before its first line\n", "is empty"},
      {"[Room]\nRoomSize=845 768\n", "names no [Room] Class"},
      {"[Room]\nClass=../../../etc/passwd\n", "[Room] Class '../../../etc/passwd' is no room class"},
      {"[Room]\nClass=roombase\n", "[Room] Class 'roombase' is no room class"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.fault);
    dir.write("GameData/_Locations/Rooms/Office/Images/_images.list", "");
    std::filesystem::remove_all(dir.path() / "GameData/_Locations/Rooms/Office/room.ini");
    if (c.roomIni == kAsFolder)
      std::filesystem::create_directories(dir.path() / "GameData/_Locations/Rooms/Office/room.ini/Old");
    else if (c.roomIni)
      dir.write("GameData/_Locations/Rooms/Office/room.ini", c.roomIni);
    log.clear();
    EXPECT_FALSE(rooms.AddRoom("Office", "", nullptr));
    EXPECT_FALSE(rooms.HasRoom("Office"));
    EXPECT_TRUE(log.contains(std::string("CRoomsManager::AddRoom(). 'gamedata:_Locations/Rooms/Office/room.ini' ") +
                             c.fault + ": room 'Office' refused"))
        << log.raw();
  }
}

// A room name read from data stays in the rooms' folders: no "..", no path from the top and no
// assign or drive.
TEST_F(CRoomsManagerTest, RoomNamesStayInTheirFolders) {
  for (const char* name : {"Office", "Rooms.Old", "a..b", "Sub/Room", ""})
    EXPECT_TRUE(CRoomsManager::StaysInItsFolder(name)) << name;
  for (const char* name : {"..", "../Puzzles/LawArchives", "a/../../b", "..\\x", "/etc", "\\server", "home:x", "C:x"})
    EXPECT_FALSE(CRoomsManager::StaysInItsFolder(name)) << name;
}

TEST_F(CRoomsManagerTest, ARoomRegistersItsListsUnderItsNameAndUnloadsThem) {
  writeRoom("Rooms/", "Office", "RoomBase");
  dir.write("GameData/_Locations/Rooms/Office/room.ini", "[Room]\nClass=RoomBase\nRoomSize=845 768\n");
  dir.write("GameData/_Locations/Rooms/Office/Images/cup.tga", test::makeTga(4, 4, [](int, int) { return ~0u; }));
  dir.write("GameData/_Locations/Rooms/Office/Images/_images.list", "cup.tga 8888 8888\n");
  dir.write("GameData/Language/English/_Locations/Rooms/Office/room.txt", "\xEF\xBB\xBF"
                                                                          "CAPTION = \"M. Lark\"\n");
  ASSERT_TRUE(rooms.AddRoom("Office", "", nullptr));
  CRoomBase* office = rooms.GetRoom("Office");
  office->AfterLoadInit(nullptr, nullptr);
  EXPECT_EQ(office->GetState(), CRoomBase::kListsMade) << "not before the lists are loaded";

  loadResources();
  EXPECT_TRUE(resources->GetImageManager().HasImage("cup", "Office"));
  EXPECT_EQ(resources->GetText("Office:CAPTION", ""), u"M. Lark");
  office->AfterLoadInit(nullptr, nullptr);
  EXPECT_EQ(office->GetState(), CRoomBase::kInitialised);
  EXPECT_EQ(office->GetWidth(), 845);

  office->Unload();
  EXPECT_EQ(office->GetState(), CRoomBase::kAttached);
  EXPECT_FALSE(resources->GetImageManager().HasImage("cup", "Office"));
  EXPECT_EQ(resources->GetTextTable().findText("CAPTION", "Office"), nullptr);
}

TEST_F(CRoomsManagerTest, TextsComeFromTheDataFolderInTheRoomsOwnLanguage) {
  dir.write("GameData/_Locations/Rooms/Office/room.ini", "[Room]\nClass=RoomBase\nInternalLanguage=English\n");
  dir.write("GameData/_Locations/Rooms/Hall/room.ini", "[Room]\nClass=RoomBase\nInternalLanguage=Deutsch\n");
  ASSERT_TRUE(rooms.AddRoom("Office", "", nullptr));
  ASSERT_TRUE(rooms.AddRoom("Hall", "", nullptr));
  EXPECT_EQ(rooms.GetRoom("Office")->GetTextFolder(), "gamedata:_Locations/Rooms/Office/Locale/");
  EXPECT_EQ(rooms.GetRoom("Hall")->GetTextFolder(), "language:_Locations/Rooms/Hall/");
}

TEST_F(CRoomsManagerTest, AnInvestigationsListDrivesItsRoomsOnly) {
  writeRoom("Rooms/", "Office", "RoomBase", "RoomSize=845 768\n");
  writeRoom("CloseUps/", "Desk", "RoomBase", "RoomSize=600 450\n");
  writeRoom("Global/", "GlobalMap", "RoomBase");
  for (const char* room : {"Office", "Desk", "GlobalMap"})
    ASSERT_TRUE(rooms.AddRoom(room, "", nullptr));
  // The first room stays listed behind an editor's byte-order mark.
  dir.write("Case/_rooms.list", "\xEF\xBB\xBF" "Desk\nOffice\nGone\n");

  loadResources();
  log.clear();
  rooms.AfterLoadInitRooms("data:Case/", nullptr, nullptr);
  EXPECT_EQ(rooms.GetRoomsList(), (std::vector<std::string>{"Desk", "Office", "Gone"}));
  EXPECT_EQ(rooms.GetRoom("Office")->GetState(), CRoomBase::kInitialised);
  EXPECT_EQ(rooms.GetRoom("Desk")->GetState(), CRoomBase::kInitialised);
  EXPECT_EQ(rooms.GetRoom("GlobalMap")->GetState(), CRoomBase::kListsMade) << "not listed";
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"CRoomManager::GetRoom(). Cannot find room: Gone"}));

  EXPECT_TRUE(rooms.AfterLoadInitRoom("GlobalMap", nullptr, nullptr));
  EXPECT_FALSE(rooms.AfterLoadInitRoom("Gone", nullptr, nullptr));
  rooms.ResetRooms("data:Case/");
  EXPECT_EQ(rooms.GetRoom("Desk")->GetState(), CRoomBase::kLeft);
  EXPECT_EQ(rooms.GetRoom("GlobalMap")->GetState(), CRoomBase::kInitialised);

  rooms.RemoveRooms("data:Case/");
  EXPECT_FALSE(rooms.HasRoom("Office"));
  EXPECT_FALSE(rooms.HasRoom("Desk"));
  EXPECT_TRUE(rooms.HasRoom("GlobalMap")) << "the shared rooms stay";
}

// A case's rooms go in the reverse of the order they came in (the list's), which is neither the
// order of their names nor its reverse.
TEST_F(CRoomsManagerTest, ACasesRoomsAreUnloadedInTheReverseOfTheirLoadOrder) {
  const std::vector<std::string> listed = {"Office", "Desk", "Hall"};
  std::string list;
  for (const std::string& room : listed) {
    writeRoom("Rooms/", room, "DroppedRoom");
    list += room + "\n";
  }
  writeRoom("Global/", "GlobalMap", "DroppedRoom");
  dir.write("Case/_rooms.list", list);
  ASSERT_TRUE(rooms.AddRoom("GlobalMap", "", nullptr));
  for (const std::string& room : listed)
    ASSERT_TRUE(rooms.AddRoom(room, "data:Case/" + room + "/", nullptr));
  loadResources();
  rooms.AfterLoadInitRooms("data:Case/", nullptr, nullptr);
  DroppedRoom::Dropped().clear();

  rooms.RemoveRooms("data:Case/");
  EXPECT_EQ(DroppedRoom::Dropped(), (std::vector<std::string>{"Hall", "Desk", "Office"}));
  EXPECT_TRUE(rooms.HasRoom("GlobalMap"));
  rooms.RemoveAllRooms();
  DroppedRoom::Dropped().clear();
}

// A room listed twice is added once (a second add would drop the first room and the texts both
// share); a name leading out of the rooms' folders is refused, and so is one its records'
// keys cannot hold whole (a save keeps "Office\0Copy" as "Office"; the list's reader refuses
// it, with the line as an editor shows it). Each is named with the list.
TEST_F(CRoomsManagerTest, ARoomListedTwiceKeepsItsTextsAndANameLeavingTheFoldersIsRefused) {
  writeRoom("Rooms/", "Office", "RoomBase");
  dir.write("GameData/Language/English/_Locations/Rooms/Office/room.txt", "\xEF\xBB\xBFsign = \"Open\"\n");
  writeRoom("Rooms/", "Escape", "RoomBase");
  const std::string list = "GameData/_Investigations/Case/_rooms.list";
  dir.write(list, "Office\n../Rooms/Escape\nOffice\n..\\Escape\n\nOffice\0Copy\n"s);
  CInvestigation investigation;
  investigation.Create(nullptr, &rooms, nullptr);
  investigation.Load("gamedata:_Investigations/", "Case");
  loadResources();
  const std::string path = "gamedata:_Investigations/Case/_rooms.list";
  EXPECT_EQ(rooms.GetRoomsList(), (std::vector<std::string>{"Office"}));
  EXPECT_TRUE(log.contains("CRoomsManager::SetRoomsList(). Room '../Rooms/Escape' in '" + path +
                           "' leads out of the rooms' folders: refused"));
  EXPECT_TRUE(log.contains("CRoomsManager::SetRoomsList(). Room '..\\Escape' in '" + path +
                           "' leads out of the rooms' folders: refused"));
  EXPECT_TRUE(log.contains("CRoomsManager::SetRoomsList(). Room 'Office' is listed twice in '" + path +
                           "': the second is skipped"));
  EXPECT_TRUE(log.contains("aStringList. '" + path +
                           "', line 6 holds a NUL byte, which no name or value may hold: refused: Office\\0Copy"))
      << log.raw();
  EXPECT_EQ(rooms.GetRooms().size(), 1u);
  EXPECT_EQ(resources->GetText("sign", "Office"), u"Open");
}

TEST_F(CRoomsManagerTest, LoadRoomsAddsAnInvestigationsListedRoomsAndSavingWritesEveryCasesRooms) {
  writeRoom("Rooms/", "Office", "RoomBase");
  writeRoom("CloseUps/", "Desk", "RoomBase");
  writeRoom("Rooms/", "Row", "RoomBase");
  dir.write("GameData/_Investigations/First/_rooms.list", "Desk\nOffice\nGone\n");
  dir.write("GameData/_Investigations/First/_investigation.ini", "[Main]\nStartRoom=Office\n");
  dir.write("GameData/_Investigations/Second/_rooms.list", "Row\n");
  CInvestigation first;
  CInvestigation second;
  first.Create(nullptr, &rooms, nullptr);
  second.Create(nullptr, &rooms, nullptr);

  first.Load("gamedata:_Investigations/", "First");
  EXPECT_EQ(rooms.GetKey(), "RoomsManager : First");
  EXPECT_EQ(rooms.GetRoomsList(), (std::vector<std::string>{"Desk", "Office", "Gone"}));
  ASSERT_TRUE(rooms.HasRoom("Desk") && rooms.HasRoom("Office"));
  EXPECT_EQ(rooms.GetRoom("Desk")->GetInvestigationRoomFolder(), "gamedata:_Investigations/First/Desk/");
  EXPECT_EQ(rooms.GetRoom("Desk")->GetInvestigationName(), "First");
  EXPECT_EQ(rooms.GetRoom("Desk")->GetDataFolder(), "gamedata:_Locations/CloseUps/Desk/");
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{"Load investigation: First",
                                      "CRoomsManager::AddRoom(). Not found resources for room 'Gone'!",
                                      "CRoomsManager::LoadRooms(). Room 'Gone' of "
                                      "'gamedata:_Investigations/First/_rooms.list' is left out of the case"}));

  // The next case's rooms join those still held, and the key names it; a save holds them all.
  second.Load("gamedata:_Investigations/", "Second");
  EXPECT_EQ(rooms.GetKey(), "RoomsManager : Second");
  EXPECT_TRUE(rooms.HasRoom("Row") && rooms.HasRoom("Office"));
  const std::string path = dir.str() + "rooms.save";
  SaveLoadSystem saving;
  saving.BeginSave(path, 1);
  saving.SaveEntity(rooms);
  ASSERT_TRUE(saving.Close());
  SaveLoadSystem loading;
  ASSERT_TRUE(loading.BeginLoad(path, 1));
  for (const char* name : {"Desk", "Office", "Row"})
    EXPECT_TRUE(loading.LoadEntity(*rooms.GetRoom(name))) << name;
  EXPECT_TRUE(loading.LoadEntity(rooms));
  loading.Close();
}

} // namespace
