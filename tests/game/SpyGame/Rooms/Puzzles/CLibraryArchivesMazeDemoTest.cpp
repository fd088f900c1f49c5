// The demo's record stacks as the game builds them from the program folder: case 1's room
// folder through the real rooms manager, its pictures, block animations, texts and sounds;
// the walk lines read from the route pictures, Kell leading, and the right door of each
// room (read from room_ext.ini) walking Maren out of the maze without a complaint, both
// walkers drawn on the way.
#include "game/SpyGame/Rooms/Puzzles/CLibraryArchivesMaze.h"

#include "PuzzleRoomFixture.h"
#include "game/SpyGame/Rooms/Puzzles/CArchiveKell.h"
#include "game/SpyGame/Rooms/Puzzles/CArchiveMaren.h"
#include "game/SpyGame/Rooms/Puzzles/CArchiveMazeMap.h"
#include "game/SpyGame/Rooms/Puzzles/CArchiveRoutePlanner.h"
#include "util/aStringList.h"

#include <algorithm>

namespace {

constexpr const char* kRoom = "RecordStacks";
constexpr const char* kCaseFolder = "gamedata:_Investigations/Nightingale/";
constexpr float kFrame = 0.05f;

class CLibraryArchivesMazeDemoTest : public test::PuzzleRoomFixture {
protected:
  void SetUp() override {
    PuzzleRoomFixture::SetUp();
    if (!useProgramData({{"text_small", "fonts:text_small.ini"}}) ||
        !std::filesystem::exists(std::string(OVK_PROGRAM_DIR) + "/GameData/_Locations/Puzzles/RecordStacks/room.ini"))
      GTEST_SKIP() << "the demo data is not built";
    roomsFolder = kCaseFolder;
    // The test investigation started first: its complaints (no rooms of its own, the
    // fixture's bare GUI) are not the stacks'.
    loadResources();
    investigation->Build();
    investigation->Start(false);
    log.clear();
  }
  // The stacks alone, as case 1's list names them.
  CLibraryArchivesMaze& playStacks() {
    const std::vector<std::string> names = aStringList(std::string(kCaseFolder) + "_rooms.list").getLines();
    EXPECT_NE(std::find(names.begin(), names.end(), kRoom), names.end());
    return play<CLibraryArchivesMaze>({kRoom});
  }
  // The pixels inside the shown item's rectangle that its drawing changes.
  int drawnPixels(CLibraryArchivesMaze& maze, const std::string& name) {
    CSpyItem* item = maze.GetItem(name);
    EXPECT_TRUE(item->IsVisible()) << name;
    const std::vector<std::uint32_t> with = drawRoom(maze);
    item->SetVisible(false);
    const std::vector<std::uint32_t> without = drawRoom(maze);
    item->SetVisible(true);
    const auto rect = item->GetObjectRect();
    int changed = 0;
    for (int y = std::max<int>(rect.y, 0); y < std::min<int>(rect.y + rect.height, 768); ++y)
      for (int x = std::max<int>(rect.x, 0); x < std::min<int>(rect.x + rect.width, 1024); ++x)
        changed += pixelAt(with, x, y) != pixelAt(without, x, y) ? 1 : 0;
    return changed;
  }
  void settle(CLibraryArchivesMaze& maze) {
    for (int i = 0; i < 400 && maze.GetHeroine()->HasSteps(); ++i)
      frame(maze, kFrame);
  }
};

TEST_F(CLibraryArchivesMazeDemoTest, KellLeadsAndTheRightDoorsWalkMarenOutWithoutAComplaint) {
  CLibraryArchivesMaze& maze = playStacks();
  ASSERT_TRUE(maze.IsWithCompanion());
  ASSERT_NE(maze.GetCompanion(), nullptr);
  const CArchiveMazeMap& map = *maze.GetMap();
  EXPECT_EQ(map.GetRoomCount(), 6u);
  ASSERT_EQ(map.GetRoute().size(), 6u) << "every room on the way out";
  // Every door meets a line (doors 1 and 2 the floor, door 3 the gallery), both lines have
  // their stairs ends.
  const CArchiveRoutePlanner& planner = *maze.GetPlanner();
  EXPECT_EQ(planner.GetLowerAttachments().size(), 2u);
  EXPECT_EQ(planner.GetUpperAttachments().size(), 1u);
  for (const aVector2 end : {planner.GetUpperLeftStairs(), planner.GetUpperRightStairs(),
                             planner.GetLowerLeftStairs(), planner.GetLowerRightStairs()})
    EXPECT_GT(end.x, 0.f);
  for (const char* sound : {"maze_door_open", "maze_door_close", "maze_wrong_way", "maze_steps_maren", "maze_steps_kell"})
    EXPECT_NE(maze.GetSound(sound), nullptr) << sound;

  // Kell comes out at once, Maren after his lead; each is drawn where the walker stands.
  run(maze, 0.5f, kFrame);
  EXPECT_GT(drawnPixels(maze, "COME_FROM_DOOR_ANIM_Kell"), 300) << "half faded in";
  run(maze, 4.f, kFrame);
  settle(maze);
  frame(maze, kFrame); // standing
  EXPECT_EQ(maze.GetHeroine()->GetAlphaFactor(), 1.f);
  const std::string standing = maze.GetHeroine()->StandingAnimation();
  EXPECT_GT(drawnPixels(maze, standing), 1000);
  const aVector2 at = maze.GetItem(standing)->GetPosition();
  EXPECT_EQ(at.x - maze.GetPosition().x, maze.GetHeroine()->GetX() - 32.f) << "her feet on her place";
  EXPECT_EQ(at.y - maze.GetPosition().y, maze.GetHeroine()->GetY() - 146.f);

  // The right door of each room, as room_ext.ini's correctRoute names it.
  for (const int doorId : map.GetRoute()) {
    ASSERT_EQ(maze.GetHeroine()->GetArchiveRoom(), CArchiveMazeMap::RoomOf(doorId));
    click(maze, a_format("#N_RI_DOOR%d", CArchiveMazeMap::DoorOf(doorId)));
    ASSERT_TRUE(maze.GetHeroine()->HasSteps()) << doorId;
    settle(maze);
    run(maze, 0.5f, kFrame);
  }
  EXPECT_EQ(maze.GetHeroine()->GetArchiveRoom(), -1);
  EXPECT_TRUE(maze.IsWon());
  EXPECT_TRUE(maze.GetItem("WINPUZZLE")->IsVisible());
  EXPECT_TRUE(complaints().empty()) << complaints().front();
}

} // namespace
