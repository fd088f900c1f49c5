// The demo's courier index as the game builds it from the program folder: case 2's room
// folder through the real rooms manager, its screen font, texts, pictures, animations and
// sounds; a word it does not know, then both keyword groups over two lines, without a
// complaint.
#include "game/SpyGame/Rooms/Puzzles/CSFRegisterComputer.h"

#include "TerminalRoomFixture.h"

namespace {

using CSFRegisterComputerDemoTest = test::TerminalDemoFixture;

TEST_F(CSFRegisterComputerDemoTest, FindsTheCourierCardFromBothGroupsInOrderWithoutAComplaint) {
  auto& room = playCaseRoom<CSFRegisterComputer>("CourierIndex");
  EXPECT_EQ(room.GetInvestigationNumber(), 2);
  EXPECT_EQ(room.GetSearchRule().groups.size(), 2u);
  EXPECT_TRUE(room.GetSearchRule().mustBeFirstCount);
  for (const char* sound : {"pc_symbol_print", "pc_result_wrong", "pc_result_right", "pc_click_button"})
    EXPECT_NE(room.GetSound(sound), nullptr) << sound;
  EXPECT_TRUE(room.GetItem("#H_INDEX_IN")->IsVisible());

  click(room, "EDIT1");
  type(room, "pistol");
  pressReturn(room);
  EXPECT_EQ(dialogs.GetDialogMessage().GetTextKey(), "MSG_INV2_SEARCH_FAILD");
  EXPECT_TRUE(room.IsBoxesActive());
  click(room, "EDIT1");
  type(room, "Parcel gunsmith");
  pressTab(room);
  type(room, "playhouse wardrobe");
  pressReturn(room);
  EXPECT_FALSE(room.IsBoxesActive());
  EXPECT_EQ(dialogs.GetDialogMessage().GetTextKey(), "MSG_INV2_GRIMSHAW");
  EXPECT_NE(a_toNarrow(room.GetItem("RESULT_TEXT")->GetText(), 0).find("O. Crane"), std::string::npos);
  EXPECT_EQ(complaints(), std::vector<std::string>{});
}

} // namespace
