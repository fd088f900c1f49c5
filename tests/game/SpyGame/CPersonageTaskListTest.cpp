// A personage's room task lists built against a real room's items and hidden-object groups
// at its reset, then marked, completed and shown as the player acts.
#include "game/SpyGame/CPersonage.h"

#include "game/SpyGame/PersonagesFixture.h"
#include "game/SpyGame/Rooms/RoomsFixture.h"
#include "kernel/a_rand.h"

#include <gtest/gtest.h>

namespace {

using test::loneGroups;
using test::namesOf;

// The Office's items: CUP, KEY and DOOR, and PEN and INK of the hidden-object group DESKSET.
class CPersonageTaskListTest : public test::RoomsFixture {
protected:
  void SetUp() override {
    RoomsFixture::SetUp();
    writeRoom("Rooms/", "Office", "RoomBase", "RoomSize=845 768\n");
    dir.write("GameData/_Locations/Rooms/Office/items.ini",
              "[CUP]\n[KEY]\n[DOOR]\n[PEN]\nISpyGroup=DESKSET\n[INK]\nISpyGroup=DESKSET\n");
    ASSERT_TRUE(rooms.AddRoom("Office", "data:Case/Office/", nullptr));
    loadResources();
    rooms.AfterLoadInitRoom("Office", nullptr, nullptr);
    log.clear();
  }
  void writeAi(const std::string& folder, const std::string& text) { dir.write("Case/" + folder + "Maren.ai", text); }
  const CPersonage::CRoomInfo& room(const std::string& name) { return maren.GetRoomInfos().at(name); }

  test::Personages cast{&rooms};
  CPersonage& maren = cast.maren();
};

TEST_F(CPersonageTaskListTest, TasksResolveToItemsAndGroupsAndTheDrawJoinsThem) {
  writeAi("Office/", "[ROOM]\nMustPickItems=KEY,DESKSET,GHOST\nMustUseItems=DOOR\nMustClickItems=*CUP\n"
                     "ISpyItemsCount=1\nISpyDiffLevel=0\n");
  // The investigation's own file: its ROOM record names no room of the rooms manager.
  writeAi("", "[INVESTIGATION]\nMustPickItems=KEY\n[ROOM]\nMustPickItems=KEY\nISpyItemsCount=1\n");
  cast.manager.pools["Office"] = {{0, loneGroups({"CUP"})}};
  cast.manager.pools["Case"] = {{0, loneGroups({"X"})}};
  ASSERT_TRUE(maren.LoadRoomAiData("data:Case/Office/", "Office"));
  ASSERT_TRUE(maren.LoadRoomAiData("data:Case/", "Case"));
  maren.Reset();

  EXPECT_TRUE(log.contains("CPersonage::GenItemsListToFind(). Room 'Office', task 'GHOST' - not found required item or ISpy group!"));
  EXPECT_TRUE(log.contains("CPersonage::GenItemsListToFind(). Not found ISpy group 'GHOST' in room 'Office'!"));
  EXPECT_TRUE(log.contains("CPersonage::GenItemsListToFind(). Task 'GHOST' counts as found: "
                           "'gamedata:_Locations/Rooms/Office/items.ini' and 'data:Case/Office/items_ext.ini' name no "
                           "such item or ISpy group"));
  EXPECT_EQ(log.lines().size(), 3u) << log.raw();

  const auto& tasks = room("Office").tasks;
  ASSERT_EQ(namesOf(tasks), (std::vector<std::string>{"KEY", "DESKSET", "GHOST", "DOOR", "CUP", "CUP"}));
  EXPECT_EQ(tasks[0].name, "") << "an item's task shows the item's name";
  ASSERT_EQ(tasks[1].items.size(), 2u);
  EXPECT_EQ(tasks[1].items[1].name, "INK");
  EXPECT_EQ(tasks[3].items.at(0).kind, CFindItem::kUse);
  std::vector<std::int16_t> open;
  for (const CFindItemsGroup& group : tasks)
    open.push_back(group.openCount);
  EXPECT_EQ(open, (std::vector<std::int16_t>{1, 2, 0, 1, 1, 1})) << "a task naming nothing counts as done";
  EXPECT_EQ(namesOf(room("Office").iSpyTasks), std::vector<std::string>{"CUP"});

  // Kept as defined, nothing drawn for it.
  EXPECT_EQ(namesOf(room("Case").tasks), std::vector<std::string>{"KEY"});
  EXPECT_TRUE(room("Case").tasks[0].items.empty());
  EXPECT_TRUE(room("Case").iSpyTasks.empty());
  EXPECT_EQ(cast.manager.pools["Case"][0].size(), 1u);

  // A use or an apply never reaches the hidden-object list.
  maren.MarkItemUsed(ItemPath("Office", "CUP"));
  maren.MarkItemApplied(ItemPath("Office", "CUP"));
  EXPECT_FALSE(room("Office").iSpyTasks[0].items[0].used || room("Office").iSpyTasks[0].items[0].applied);
  EXPECT_TRUE(tasks[5].items[0].used && tasks[5].items[0].applied);

  // The pick finds the drawn CUP first (last to first); the click then the earlier task.
  maren.MarkItemDone(ItemPath("Office", "CUP"));
  EXPECT_TRUE(maren.IsRoomISpyTaskDone("Office"));
  EXPECT_EQ(tasks[5].openCount, 0);
  EXPECT_EQ(tasks[4].openCount, 1);
  maren.MarkItemClicked(ItemPath("Office", "CUP"));
  EXPECT_EQ(tasks[4].openCount, 0);
  maren.MarkItemUsed(ItemPath("Office", "DOOR"));
  for (const char* name : {"KEY", "PEN"})
    maren.MarkItemDone(ItemPath("Office", name));
  EXPECT_FALSE(maren.IsRoomTaskDone("Office"));
  maren.MarkItemDone(ItemPath("Office", "INK"));
  EXPECT_TRUE(maren.IsRoomTaskDone("Office"));
  EXPECT_EQ(maren.GetInvestigationInfo().tasks[0].openCount, 0) << "the notepad's KEY too";

  // Only the last task of the name changes.
  maren.SetRoomTaskVisible("Office", "CUP", false, false);
  EXPECT_FALSE(tasks[5].visible);
  maren.SetRoomTaskVisible("Office", "CUP", true, true);
  EXPECT_TRUE(tasks[5].visible);
  EXPECT_FALSE(tasks[4].visible) << "hidden from the start";
  maren.SetRoomTaskVisible("Office", "DOOR", true, true);
  EXPECT_EQ(namesOf(tasks).back(), "DOOR");
}

// A room whose items file lost its hidden objects (a file cut short) leaves a task of hidden
// objects that is done at once: one line names the room's items files.
TEST_F(CPersonageTaskListTest, AnISpyTaskWithNothingToDrawNamesTheItemsFiles) {
  writeAi("Office/", "[ROOM]\nISpyItemsCount=3\n");
  ASSERT_TRUE(maren.LoadRoomAiData("data:Case/Office/", "Office"));
  maren.Reset();
  EXPECT_TRUE(room("Office").iSpyTasks.empty());
  EXPECT_TRUE(maren.IsRoomISpyTaskDone("Office"));
  EXPECT_TRUE(log.contains("CPersonage::GenISpyTaskInRoom(). Room 'Office' has no ISpy items to find "
                           "('gamedata:_Locations/Rooms/Office/items.ini' and 'data:Case/Office/items_ext.ini'): its "
                           "ISpy task is done at once"));
}

TEST_F(CPersonageTaskListTest, ShuffledTasksHoldTheDrawnGroupsToo) {
  writeAi("Office/", "[ROOM]\nMustPickItems=KEY,DESKSET,DOOR,CUP\nShuffleTasks=1\nISpyItemsCount=1\nISpyDiffLevel=0\n");
  ASSERT_TRUE(maren.LoadRoomAiData("data:Case/Office/", "Office"));
  cast.manager.pools["Office"] = {{0, loneGroups({"LAMP"})}};
  a_srand(3);
  maren.Reset();
  // The one draw takes a bucket and an index; the shuffle of five tasks follows.
  a_srand(3);
  a_rand();
  a_rand();
  std::vector<std::string> expected{"KEY", "DESKSET", "DOOR", "CUP", "LAMP"};
  ShuffleTasks(expected);
  EXPECT_EQ(namesOf(room("Office").tasks), expected);
  EXPECT_NE(expected, (std::vector<std::string>{"KEY", "DESKSET", "DOOR", "CUP", "LAMP"})) << "pick another seed";
}

} // namespace
