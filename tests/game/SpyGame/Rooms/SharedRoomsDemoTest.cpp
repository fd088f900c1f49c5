// The demo's shared rooms as the game builds them from the program folder (each from its own
// folder under _Locations/Global/, which holds its item file too): the map's pins lead to the
// cases' rooms, show for the personages each case's GlobalMap.AI files name over the case's own
// picture of the map, hover with their sound and carry their tooltips; every card of the case file has its thumbnail on the page and a
// big picture the card dialog can show.
#include "GlobalRoomsFixture.h"
#include "game/SpyGame/Rooms/CGlobalMap.h"
#include "game/SpyGame/Rooms/CInvCards.h"

#include "game/SpyGame/Items/CSpyItemDoor.h"
#include "gfx/a_image.h"
#include "util/aLocaleServer.h"

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>

namespace {

const std::string kProgram = std::string(OVK_PROGRAM_DIR) + "/";
constexpr const char* kCaseFolder = "gamedata:_Investigations/Nightingale/";

class SharedRoomsDemo : public test::GlobalRoomsFixture {
protected:
  void SetUp() override {
    GlobalRoomsFixture::SetUp();
    if (!useProgramFolder("GameData/_Locations/Global/GlobalMap/room.ini"))
      GTEST_SKIP() << "the demo data is not built";
    // Besides the common pictures and sounds, the particles the case's rooms take.
    resources->GetImageManager().AddListToTask("images:Particles/_images.list", "Particles", "");
    resources->GetParticleManager().AddListToTask("particles:_particles.list", "", "");
  }
  // The shared room as the game adds it, with the case's rooms it may lead to.
  void build(const char* shared, const std::string& caseFolder = kCaseFolder,
             std::initializer_list<const char*> caseRooms = {"Office", "CrimeScene"}) {
    ASSERT_TRUE(rooms->AddRoom(shared, std::string("gamedata:_Locations/Global/") + shared + "/", nullptr));
    for (const char* room : caseRooms)
      if (std::filesystem::exists(kProgram + "GameData/_Locations/Rooms/" + room + "/room.ini"))
        rooms->AddRoom(room, caseFolder + room + "/", nullptr);
    resources->StartLoading();
    while (!resources->IsLoaded())
      resources->LoadStep();
    rooms->AfterLoadInitRoom(shared, nullptr, nullptr);
    rooms->GetRoom(shared)->Reset();
  }
};

class GlobalMapRoomDemoTest : public SharedRoomsDemo {
protected:
  // The personages' map files read as the investigation's build reads them, then a new
  // game's start; every section names an item of the map.
  void readMapFiles(const std::string& caseFolder = kCaseFolder,
                    std::initializer_list<const char*> names = {"Maren", "Brynn"}) {
    const std::string folder = caseFolder + "GlobalMap.AI/";
    for (const char* name : names) {
      const aOptionsFile file(folder + name + ".ai");
      ASSERT_FALSE(file.getSections().empty()) << name;
      for (const aOptionsFile::Section& section : file.getSections())
        EXPECT_TRUE(rooms->GetRoom("GlobalMap")->GetItemManager().HasItem(section.name)) << section.name;
    }
    personages.LoadRoomAiDataForAll(folder, "GlobalMap");
    personages.StartPersonages(false);
  }
  // The map shows that picture of itself alone: each case's own pencil marks, none of another's.
  static void expectBackground(CGlobalMap& map, const std::string& shown) {
    for (const char* background : {"GLOBAL", "MAP_NIGHTINGALE", "MAP_GASLIGHT"})
      EXPECT_EQ(map.GetItem(background)->IsVisible(), background == shown) << background;
  }
};

// Case 1: Maren's map holds her office, the club is Brynn's; Brynn may also go to the office
// for the client's letter in its evidence box.
TEST_F(GlobalMapRoomDemoTest, MarenTravelsToHerOfficeBrynnToTheOfficeAndTheClub) {
  build("GlobalMap");
  auto& map = room<CGlobalMap>("GlobalMap");
  ASSERT_NE(map.GetHoverSound(), nullptr);
  readMapFiles();
  const std::pair<const char*, const char*> pins[] = {{"PIN_OFFICE", "Office"}, {"PIN_CLUB", "CrimeScene"}};
  for (const auto& [pin, target] : pins) {
    EXPECT_EQ(map.FindLocation(target), map.GetItem(pin)) << pin;
    EXPECT_NE(aLocaleServer::getInstance()->findText(pin, "GlobalMap"), nullptr) << pin << ": its tooltip";
  }
  map.Enter(nullptr);
  EXPECT_EQ(map.GetItem("PIN_OFFICE")->IsVisible(), rooms->HasRoom("Office"));
  EXPECT_FALSE(map.GetItem("PIN_CLUB")->IsVisible()) << "the club is Brynn's";
  expectBackground(map, rooms->HasRoom("Office") ? "MAP_NIGHTINGALE" : "GLOBAL");
  personages.SelectPersonage("Brynn");
  map.BindPersonage();
  EXPECT_EQ(map.GetItem("PIN_OFFICE")->IsVisible(), rooms->HasRoom("Office"));
  EXPECT_EQ(map.GetItem("PIN_CLUB")->IsVisible(), rooms->HasRoom("CrimeScene"));
  expectBackground(map, rooms->HasRoom("CrimeScene") ? "MAP_NIGHTINGALE" : "GLOBAL");
  EXPECT_TRUE(log.lines().empty()) << log.raw();
}

// Case 2 plays on the same map: Maren may travel to the Row, the station and the terrace with
// its day nursery and Mrs Quenby's house, and the first case's pins stay hidden.
TEST_F(GlobalMapRoomDemoTest, InTheSecondCaseMarenMayTravelToTheRowAndTheStation) {
  const std::string gaslight = "gamedata:_Investigations/Gaslight/";
  build("GlobalMap", gaslight, {"GaslightRow", "Station", "QuenbysVictorian", "VarnetsDayCare", "QuenbysHouse"});
  auto& map = room<CGlobalMap>("GlobalMap");
  readMapFiles(gaslight, {"Maren"});
  map.Enter(nullptr);
  const std::pair<const char*, const char*> pins[] = {{"PIN_ROW", "GaslightRow"},
                                                      {"PIN_STATION", "Station"},
                                                      {"PIN_TERRACE", "QuenbysVictorian"},
                                                      {"PIN_NURSERY", "VarnetsDayCare"},
                                                      {"PIN_QUENBY", "QuenbysHouse"}};
  for (const auto& [pin, target] : pins) {
    EXPECT_EQ(map.FindLocation(target), map.GetItem(pin)) << pin;
    EXPECT_TRUE(map.GetItem(pin)->IsVisible()) << pin;
    EXPECT_NE(aLocaleServer::getInstance()->findText(pin, "GlobalMap"), nullptr) << pin << ": its tooltip";
  }
  for (const char* pin : {"PIN_OFFICE", "PIN_CLUB"})
    EXPECT_FALSE(map.GetItem(pin)->IsVisible()) << pin;
  expectBackground(map, "MAP_GASLIGHT");
  EXPECT_TRUE(log.lines().empty()) << log.raw();
}

class InvCardsRoomDemoTest : public SharedRoomsDemo {};

TEST_F(InvCardsRoomDemoTest, EveryCardHasItsThumbnailOnThePageAndABigPicture) {
  build("InvCards");
  auto& cards = room<CInvCards>("InvCards");
  for (const char* card : {"VERA_LIND", "FELIX_ARDENT", "PAWN_TICKET"}) {
    SCOPED_TRACE(card);
    const CSpyItem* thumbnail = cards.GetItem(std::string("ICO_") + card);
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_TRUE(thumbnail->IsInventoryItem());
    EXPECT_FALSE(thumbnail->IsISpyItem());
    EXPECT_EQ(thumbnail->GetGroup(), "NIGHTINGALE");
    const std::shared_ptr<aImage> picture = cards.GetBigImage(thumbnail->GetName());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getWidth(), 400);
    EXPECT_TRUE(cards.OpenNewCard(card, "Nightingale"));
  }
  cards.ShowGroup(cards.GetItem("NIGHTINGALE_TAB")->GetUserData(), true);
  for (const char* item : {"NIGHTINGALE_OPENED", "CLOSE", "ICO_VERA_LIND", "ICO_FELIX_ARDENT", "ICO_PAWN_TICKET"})
    EXPECT_TRUE(cards.GetItem(item)->IsVisible()) << item;
  cards.ShowGroup(cards.GetItem("CLOSE")->GetUserData(), false);
  EXPECT_FALSE(cards.GetItem("NIGHTINGALE_OPENED")->IsVisible());
  EXPECT_TRUE(log.lines().empty()) << log.raw();
}

} // namespace
