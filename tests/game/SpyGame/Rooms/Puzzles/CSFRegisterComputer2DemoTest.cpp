// The demo's second register as the game builds it from the program folder: keywords that
// share "note" find the delivery note, READ CARD opens it and CONTINUE ends the room, without
// a complaint.
#include "game/SpyGame/Rooms/Puzzles/CSFRegisterComputer2.h"

#include "TerminalRoomFixture.h"

namespace {

using CSFRegisterComputer2DemoTest = test::TerminalDemoFixture;

TEST_F(CSFRegisterComputer2DemoTest, FindsAndReadsTheDeliveryNoteWithoutAComplaint) {
  auto& room = playCaseRoom<CSFRegisterComputer2>("CourierIndex2");
  EXPECT_TRUE(room.GetSearchRule().mustBeAll);
  click(room, "EDIT1");
  type(room, "wardrobe delivery note");
  pressReturn(room);
  ASSERT_TRUE(room.GetItem("HYPERLINK")->IsVisible());
  click(room, "HYPERLINK");
  EXPECT_TRUE(room.GetItem("ARTICLE")->IsVisible());
  EXPECT_FALSE(room.GetItem("PROMT")->IsVisible());
  click(room, "CONTINUE_BTN");
  EXPECT_TRUE(room.GetItem("WINPUZZLE")->IsVisible());
  EXPECT_EQ(dialogs.GetDialogMessage().GetTextKey(), "MSG_WIN");
  EXPECT_EQ(complaints(), std::vector<std::string>{});
}

} // namespace
