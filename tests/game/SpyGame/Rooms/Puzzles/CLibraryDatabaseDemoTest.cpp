// The demo's catalogue engine as the game builds it from the program folder: case 2's room
// folder through the real rooms manager, its screen font, texts, pictures and sound; played
// from the password to the CLOSE plate by typing, without a complaint.
#include "game/SpyGame/Rooms/Puzzles/CLibraryDatabase.h"

#include "TerminalRoomFixture.h"

namespace {

constexpr const char* kRoom = "CatalogueEngine";

class CLibraryDatabaseDemoTest : public test::TerminalDemoFixture {
protected:
  void enter(CLibraryDatabase& room, const std::string& text) {
    type(room, text);
    pressReturn(room);
  }
};

TEST_F(CLibraryDatabaseDemoTest, APasswordThenTwoNamesOpenTheClosePlateWithoutAComplaint) {
  CLibraryDatabase& room = playCaseRoom<CLibraryDatabase>(kRoom);
  EXPECT_TRUE(room.IsNeedPass());
  EXPECT_EQ(room.GetMustView(), 2);
  EXPECT_EQ(room.GetViewedRecords().size(), 3u);
  EXPECT_EQ(room.GetPassword(), u"lamplight");
  EXPECT_NE(room.GetSound("type_symbol"), nullptr);

  enter(room, "Gaslight");
  EXPECT_TRUE(room.GetItem("ERR")->IsVisible());
  EXPECT_EQ(a_toNarrow(room.GetItem("ERR")->GetText(), 0), "PASSWORD REFUSED");
  pressReturn(room);
  EXPECT_FALSE(room.GetItem("ERR")->IsVisible());

  enter(room, "LampLight");
  ASSERT_TRUE(room.IsNameStage());
  EXPECT_TRUE(room.GetItem("TEXT_NAME")->IsVisible());
  // The name line stands alone: the accepted password is not left printed above it.
  EXPECT_FALSE(room.GetItem("EDIT_PASS")->IsVisible());
  EXPECT_FALSE(room.GetItem("TEXT_PASS")->IsVisible());
  enter(room, "Felix Ardent");
  EXPECT_EQ(a_toNarrow(room.GetItem("RESULT")->GetText(), 0), "NO CARD UNDER THAT NAME");
  enter(room, "hale wenna");
  room.FindBox("EDIT_NAME")->SetText("");
  enter(room, "Bookkeeper");
  EXPECT_EQ(dialogs.GetDialogMessage().GetTextKey(), "MSG_NAME2");
  ASSERT_TRUE(room.GetItem("EXIT")->IsVisible());
  click(room, "EXIT");
  EXPECT_TRUE(room.GetItem("PUZZLE_COMPLITE")->IsVisible());
  EXPECT_EQ(complaints(), std::vector<std::string>{});
}

} // namespace
