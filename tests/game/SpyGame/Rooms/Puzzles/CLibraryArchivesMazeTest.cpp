// The archive maze room in both modes: its settings and reset, clicks that start no walk,
// the companion mode's lost message once per detour, the lone mode's tips, "#N_LOST" and its
// restart, check signs, room sounds and room messages, the win by the last route door and by
// Solve, the door hit test, and the record saved mid-walk in both modes after which the same
// route still wins.
#include "game/SpyGame/Rooms/Puzzles/CLibraryArchivesMaze.h"

#include "LibraryArchivesMazeFixture.h"
#include "game/SpyGame/Rooms/CRoomSounds.h"
#include "game/SpyGame/aObjFactory.h"
#include "kernel/aSound.h"

namespace {

// Tests of both modes take the companion flag as their parameter.
class CLibraryArchivesMazeTest : public test::LibraryArchivesMazeFixture, public ::testing::WithParamInterface<bool> {
protected:
  // Strays until she is back in the room (a door that leads there, else any door astray);
  // false when twenty walks do not get her there.
  bool findWayBack(CLibraryArchivesMaze& maze, int target) {
    // Each pass looks for a door of the current room that joins the target directly and strays
    // only if there is none. The bound of twenty walks makes an unlucky or broken map end in false
    // rather than hang the test.
    for (int walk = 0; walk < 20; ++walk) {
      const int here = heroine(maze).GetArchiveRoom();
      // Doors are numbered 1 to 3 within a room. DoorId joins room and number into one id, the
      // map's link gives the id on the other side, and RoomOf turns that back into a room.
      for (int door = 1; door <= 3; ++door)
        if (CArchiveMazeMap::RoomOf(maze.GetMap()->GetLink(CArchiveMazeMap::DoorId(here, door))) == target)
          return walkThrough(maze, door) == target;
      stray(maze);
    }
    return false;
  }
  // Along the route from room 1 to the room, waiting out each room's messages.
  void followRoute(CLibraryArchivesMaze& maze, int room) {
    // She must stand on the route when this is called: the loop compares room numbers only, so it
    // does nothing if she is already in the wanted room or a higher one.
    while (heroine(maze).GetArchiveRoom() < room) {
      const int from = heroine(maze).GetArchiveRoom();
      // Door 1 of a route room leads to the next one, so from room 1 to room 3 this walks twice,
      // expecting 2 and then 3. A failed ASSERT leaves only this helper; the calling test goes on.
      ASSERT_EQ(walkThrough(maze, 1), from + 1);
      run(maze, 0.1f, kFrame);
    }
  }
  bool visible(CLibraryArchivesMaze& maze, const std::string& item) { return maze.GetItem(item)->IsVisible(); }
};

TEST_P(CLibraryArchivesMazeTest, ReadsItsModeAndResetsIntoRoomOneWithItsWalkers) {
  ASSERT_TRUE(aObjFactory<CRoomBase>::IsRegistered("LibraryArchivesMaze"));
  const bool withCompanion = GetParam();
  {
    CLibraryArchivesMaze& maze = build(withCompanion);
    EXPECT_EQ(maze.GetClassName(), "LibraryArchivesMaze");
    EXPECT_EQ(maze.IsWithCompanion(), withCompanion);
    EXPECT_EQ(maze.GetCompanion() != nullptr, withCompanion);
    // Room sounds belong to the lone mode, so tests that dereference GetRoomSounds must build with
    // false.
    EXPECT_EQ(maze.GetRoomSounds() != nullptr, !withCompanion);
    EXPECT_EQ(displayed(maze), 1);
    EXPECT_EQ(maze.GetMap()->GetRoomCount(), 6u);
    EXPECT_TRUE(maze.GetPlanner()->IsReady());
    EXPECT_EQ(heroine(maze).GetArchiveRoom(), 1);
    EXPECT_EQ(heroine(maze).IsWithCompanion(), withCompanion);
    EXPECT_TRUE(visible(maze, "#N_RI_DOOR3"));
    EXPECT_TRUE(maze.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
    EXPECT_FALSE(maze.HasHints());
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(complaints().empty()) << complaints().front();
  }
}

// The TEST_F cases pick the mode themselves through build. GetParam must not be called in them, as
// they run without a parameter.
TEST_F(CLibraryArchivesMazeTest, NoWalkStartsWhileSheWaitsToComeOutOrUnderAMessage) {
  CLibraryArchivesMaze& maze = build(true);
  run(maze, 1.f, kFrame);
  // A copy, so that the clicks below are compared with the steps as they were before. Only the
  // number of steps is compared.
  const ArchiveWalkSteps waiting = heroine(maze).GetSteps();
  click(maze, "#N_RI_DOOR2");
  click(maze, "FLOOR_TOP");
  EXPECT_EQ(heroine(maze).GetSteps().size(), waiting.size()) << "her initial wait";
  start(maze);
  maze.ShowMessage("Room4Msg");
  click(maze, "#N_RI_DOOR2");
  EXPECT_FALSE(heroine(maze).HasSteps()) << "under the message";
  closeMessage();
  // The floor spot refused during the initial wait is accepted now, which shows that the wait was
  // the reason for the refusal and not the spot.
  click(maze, "FLOOR_TOP");
  EXPECT_TRUE(heroine(maze).HasSteps()) << "a floor click walks her to the spot";
  settle(maze);
  EXPECT_EQ(heroine(maze).GetY(), 200.f) << "on the upper line";
  EXPECT_EQ(displayed(maze), 1);
}

TEST_F(CLibraryArchivesMazeTest, WithTheCompanionEachDetourIsAnnouncedOnce) {
  CLibraryArchivesMaze& maze = build(true);
  start(maze);
  aSound* wrongWay = maze.GetSound("maze_wrong_way");
  ASSERT_NE(wrongWay, nullptr);
  EXPECT_FALSE(wrongWay->IsPlaying());
  stray(maze);
  EXPECT_EQ(messageKey(), "lostWithKell");
  EXPECT_TRUE(wrongWay->IsPlaying()) << "with the message";
  EXPECT_EQ(maze.GetWrongCount(), 1);
  closeMessage();
  // Stopped by hand, as it is after the next message too, so that a later IsPlaying can only mean
  // a new start.
  wrongWay->Stop();
  // Back by the door she came in by: the detour is over.
  ASSERT_EQ(walkThrough(maze, heroine(maze).GetEntryDoor()), 1);
  EXPECT_EQ(messageKey(), "");
  EXPECT_EQ(maze.GetWrongCount(), 0);
  stray(maze);
  EXPECT_EQ(messageKey(), "lostWithKell") << "a new detour";
  closeMessage();
  wrongWay->Stop();
  // Two more wrong rooms without a return to room 1 between them: the detour already announced
  // goes on, so neither message nor sound may come again.
  stray(maze);
  stray(maze);
  EXPECT_EQ(messageKey(), "") << "the same detour";
  EXPECT_FALSE(wrongWay->IsPlaying());
}

TEST_F(CLibraryArchivesMazeTest, AloneTheSecondWrongRoomGivesTheLostTipThenTheLostItemWhichRestarts) {
  CLibraryArchivesMaze& maze = build(false);
  start(maze);
  followRoute(maze, 3);
  EXPECT_TRUE(visible(maze, "#N_CHECKED1"));
  EXPECT_TRUE(visible(maze, "#N_CHECKED2"));
  stray(maze);
  EXPECT_EQ(tipText(), u"") << "the first wrong room says nothing";
  stray(maze);
  EXPECT_EQ(maze.GetWrongCount(), 2);
  // The count reaches two on arrival; the test gives the room one more frame before it looks for
  // the tip.
  frame(maze, kFrame);
  EXPECT_EQ(tipText(), u"Lost alone");
  EXPECT_TRUE(maze.IsLostTipShown());
  const TipRecord* tip = dialogs.GetTipManager().GetShownTip();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->quarter, 2);
  run(maze, 1.f, kFrame);
  EXPECT_FALSE(visible(maze, "#N_LOST")) << "not while the tip is up";
  // Hiding the tip is what lets "#N_LOST" appear: a whole second with the tip up did not bring it,
  // one frame after this does.
  dialogs.GetTipManager().HideTip(); // the player closes it
  frame(maze, kFrame);
  ASSERT_TRUE(visible(maze, "#N_LOST"));
  EXPECT_EQ(tipText(), u"") << "the tip is not shown again";

  click(maze, "#N_LOST");
  // The click only picks the item up. The restart comes when the pick is finished by the call
  // below, and the item ends up hidden instead of in the inventory.
  ASSERT_EQ(maze.GetState(), CRoomBase::kPickWaits);
  maze.PutPickedItemToInventory();
  EXPECT_EQ(maze.GetState(), CRoomBase::kActive);
  EXPECT_FALSE(visible(maze, "#N_LOST"));
  EXPECT_FALSE(maze.GetItem("#N_LOST")->IsInInventory());
  EXPECT_EQ(displayed(maze), 1);
  // The route starts over as well: the next door expected is door 1 of room 1, although she had
  // already reached room 3.
  EXPECT_EQ(maze.GetMap()->GetRouteDoor(), CArchiveMazeMap::DoorId(1, 1));
  EXPECT_EQ(maze.GetWrongCount(), 0);
  EXPECT_FALSE(maze.IsLostTipShown());
  EXPECT_EQ(heroine(maze).GetArchiveRoom(), 1);
  EXPECT_EQ(heroine(maze).GetDoorAnimation(), "");
  EXPECT_TRUE(heroine(maze).HasSteps()) << "she comes out of room 1's first door again";
  for (int sign = 1; sign <= kRooms; ++sign)
    EXPECT_FALSE(visible(maze, a_format("#N_CHECKED%d", sign))) << sign;
  settle(maze);
  EXPECT_EQ(walkThrough(maze, 1), 2) << "and the maze plays on";
}

TEST_F(CLibraryArchivesMazeTest, AloneBackInTheRouteRoomAfterExactlyOneWrongRoomSheIsTold) {
  CLibraryArchivesMaze& maze = build(false);
  start(maze);
  stray(maze);
  ASSERT_EQ(walkThrough(maze, heroine(maze).GetEntryDoor()), 1);
  EXPECT_EQ(tipText(), u"Back on the way");
  EXPECT_EQ(maze.GetWrongCount(), 0);
  // Closed here so that the empty tip text checked below speaks for the second detour alone.
  dialogs.GetTipManager().HideTip();

  stray(maze);
  stray(maze);
  // After two wrong rooms her entry door leads back only to the first of them, so the way to room
  // 1 has to be searched for.
  ASSERT_TRUE(findWayBack(maze, 1));
  run(maze, 1.f, kFrame);
  EXPECT_EQ(tipText(), u"") << "after two wrong rooms";
  // At least two, not exactly two, because findWayBack may stray further before it finds a door to
  // room 1.
  EXPECT_GE(maze.GetWrongCount(), 2) << "kept until a restart or a reset";
}

TEST_F(CLibraryArchivesMazeTest, AloneRouteRoomsCheckThePassedOnesSwitchSoundsAndSpeakAfterFourSeconds) {
  CLibraryArchivesMaze& maze = build(false);
  start(maze);
  const CRoomSounds& sounds = *maze.GetRoomSounds();
  EXPECT_FALSE(sounds.GetSeries(1)->IsStopped()) << "room 1's series";
  followRoute(maze, 2);
  // Series are numbered by route room: entering room 2 stops series 1 and starts series 2.
  EXPECT_TRUE(sounds.GetSeries(1)->IsStopped());
  EXPECT_FALSE(sounds.GetSeries(2)->IsStopped());
  stray(maze);
  EXPECT_TRUE(sounds.GetSeries(2)->IsStopped()) << "a wrong room has none";
  ASSERT_EQ(walkThrough(maze, heroine(maze).GetEntryDoor()), 2);
  // Coming back after exactly one wrong room brings up the "Back on the way" tip; it is closed
  // before the route goes on.
  dialogs.GetTipManager().HideTip();

  followRoute(maze, 3);
  EXPECT_TRUE(visible(maze, "#N_CHECKED1"));
  EXPECT_TRUE(visible(maze, "#N_CHECKED2"));
  EXPECT_EQ(maze.GetItem("#N_CHECKED2")->GetAlpha(), 1.f);
  EXPECT_TRUE(maze.GetFadingChecks().empty()) << "opaque at once, so dropped at the next update";
  EXPECT_FALSE(visible(maze, "#N_CHECKED3"));
  // Five seconds is longer than the four-second delay of the rooms that do speak, so silence here
  // means there is no message.
  run(maze, 5.f, kFrame);
  EXPECT_EQ(messageKey(), "") << "room 3 has no message";

  struct Case {
    int room;
    const char* message;
  };
  // The cases share one maze and must stay in rising order, since followRoute only goes forward.
  const Case cases[] = {{4, "Room4Msg"}, {5, "Room5Msg"}, {6, "Room6Msg1"}};
  for (const Case& c : cases) {
    followRoute(maze, c.room);
    // followRoute has already run 0.1 s in the room, so this check falls at about 3.6 s and the
    // next one at about 4.2 s, on either side of the four seconds.
    run(maze, 3.5f, kFrame);
    EXPECT_EQ(messageKey(), "") << "before four seconds in " << c.room;
    run(maze, 0.6f, kFrame);
    EXPECT_EQ(messageKey(), c.message);
    closeMessage();
    frame(maze, kFrame);
  }
  EXPECT_EQ(messageKey(), "Room6Msg2") << "once the first is closed";
  closeMessage();
  run(maze, 1.f, kFrame);
  EXPECT_EQ(messageKey(), "") << "each once per entry";
}

// Solved: "WINPUZZLE" shown, Solve withdrawn, and alone every check sign shown.
void ExpectWon(CLibraryArchivesMaze& maze, GUI::Widget* solvePanel) {
  EXPECT_TRUE(maze.IsWon());
  EXPECT_TRUE(maze.GetItem("WINPUZZLE")->IsVisible());
  EXPECT_FALSE(maze.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  EXPECT_FALSE(solvePanel->IsVisible(false));
  // A route room checks only the rooms already passed, so sign 6 can show only through the win
  // itself.
  EXPECT_EQ(maze.GetItem("#N_CHECKED6")->IsVisible(), !maze.IsWithCompanion());
}

TEST_P(CLibraryArchivesMazeTest, TheLastRouteDoorOfTheLastRoomWins) {
  CLibraryArchivesMaze& maze = build(GetParam());
  start(maze);
  followRoute(maze, kRooms);
  closeMessage();
  run(maze, 2.f, kFrame);
  closeMessage();
  // In the last room too, door 1 is the route door. Door 2 must lead to some other room, while -1
  // from walkThrough means she has left the maze.
  const int out = walkThrough(maze, 2);
  EXPECT_NE(out, -1) << "another door of the last room is an ordinary way out";
  EXPECT_NE(out, kRooms);
  closeMessage();
  ASSERT_TRUE(findWayBack(maze, kRooms));
  dialogs.GetTipManager().HideTip();
  EXPECT_FALSE(maze.IsWon());
  EXPECT_EQ(walkThrough(maze, 1), -1) << "she left the maze";
  frame(maze, kFrame);
  ExpectWon(maze, widget("SolveBtnPanel"));
  for (const char* sound : {"maze_door_open", "maze_door_close", "maze_wrong_way"})
    EXPECT_FALSE(maze.GetSound(sound)->IsPlaying()) << sound << " stopped by the win";
  // The steps left after the win need not be empty, so the whole list is compared before and after
  // the click.
  const ArchiveWalkSteps after = heroine(maze).GetSteps();
  click(maze, "FLOOR_TOP");
  EXPECT_EQ(heroine(maze).GetSteps(), after) << "no walk once won";
}

TEST_F(CLibraryArchivesMazeTest, SolveWins) {
  CLibraryArchivesMaze& maze = build(false);
  start(maze);
  maze.Solve();
  ExpectWon(maze, widget("SolveBtnPanel"));
}

TEST_F(CLibraryArchivesMazeTest, TheDisplayedRoomsDoorsSoundAsAWalkerGoesOutAndComesIn) {
  CLibraryArchivesMaze& maze = build(true);
  aSound* open = maze.GetSound("maze_door_open");
  aSound* close = maze.GetSound("maze_door_close");
  ASSERT_NE(open, nullptr);
  ASSERT_NE(close, nullptr);
  // The companion goes out of room 1, the displayed room, and on into room 2, unseen.
  bool openedForHim = false, closedBehindHim = false;
  // The opening is remembered over the frames because the sound may be over before he has left.
  // The closing is read once, right after the frame in which he changes rooms. Sixty frames bound
  // the wait.
  for (int i = 0; i < 60 && maze.GetCompanion()->GetArchiveRoom() == 1; ++i) {
    frame(maze, kFrame);
    openedForHim = openedForHim || open->IsPlaying();
  }
  closedBehindHim = close->IsPlaying();
  EXPECT_TRUE(openedForHim);
  EXPECT_TRUE(closedBehindHim) << "he left the displayed room";
  // Silenced so that the check after his walk into room 2 hears only what that walk starts.
  close->Stop();
  for (int i = 0; i < 60 && maze.GetCompanion()->HasSteps(); ++i)
    frame(maze, kFrame);
  // While she still waits, room 1 stays the displayed room and no door sound can be hers.
  ASSERT_TRUE(heroine(maze).GetSteps().front().IsWait()) << "she has not come out yet";
  EXPECT_FALSE(close->IsPlaying()) << "coming into room 2 unseen is silent";

  // She comes out of her door (it closes behind her), then goes out of another.
  start(maze);
  EXPECT_TRUE(close->IsPlaying());
  close->Stop();
  open->Stop();
  click(maze, "#N_RI_DOOR2");
  for (int i = 0; i < 100 && !open->IsPlaying(); ++i)
    frame(maze, kFrame);
  EXPECT_TRUE(open->IsPlaying());
  // The loop stopped at the first frame with the opening sound, so this ties the sound to the step
  // in which she goes out by the door.
  EXPECT_EQ(heroine(maze).GetSteps().front().animation, "OUT_TO_DOOR_ANIM_MAREN");
}

TEST_F(CLibraryArchivesMazeTest, ADoorIsFoundByItsRectangleOnlyWhenVisible) {
  CLibraryArchivesMaze& maze = build(false);
  const aVector2 at = maze.GetItem("#N_RI_DOOR2")->GetPosition();
  struct Case {
    float dx, dy;
    const char* door;
  };
  // The door measures 60 by 150 and its right and lower edges are outside: 59.9 and 149.9 hit, 60
  // and 150 miss. The offset of -0.5 would become 0 and hit if it were cut to a whole number.
  const Case cases[] = {{0.f, 0.f, "#N_RI_DOOR2"},   {59.9f, 149.9f, "#N_RI_DOOR2"}, {60.f, 10.f, ""},
                        {10.f, 150.f, ""},           {-0.5f, 10.f, ""}}; // left of the edge by half a pixel
  for (const Case& c : cases) {
    const CSpyItem* door = maze.DoorAt(at.x + c.dx, at.y + c.dy);
    EXPECT_EQ(door ? door->GetName() : "", c.door) << c.dx << ", " << c.dy;
  }
  maze.GetItem("#N_RI_DOOR2")->SetVisible(false);
  EXPECT_EQ(maze.DoorAt(at.x + 5.f, at.y + 5.f), nullptr);
}

TEST_P(CLibraryArchivesMazeTest, ARecordSavedMidWalkLoadsAndTheSameRouteStillWins) {
  const bool withCompanion = GetParam();
  {
    CLibraryArchivesMaze& maze = build(withCompanion);
    start(maze);
    followRoute(maze, 2);
    // One wrong room off room 2 gives the record a wrong count and a detour to carry, besides the
    // walk begun below.
    stray(maze);
    closeMessage();
    click(maze, "#N_RI_DOOR1"); // mid-walk
    run(maze, 0.2f, kFrame);
    ASSERT_TRUE(heroine(maze).HasSteps());
    ExpectRoundTrip(maze, {kMaze}, true);
    ExpectCutLoadsFail(maze, {kMaze}, true);

    // The first maze is still saved from and compared with below, so it has to outlive the
    // rebuild.
    auto& fresh = dynamic_cast<CLibraryArchivesMaze&>(*rebuild({kMaze}).GetRoom(kMaze));
    fresh.Reset();
    ASSERT_TRUE(load(fresh, save(maze)));
    fresh.Enter(nullptr);
    // Compared after Enter, which therefore must not replace the loaded walk with the initial
    // wait.
    EXPECT_EQ(fresh.GetHeroine()->GetSteps(), heroine(maze).GetSteps());
    EXPECT_EQ(fresh.GetWrongCount(), maze.GetWrongCount());
    EXPECT_EQ(fresh.IsWithCompanion(), withCompanion);
    // The loaded walk is finished first. It may end in any room, so she is brought back to room 2
    // before the route is followed.
    settle(fresh);
    ASSERT_TRUE(findWayBack(fresh, 2));
    followRoute(fresh, kRooms);
    closeMessage();
    dialogs.GetTipManager().HideTip();
    EXPECT_EQ(walkThrough(fresh, 1), -1);
    frame(fresh, kFrame);
    EXPECT_TRUE(fresh.IsWon());
  }
}

// Bool() runs each TEST_P with false and then true. The names go into the test names, so they may
// hold only letters, digits and underscores and must differ.
INSTANTIATE_TEST_SUITE_P(Modes, CLibraryArchivesMazeTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "WithCompanion" : "Alone";
                         });

} // namespace
