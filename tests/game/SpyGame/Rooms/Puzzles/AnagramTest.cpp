// The letter-swap board on a small room of its own files: the letters on their items and
// clones, the rand cycle, the layout with its word breaks and wrap, shared places of equal
// letters, selection and swaps in flight, the solution, Solve, re-entry, the record, and the
// faults: a fixed scramble that is no order of the letters, a clone whose name is taken, a
// flight whose item no longer resolves.
#include "game/SpyGame/Rooms/Puzzles/Anagram.h"

#include "PuzzleRoomFixture.h"
#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/aObjFactory.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr const char* kRoom = "Board";
// Both sizes repeat the Width and Height that BoardFiles writes for the letter objects; the
// expected places are worked out from them, so change them together.
constexpr float kLetterWidth = 20.f;
constexpr float kLetterHeight = 30.f;

// The defaults make the smallest unsolved board: two letters standing on each other's places,
// solved by one swap. Note the different bases: rand holds item numbers from 1, scramble holds
// letter indices from 0.
struct BoardOptions {
  std::string phrase = "AB";
  int items = 2;
  std::string rand = "1 2";
  std::string timefly = "0.5";
  // Empty: no TextRand section.
  std::string scramble = "1 0";
  std::string textrand = "1";
  int firstX = 100;
  std::string extraItems;
};

test::PuzzleFiles BoardFiles(const BoardOptions& options) {
  test::PuzzleFiles files;
  files.className = "Anagram";
  files.roomIni = "RoomSize=600 450\n[OPTIONS]\nprefixInvent=clue\ntimefly=" + options.timefly +
                  "\nrand=" + options.rand + "\n[STRING]\nstring=Phrase\n";
  // Without a scramble the whole section is left out, so the textrand option then has no effect
  // and the board picks a random order.
  if (!options.scramble.empty())
    files.roomIni += "[TextRand]\ntextrand=" + options.textrand + "\nRAND1=" + options.scramble + "\n";
  files.layouts = "@background {X=0, Y=0, Width=600, Height=450}\n@marker {X=0, Y=0, Width=10, Height=10}\n"
                  "@spare {X=0, Y=0, Width=5, Height=5}\n";
  files.items = "[BACKGROUND]\nObject=background\n[WINPUZZLE]\nObject=marker\nVisible=0\n" + options.extraItems;
  for (int number = 1; number <= options.items; ++number) {
    // Only LET1 starts at firstX; the others start at ten times their number, LET3 at 30 for
    // example. The places the tests expect run from LET1's position, so a letter still at its
    // starting x was never laid out.
    files.objects += a_format("[let%d]\nClass=strline\nX=%d\nY=%d\nWidth=20\nHeight=30\nFont=letters\n", number,
                              number == 1 ? options.firstX : 10 * number, 300);
    files.items += a_format("[LET%d]\nObject=let%d\n", number, number);
  }
  files.texts = "Phrase = \"" + options.phrase + "\"\nHINT = \"Read the board\"\nMAREN_FINALMSG = \"Done\"\n";
  return files;
}

using Place = std::pair<float, float>;

class AnagramTest : public test::PuzzleRoomFixture {
protected:
  void SetUp() override {
    PuzzleRoomFixture::SetUp();
    // The letter objects name this font, so it has to be there before build() creates the room.
    addBlockFont("letters", 10, 14);
  }
  Anagram& build(const BoardOptions& options = {}) {
    writePuzzle(kRoom, BoardFiles(options));
    return play<Anagram>({kRoom});
  }
  // Joins the letters in the board's own order, that of the phrase, which does not change when
  // letters swap places on screen.
  static std::string texts(const Anagram& board) {
    std::string out;
    for (const auto& letter : board.GetLetters())
      out += a_toNarrow(letter->text, 0, 0);
    return out;
  }
  static std::vector<std::string> itemNames(const Anagram& board) {
    std::vector<std::string> out;
    for (const auto& letter : board.GetLetters())
      out.push_back(letter->item->GetName());
    return out;
  }
  // Gives an exact pair of floats; comparing with == works because a landed letter is set to its
  // target's very coordinates.
  static Place at(const CSpyItem& item) { return {item.GetPosition().x, item.GetPosition().y}; }
  // Each letter stands on the place of its own index in the phrase.
  static bool eachOnItsOwnPlace(const Anagram& board) {
    // The first entry of positions is the letter's own place and later ones belong to equal
    // letters, so this is stricter than being solved. A letter not yet laid out counts as
    // misplaced; a board without letters passes.
    for (const auto& letter : board.GetLetters())
      if (letter->positions.empty() || at(*letter->item) != letter->positions.front())
        return false;
    return true;
  }
};

struct BuildCase {
  const char* name;
  std::string phrase;
  int items;
  std::string rand;
  std::string letters;
  std::vector<std::string> itemNames;
  std::vector<std::int32_t> wordBreaks;
};

// In the first row the fourth letter wraps round to item 1, which is in use, and gets a clone.
// Clone names count the clones made, not the item asked for: in the second row the third letter
// asks for item 2, yet its clone is LET1Clone. A word break is the number of letters before the
// blank, so "AB CD" gives 2.
const BuildCase kBuildCases[] = {
    {"MoreLettersThanItemsCloneAsNeeded", "AB CD", 3, "1 2 3", "ABCD", {"LET1", "LET2", "LET3", "LET1Clone"}, {2}},
    {"TheRandListInACycle", "ABCD", 3, "2 1", "ABCD", {"LET2", "LET1", "LET1Clone", "LET2Clone"}, {}},
    // Without a list the numbers go 1, 2, ...; past the last item the letter goes.
    {"NoRandListItemsInTurn", "A BCD", 3, "", "ABC", {"LET1", "LET2", "LET3"}, {1}},
    {"AnItemNumberOutOfRangeDropsItsLetter", "ABC", 3, "1 9 2", "AC", {"LET1", "LET2"}, {}},
};

class AnagramBuildTest : public AnagramTest, public ::testing::WithParamInterface<BuildCase> {};

TEST_P(AnagramBuildTest, BuildsLettersOnItemsAndClonesInOrderOfNeed) {
  ASSERT_TRUE(aObjFactory<CRoomBase>::IsRegistered("Anagram"));
  const BuildCase& c = GetParam();
  BoardOptions options;
  options.phrase = c.phrase;
  options.items = c.items;
  options.rand = c.rand;
  // With no fixed scramble the order is random, so this test checks names, texts and visibility
  // but no positions.
  options.scramble.clear();
  Anagram& board = build(options);
  EXPECT_EQ(board.GetClassName(), "Anagram");
  EXPECT_EQ(board.GetLetterItemCount(), c.items);
  EXPECT_EQ(texts(board), c.letters);
  EXPECT_EQ(itemNames(board), c.itemNames);
  EXPECT_EQ(board.GetWordBreaks(), c.wordBreaks);
  for (const auto& letter : board.GetLetters()) {
    EXPECT_EQ(letter->item->GetText(), letter->text);
    EXPECT_TRUE(letter->item->IsVisible());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, AnagramBuildTest, ::testing::ValuesIn(kBuildCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnagramTest, AnItemLeftOverIsHiddenAndACloneWhoseNameIsTakenDropsItsLetter) {
  BoardOptions options;
  options.phrase = "AAB";
  options.items = 2;
  // All three letters ask for item 1. The first A gets it, the second needs the first clone name,
  // which the extra item already holds, and B goes on to the second name, LET2Clone. The failed
  // attempt still uses up its number.
  options.rand = "1";
  options.scramble.clear();
  options.extraItems = "[LET1Clone]\nObject=spare\n";
  Anagram& board = build(options);
  EXPECT_EQ(texts(board), "AB") << "the second A found no clone name";
  EXPECT_EQ(itemNames(board), (std::vector<std::string>{"LET1", "LET2Clone"}));
  EXPECT_FALSE(board.GetItem("LET2")->IsVisible()) << "no letter took it";
}

TEST_F(AnagramTest, LaysOutTheFixedScrambleWithWordBreaksWrapsAndSharedPlaces) {
  BoardOptions options;
  options.phrase = "ABA CD";
  options.items = 5;
  options.rand = "1 2 3 4 5";
  options.scramble = "4 3 2 1 0";
  Anagram& board = build(options);
  // Letters stand a quarter of their width apart: 1.25 * 20 = 25, so the first line has places at
  // x 100, 125 and 150.
  const float step = 1.25f * kLetterWidth;
  const float x0 = 100.f;
  const float y0 = 300.f;
  // Place i belongs to letter i; place 3 starts the second word on the next line.
  const std::vector<Place> places = {
      {x0, y0}, {x0 + step, y0}, {x0 + 2 * step, y0}, {x0, y0 + kLetterHeight}, {x0 + step, y0 + kLetterHeight}};
  const auto& letters = board.GetLetters();
  ASSERT_EQ(letters.size(), 5u);
  // The scramble "4 3 2 1 0" puts letter 4 - i on place i. Letter 2, the second A, therefore stays
  // on place 2 and is correct, while letter 0 lands on D's place at (125, 330).
  for (std::size_t place = 0; place < places.size(); ++place)
    EXPECT_EQ(at(*letters[4 - place]->item), places[place]) << "letter " << 4 - place;
  EXPECT_EQ(letters[0]->positions, (std::vector<Place>{places[0], places[2]})) << "an A may stand on either A place";
  EXPECT_EQ(letters[2]->positions, (std::vector<Place>{places[2], places[0]}));
  EXPECT_EQ(letters[1]->positions, std::vector<Place>{places[1]});
  EXPECT_TRUE(letters[2]->correct) << "the second A stands on the first's place";
  EXPECT_FALSE(letters[0]->correct);
  EXPECT_FALSE(board.IsSolved());
}

TEST_F(AnagramTest, ALetterThatWouldPassTheViewsRightEdgeStartsANewLine) {
  const float y0 = 300.f;
  BoardOptions options;
  options.phrase = "ABC";
  options.items = 3;
  options.rand = "1 2 3";
  options.scramble = "0 1 2";
  // From 540 the second letter stands at 565 and ends at 585, inside the view's 600. The third
  // would start at 590 and end at 610, so it goes back to x 540 one letter height lower.
  options.firstX = 540;
  Anagram& edge = build(options);
  const float right = static_cast<float>(edge.GetViewRect().x + edge.GetViewRect().width);
  ASSERT_EQ(right, 600.f) << "the test assumes the view at the room's size";
  EXPECT_EQ(edge.GetLetters()[0]->positions.front(), Place(540.f, y0));
  EXPECT_EQ(edge.GetLetters()[1]->positions.front(), Place(565.f, y0));
  EXPECT_EQ(edge.GetLetters()[2]->positions.front(), Place(540.f, y0 + kLetterHeight));
  EXPECT_TRUE(edge.IsSolved()) << "the identity scramble is the answer";
}

class AnagramScrambleTest : public AnagramTest, public ::testing::WithParamInterface<const char*> {};

// The three letters differ, so each may have exactly one allowed place. The rows cover an index
// too high, too few entries, too many, a repeated index and a negative one.
TEST_P(AnagramScrambleTest, AFixedScrambleThatIsNoOrderOfTheLettersIsLoggedAndARandomOneUsed) {
  BoardOptions options;
  options.phrase = "ABC";
  options.items = 3;
  options.rand = "1 2 3";
  options.scramble = GetParam();
  Anagram& board = build(options);
  std::vector<Place> taken;
  for (const auto& letter : board.GetLetters()) {
    ASSERT_EQ(letter->positions.size(), 1u);
    taken.push_back(letter->positions.front());
  }
  // Sorting brings equal places next to each other, which is what adjacent_find needs to detect a
  // place given twice.
  std::sort(taken.begin(), taken.end());
  EXPECT_EQ(std::adjacent_find(taken.begin(), taken.end()), taken.end()) << "every letter a place of its own";
  const auto& lines = log.lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("no order of the 3 letters") != std::string::npos;
  }));
}

INSTANTIATE_TEST_SUITE_P(Scrambles, AnagramScrambleTest,
                         ::testing::Values("0 5 1", "0 1", "0 1 2 0", "0 1 1", "-1 0 1"));

TEST_F(AnagramTest, AScrambleCountBelowOneIsLoggedAndARandomOrderUsed) {
  BoardOptions options;
  options.phrase = "ABC";
  options.items = 3;
  options.rand = "1 2 3";
  // RAND1 keeps its default "1 0", which is no order of three letters either, so the test looks
  // for the message about the count itself.
  options.textrand = "0";
  Anagram& board = build(options);
  for (const auto& letter : board.GetLetters())
    EXPECT_EQ(letter->positions.size(), 1u);
  const auto& lines = log.lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("textrand 0 is below 1") != std::string::npos;
  }));
}

TEST_F(AnagramTest, SelectsUnselectsAndSwapsByFlightsThatLandExactly) {
  Anagram& board = build();
  CSpyItem* a = board.GetItem("LET1");
  CSpyItem* b = board.GetItem("LET2");
  const Place aPlace = at(*a);
  const Place bPlace = at(*b);
  click(board, a);
  EXPECT_EQ(board.GetSelectedLetter(), a);
  click(board, a);
  EXPECT_EQ(board.GetSelectedLetter(), nullptr) << "the second click on it puts it back";
  click(board, a);
  click(board, b);
  EXPECT_EQ(board.GetSelectedLetter(), nullptr);
  ASSERT_EQ(board.GetFlyItems().size(), 2u);
  // Both letters are in the air here; a click that selected one would let a second swap start from
  // a position between two places.
  click(board, a);
  EXPECT_EQ(board.GetSelectedLetter(), nullptr) << "a flying letter ignores the click";
  // A flight lasts 0.5 seconds, so 0.3 is 0.6 of the way: the letter has left its place, has not
  // arrived, and the board must not count as solved yet.
  frame(board, 0.3f);
  EXPECT_NE(at(*a), bPlace);
  EXPECT_FALSE(board.IsSolved());
  frame(board, 0.3f); // 1.2 flights: overshoot
  EXPECT_EQ(at(*a), bPlace);
  EXPECT_EQ(at(*b), aPlace);
  EXPECT_TRUE(board.GetFlyItems().empty());
  EXPECT_TRUE(board.IsSolved()) << "checked as the letters land";
  EXPECT_TRUE(board.IsFinished());
  EXPECT_TRUE(a->IsDisabled());
  EXPECT_TRUE(board.GetItem("WINPUZZLE")->IsVisible());
  EXPECT_FALSE(board.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  EXPECT_FALSE(widget("SolveBtnPanel")->IsVisible());
  EXPECT_FALSE(board.HasHints());
  click(board, a);
  EXPECT_EQ(board.GetSelectedLetter(), nullptr) << "a solved board takes no clicks";
}

TEST_F(AnagramTest, NoFlightTimeLandsAtOnce) {
  BoardOptions options;
  // With a zero flight time the first frame must finish the flight however short it is, and the
  // solution check has to run in that same frame.
  options.timefly = "0";
  Anagram& board = build(options);
  click(board, "LET1");
  click(board, "LET2");
  frame(board, 0.01f);
  EXPECT_TRUE(board.GetFlyItems().empty());
  EXPECT_TRUE(board.IsSolved());
}

TEST_F(AnagramTest, AnEmptyPhraseIsSolvedAtTheFirstEnter) {
  BoardOptions options;
  // No letter can be misplaced, so the board is solved without a click. The default scramble of
  // two indices is still in the files and must not get in the way.
  options.phrase = "";
  Anagram& board = build(options);
  EXPECT_TRUE(board.GetLetters().empty());
  EXPECT_TRUE(board.IsSolved());
}

TEST_F(AnagramTest, ReEntryKeepsTheLayoutResetAsksForANewOne) {
  BoardOptions options;
  options.phrase = "ABCDEF";
  options.items = 6;
  options.rand = "";
  options.scramble.clear();
  Anagram& board = build(options);
  // The layout is random here, so the test records the places instead of predicting them. After
  // Reset it checks only that a layout was made, as a new random order may equal the old one.
  std::vector<Place> before;
  for (const auto& letter : board.GetLetters())
    before.push_back(at(*letter->item));
  board.Leave();
  board.Enter(nullptr);
  for (std::size_t index = 0; index < before.size(); ++index)
    EXPECT_EQ(at(*board.GetLetters()[index]->item), before[index]);
  board.Reset();
  EXPECT_TRUE(board.NeedsLayout());
  EXPECT_TRUE(board.GetLetters()[0]->positions.empty());
  board.Enter(nullptr);
  EXPECT_FALSE(board.NeedsLayout());
  EXPECT_EQ(board.GetLetters()[0]->positions.size(), 1u);
}

TEST_F(AnagramTest, LayingOutTakesTheInventoryItemBack) {
  BoardOptions options;
  // The item's name begins with "clue", the prefixInvent value that BoardFiles writes, and that is
  // how the layout knows which inventory items to take back.
  options.extraItems = "[clue1]\nObject=spare\nIsQuestItem=Inventory\n";
  Anagram& board = build(options);
  personage().GetInventory().AddItem(board.GetItem("clue1"));
  ASSERT_TRUE(personage().GetInventory().HasItem("clue1"));
  // build() has already laid the board out, so this entry makes no layout and leaves the inventory
  // alone; the entry after Reset does.
  board.Enter(nullptr);
  EXPECT_TRUE(personage().GetInventory().HasItem("clue1")) << "no layout on re-entry";
  board.Reset();
  board.Enter(nullptr);
  EXPECT_FALSE(personage().GetInventory().HasItem("clue1"));
}

TEST_F(AnagramTest, SolvePlacesEveryLetterAndCountsTheSolve) {
  BoardOptions options;
  options.phrase = "ABCA";
  options.items = 4;
  options.rand = "1 2 3 4";
  // Places 0 and 3 hold each other's A, which counts as correct, so it is B and C, exchanged in
  // the middle, that keep the board unsolved. Solve must still bring each A to its own place, as
  // eachOnItsOwnPlace demands.
  options.scramble = "3 2 1 0";
  Anagram& board = build(options);
  ASSERT_FALSE(board.IsSolved());
  const std::int32_t solves = board.GetSolveCount();
  board.Solve();
  EXPECT_TRUE(eachOnItsOwnPlace(board));
  EXPECT_TRUE(board.IsSolved());
  EXPECT_EQ(board.GetSolveCount(), solves + 1);
  board.Reset();
  EXPECT_TRUE(board.GetPropertys()->Get(CRoomPropertys::kSolveAllowed)) << "Reset offers Solve again";
  EXPECT_TRUE(widget("SolveBtnPanel")->IsVisible());
  EXPECT_FALSE(board.IsSolved());
}

TEST_F(AnagramTest, TheRecordRoundTripsMidFlightAndACutRecordFails) {
  BoardOptions options;
  options.phrase = "ABC";
  options.items = 2;
  options.rand = "1 2";
  options.scramble = "2 1 0";
  Anagram& board = build(options);
  click(board, "LET1");
  click(board, "LET2");
  // Half of the 0.5 second flight, so the record is taken with both letters between their places.
  frame(board, 0.25f);
  ASSERT_EQ(board.GetFlyItems().size(), 2u);
  ExpectRoundTrip(board, {kRoom});
  ExpectCutLoadsFail(board, {kRoom});

  // The fresh board resumes the flights from where the items were saved.
  const std::vector<std::uint8_t> bytes = save(board);
  auto& fresh = dynamic_cast<Anagram&>(*rebuild({kRoom}).GetRoom(kRoom));
  ASSERT_TRUE(load(fresh, bytes));
  ASSERT_EQ(fresh.GetFlyItems().size(), 2u);
  const CSpyItem* flying = fresh.GetFlyItems().front()->item;
  const Place target = fresh.GetFlyItems().front()->target;
  EXPECT_EQ(fresh.GetFlyItems().front()->start, at(*flying));
  EXPECT_NE(at(*flying), target);
  fresh.Update(0.5f, true);
  EXPECT_TRUE(fresh.GetFlyItems().empty());
  EXPECT_EQ(at(*flying), target);

  // A flight whose item is gone is dropped; the rest of the record still loads.
  std::vector<std::uint8_t> renamed = bytes;
  // The board's own data ends the record, so the search starts there and leaves earlier mentions
  // of the item alone. The length 5 takes in the closing NUL, which keeps LET1Clone from matching.
  const std::size_t own = ownPayload(board).size();
  const std::string name("LET1", 5);
  const auto found =
      std::search(renamed.end() - static_cast<std::ptrdiff_t>(own), renamed.end(), name.begin(), name.end());
  ASSERT_NE(found, renamed.end());
  // Changing one character to give "LEX1" keeps the name's length, so what follows it in the
  // record stays in step and only the lookup of the item fails.
  found[2] = 'X';
  auto& other = dynamic_cast<Anagram&>(*rebuild({kRoom}).GetRoom(kRoom));
  EXPECT_TRUE(load(other, renamed));
  EXPECT_EQ(other.GetFlyItems().size(), 1u);

  // The same round trip again for a solved board, a state the earlier record taken in flight did
  // not cover.
  board.Solve();
  ExpectRoundTrip(board, {kRoom});
}

TEST_F(AnagramTest, AFreshRecordEndsAfterTheLayoutFlag) {
  Anagram& board = build();
  board.Reset();
  // The single byte 1 says that a layout is still needed; no letters or flights follow it, since
  // Reset has emptied the positions and the next Enter makes new ones.
  EXPECT_EQ(ownPayload(board), std::vector<std::uint8_t>{1});
  ExpectRoundTrip(board, {kRoom});
}

} // namespace
