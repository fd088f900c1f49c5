// The demo's pawnbroker's safe as the game builds it from the program folder: case 2's room
// folder through the real rooms manager, its fonts, texts, pictures and sound; opened by the
// clicks that spell its word, without a complaint, and its cells drawn on the display glass.
#include "game/SpyGame/Rooms/Puzzles/CSafe.h"

#include "PuzzleRoomFixture.h"

#include <utility>

namespace {

constexpr const char* kRoom = "SafeRoom";

class CSafeDemoTest : public test::GaslightRoomFixture {
protected:
  // Presses each key as often as its letter's place among its letters, then steps right.
  void spell(CSafe& safe, const std::vector<std::pair<std::string, int>>& presses) {
    for (const auto& [key, count] : presses) {
      for (int press = 0; press < count; ++press)
        click(safe, "#N_KEY" + key);
      click(safe, "#N_KEY_RIGHT");
    }
  }
  // Pixels in the display glass brighter than its dark amber.
  static int brightInDisplay(const std::vector<std::uint32_t>& pixels, const CSafe& safe) {
    const auto area = const_cast<CSafe&>(safe).GetItem("#N_DISPLAY")->GetObjectRect();
    int bright = 0;
    for (int y = area.y; y < area.y + area.height; ++y)
      for (int x = area.x; x < area.x + area.width; ++x)
        bright += ((pixelAt(pixels, x, y) >> 8) & 0xFF) > 0xC0 ? 1 : 0;
    return bright;
  }
};

TEST_F(CSafeDemoTest, OpensToTheClicksThatSpellRavenWithoutAComplaint) {
  CSafe& safe = playCaseRoom<CSafe>(kRoom);
  EXPECT_EQ(safe.GetCellCount(), 5);
  EXPECT_EQ(safe.GetCodeWord(), u"RAVEN");
  EXPECT_EQ(safe.GetHints().size(), 2u);
  EXPECT_GT(safe.GetCellWidth(), 10u);
  EXPECT_NE(safe.GetSound("safe_opening"), nullptr);
  EXPECT_EQ(a_toNarrow(safe.GetItem("#N_DISPLAY2")->GetText(), 0), "ENTER THE WORD");

  // R is PQR's third letter, A ABC's first, V VWX's first, E DEF's second, N MNO's second.
  spell(safe, {{"6", 3}, {"1", 1}, {"8", 1}, {"2", 2}, {"5", 2}});
  EXPECT_EQ(safe.GetCellText(), u"RAVEN");
  click(safe, "#N_KEY_ENTER");
  EXPECT_TRUE(safe.IsOpened());
  EXPECT_TRUE(safe.GetItem("DOOR_OPENED")->IsVisible());
  EXPECT_TRUE(safe.GetItem("SAFE_CONTENT_LEDGER")->IsVisible());
  EXPECT_FALSE(safe.GetItem("DOOR_CLOSED")->IsVisible());
  frame(safe, 0.1f);
  EXPECT_TRUE(safe.GetItem("WINPUZZLE")->IsVisible());
  EXPECT_EQ(complaints(), std::vector<std::string>{});
}

// The demo's second line is a text object with a text of its own in the files: the wrong
// word's message still runs its five seconds on it, at the game's pace.
TEST_F(CSafeDemoTest, AWrongWordBlinksOnTheLineForFiveSecondsThenAsksAgain) {
  CSafe& safe = playCaseRoom<CSafe>(kRoom);
  click(safe, "#N_KEY1");
  click(safe, "#N_KEY_ENTER");
  const CSpyItem* line = safe.GetItem("#N_DISPLAY2");
  std::vector<std::string> seconds; // the line half-way through each second after the first
  run(safe, 0.5f, 0.04f);
  for (int second = 0; second < 5; ++second) {
    run(safe, 1.f, 0.04f);
    seconds.push_back(a_toNarrow(line->GetText(), 0));
  }
  EXPECT_EQ(seconds, (std::vector<std::string>{"WRONG WORD", "", "WRONG WORD", "", "ENTER THE WORD"}));
  EXPECT_EQ(safe.GetCellText(), u"_____");
  click(safe, "#N_KEY1");
  EXPECT_EQ(safe.GetCellText(), u"A____");
}

TEST_F(CSafeDemoTest, TheCellsShowOnTheDisplayGlassUntilTheSafeOpens) {
  CSafe& safe = playCaseRoom<CSafe>(kRoom);
  EXPECT_GT(brightInDisplay(drawRoom(safe), safe), 20) << "five white cells on the dark glass";
  safe.Solve();
  EXPECT_EQ(brightInDisplay(drawRoom(safe), safe), 0);
}

} // namespace
