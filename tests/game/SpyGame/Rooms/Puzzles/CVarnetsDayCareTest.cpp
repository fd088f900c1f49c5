// The day care's arrow and hollow: the arrow's text said once, the hollow shown when no
// message is open (at once for a missing or empty text), Solve, and the record.
#include "game/SpyGame/Rooms/Puzzles/CVarnetsDayCare.h"

#include "PuzzleRoomFixture.h"
#include "game/SpyGame/aObjFactory.h"

#include <string>

namespace {

// Each test builds the day care from generated files in which only the room's texts vary, then
// drives it with clicks and frames. Two flags carry the room's state: the arrow was clicked, and
// the hollow was shown. The second waits for a later frame with no message open, so the message
// decides when the hollow appears. Solve shows the hollow without a click, Reset takes both flags
// back, and the record carries them.
constexpr const char* kRoom = "VarnetsDayCare";

class CVarnetsDayCareTest : public test::PuzzleRoomFixture {
protected:
  // texts: the room's room.txt lines.
  CVarnetsDayCare& build(const std::string& texts) {
    test::PuzzleFiles files;
    files.className = "VarnetsDayCare";
    files.roomIni = "RoomSize=600 450\n";
    files.layouts = "@background {X=0, Y=0, Width=600, Height=450}\n@arrow {X=100, Y=100, Width=40, Height=20}\n"
                    "@hollow {X=300, Y=100, Width=40, Height=40}\n@toy {X=400, Y=300, Width=20, Height=20}\n";
    // The hollow starts hidden, so when a test later sees it visible, the room itself must have
    // shown it.
    files.items = "[BACKGROUND]\nObject=background\n[#N_ARROW]\nObject=arrow\n[#N_HOLLOW]\nObject=hollow\nVisible=0\n"
                  "[TOY]\nObject=toy\n";
    files.texts = texts;
    writePuzzle(kRoom, files);
    return play<CVarnetsDayCare>({kRoom});
  }
  bool messageShown() { return dialogs.GetDialogMessage().IsShown(); }
  bool hollowShown(CVarnetsDayCare& room) { return room.GetItem("#N_HOLLOW")->IsVisible(); }
};

TEST_F(CVarnetsDayCareTest, TheArrowSaysItsTextOnceAndTheHollowFollowsTheMessage) {
  ASSERT_TRUE(aObjFactory<CRoomBase>::IsRegistered(kRoom));
  CVarnetsDayCare& room = build("ClickArrow = \"Someone chalked an arrow here.\"\n");
  EXPECT_EQ(room.GetClassName(), kRoom);
  click(room, "TOY");
  EXPECT_FALSE(room.IsArrowClicked()) << "only the arrow counts";
  click(room, "#N_ARROW");
  EXPECT_TRUE(room.IsArrowClicked());
  EXPECT_TRUE(messageShown());
  // Half a second passes with the message up, which shows that the hollow waits for the message
  // and not for time.
  frame(room, 0.5f);
  EXPECT_FALSE(hollowShown(room)) << "the message is still open";
  // Slid in, then closed.
  dialogs.GetDialogMessage().Update(1.f);
  dialogs.GetDialogMessage().Hide();
  frame(room, 0.f);
  EXPECT_TRUE(hollowShown(room));
  EXPECT_TRUE(room.IsHollowShown());
  click(room, "#N_ARROW");
  EXPECT_FALSE(messageShown()) << "no second text";
}

TEST_F(CVarnetsDayCareTest, AMissingOrEmptyTextOpensNoMessageAndTheHollowShowsNextFrame) {
  // The first case has no ClickArrow line at all, the second has the key with nothing in it, and
  // both must behave alike.
  for (const char* texts : {"", "ClickArrow = \"\"\n"}) {
    SCOPED_TRACE(texts);
    CVarnetsDayCare& room = build(texts);
    // Press and release are driven by hand here, because the checks need to fall between the frame
    // of the press and the one after it.
    source.setButton(0, false);
    const auto rect = room.GetItem("#N_ARROW")->GetObjectRect();
    input->setMousePos(rect.x + rect.width / 2, rect.y + rect.height / 2);
    source.setButton(0, true);
    frame(room, 0.f);
    EXPECT_TRUE(room.IsArrowClicked());
    EXPECT_FALSE(messageShown());
    EXPECT_FALSE(hollowShown(room)) << "not in the frame of the click";
    source.setButton(0, false);
    frame(room, 0.f);
    EXPECT_TRUE(hollowShown(room));
  }
}

TEST_F(CVarnetsDayCareTest, SolveShowsTheHollowAndResetHidesItAgain) {
  CVarnetsDayCare& room = build("ClickArrow = \"An arrow.\"\n");
  room.Solve();
  EXPECT_TRUE(hollowShown(room));
  room.Leave();
  room.Reset();
  EXPECT_FALSE(room.IsHollowShown());
  EXPECT_FALSE(room.IsArrowClicked());
  EXPECT_FALSE(hollowShown(room));
}

TEST_F(CVarnetsDayCareTest, TheRecordRoundTripsAndACutOneFails) {
  CVarnetsDayCare& room = build("ClickArrow = \"An arrow.\"\n");
  click(room, "#N_ARROW");
  // The arrow is clicked but its message is still open, so the hollow's flag is still 0.
  EXPECT_EQ(ownPayload(room), (std::vector<std::uint8_t>{1, 0}));
  ExpectRoundTrip(room, {kRoom});
  ExpectCutLoadsFail(room, {kRoom});
}

} // namespace
