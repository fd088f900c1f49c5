// The street room over its tracker: the arrangement on the first entry, the tracked groups
// hidden on leaving unless by the steps, shown again on coming back until the sign shows, the
// hint button's answer, the signal through the room's frames, and the record.
#include "game/SpyGame/Rooms/Puzzles/CQuenbysVictorian.h"

#include "VictorianStreetFixture.h"
#include "game/SpyGame/aObjFactory.h"

#include <string>
#include <vector>

namespace {

// Plays the street room beside one house and follows the tracker that arranges the notepad for
// both. Each test starts from enterStreet(), whose entry into the street builds the tracker. From
// there the tests click, hide items, run frames, or leave and come back, and read the result from
// item visibility, the sign, the hint button or the tracker itself. Hiding an item stands for
// finding it.
class CQuenbysVictorianTest : public test::VictorianStreetFixture {
protected:
  // Three wet groups (two in the street, one in the house) and two dry ones the tracker drops.
  CQuenbysVictorian& enterStreet() {
    // The flag puts an item in the street when true and in the house when false, so WET_RAIL and
    // CAT lie in the house.
    buildStreet({{"WET_DOOR", true}, {"WET_RAIL", false}, {"LAMP", true}, {"WET_FENCE", true}, {"CAT", false}});
    house().Leave();
    street().Enter(nullptr);
    return street();
  }
};

TEST_F(CQuenbysVictorianTest, TheFirstEntryArrangesTheNotepadOnce) {
  ASSERT_TRUE(aObjFactory<CRoomBase>::IsRegistered("QuenbysVictorian"));
  CQuenbysVictorian& room = enterStreet();
  EXPECT_EQ(room.GetClassName(), "QuenbysVictorian");
  ASSERT_NE(room.GetSpyTasks(), nullptr);
  EXPECT_TRUE(room.GetSpyTasks()->IsBuilt());
  EXPECT_EQ(room.GetSpyTasks()->GetKeptGroups().size(), 3u);
  EXPECT_TRUE(room.GetItem("LAMP")->IsDisabled());
  EXPECT_TRUE(house().GetItem("CAT")->IsDisabled());
  EXPECT_TRUE(room.IsHideGroupsOnLeave());
  room.Reset();
  EXPECT_FALSE(room.GetSpyTasks()->IsBuilt()) << "every reset makes a new tracker";
}

TEST_F(CQuenbysVictorianTest, LeavingHidesTheTrackedGroupsUnlessTheLastClickWasTheSteps) {
  struct Case {
    const char* name;
    std::vector<const char*> clicks;
    bool shownAfterLeaving;
  };
  // Order decides the last two rows: the gate after the steps brings the hiding back, and the
  // steps after the gate cancel it. A room that only remembered whether the steps were ever
  // clicked would fail the fourth row.
  const Case cases[] = {
      {"no click", {}, false},
      {"steps", {"#N_STEPS_2743"}, true},
      {"another item", {"GATE"}, false},
      {"steps, then another item", {"#N_STEPS_2743", "GATE"}, false},
      {"another item, then steps", {"GATE", "#N_STEPS_2743"}, true},
  };
  // One room serves all the rows. Each ends with an entry that shows the groups again, so the next
  // starts from the same state.
  CQuenbysVictorian& room = enterStreet();
  // The reference is taken before the first leaving. Its size is checked because an empty list
  // would make the comparisons below pass for nothing.
  const std::vector<std::string> tracked = notepadNames(true);
  ASSERT_EQ(tracked.size(), 3u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* item : c.clicks)
      click(room, item);
    room.Leave();
    EXPECT_EQ(notepadNames(true), c.shownAfterLeaving ? tracked : std::vector<std::string>{});
    room.Enter(nullptr);
    EXPECT_EQ(notepadNames(true), tracked) << "coming back shows them";
  }
}

TEST_F(CQuenbysVictorianTest, OnceTheSignShowsComingBackLeavesTheGroupsHidden) {
  CQuenbysVictorian& room = enterStreet();
  for (const char* item : {"WET_DOOR", "WET_RAIL", "WET_FENCE"})
    streetItem(item)->SetVisible(false);
  // The sign is lit by a frame, not by the hiding itself, so one has to run before the room is
  // left.
  frame(room, 0.1f);
  ASSERT_TRUE(room.GetItem("ALL_SPY_ITEMS_FOUND")->IsVisible());
  room.Leave();
  room.Enter(nullptr);
  EXPECT_EQ(notepadNames(true), std::vector<std::string>{});
}

TEST_F(CQuenbysVictorianTest, APassiveFrameHoldsTheTracker) {
  CQuenbysVictorian& room = enterStreet();
  for (const char* item : {"WET_DOOR", "WET_RAIL", "WET_FENCE"})
    streetItem(item)->SetVisible(false);
  // The third argument makes the frame passive. It lasts 0.5 s, longer than the 0.1 s that lights
  // the sign in the test above, so a lack of time is not what keeps it dark.
  frame(room, 0.5f, true);
  EXPECT_FALSE(room.GetItem("ALL_SPY_ITEMS_FOUND")->IsVisible());
}

TEST_F(CQuenbysVictorianTest, HintsOnlyForOpenItemsHereAndNotWhileOneRuns) {
  CQuenbysVictorian& room = enterStreet();
  EXPECT_TRUE(room.HasHints());
  room.ShowHintForItem("WET_DOOR");
  EXPECT_FALSE(room.HasHints()) << "a hint is running";
  // The hint is stopped before the items are hidden, since a running one alone makes HasHints
  // false and would mask what the next checks look at.
  room.StopHintForItem(room.GetItem("WET_DOOR"));
  EXPECT_TRUE(room.HasHints());
  room.GetItem("WET_DOOR")->SetVisible(false);
  EXPECT_TRUE(room.HasHints()) << "WET_FENCE is left";
  room.GetItem("WET_FENCE")->SetVisible(false);
  EXPECT_FALSE(room.HasHints()) << "only the house holds one now";
}

TEST_F(CQuenbysVictorianTest, TheHousesFindTheStreetsTrackerOnlyInAStreetRoom) {
  CQuenbysVictorian& room = enterStreet();
  EXPECT_EQ(CQuenbysVictorian::FindStreetTasks(&rooms), room.GetSpyTasks());
  EXPECT_EQ(CQuenbysVictorian::FindStreetTasks(nullptr), nullptr);
  // A manager without rooms: the lookup has to answer null quietly, and the complaints check at
  // the end confirms that nothing was logged.
  CRoomsManager other;
  EXPECT_EQ(CQuenbysVictorian::FindStreetTasks(&other), nullptr);
  // A plain room under the street's name is no street.
  writePuzzle(kStreet, HouseFiles({}));
  ASSERT_TRUE(other.AddRoom(kStreet, roomsFolder + kStreet + "/", investigation.get()));
  EXPECT_EQ(CQuenbysVictorian::FindStreetTasks(&other), nullptr);
  EXPECT_EQ(complaintsAbout({"Cannot find room", kStreet}), std::vector<std::string>{});
}

TEST_F(CQuenbysVictorianTest, TheRecordRoundTripsAndACutOneFails) {
  CQuenbysVictorian& room = enterStreet();
  click(room, "#N_STEPS_2743");
  frame(room, 0.05f);
  // Entry sets this flag to true, so the record is taken with it false; a load that left the entry
  // value in place would then be noticed.
  ASSERT_FALSE(room.IsHideGroupsOnLeave());
  ExpectRoundTrip(room, {kStreet, kHouse});
  auto& fresh = dynamic_cast<CQuenbysVictorian&>(*freshRooms->GetRoom(kStreet));
  EXPECT_FALSE(fresh.IsHideGroupsOnLeave());
  ASSERT_NE(fresh.GetSpyTasks(), nullptr);
  EXPECT_EQ(fresh.GetSpyTasks()->GetKeptGroups(), room.GetSpyTasks()->GetKeptGroups());
  EXPECT_TRUE(fresh.GetSpyTasks()->IsBuilt());
  ExpectCutLoadsFail(room, {kStreet, kHouse});
}

} // namespace
