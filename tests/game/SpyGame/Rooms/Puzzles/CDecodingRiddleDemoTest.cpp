// The demo's cipher note as the game builds it from the program folder: case 2's room folder
// through the real rooms manager, placed right of the panel as the game places it; its
// letters typed on the sheet, its key letters spelling the answer, solved by the clicks that
// copy them, without a complaint.
#include "game/SpyGame/Rooms/Puzzles/CDecodingRiddle.h"

#include "PuzzleRoomFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr const char* kRoom = "CipherNote";
constexpr float kPanelWidth = 179.f;

class CDecodingRiddleDemoTest : public test::PuzzleRoomFixture {
protected:
  void SetUp() override {
    PuzzleRoomFixture::SetUp();
    if (!useGaslightData())
      GTEST_SKIP() << "the demo data is not built";
  }
  CDecodingRiddle& playRoom() {
    auto& room = playGaslightRoom<CDecodingRiddle>(kRoom);
    room.SetPosition({kPanelWidth, 0.f}, nullptr);
    return room;
  }
};

TEST_F(CDecodingRiddleDemoTest, TheNoteLiesOnTheSheetAndItsThirdLettersSolveIt) {
  CDecodingRiddle& room = playRoom();
  ASSERT_EQ(room.GetCellCount(), 5u);
  EXPECT_EQ(room.GetWhatSymbol(), 3);
  EXPECT_EQ(room.GetHintKeys().size(), 3u);
  EXPECT_NE(room.GetSound("symbol_print"), nullptr);
  EXPECT_NE(room.GetSound("click_reset_button"), nullptr);
  std::u16string answer;
  for (const CSpyItem* key : room.CollectKeyLetters())
    answer += key->GetMainObject()->GetText();
  EXPECT_EQ(answer, u"CRANE");

  // Every letter and cell within the sheet of paper, the answer's row below the note.
  const auto sheet = room.GetBackground()->GetObjectRect();
  float lastLetterY = 0.f;
  for (std::size_t i = 1; CSpyItem* letter = room.GetLetter(i); ++i) {
    const aVector2 at = letter->GetPosition();
    EXPECT_GE(at.x, kPanelWidth + 170.f) << i;
    EXPECT_LE(at.x + 24.f, kPanelWidth + 720.f) << i;
    EXPECT_GE(at.y, 150.f) << i;
    lastLetterY = std::max(lastLetterY, at.y);
  }
  EXPECT_GE(sheet.width, 845);
  for (std::size_t j = 1; j <= room.GetCellCount(); ++j) {
    EXPECT_GT(room.GetCell(j)->GetPosition().y, lastLetterY) << j;
    EXPECT_LE(room.GetCell(j)->GetPosition().y + 32.f, 500.f) << j;
  }

  for (CSpyItem* key : room.CollectKeyLetters())
    click(room, key);
  EXPECT_TRUE(room.IsRiddleSolved());
  EXPECT_TRUE(room.GetItem("WINPUZZLE")->IsVisible());
  EXPECT_EQ(complaintsAbout({"CipherNote", "SYMBOL", "DUMMY", "CONTINUE_BTN", "WINPUZZLE", "text_small",
                             "symbol_print", "click_reset_button"}),
            std::vector<std::string>{});
  for (const std::string& line : log.lines())
    EXPECT_EQ(line.find("too big"), std::string::npos) << line;
}

} // namespace
