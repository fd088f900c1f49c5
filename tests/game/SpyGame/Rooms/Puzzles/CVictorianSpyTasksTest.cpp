// The street's task tracker on the street and one house: the seeded arrangement of the
// notepad (removals, disabled items, the moves), wet groups kept, empty groups, the open-item
// question, the signal's timing and its missing item, and the record.
#include "game/SpyGame/Rooms/Puzzles/CVictorianSpyTasks.h"

#include "VictorianStreetFixture.h"
#include "game/SaveLoadEntity.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// A street and one house are filled with items, each in a notepad group "G<index>" of its own, and
// a tracker is run over them. BuildTaskList hides and reorders groups in the personage's notepad,
// which trackers made in the same test share, while each tracker keeps its own list of kept
// groups, its timer and its built and done flags. The build draws from a seeded generator, so one
// test repeats the rule with a reference generator and compares the results. After that, Update
// checks at intervals whether an open item is left and shows the street's sign when none is.
class CVictorianSpyTasksTest : public test::VictorianStreetFixture {
protected:
  // Items "ITEM<i>", every wetEvery-th one "WET_ITEM<i>" (none for 0); odd ones in the house.
  static std::vector<StreetItem> Items(std::size_t count, std::size_t wetEvery) {
    std::vector<StreetItem> items;
    for (std::size_t index = 0; index < count; ++index) {
      // Zero is tested first, because index % 0 is undefined. Otherwise index 0 is always wet:
      // Items(8, 3) makes WET_ITEM0, WET_ITEM3 and WET_ITEM6.
      const bool wet = wetEvery != 0 && index % wetEvery == 0;
      items.push_back({(wet ? "WET_ITEM" : "ITEM") + std::to_string(index), index % 2 == 0});
    }
    return items;
  }
  // A new tracker starts unbuilt, but over the same street, rooms and notepad as any earlier one
  // in the test. The personage is set here because the build does nothing without it.
  std::unique_ptr<CVictorianSpyTasks> tracker(bool neverBuild = false) {
    auto made = std::make_unique<CVictorianSpyTasks>(&street(), &rooms, street().GetRoomIni(), neverBuild);
    made->SetPersonage(&personage());
    return made;
  }
};

TEST_F(CVictorianSpyTasksTest, ASeededBuildRemovesTwentyThreeDryGroupsAndMovesTheRest) {
  const std::vector<StreetItem> items = Items(30, 6); // wet: 0, 6, 12, 18, 24
  buildStreet(items);
  auto tasks = tracker();
  // What the rule must do with the same draws: removals among the dry groups still kept, then
  // fifteen moves of the thirty groups.
  test::ReferenceRand draws = seeded(5003);
  // The order is copied before the build, since BuildTaskList rearranges the notepad itself.
  std::vector<std::string> order = notepadNames();
  std::set<std::string> removed;
  // The set counts distinct groups, so a draw that hits a wet group or one already removed is used
  // up without effect. With 25 dry groups and 5 wet ones, 23 removals leave 2 dry and 5 wet, the
  // seven expected below.
  while (removed.size() < 23) {
    const std::size_t g = static_cast<std::size_t>(draws.next()) % 30;
    if (g % 6 != 0)
      removed.insert("G" + std::to_string(g));
  }
  // Both numbers are drawn before the group moves, the source first. Erasing leaves 29 names, so a
  // target of 29 is the end of the list and still a legal place to insert.
  for (int move = 0; move < 15; ++move) {
    const int from = draws.next() % 30;
    const int to = draws.next() % 30;
    const std::string name = order[static_cast<std::size_t>(from)];
    order.erase(order.begin() + from);
    order.insert(order.begin() + std::min(to, 29), name);
  }
  tasks->BuildTaskList();
  EXPECT_TRUE(tasks->IsBuilt());
  EXPECT_EQ(tasks->GetWetWords(), std::vector<std::string>{"WET"});
  // Removed groups stay in the notepad but hidden, so the full list still holds all thirty in the
  // moved order. Passing true lists just the visible ones.
  EXPECT_EQ(notepadNames(), order);
  std::vector<std::string> kept;
  for (const std::string& name : order)
    if (!removed.count(name))
      kept.push_back(name);
  ASSERT_EQ(kept.size(), 7u);
  EXPECT_EQ(notepadNames(true), kept) << "the seven left, in the moved order";
  for (std::size_t index = 0; index < items.size(); ++index) {
    const std::string group = "G" + std::to_string(index);
    SCOPED_TRACE(group);
    EXPECT_EQ(tasks->HasGroup(group), !removed.count(group));
    EXPECT_EQ(streetItem(items[index].name)->IsDisabled(), removed.count(group) == 1)
        << "removed groups' items are disabled, in the house too";
  }
}

TEST_F(CVictorianSpyTasksTest, WetGroupsStayAndEmptyGroupsGoWhenFewerThanTwentyThreeMayGo) {
  // Only five groups are dry here, so the build must stop when nothing removable is left instead
  // of drawing on towards twenty-three.
  const std::vector<StreetItem> items = Items(8, 3); // wet: 0, 3, 6
  buildStreet(items);
  for (const std::uint32_t seed : {1u, 77u, 4242u}) {
    SCOPED_TRACE(seed);
    // The notepad is filled afresh for each seed, because the build before it left groups hidden
    // and out of order.
    fillNotepad(items);
    CFindItemsGroup empty;
    empty.name = "EMPTY";
    personage().GetInvestigationInfo().tasks.push_back(empty);
    auto tasks = tracker();
    seeded(seed);
    tasks->BuildTaskList();
    std::vector<std::string> kept = tasks->GetKeptGroups();
    // The moves depend on the seed but the survivors do not, so the names are sorted before they
    // are compared.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"G0", "G3", "G6"}));
    // Eight item groups and EMPTY make nine.
    EXPECT_EQ(personage().GetInvestigationInfo().tasks.size(), 9u) << "groups move, none leaves the notepad";
  }
}

TEST_F(CVictorianSpyTasksTest, BuildsOnceAndOnlyWithAPersonageAndWhenAllowed) {
  buildStreet(Items(4, 0));
  auto closeUp = tracker(true);
  closeUp->BuildTaskList();
  EXPECT_FALSE(closeUp->IsBuilt());
  EXPECT_TRUE(closeUp->GetKeptGroups().empty());
  EXPECT_FALSE(closeUp->HasOpenItemIn(kStreet)) << "a close-up's tracker keeps nothing";
  // This one is made directly, without the helper, so that it has no personage.
  auto alone = std::make_unique<CVictorianSpyTasks>(&street(), &rooms, street().GetRoomIni(), false);
  alone->BuildTaskList();
  EXPECT_FALSE(alone->IsBuilt());
  auto tasks = tracker();
  tasks->BuildTaskList();
  const std::vector<std::string> once = notepadNames();
  // A second build would draw new moves and change the order.
  tasks->BuildTaskList();
  EXPECT_EQ(notepadNames(), once);
}

TEST_F(CVictorianSpyTasksTest, OpenItemsAreVisibleItemsOfKeptGroupsInThatRoom) {
  // The groups are G0 for WET_DOOR, G1 for WET_RAIL and G2 for LAMP. LAMP's is the only dry one,
  // so it is removed whatever the draws are and no seed is needed.
  buildStreet({{"WET_DOOR", true}, {"WET_RAIL", false}, {"LAMP", true}});
  auto tasks = tracker();
  tasks->BuildTaskList();
  ASSERT_EQ(tasks->GetKeptGroups().size(), 2u) << "LAMP's group removed";
  EXPECT_TRUE(tasks->HasOpenItemIn(kStreet));
  EXPECT_TRUE(tasks->HasOpenItemIn(kHouse));
  streetItem("WET_DOOR")->SetVisible(false);
  EXPECT_FALSE(tasks->HasOpenItemIn(kStreet)) << "LAMP is visible but its group is gone";
  tasks->RemoveGroup("G1");
  EXPECT_FALSE(tasks->HasOpenItemIn(kHouse));
  tasks->SetPersonage(nullptr);
  streetItem("WET_DOOR")->SetVisible(true);
  EXPECT_FALSE(tasks->HasOpenItemIn(kStreet));
}

TEST_F(CVictorianSpyTasksTest, TheSignalShowsWithinATenthOfASecondOfTheLastFind) {
  buildStreet({{"WET_DOOR", true}, {"WET_RAIL", false}});
  auto tasks = tracker();
  tasks->BuildTaskList();
  CSpyItem* sign = street().GetItem("ALL_SPY_ITEMS_FOUND");
  tasks->Update(0.5f);
  EXPECT_FALSE(sign->IsVisible());
  streetItem("WET_DOOR")->SetVisible(false);
  // A full tenth of a second brings a check, and the rail in the house still counts as open.
  tasks->Update(0.1f);
  EXPECT_FALSE(sign->IsVisible()) << "the house's item is still to find";
  streetItem("WET_RAIL")->SetVisible(false);
  // The check above started the interval again, so it takes two steps of 0.05 to reach the next
  // one.
  tasks->Update(0.05f);
  EXPECT_FALSE(sign->IsVisible()) << "half-way to the next check";
  tasks->Update(0.05f);
  EXPECT_TRUE(sign->IsVisible());
  EXPECT_TRUE(tasks->IsDone());
  // The sign is hidden by hand to prove that a tracker which is done does not show it a second
  // time.
  sign->SetVisible(false);
  tasks->Update(1.f);
  EXPECT_FALSE(sign->IsVisible()) << "shown once";
}

TEST_F(CVictorianSpyTasksTest, HiddenGroupsAndOtherKindsDoNotHoldTheSignalBack) {
  buildStreet({{"WET_DOOR", true}, {"GLOVE", true}});
  auto& notepad = personage().GetInvestigationInfo().tasks;
  // Both items are visible in the street, yet neither counts: the glove's group is hidden in the
  // notepad, and the door's item is of another kind.
  notepad[1].visible = false;
  notepad[0].items.front().kind = CFindItem::kUse;
  auto tasks = tracker();
  tasks->Update(0.1f);
  EXPECT_TRUE(street().GetItem("ALL_SPY_ITEMS_FOUND")->IsVisible());
}

TEST_F(CVictorianSpyTasksTest, AStreetWithoutItsSignStaysNotDoneAndSaysNothingOfIt) {
  buildStreet({{"WET_DOOR", true}}, false);
  auto tasks = tracker();
  streetItem("WET_DOOR")->SetVisible(false);
  // The log is measured after the setup, so only lines written by the five checks would change the
  // count.
  const std::size_t lines = log.lines().size();
  for (int frame = 0; frame < 5; ++frame)
    tasks->Update(0.1f);
  EXPECT_FALSE(tasks->IsDone());
  EXPECT_EQ(log.lines().size(), lines);
}

TEST_F(CVictorianSpyTasksTest, ALoadedBuiltTrackerNeverBuildsAgainAndACutRecordChangesNothing) {
  buildStreet(Items(6, 2)); // wet: 0, 2, 4
  auto tasks = tracker();
  seeded(9);
  tasks->BuildTaskList();
  // The timer is stopped part of the way to a check, so that the record holds a value other than
  // zero.
  tasks->Update(0.03f);
  std::vector<std::uint8_t> record;
  SaveWriter out(record, 1 << 16);
  tasks->SaveSelf(out);
  // Everything a fresh notepad would lose to a second build.
  auto& notepad = personage().GetInvestigationInfo().tasks;
  for (CFindItemsGroup& group : notepad)
    group.visible = true;
  const std::vector<std::string> before = notepadNames();

  auto loaded = tracker();
  SaveReader in(record.data(), record.data() + record.size());
  loaded->LoadSelf(in);
  ASSERT_FALSE(in.failed());
  EXPECT_EQ(in.remaining(), 0u);
  EXPECT_EQ(loaded->GetKeptGroups(), tasks->GetKeptGroups());
  EXPECT_FLOAT_EQ(loaded->GetTimer(), 0.03f);
  loaded->BuildTaskList();
  EXPECT_EQ(notepadNames(), before);
  EXPECT_EQ(notepadNames(true), before) << "nothing removed again";
  std::vector<std::uint8_t> again;
  SaveWriter rewrite(again, 1 << 16);
  loaded->SaveSelf(rewrite);
  EXPECT_EQ(again, record);

  // Each shorter length must fail and leave the tracker unbuilt and without groups, so a load may
  // take over nothing until the whole record has been read.
  for (std::size_t cut = 0; cut < record.size(); ++cut) {
    auto fresh = tracker();
    SaveReader part(record.data(), record.data() + cut);
    fresh->LoadSelf(part);
    EXPECT_TRUE(part.failed()) << cut;
    EXPECT_FALSE(fresh->IsBuilt()) << cut;
    EXPECT_TRUE(fresh->GetKeptGroups().empty()) << cut;
  }
  // A count no payload can hold is refused before anything is made.
  std::vector<std::uint8_t> huge = {0, 0, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0x7F};
  auto fresh = tracker();
  SaveReader in2(huge.data(), huge.data() + huge.size());
  fresh->LoadSelf(in2);
  EXPECT_TRUE(in2.failed());
  EXPECT_TRUE(fresh->GetKeptGroups().empty());
}

} // namespace
