// The pipe-flow room: the flow's pace, the failed run and its restart, turning valves and
// the reset button, the automatic solution, the delayed win and the room's record.
#include "PipeFlowFixture.h"
#include "game/SaveLoadEntity.h"
#include "gui/Widget.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace {

class CPipeFlowTest : public test::PipeFlowFixture {
protected:
  // A pipe 3 wide from (20, 29) up to (20, 10); valve 1 lies across it at row 18 (up) with a
  // right entry elsewhere; the reset buttons, the animation and the marker.
  CPipeFlow& build(const std::string& settings, const std::vector<std::string>& hider = {},
                   const std::vector<std::string>& others = {}) {
    PipeRoom pipes;
    pipes.pieces = {{20, 10, hider.empty() ? std::vector<std::string>(20, "###") : hider, {}}};
    pipes.areas = {{"n_start", 21, 29}, {"n_end", 21, 10}, {"n_lock1_up", 20, 18, 3, 1}, {"n_lock1_right", 40, 40},
                   {"#n_lock1_state1", 60, 10, 10, 10}, {"#n_lock1_state2", 60, 10, 10, 10},
                   {"n_lock2_left", 80, 80, 2, 2}, {"#n_lock2_state1", 80, 10, 10, 10},
                   {"#n_reset_button_yellow", 100, 10, 20, 20}, {"#n_reset_button_red", 100, 10, 20, 20},
                   {"slush_anim", 0, 100, 10, 10}, {"winpuzzle", 0, 110, 10, 10}};
    pipes.settings = "[PuzzleData]\n" + settings;
    pipes.items = "[SLUSH_ANIM]\nObject=slush_anim\nVisible=0\n[WINPUZZLE]\nObject=winpuzzle\nVisible=0\n";
    return buildPipes(pipes, kRoom, others);
  }
  void closeMessage() {
    dialogs.GetDialogMessage().Update(1.f); // slid in
    dialogs.GetDialogMessage().Hide();
    ASSERT_FALSE(dialogs.GetDialogMessage().IsShown());
  }
  bool marker(CPipeFlow& room) { return room.GetItem("WINPUZZLE")->IsVisible(); }
  // Frames of 0.04 s until the condition holds (at most the count).
  bool runUntil(CPipeFlow& room, const std::function<bool()>& done, int frames = 400) {
    for (int count = 0; count < frames && !done(); ++count)
      frame(room, 0.04f);
    return done();
  }
};

const std::vector<std::string> kFreshPipe(20, "###");

TEST_F(CPipeFlowTest, TheAccumulatorStepsOnlyAboveOne) {
  CPipeFlow& room = build("FlowSpeed=1\nFlowSpeedSolving=5\n");
  EXPECT_EQ(room.GetFlowSpeed(), 1.f);
  frame(room, 0.5f);
  EXPECT_FLOAT_EQ(room.GetAccumulator(), 0.5f);
  frame(room, 0.5f);
  EXPECT_FLOAT_EQ(room.GetAccumulator(), 1.f);
  frame(room, 0.5f);
  EXPECT_FLOAT_EQ(room.GetAccumulator(), 0.5f);
}

TEST_F(CPipeFlowTest, ZeroSpeedsAreLoggedAndNeverMoveTheLiquid) {
  CPipeFlow& room = build("");
  EXPECT_TRUE(log.contains("BoilerRoom: FlowSpeed is 0"));
  EXPECT_TRUE(log.contains("BoilerRoom: FlowSpeedSolving is 0"));
  run(room, 2.f);
  EXPECT_EQ(fillOf(room, 1), kFreshPipe);
}

TEST_F(CPipeFlowTest, ASpeedOutsideWhatTheRoomCanRunIsLoggedAndHeldToIt) {
  // Speeds the frame could not step through: the room runs on at its most.
  CPipeFlow& room = build("FlowSpeed=1e12\nFlowSpeedSolving=1e7\n");
  EXPECT_EQ(room.GetFlowSpeed(), CPipeFlow::kMaxFlowSpeed);
  // Each line names the file and section.
  EXPECT_TRUE(log.contains("room.ini [PuzzleData]: FlowSpeed = 1e+12 is not a number in 0..4000, 4000 used"));
  EXPECT_TRUE(log.contains("room.ini [PuzzleData]: FlowSpeedSolving = 1e+07 is not a number in 0..4000, 4000 used"));
  frame(room, 0.04f);
  room.Solve();
  EXPECT_EQ(room.GetFlowSpeed(), CPipeFlow::kMaxFlowSpeed);
  EXPECT_TRUE(runUntil(room, [&] { return room.IsWon(); }, 10));

  struct Case {
    const char* settings;
    float speed;
    bool logged;
  } cases[] = {
      {"[PuzzleData]\nFlowSpeed=240\n", 240.f, false},  {"[PuzzleData]\nFlowSpeed=4000\n", 4000.f, false},
      {"[PuzzleData]\nFlowSpeed=4001\n", 4000.f, true}, {"[PuzzleData]\nFlowSpeed=-30\n", 0.f, true},
      {"[PuzzleData]\nFlowSpeed=nan\n", 0.f, true},     {"[PuzzleData]\nFlowSpeed=0\n", 0.f, true},
      {"[Other]\nFlowSpeed=9\n", 7.f, false},
  };
  for (const Case& c : cases) {
    aOptionsFile settings;
    settings.loadText(c.settings, "room.ini");
    log.clear();
    EXPECT_EQ(room.ReadFlowSpeed(settings, "FlowSpeed", 7.f), c.speed) << c.settings;
    EXPECT_EQ(log.contains("FlowSpeed"), c.logged) << c.settings;
  }
}

TEST_F(CPipeFlowTest, LiquidStuckAtAClosedValveSaysSoAndRestartsOnceTheMessageIsClosed) {
  CPipeFlow& room = build("FlowSpeed=2000\n[Lock1]\nLocked=up\nStateItem=#N_LOCK1_STATE1\n");
  CPipeFlowLock& valve = *room.GetLocks()->FindByNumber(1);
  ASSERT_TRUE(runUntil(room, [&] { return dialogs.GetDialogMessage().IsShown(); }));
  EXPECT_EQ(dialogs.GetDialogMessage().GetTextKey(), "DidntWork");
  EXPECT_EQ(CPipeFlow::GetStuckCounter(), CPipeFlow::kStuckUpdates);
  EXPECT_TRUE(room.IsRestartPending());
  EXPECT_EQ(fillOf(room, 1)[19], "...");
  EXPECT_EQ(fillOf(room, 1)[0], "###");
  // The player left valve 1 open upwards and closed to the right.
  valve.OpenOnly(CPipeFlowLock::kUp);
  run(room, 2.f);
  EXPECT_TRUE(room.IsRestartPending());
  EXPECT_EQ(fillOf(room, 1)[19], "...");
  closeMessage();
  frame(room, 0.04f);
  EXPECT_FALSE(room.IsRestartPending());
  EXPECT_EQ(fillOf(room, 1), kFreshPipe);
  // The same valves, valve 1 closed upwards alone (its handle turned back).
  EXPECT_EQ(room.GetLocks()->FindByNumber(1), &valve);
  EXPECT_EQ(closedFlags(valve), (std::vector<bool>{true, false}));
  EXPECT_EQ(valve.GetStateIndex(), 0);
  // The count starts again with the run: stuck once more, it says so again.
  EXPECT_EQ(CPipeFlow::GetStuckCounter(), 0);
  ASSERT_TRUE(runUntil(room, [&] { return dialogs.GetDialogMessage().IsShown(); }, 20));
  EXPECT_TRUE(room.IsRestartPending());
}

TEST_F(CPipeFlowTest, AValveTurnsUntilTheLiquidReachesIt) {
  CPipeFlow& room = build("FlowSpeed=400\n[Lock1]\nLocked=up\nStateItem=#N_LOCK1_STATE1\n");
  CPipeFlowLock& valve = *room.GetLocks()->FindByNumber(1);
  click(room, "#N_LOCK1_STATE1");
  EXPECT_EQ(closedFlags(valve), (std::vector<bool>{false, true}));
  click(room, "#N_LOCK1_STATE2");
  EXPECT_EQ(closedFlags(valve), (std::vector<bool>{true, false}));
  ASSERT_TRUE(runUntil(room, [&] { return room.GetStorage()->IsLockReached(valve); }));
  click(room, "#N_LOCK1_STATE1");
  EXPECT_EQ(closedFlags(valve), (std::vector<bool>{true, false}));
  EXPECT_EQ(valve.GetStateIndex(), 0);
}

TEST_F(CPipeFlowTest, TheYellowButtonStartsAfreshAndTheRedOneHidesWhileHovered) {
  CPipeFlow& room = build("FlowSpeed=50\n[Lock1]\nLocked=up\nStateItem=#N_LOCK1_STATE1\n");
  click(room, "#N_LOCK1_STATE1");
  run(room, 0.12f, 0.04f);
  ASSERT_NE(fillOf(room, 1), kFreshPipe);
  ASSERT_FALSE(room.IsWon());
  CSpyItem* red = room.GetItem("#N_RESET_BUTTON_RED");
  input->setMousePos(110, 20);
  frame(room, 0.f);
  EXPECT_FALSE(red->IsVisible());
  // The red button hides over the yellow one: the click reaches the yellow.
  click(room, "#N_RESET_BUTTON_YELLOW");
  EXPECT_EQ(fillOf(room, 1), kFreshPipe);
  EXPECT_EQ(closedFlags(*room.GetLocks()->FindByNumber(1)), (std::vector<bool>{true, false}));
  input->setMousePos(300, 300);
  frame(room, 0.f);
  EXPECT_TRUE(red->IsVisible());
}

TEST_F(CPipeFlowTest, SolveOpensTheNamedValvesAndSeedsInsideTheFirstEntry) {
  // The pipe's edges are clear, so the up entry's strip has a clear pixel before the pipe.
  CPipeFlow& room = build("FlowSpeed=1\nFlowSpeedSolving=300\nUnlockToSolve=1_up\t2_left\n[Lock1]\nLocked=up\n"
                          "[Lock2]\nLocked=left\n",
                          std::vector<std::string>(20, ".#."));
  EXPECT_EQ(room.GetUnlockToSolve(), (std::vector<std::string>{"1_up", "2_left"}));
  EXPECT_TRUE(room.HasHints());
  room.Solve();
  EXPECT_TRUE(room.IsSolving());
  EXPECT_FALSE(room.HasHints());
  EXPECT_EQ(room.GetFlowSpeed(), 300.f);
  EXPECT_FALSE(room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  EXPECT_EQ(closedFlags(*room.GetLocks()->FindByNumber(1)), (std::vector<bool>{false, true}));
  EXPECT_EQ(closedFlags(*room.GetLocks()->FindByNumber(2)), std::vector<bool>{false});
  const auto& front = room.GetStorage()->GetPieces().front()->GetFront();
  ASSERT_EQ(front.size(), 2u);
  EXPECT_EQ(front[1].x, 21.f);
  EXPECT_EQ(front[1].y, 17.f);
  // While solving, clicks on handles do nothing and the red button stays.
  click(room, "#N_LOCK1_STATE1");
  EXPECT_EQ(closedFlags(*room.GetLocks()->FindByNumber(1)), (std::vector<bool>{false, true}));
  ASSERT_TRUE(runUntil(room, [&] { return room.IsWon(); }));
}

TEST_F(CPipeFlowTest, TheMarkerShowsOneAndAHalfSecondsAfterArrivalCountedWithoutAMessage) {
  CPipeFlow& room = build("FlowSpeed=2000\n");
  ASSERT_TRUE(runUntil(room, [&] { return room.IsWon(); }));
  EXPECT_TRUE(room.GetItem("SLUSH_ANIM")->IsVisible());
  EXPECT_FALSE(room.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  EXPECT_FALSE(room.HasHints());
  dialogs.GetDialogMessage().ShowMessage("Hint", kRoom);
  ASSERT_TRUE(dialogs.GetDialogMessage().IsShown());
  run(room, 3.f);
  EXPECT_FALSE(marker(room));
  closeMessage();
  run(room, 1.f);
  EXPECT_FALSE(marker(room));
  run(room, 0.75f);
  EXPECT_TRUE(marker(room));
}

// The cellar is a close-up of the street above it: the investigation shows the panel for it
// once it has faded in, after the room's own entry.
TEST_F(CPipeFlowTest, ThePanelsBackStaysHiddenOnceTheInvestigationShowsTheRoom) {
  writePuzzle("Street", {"RoomBase", "", "@background {X=0, Y=0, Width=10, Height=10}\n", "", "", ""});
  CPipeFlow& room = build("FlowSpeed=1\n", {}, {"Street"});
  auto* back = new GUI::Widget("BackBtnPanel");
  back->SetOwnedByParent(true);
  widget("SpyGameInterface")->AddChild(back);
  CRoomBase* street = rooms.GetRoom("Street");
  room.Leave();
  street->Enter(nullptr);
  investigation->SetCurrentRoom(street);
  back->SetVisible(true);
  ASSERT_TRUE(investigation->JumpToRoom(kRoom, true));
  EXPECT_FALSE(back->IsVisible());
  investigation->UpdatePanelForRoom();
  EXPECT_FALSE(back->IsVisible());
}

// A rebuilt manager shares the room's pictures and lets them go with it: one rebuild a test.
TEST_F(CPipeFlowTest, TheRecordRoundTrips) {
  CPipeFlow& room = build("FlowSpeed=400\nFlowSpeedSolving=300\n[Lock1]\nLocked=up\n");
  click(room, "#N_LOCK1_STATE1");
  run(room, 0.12f, 0.04f);
  ExpectRoundTrip(room, {kRoom}, true);
}

TEST_F(CPipeFlowTest, ACutRecordChangesNothing) {
  CPipeFlow& room = build("FlowSpeed=400\nFlowSpeedSolving=300\n[Lock1]\nLocked=up\n");
  click(room, "#N_LOCK1_STATE1");
  run(room, 0.12f, 0.04f);
  ExpectCutLoadsFail(room, {kRoom}, true);
}

TEST_F(CPipeFlowTest, ARecordWhoseSpeedIsNoRunnableNumberFails) {
  CPipeFlow& room = build("FlowSpeed=400\nFlowSpeedSolving=300\n");
  run(room, 0.12f, 0.04f);
  const std::vector<std::uint8_t> bytes = save(room);
  // The speed follows the solving and won bytes.
  const std::size_t at = bytes.size() - ownPayload(room).size() + 2;
  CPipeFlow& fresh = dynamic_cast<CPipeFlow&>(*rebuild({kRoom}).GetRoom(kRoom));
  fresh.Reset();
  for (const float speed : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e12f,
                            -1.f}) {
    std::vector<std::uint8_t> damaged = bytes;
    std::memcpy(&damaged[at], &speed, sizeof speed);
    EXPECT_FALSE(load(fresh, damaged)) << speed;
    EXPECT_EQ(fresh.GetFlowSpeed(), 400.f) << speed;
  }
}

TEST_F(CPipeFlowTest, ARoomLoadedAsWonShowsItsMarkerAtItsFirstUpdate) {
  CPipeFlow& room = build("FlowSpeed=2000\n");
  ASSERT_TRUE(runUntil(room, [&] { return room.IsWon(); }));
  const std::vector<std::uint8_t> bytes = save(room);
  CPipeFlow& fresh = dynamic_cast<CPipeFlow&>(*rebuild({kRoom}).GetRoom(kRoom));
  fresh.Reset();
  fresh.Enter(nullptr);
  ASSERT_TRUE(load(fresh, bytes));
  EXPECT_TRUE(fresh.IsWon());
  EXPECT_FALSE(marker(fresh));
  frame(fresh, 0.f);
  EXPECT_TRUE(marker(fresh));
}

} // namespace
