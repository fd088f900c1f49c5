// The demo's catalogue engine as the game builds it from the program folder: case 2's room
// folder through the real rooms manager, its screen font, texts, pictures and sound; played
// from the password to the CLOSE plate by typing, without a complaint. Each entry line shows
// its label, its typed text and its rule together, or none of them.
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
  // The line's label, typed text and rule, each "+" shown or "-" hidden.
  static std::string line(CLibraryDatabase& room, const std::string& stage) {
    std::string out;
    for (const std::string& item : {"TEXT_" + stage, "EDIT_" + stage, "#S_TEXT_" + stage}) {
      const CSpyItem* shown = room.GetItem(item);
      out += shown && shown->IsVisible() ? "+" : "-";
    }
    return out;
  }
};

TEST_F(CLibraryDatabaseDemoTest, APasswordThenTwoNamesOpenTheClosePlateWithoutAComplaint) {
  CLibraryDatabase& room = playCaseRoom<CLibraryDatabase>(kRoom);
  EXPECT_TRUE(room.IsNeedPass());
  EXPECT_EQ(room.GetMustView(), 2);
  EXPECT_EQ(room.GetViewedRecords().size(), 3u);
  EXPECT_EQ(room.GetPassword(), u"lamplight");
  EXPECT_NE(room.GetSound("type_symbol"), nullptr);
  // The name line is not in use yet: nothing of it shows.
  EXPECT_EQ(line(room, "PASS"), "+++");
  EXPECT_EQ(line(room, "NAME"), "---");

  enter(room, "Gaslight");
  EXPECT_TRUE(room.GetItem("ERR")->IsVisible());
  EXPECT_EQ(a_toNarrow(room.GetItem("ERR")->GetText(), 0), "PASSWORD REFUSED");
  EXPECT_EQ(line(room, "PASS"), "+-+") << "the slip takes the typed text away, not the line";
  pressReturn(room);
  EXPECT_FALSE(room.GetItem("ERR")->IsVisible());
  EXPECT_EQ(line(room, "PASS"), "+++");

  enter(room, "LampLight");
  ASSERT_TRUE(room.IsNameStage());
  // The name line stands alone: the accepted password's line is gone, rule and all.
  EXPECT_EQ(line(room, "PASS"), "---");
  EXPECT_EQ(line(room, "NAME"), "+++");
  enter(room, "Felix Ardent");
  EXPECT_EQ(a_toNarrow(room.GetItem("RESULT")->GetText(), 0), "NO CARD UNDER THAT NAME");
  // Typing clicks; the look-up that empties the box does not.
  aSound* typing = room.GetSound("type_symbol");
  ASSERT_NE(typing, nullptr);
  type(room, "hale wenna");
  EXPECT_TRUE(typing->IsPlaying());
  typing->Stop();
  pressReturn(room);
  EXPECT_EQ(room.FindBox("EDIT_NAME")->GetText(), "");
  EXPECT_FALSE(typing->IsPlaying());
  enter(room, "Bookkeeper");
  EXPECT_EQ(dialogs.GetDialogMessage().GetTextKey(), "MSG_NAME2");
  ASSERT_TRUE(room.GetItem("EXIT")->IsVisible());
  click(room, "EXIT");
  EXPECT_TRUE(room.GetItem("PUZZLE_COMPLITE")->IsVisible());
  EXPECT_EQ(complaints(), std::vector<std::string>{});
}

} // namespace
