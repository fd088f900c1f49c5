// The demo's departure board as the game builds it from the program folder: case 2's room
// folder through the real rooms manager, its flap font, texts, pictures and sounds. The jammed
// line is laid out as room.ini's fixed scramble says, no flap on a place of its own letter;
// the swaps that undo it, worked out from the board as it stands, read the destination
// without a complaint.
#include "game/SpyGame/Rooms/Puzzles/Anagram.h"

#include "PuzzleRoomFixture.h"

#include "util/aOptionsFile.h"

#include <sstream>
#include <utility>

namespace {

constexpr const char* kRoom = "DepartureBoard";

class AnagramDemoTest : public test::GaslightRoomFixture {
protected:
  static std::pair<float, float> at(const CSpyItem& item) { return {item.GetPosition().x, item.GetPosition().y}; }
  // The letter standing on the place of the phrase's letter at that index.
  static const Anagram::Letter* standingOn(const Anagram& board, std::size_t place) {
    const auto& letters = board.GetLetters();
    for (const auto& letter : letters)
      if (at(*letter->item) == letters[place]->positions.front())
        return letter.get();
    return nullptr;
  }
};

TEST_F(AnagramDemoTest, TheFixedScrambleIsLaidOutAndTheSwapsThatUndoItReadTheDestination) {
  Anagram& board = playCaseRoom<Anagram>(kRoom);
  const auto& letters = board.GetLetters();
  ASSERT_EQ(letters.size(), 12u);
  std::u16string phrase;
  for (const auto& letter : letters)
    phrase += letter->text;
  EXPECT_EQ(phrase, u"NORTHHARBOUR");
  EXPECT_EQ(board.GetWordBreaks(), std::vector<std::int32_t>{5});
  EXPECT_FLOAT_EQ(board.GetTimeFly(), 0.35f);
  for (const char* sound : {"anagram_symbol_choose", "anagram_symbol_exchange", "anagram_puzzle_complete"})
    EXPECT_NE(board.GetSound(sound), nullptr) << sound;

  // Place i holds the letter the scramble names at i, and no letter starts on a place of its own.
  std::istringstream scramble(
      aOptionsFile("gamedata:_Locations/Puzzles/DepartureBoard/room.ini").getSectionValue("TextRand", "RAND1"));
  std::size_t place = 0;
  for (int index = 0; scramble >> index; ++place) {
    ASSERT_LT(static_cast<std::size_t>(index), letters.size());
    EXPECT_EQ(standingOn(board, place), letters[static_cast<std::size_t>(index)].get()) << "place " << place;
    EXPECT_NE(letters[static_cast<std::size_t>(index)]->text, letters[place]->text) << "place " << place;
  }
  EXPECT_EQ(place, letters.size());
  EXPECT_FALSE(board.IsSolved());

  // Each place in turn gets a letter of its own from a later place, by one swap.
  for (std::size_t target = 0; target < letters.size(); ++target) {
    const Anagram::Letter* here = standingOn(board, target);
    ASSERT_NE(here, nullptr);
    if (here->text == letters[target]->text)
      continue;
    const Anagram::Letter* there = nullptr;
    for (std::size_t later = target + 1; later < letters.size() && !there; ++later) {
      const Anagram::Letter* candidate = standingOn(board, later);
      if (candidate && candidate->text == letters[target]->text && candidate->text != letters[later]->text)
        there = candidate;
    }
    ASSERT_NE(there, nullptr) << "place " << target;
    click(board, here->item);
    click(board, there->item);
    run(board, 0.5f, 0.05f);
    EXPECT_TRUE(board.GetFlyItems().empty());
  }
  EXPECT_TRUE(board.IsSolved());
  EXPECT_TRUE(board.GetItem("WINPUZZLE")->IsVisible());
  EXPECT_TRUE(dialogs.GetDialogMessage().IsShown());
  EXPECT_EQ(complaints(), std::vector<std::string>{});
}

// Each flap is drawn with its letter on it: dark ink in the middle of the cream card.
TEST_F(AnagramDemoTest, EveryFlapShowsItsLetterInInkOnTheCard) {
  Anagram& board = playCaseRoom<Anagram>(kRoom);
  const std::vector<std::uint32_t> pixels = drawRoom(board);
  for (const auto& letter : board.GetLetters()) {
    const auto area = letter->item->GetObjectRect();
    int ink = 0;
    int card = 0;
    for (int y = area.y + 4; y < area.y + area.height - 4; ++y)
      for (int x = area.x + 4; x < area.x + area.width - 4; ++x) {
        const std::uint32_t green = (pixelAt(pixels, x, y) >> 8) & 0xFF;
        ink += green < 0x40 ? 1 : 0;
        card += green > 0xA0 ? 1 : 0;
      }
    EXPECT_GT(ink, 60) << letter->item->GetName();
    EXPECT_GT(card, ink) << letter->item->GetName();
  }
}

} // namespace
