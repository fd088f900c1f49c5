// The rooms manager: the folder a room is taken from, its class from room.ini, the log lines
// of a missing folder, an unknown class and a misnamed class, look-ups by exact name; and
// the base room's folders, resource lists, position and zoom.
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "game/CGameIni.h"
#include "game/ShellFixture.h"
#include "support/TgaWriter.h"

#include <gtest/gtest.h>

namespace {

// Registered under a name its instances do not give back.
class MisnamedRoom : public CRoomBase {
public:
  static std::string GetClassStaticName() { return "MisnamedRoom"; }
  static CRoomBase* Create() { return new MisnamedRoom(); }
  std::string GetClassName() const override { return "Other"; }
};
const bool kMisnamedRegistered = aObjFactory<CRoomBase>::RegisterClass<MisnamedRoom>();

class CRoomsManagerTest : public test::ShellFixture {
protected:
  void SetUp() override {
    ShellFixture::SetUp();
    app->getFileServer().setAssign("gamedata", dir.str() + "GameData/");
    app->getFileServer().setAssign("language", dir.str() + "GameData/Language/English/");
  }
  // A room folder under _Locations/ with its room.ini.
  void TearDown() override {
    roomsOwner.reset(); // the rooms go before the resource manager, as in the game
    ShellFixture::TearDown();
  }
  // A room folder under _Locations/ with its room.ini and its (empty) image list.
  void writeRoom(const std::string& subFolder, const std::string& room, const std::string& className) {
    dir.write("GameData/_Locations/" + subFolder + room + "/room.ini", "[Room]\nClass=" + className + "\n");
    dir.write("GameData/_Locations/" + subFolder + room + "/Images/_images.list", "");
  }

  std::unique_ptr<CRoomsManager> roomsOwner = std::make_unique<CRoomsManager>();
  CRoomsManager& rooms = *roomsOwner;
};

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

  resources->StartLoading();
  while (!resources->IsLoaded())
    resources->LoadStep();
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
  CGameIni settings;
  dir.write("GameData/_Locations/Rooms/Office/room.ini", "[Room]\nClass=RoomBase\nInternalLanguage=English\n");
  dir.write("GameData/_Locations/Rooms/Hall/room.ini", "[Room]\nClass=RoomBase\nInternalLanguage=Deutsch\n");
  ASSERT_TRUE(rooms.AddRoom("Office", "", nullptr));
  ASSERT_TRUE(rooms.AddRoom("Hall", "", nullptr));
  EXPECT_EQ(rooms.GetRoom("Office")->GetTextFolder(), "gamedata:_Locations/Rooms/Office/Locale/");
  EXPECT_EQ(rooms.GetRoom("Hall")->GetTextFolder(), "language:_Locations/Rooms/Hall/");
}

TEST(CRoomBase, PositionAndZoomStayWhereTheirReferencesPoint) {
  CRoomBase room;
  aVector2* position = room.GetPositionRef();
  aVector2* zoom = room.GetZoomRef();
  EXPECT_EQ(zoom->x, 1.f);
  room.SetPosition({179.f, 0.f}, nullptr);
  EXPECT_EQ(position->x, 179.f);
  EXPECT_EQ(room.GetViewRect(), aRect(179, 0, 0, 0)) << "a room without size";
  const aRect view(1, 2, 3, 4);
  room.SetPosition({10.f, 20.f}, &view);
  EXPECT_EQ(room.GetViewRect(), view);
  room.SetZoom({0.f, -3.f}, false);
  EXPECT_EQ(zoom->x, 0.01f);
  EXPECT_EQ(zoom->y, 0.01f);
  room.SetItemsAlpha(0.5f);
  EXPECT_EQ(room.GetItemsAlpha(), 0.5f);
  EXPECT_FALSE(room.IsActive());
  EXPECT_EQ(room.GetState(), CRoomBase::kCreated);
}

} // namespace
