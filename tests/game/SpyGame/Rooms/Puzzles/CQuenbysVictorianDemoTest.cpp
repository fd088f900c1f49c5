// The demo's Victorian street, day care and parlour as the game builds them from the program
// folder: Maren's notepad from the street's behaviour file arranged by the street's tracker
// (the three objects of fresh paint kept, the five others dropped and locked), the sign lit
// once the three are gone; the day care's arrow and hollow; the parlour's books hinted; the
// doors that join the Row, the street, its two rooms and the note.
#include "game/SpyGame/Rooms/Puzzles/CQuenbysHouse.h"
#include "game/SpyGame/Rooms/Puzzles/CQuenbysVictorian.h"
#include "game/SpyGame/Rooms/Puzzles/CVarnetsDayCare.h"

#include "PuzzleRoomFixture.h"
#include "game/SpyGame/Items/CSpyItemDoor.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class GaslightLocationsDemo : public test::PuzzleRoomFixture {
protected:
  void SetUp() override {
    PuzzleRoomFixture::SetUp();
    if (!useGaslightData())
      GTEST_SKIP() << "the demo data is not built";
  }
  // What the three locations' rooms, files, items and texts may complain of.
  std::vector<std::string> locationComplaints() const {
    return complaintsAbout({"Quenbys", "Varnets", "WET_", "TOP_HAT", "MILK_BOTTLE", "BIRDCAGE", "UMBRELLA",
                            "NEWSPAPER", "ALL_SPY", "ARROW", "HOLLOW", "BOOKS", "ClickArrow", "Gaslight"});
  }
};

using CQuenbysVictorianDemoTest = GaslightLocationsDemo;
using CVarnetsDayCareDemoTest = GaslightLocationsDemo;
using CQuenbysHouseDemoTest = GaslightLocationsDemo;

TEST_F(CQuenbysVictorianDemoTest, TheTrackerKeepsTheThreeWetObjectsAndLightsTheSignOnceTheyAreFound) {
  auto& street = playGaslightRoom<CQuenbysVictorian>("QuenbysVictorian");
  // The notepad from the street's behaviour file, then a fresh tracker and a first entry.
  street.Leave();
  ASSERT_TRUE(personage().LoadRoomAiData("gamedata:_Investigations/Gaslight/QuenbysVictorian/", "QuenbysVictorian"));
  ASSERT_EQ(personage().GetInvestigationInfo().tasks.size(), 8u);
  street.Reset();
  street.Enter(nullptr);
  std::vector<std::string> kept = street.GetSpyTasks()->GetKeptGroups();
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"WET_BRUSH", "WET_PAINT_TIN", "WET_RAG"}));
  for (const char* dropped : {"TOP_HAT", "MILK_BOTTLE", "BIRDCAGE", "UMBRELLA", "NEWSPAPER"})
    EXPECT_TRUE(street.GetItem(dropped)->IsLocked()) << dropped;
  EXPECT_TRUE(street.HasHints());
  CSpyItem* sign = street.GetItem("ALL_SPY_ITEMS_FOUND");
  for (const char* found : {"WET_PAINT_TIN", "WET_BRUSH", "WET_RAG"}) {
    frame(street, 0.1f);
    EXPECT_FALSE(sign->IsVisible());
    street.GetItem(found)->SetVisible(false);
  }
  frame(street, 0.1f);
  EXPECT_TRUE(sign->IsVisible());
  EXPECT_EQ(locationComplaints(), std::vector<std::string>{});
}

// A door Maren's behaviour file does not use on herself stays shut: each one here leads where
// the street's plan says and is hers to open.
TEST_F(CQuenbysVictorianDemoTest, TheRowTheStreetItsRoomsAndTheNoteJoinByDoorsMarenOpens) {
  playGaslightRoom<CQuenbysVictorian>("QuenbysVictorian",
                                      {"GaslightRow", "CipherNote", "VarnetsDayCare", "QuenbysHouse"});
  struct Way {
    const char* room;
    const char* item;
    const char* leadsTo;
    const char* className;
  };
  const Way ways[] = {
      {"GaslightRow", "BOARD_TERRACE", "QuenbysVictorian", "Door"},
      {"GaslightRow", "NOTICE_BOARD", "CipherNote", "ZoomRoom"},
      {"QuenbysVictorian", "DOOR_DAYCARE", "VarnetsDayCare", "Door"},
      {"QuenbysVictorian", "DOOR_QUENBY", "QuenbysHouse", "Door"},
      {"QuenbysVictorian", "BOARD_ROW", "GaslightRow", "Door"},
      {"VarnetsDayCare", "STREET_DOOR", "QuenbysVictorian", "Door"},
      {"QuenbysHouse", "STREET_DOOR", "QuenbysVictorian", "Door"},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(std::string(way.room) + ":" + way.item);
    ASSERT_TRUE(personage().LoadRoomAiData(std::string("gamedata:_Investigations/Gaslight/") + way.room + "/", way.room));
    ASSERT_TRUE(rooms.HasItem(way.room, way.item));
    const auto* door = dynamic_cast<const CSpyItemDoor*>(rooms.GetItem(way.room, way.item));
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->GetClassName(), way.className);
    EXPECT_EQ(door->GetUseRoom(), way.leadsTo);
    EXPECT_TRUE(rooms.HasRoom(way.leadsTo));
    EXPECT_TRUE(personage().IsItemUseToOneself(door->GetItemPath()));
  }
  EXPECT_EQ(locationComplaints(), std::vector<std::string>{});
}

TEST_F(CVarnetsDayCareDemoTest, TheArrowsTextThenTheHollow) {
  auto& room = playGaslightRoom<CVarnetsDayCare>("VarnetsDayCare");
  EXPECT_FALSE(room.GetItem("#N_HOLLOW")->IsVisible());
  click(room, "#N_ARROW");
  EXPECT_TRUE(dialogs.GetDialogMessage().IsShown());
  // Slid in, then closed.
  dialogs.GetDialogMessage().Update(1.f);
  dialogs.GetDialogMessage().Hide();
  frame(room, 0.1f);
  EXPECT_TRUE(room.GetItem("#N_HOLLOW")->IsVisible());
  EXPECT_EQ(locationComplaints(), std::vector<std::string>{});
}

TEST_F(CQuenbysHouseDemoTest, AHintRingsTheBooks) {
  auto& room = playGaslightRoom<CQuenbysHouse>("QuenbysHouse");
  ASSERT_TRUE(room.HasHints());
  room.ShowHint();
  EXPECT_EQ(room.GetHintedNames().count("BOOKS"), 1u);
  EXPECT_EQ(locationComplaints(), std::vector<std::string>{});
}

} // namespace
