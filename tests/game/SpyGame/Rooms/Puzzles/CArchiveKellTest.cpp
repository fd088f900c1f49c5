// The companion in the maze room: his lead at the start, his place at most one room ahead
// while she keeps to the route, the fetch a second after her second stray (once per room
// she enters) with the tip above him, standing in the last room, and a fetch that finds no
// door to use.
#include "game/SpyGame/Rooms/Puzzles/CArchiveKell.h"

#include "ArchiveMazeFixture.h"
#include "LibraryArchivesMazeFixture.h"
#include "game/SpyGame/Rooms/Puzzles/ILibraryArchives.h"

#include <algorithm>
#include <cmath>

namespace {

class CArchiveKellTest : public test::LibraryArchivesMazeFixture {
protected:
  CArchiveKell& kell(CLibraryArchivesMaze& maze) { return *maze.GetCompanion(); }
};

TEST_F(CArchiveKellTest, HeComesOutAtOnceAndSheFourSecondsLater) {
  CLibraryArchivesMaze& maze = build(true);
  ASSERT_NE(maze.GetCompanion(), nullptr);
  EXPECT_EQ(kell(maze).GetArchiveRoom(), 1);
  EXPECT_EQ(kell(maze).GetSpeed(), 400.f);
  frame(maze, kFrame);
  ASSERT_TRUE(kell(maze).HasSteps());
  EXPECT_EQ(kell(maze).GetDoorAnimation(), "COME_FROM_DOOR_ANIM_Kell") << "coming out of room 1's first door";
  EXPECT_TRUE(maze.GetItem("COME_FROM_DOOR_ANIM_Kell")->IsVisible());
  run(maze, 3.8f, kFrame);
  ASSERT_TRUE(heroine(maze).GetSteps().front().IsWait()) << "she still waits at 3.85 s";
  EXPECT_EQ(heroine(maze).GetAlphaFactor(), 0.f) << "unseen";
  run(maze, 0.3f, kFrame);
  EXPECT_EQ(heroine(maze).GetDoorAnimation(), "COME_FROM_DOOR_ANIM_MAREN");
}

TEST_F(CArchiveKellTest, AlongTheRouteHeWaitsUnseenBeforeTheNextRouteDoor) {
  CLibraryArchivesMaze& maze = build(true);
  start(maze);
  for (int room = 1; room < kRooms; ++room) {
    // He went ahead at once and waits in the next room, 50 px before its route door (door 1
    // meets the lower line at x 150).
    run(maze, 3.f, kFrame);
    EXPECT_EQ(kell(maze).GetArchiveRoom(), room + 1) << "she is in " << room;
    EXPECT_FALSE(kell(maze).HasSteps()) << room;
    EXPECT_TRUE(kell(maze).IsWaitingForHeroine()) << room;
    EXPECT_EQ(std::fabs(kell(maze).GetX() - 150.f), CArchiveKell::kWaitBeforeDoorPx) << room;
    EXPECT_EQ(kell(maze).GetY(), 500.f) << room;
    EXPECT_FALSE(maze.GetItem("MAN_MOVE_LEFT_ANIM_Kell")->IsVisible()) << "unseen in " << room;
    ASSERT_EQ(walkThrough(maze, 1), room + 1);
    // Seen again, he walks on out of the route door before she can follow.
    frame(maze, kFrame);
    EXPECT_EQ(kell(maze).HasSteps(), room + 1 < kRooms) << room;
  }
  // The last room is displayed: he only stands there, seen, on his move animation.
  run(maze, 2.f, kFrame);
  EXPECT_EQ(kell(maze).GetArchiveRoom(), kRooms);
  EXPECT_FALSE(kell(maze).HasSteps());
  EXPECT_TRUE(maze.GetItem(kell(maze).GetDirection() == ArchiveWalkStep::kRight ? "MAN_MOVE_RIGHT_ANIM_Kell"
                                                                                  : "MAN_MOVE_LEFT_ANIM_Kell")
                  ->IsVisible());
}

TEST_F(CArchiveKellTest, UnseenHisDoorAnimationsRunOnSoThatHisStepsEnd) {
  CLibraryArchivesMaze& maze = build(true);
  start(maze);
  run(maze, 3.f, kFrame);
  ASSERT_EQ(kell(maze).GetArchiveRoom(), 2);
  // Coming into room 2 through a block animation of a second, hidden all along: he still
  // got through it within the 3 s.
  EXPECT_FALSE(maze.GetItem("COME_FROM_DOOR_ANIM_Kell")->IsVisible());
  EXPECT_FALSE(maze.GetItem("COME_FROM_DOOR_ANIM_Kell")->IsAnimPlaying());
  EXPECT_FALSE(kell(maze).HasSteps());
}

TEST_F(CArchiveKellTest, AfterHerSecondStrayHeFetchesHerASecondLaterThroughADoorToTheRouteRoom) {
  CLibraryArchivesMaze& maze = build(true);
  start(maze);
  run(maze, 3.f, kFrame);
  ASSERT_EQ(kell(maze).GetArchiveRoom(), 2);
  const int first = stray(maze);
  EXPECT_EQ(kell(maze).GetStrayCount(), 1);
  closeMessage();
  run(maze, 2.f, kFrame);
  EXPECT_FALSE(kell(maze).HasSteps()) << "one stray: he keeps waiting";
  // The second wrong room: counted from the frame it is displayed.
  enter(maze, heroine(maze).GetEntryDoor() == 2 ? 3 : 2);
  const int second = displayed(maze);
  ASSERT_NE(second, first);
  ASSERT_NE(second, 2);
  ASSERT_EQ(kell(maze).GetStrayCount(), 2);
  float waited = 0.f;
  while (!kell(maze).HasSteps() && waited < 2.f) {
    frame(maze, kFrame);
    waited += kFrame;
  }
  EXPECT_NEAR(waited, CArchiveKell::kFetchDelaySeconds, kFrame * 1.5f);
  ASSERT_TRUE(kell(maze).HasSteps());
  EXPECT_TRUE(kell(maze).IsFetchDone());
  const ArchiveWalkStep into = kell(maze).GetSteps().front();
  ASSERT_TRUE(into.IsRoomSwitch());
  EXPECT_EQ(into.targetRoom, second);
  const int fetchDoor = into.doorB;
  EXPECT_NE(fetchDoor, heroine(maze).GetEntryDoor()) << "not the door she came in by";
  const int routeRoomDoor = CArchiveMazeMap::DoorOf(maze.GetMap()->GetLink(CArchiveMazeMap::DoorId(second, fetchDoor)));
  // The route room is the room she strayed from, room 1.
  EXPECT_EQ(CArchiveMazeMap::RoomOf(maze.GetMap()->GetLink(CArchiveMazeMap::DoorId(second, fetchDoor))), 1);
  EXPECT_NE(routeRoomDoor, 1) << "not the route room's route door";

  // He comes out, waits 2 s under the tip, and goes back out.
  run(maze, 1.5f, kFrame);
  EXPECT_EQ(kell(maze).GetArchiveRoom(), second);
  EXPECT_TRUE(kell(maze).IsWaiting());
  EXPECT_EQ(tipText(), u"Follow Kell");
  const TipRecord* tip = dialogs.GetTipManager().GetShownTip();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->quarter, 2);
  run(maze, 3.5f, kFrame);
  EXPECT_FALSE(dialogs.GetTipManager().IsTipShown()) << "gone once he stops waiting";
  EXPECT_EQ(kell(maze).GetArchiveRoom(), 1);
  EXPECT_EQ(kell(maze).GetStrayCount(), 2);
  run(maze, 3.f, kFrame);
  EXPECT_FALSE(kell(maze).HasSteps()) << "a fetch only once per room she enters";
  EXPECT_EQ(kell(maze).GetArchiveRoom(), 1);

  // His door leads her into the route room, and on along the route.
  EXPECT_EQ(walkThrough(maze, fetchDoor), 1);
  EXPECT_EQ(kell(maze).GetStrayCount(), 0);
  EXPECT_EQ(walkThrough(maze, 1), 2);
}

// A standalone companion in the small walker maze (rooms 1 and 2 of doors 1 and 2) whose
// rooms the test cuts down to a single door.
class CArchiveKellFetchTest : public test::ArchiveMazeFixture, public ILibraryArchives {
protected:
  bool IsCurrentRoom(int roomNumber) override { return map && map->m_CurrentRoom == roomNumber; }
  int GetHeroineTarget() override { return heroineDoor; }
  int heroineDoor = 1;
};

TEST_F(CArchiveKellFetchTest, WithoutADoorBesidesTheExcludedOneThereIsNoFetchAndOneLogLine) {
  struct Case {
    const char* doors1;
    const char* doors2;
    const char* lacking;
  };
  // She is in room 2 (by door 1); the route room is room 1, its route door 1.
  const Case cases[] = {{"12", "1", "her room has only the door she came in by"},
                        {"1", "12", "the route room has only its route door"}};
  for (const Case& c : cases) {
    ext.clear();
    ext.loadText(std::string("[Room1]\ndoors=") + c.doors1 + "\nforeGndItems=\n[Room2]\ndoors=" + c.doors2 +
                     "\nforeGndItems=\n[PuzzleData]\ncorrectRoute=1\nspeedKell=100\n",
                 "room_ext.ini");
    map = std::make_unique<CArchiveMazeMap>(room, &ext);
    planner = std::make_unique<CArchiveRoutePlanner>(room, map.get(), &roomIni);
    map->SwitchRoom(1, 0, 0);
    map->SwitchRoom(2, 2, 1);
    CArchiveKell companion(room, &roomIni, &ext, planner.get(), map.get(), this);
    const ArchiveWalkSteps steps = companion.GetSteps();
    const auto links = map->GetLinks();
    log.clear();
    EXPECT_FALSE(companion.FetchHeroine()) << c.lacking;
    EXPECT_EQ(companion.GetSteps(), steps) << c.lacking;
    EXPECT_EQ(map->GetLinks(), links) << c.lacking;
    const auto lines = log.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                              return line.find("CArchiveKell::FetchHeroine(). No door to fetch her by") !=
                                     std::string::npos;
                            }),
              1)
        << c.lacking;
  }
}

} // namespace
