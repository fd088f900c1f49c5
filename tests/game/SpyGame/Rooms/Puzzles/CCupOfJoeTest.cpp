// The word machine on a small machine of its own files: the shuffle and its history, the free
// letters, coins and tokens as credits, buying letters with their flashes and bonus coins,
// SOLVE and solution entry, running out of tokens, the win with its ticket and lamps, the
// slot's drop rules, the record round trip and cut loads, and the faults of thin data: no
// test, one test, too few letters for the free opening, a float that is not a number.
#include "game/SpyGame/Rooms/Puzzles/CCupOfJoe.h"

#include "PuzzleRoomFixture.h"
#include "game/SpyGame/CInventory.h"
#include "game/SpyGame/Dialogs/CDialogPickEvidence.h"
#include "gui/StaticText.h"
#include "game/SpyGame/Rooms/cScreenTransform.h"
#include "game/SpyGame/aObjFactory.h"
#include "platform/KeyCodes.h"

#include <map>
#include <string>
#include <vector>

namespace {

constexpr const char* kRoom = "Diner";
// The order is shared with the columns of kTestWords and with the numbers in the text keys, so the
// two lists must change together. The theme stands last, as the seventh word.
const std::vector<std::string> kNames = {"W1", "W2", "W3", "W4", "W5", "W6", "THEME"};

// Three tests of seven words. Test 0: O stands in DOG, COW and twice in the theme ZOO; X and
// Q stand nowhere.
const std::vector<std::vector<std::string>> kTestWords = {
    {"cat", "dog", "cow", "emu", "ant", "bee", "zoo"},
    {"red", "tan", "jade", "lime", "plum", "rust", "hues"},
    {"oak", "elm", "fir", "yew", "ash", "box", "trees"},
};

// Most values are strings because they go into the files exactly as given, which lets a test write
// "fast" or "12abc" where a number belongs. The number of tests may be at most 3, the rows of
// kTestWords.
struct MachineOptions {
  int tests = 3;
  std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string openAtStart = "2";
  // Goes into the first test's section only; the other tests have no autoshow letters.
  std::string autoShow = "TG";
  std::string disabled;
  std::string targetTest; // empty: no key
  std::string symbolsPerCoin = "3";
  std::string flashTime = "0.5";
};

// The keys are extra ini lines put after the item's Object line. Each must end with its own
// newline, or the next item's section header would run into it.
struct ItemSpec {
  const char* name;
  int x, y, width, height;
  const char* keys;
};

// The machine's items; the hidden ones start hidden as its files say.
const ItemSpec kItems[] = {
    {"SOLVE", 600, 40, 60, 30, ""},
    {"SOLVE_PUSHED", 600, 40, 60, 30, "Visible=0\n"},
    {"SOLVE_DISABLED", 600, 40, 60, 30, "Visible=0\n"},
    {"MONEY_HOLE", 400, 400, 40, 10, ""},
    {"MONEY_HOLE_LEFT", 370, 395, 30, 20, ""},
    {"MONEY_HOLE_RIGHT", 440, 395, 30, 20, ""},
    {"MONEY1", 0, 0, 20, 20, "IsQuestItem=Inventory\nVisible=0\n"},
    {"TOKEN1", 10, 560, 20, 20, "IsQuestItem=Inventory\nVisible=0\n"},
    {"KEY1", 40, 560, 20, 20, "IsQuestItem=Inventory\nVisible=0\n"},
    {"TICKET", 500, 450, 30, 60, "IsQuestItem=Inventory\nVisible=0\n"},
    {"TICKET_HOLE", 490, 440, 50, 20, ""},
    {"PUZZLE_WIN", 0, 0, 10, 10, "Visible=0\n"},
    {"ENTER_TOKEN", 380, 380, 80, 10, ""},
    {"ENTER_TOKEN_SL1", 380, 370, 8, 8, ""},
    {"ENTER_TOKEN_SL2", 400, 370, 8, 8, ""},
    {"ENTER_TOKEN_SL3", 420, 370, 8, 8, ""},
    {"LIGHT", 700, 100, 8, 8, ""},
    {"DISABLED_SCREEN", 0, 0, 10, 10, "Visible=0\n"},
    {"COUNT_INFO", 0, 0, 10, 10, "Visible=0\n"},
    {"TEXT_WORDS", 20, 0, 60, 10, ""},
    {"TEXT_BUY_A_LETTER", 20, 200, 60, 10, ""},
    {"TEXT_COMMON_THEME", 20, 140, 60, 10, ""},
    {"MAINWINDOW_CAPTION", 200, 0, 60, 10, ""},
    {"INPUT_MESSAGE", 100, 280, 300, 200, "Visible=0\n"},
    {"INPUT_STAR1", 100, 280, 10, 10, "Visible=0\n"},
    {"INPUT_STAR2", 390, 280, 10, 10, "Visible=0\n"},
    {"INPUT_CAPTION", 150, 285, 100, 10, "Visible=0\n"},
    {"INPUT_CAPTION1", 150, 295, 100, 10, "Visible=0\n"},
    {"BTN_CANCEL", 120, 450, 60, 20, "Visible=0\n"},
    {"BTN_CANCEL_PRESSED", 120, 450, 60, 20, "Visible=0\n"},
    {"BTN_CONCEDE_GAME", 120, 450, 60, 20, "Visible=0\n"},
    {"BTN_CONCEDE_GAME_PRESSED", 120, 450, 60, 20, "Visible=0\n"},
    {"BTN_ENTER_SOLUTION", 300, 450, 60, 20, "Visible=0\n"},
    {"BTN_ENTER_SOLUTION_PRESSED", 300, 450, 60, 20, "Visible=0\n"},
    {"MESSAGE_MENU", 500, 250, 200, 60, "Visible=0\n"},
    {"TEXT_TOKEN_BONUS", 510, 260, 100, 10, "Visible=0\n"},
    {"TEXT_5_FREE_LETTERS", 510, 260, 100, 10, "Visible=0\n"},
    {"TEXT_OUT_OF_TOKENS", 510, 260, 100, 10, "Visible=0\n"},
};

// Builds the text of every file a machine needs. The ordinary items go into the returned files,
// while the quest items are appended to questItems, which the caller must write to the
// investigation's folder itself.
test::PuzzleFiles MachineFiles(const MachineOptions& options, std::string& questItems) {
  test::PuzzleFiles files;
  files.className = "CupOfJoe";
  files.roomIni = "RoomSize=800 600\n[GroupNames]\nNames=W1, W2, W3, W4, W5, W6, THEME\nchars=ALPHABET\n"
                  "OpenAtStartChars=" +
                  options.openAtStart + "\nwordsx=20\nwordsdx=300\nwordsy=20 60 100 160 220\n";
  files.texts = "ALPHABET = \"" + options.alphabet + "\"\n";
  for (int test = 0; test < options.tests; ++test) {
    // Sections and text keys count from 1, whereas the machine's test index counts from 0: test 0
    // is [Test1], and nTargetTest=2 means [Test3].
    files.roomIni += a_format("[Test%d]\n", test + 1);
    for (std::size_t word = 0; word < kNames.size(); ++word) {
      // The room file names only a key and the word itself stands in the texts. For test 0 and the
      // seventh word the room gets THEME=T1W7 and the texts get T1W7 = "zoo".
      const std::string key = a_format("T%dW%zu", test + 1, word + 1);
      files.roomIni += kNames[word] + "=" + key + "\n";
      files.texts += key + " = \"" + kTestWords[static_cast<std::size_t>(test)][word] + "\"\n";
    }
    if (test == 0) {
      files.roomIni += "autoshowwords=AUTO\n";
      files.texts += "AUTO = \"" + options.autoShow + "\"\n";
      if (!options.disabled.empty()) {
        files.roomIni += "disabledStartGenWords=DISABLED\n";
        files.texts += "DISABLED = \"" + options.disabled + "\"\n";
      }
    }
  }
  // These numbers come back in the tests: lamp rows from 100 in steps of 20 stop before 160 and
  // give three a column, and a ticket speed of 50 makes 5 pixels in a frame of 0.1 s.
  files.roomIni += "[Options]\nentertheme.x=20\nentertheme.y=300\nMoneyHole.moveSpeed=100\nTicketHole.moveSpeed=50\n"
                   "SimpleTimer.time=2\nSimpleTimer.count=8\nnSmblsToVinACoin=" +
                   options.symbolsPerCoin + "\nFindedSmblTime=" + options.flashTime +
                   "\nLights.y0=100\nLights.yN=160\nLights.dy=20\nLights.x1=700\nLights.x2=760\nLights.r=6\n";
  // Without a target the key is left out altogether. It belongs to [Options], so it has to be
  // added while that is still the last section of the file.
  if (!options.targetTest.empty())
    files.roomIni += "nTargetTest=" + options.targetTest + "\n";
  for (const ItemSpec& item : kItems) {
    // The layout object and the item's Object key use the same lower-case name; that shared name
    // ties an item to its rectangle.
    const std::string object = a_toLower(item.name);
    files.layouts +=
        a_format("@%s {X=%d, Y=%d, Width=%d, Height=%d}\n", object.c_str(), item.x, item.y, item.width, item.height);
    // Quest items are the case's: they stand in the room's investigation folder.
    const bool quest = std::string(item.keys).find("IsQuestItem") != std::string::npos;
    (quest ? questItems : files.items) += std::string("[") + item.name + "]\nObject=" + object + "\n" + item.keys;
  }
  // Each message's text is its own key, so a message on screen can be told from the others.
  for (const char* key : {"MSG_NotFindSymbols", "MSG_NoManey", "MSG_WRONGANSWER", "MSG_ANSWER_NOT_ENTERED", "MSG_LOST"})
    files.texts += std::string(key) + " = \"" + key + "\"\n";
  files.texts += "NOT_ENGLISH_WARNING = \"This machine knows the Latin letters A to Z only.\"\n";
  return files;
}

// Knows capital letters only: any other character makes at() throw std::out_of_range, so a test
// passing small letters here stops at once instead of pressing a wrong key.
std::uint8_t KeyOf(char letter) {
  using namespace platform;
  static const std::map<char, std::uint8_t> keys = {
      {'A', KEY_A}, {'B', KEY_B}, {'C', KEY_C}, {'D', KEY_D}, {'E', KEY_E}, {'F', KEY_F}, {'G', KEY_G},
      {'H', KEY_H}, {'I', KEY_I}, {'J', KEY_J}, {'K', KEY_K}, {'L', KEY_L}, {'M', KEY_M}, {'N', KEY_N},
      {'O', KEY_O}, {'P', KEY_P}, {'Q', KEY_Q}, {'R', KEY_R}, {'S', KEY_S}, {'T', KEY_T}, {'U', KEY_U},
      {'V', KEY_V}, {'W', KEY_W}, {'X', KEY_X}, {'Y', KEY_Y}, {'Z', KEY_Z}};
  return keys.at(letter);
}

class CCupOfJoeTest : public test::PuzzleRoomFixture {
protected:
  void SetUp() override {
    // The base set-up comes first, because the lines after it already use the application and the
    // data folder. The font has to be written before the first machine is built.
    PuzzleRoomFixture::SetUp();
    app->getFileServer().setAssign("fonts", "data:fonts/");
    test::writeBlockFont(dir, "Font_CapOJoe", 10, 20);
  }
  // A machine of its own name each time, the one before it gone with the player's items.
  CCupOfJoe& build(const MachineOptions& options = {}) {
    // The active rooms are left first, then the player's items are taken, and only then are the
    // rooms removed, so that nothing of the earlier machine is still held when the next one
    // starts.
    for (const auto& [name, room] : rooms.GetRooms())
      if (room->IsActive())
        room->Leave();
    if (personages.GetCurrentPersonage()) {
      // The names are copied out before anything is removed, since RemoveItem changes the very
      // list this loop walks through.
      std::vector<std::string> held;
      for (const CSpyItem* item : personage().GetInventory().GetItems())
        held.push_back(item->GetName());
      for (const std::string& name : held)
        personage().GetInventory().RemoveItem(name);
    }
    rooms.RemoveAllRooms();
    // The counter is raised before use, so the machines are called Diner1, Diner2 and so on. A new
    // name means a new folder, and no file of the machine before is read again.
    roomName = kRoom + std::to_string(++built);
    std::string questItems;
    writePuzzle(roomName, MachineFiles(options, questItems));
    dir.write(std::string(kCase) + "/" + roomName + "/items_ext.ini", questItems);
    CCupOfJoe& machine = play<CCupOfJoe>({roomName});
    // Made anew for each machine, because it is built from that machine's own position and zoom.
    // cellPoint relies on it, so no cell can be clicked before build() has run.
    transform = std::make_unique<cScreenTransform>(*machine.GetPositionRef(), *machine.GetZoomRef());
    return machine;
  }
  // The shuffle runs out and the free-letters panel is clicked away.
  void settle(CCupOfJoe& machine) {
    // Three seconds outlast the shuffle under the options written above. A failed assertion here
    // leaves only this helper, not the test that called it.
    run(machine, 3.f);
    ASSERT_FALSE(machine.IsShuffling());
    ASSERT_TRUE(machine.GetMessageMenu().IsVisible());
    // The point 5, 590 lies on none of the rectangles in kItems, so the click closes the panel and
    // presses nothing else.
    clickAt(machine, 5, 590);
    frame(machine, 0.f);
    ASSERT_FALSE(machine.GetMessageMenu().IsVisible());
  }
  // Press and release each get a frame of their own, because a button that went down and up
  // between two frames might not be seen. The frames last 0 s, so no timer moves on.
  void clickAt(CRoomBase& room, int x, int y) {
    input->setMousePos(x, y);
    source.setButton(0, true);
    frame(room, 0.f);
    source.setButton(0, false);
    frame(room, 0.f);
  }
  // The held item taken from the inventory as the investigation does, then dropped with its
  // centre at the point.
  void drop(CCupOfJoe& machine, const std::string& name, int x, int y) {
    CSpyItem* item = personage().GetInventory().RemoveItem(name);
    ASSERT_NE(item, nullptr) << name;
    // The mouse is first set to the wanted point itself, to measure how far from the cursor the
    // held item hangs.
    input->setMousePos(x, y);
    frame(machine, 0.f);
    machine.SetPickedItem(item, nullptr, nullptr);
    frame(machine, 0.f);
    // The held item hangs from the cursor by its hot spot: the mouse goes where that puts its centre.
    const aVector2 at = item->GetPosition();
    // The item's offset from the cursor and half its width are taken off the target. For x = 420
    // and a 20 wide item hanging at 420 the offset is 0 and the mouse goes to 410, which puts the
    // item's centre on 420.
    const int mouseX = x - static_cast<int>(at.x - static_cast<float>(x)) - item->GetWidth() / 2;
    const int mouseY = y - static_cast<int>(at.y - static_cast<float>(y)) - item->GetHeight() / 2;
    input->setMousePos(mouseX, mouseY);
    frame(machine, 0.f);
    source.setButton(0, true);
    frame(machine, 0.f);
    source.setButton(0, false);
    frame(machine, 0.f);
  }
  // A coin or token dropped on the slot's middle and rolled in.
  void feed(CCupOfJoe& machine, const std::string& name) {
    // The middle of MONEY_HOLE: 400 + 40 / 2 across and 400 + 10 / 2 down.
    drop(machine, name, 420, 405);
    ASSERT_NE(machine.GetCoinInFlight(), nullptr) << name;
    // The roll is given 100 frames of 0.05 s, 5 s in all. The limit turns a coin that does not
    // arrive into a failed assertion instead of an endless loop.
    for (int step = 0; step < 100 && machine.GetCoinInFlight(); ++step)
      frame(machine, 0.05f);
    ASSERT_EQ(machine.GetCoinInFlight(), nullptr);
  }
  // Searching backwards from position 0 tests whether the name begins with MONEY, so tokens and
  // the key are passed over. With no coin left the result is an empty name.
  std::string firstCoin() {
    for (const CSpyItem* item : personage().GetInventory().GetItems())
      if (item->GetName().rfind("MONEY", 0) == 0)
        return item->GetName();
    return "";
  }
  // The screen point inside the cell of the word.
  aVector2 cellPoint(CCupOfJoe& machine, const std::string& word, int index) {
    cLettersBoard& board = machine.GetBoard();
    // FindWord's result is used without a check, so the word must already be on the board.
    const auto at = board.GetLetterPos(*board.FindWord(word), index);
    const aVector2 screen = transform->ToScreen(at.first, at.second);
    // A fifth of a cell across and half a cell down keeps the point clear of the cell's edges, so
    // cutting it to whole pixels in buy() does not move the click to a neighbour.
    return {screen.x + 0.2f * board.CellUnit(), screen.y + 0.5f * board.CellUnit()};
  }
  // Clicks the letter's cell in the alphabet and nothing more: whether the letter is bought
  // depends on a credit, on no coin rolling and on no panel being open. Callers must arrange these
  // and check the outcome themselves.
  void buy(CCupOfJoe& machine, char letter) {
    const int cell = machine.GetBoard().FindLetter(CCupOfJoe::kAlphabetWord, static_cast<std::uint8_t>(letter));
    ASSERT_GE(cell, 0) << letter;
    const aVector2 at = cellPoint(machine, CCupOfJoe::kAlphabetWord, cell);
    clickAt(machine, static_cast<int>(at.x), static_cast<int>(at.y));
  }
  void closeMessage() {
    dialogs.GetDialogMessage().Update(1.f);
    dialogs.GetDialogMessage().Hide();
  }
  // A closed cell reads as '#', so DOG with only its G open comes back as ##G.
  std::string word(CCupOfJoe& machine, const std::string& name) { return machine.GetBoard().GetWordText(name); }
  bool cellEnabled(CCupOfJoe& machine, char letter) {
    cLettersBoard& board = machine.GetBoard();
    const int cell = board.FindLetter(CCupOfJoe::kAlphabetWord, static_cast<std::uint8_t>(letter));
    // IsLetterEnabled takes a cell number without a word and answers for the selected word, so the
    // alphabet has to be selected first. It stays selected afterwards.
    board.SelectWord(CCupOfJoe::kAlphabetWord);
    return board.IsLetterEnabled(cell);
  }
  std::size_t coinsHeld() {
    std::size_t count = 0;
    for (const CSpyItem* item : personage().GetInventory().GetItems())
      count += item->GetName().rfind("MONEY", 0) == 0 ? 1 : 0;
    return count;
  }
  // A settled machine on test 2 ("TREES"), nothing revealed, with Solve pressed: the theme's
  // cells wait for the answer.
  CCupOfJoe& enterSolution() {
    MachineOptions options;
    options.targetTest = "2";
    // No autoshow letters and no free letters leave all five cells of the theme blank, so the
    // tests can count on typing the whole word.
    options.autoShow = "";
    options.openAtStart = "0";
    CCupOfJoe& machine = build(options);
    settle(machine);
    click(machine, "SOLVE");
    return machine;
  }
  // Types the letters into the entry word's blank cells.
  void type(CCupOfJoe& machine, const std::string& letters) {
    for (const char letter : letters)
      press(machine, {KeyOf(letter)});
  }

  // Empty until the first build().
  std::unique_ptr<cScreenTransform> transform;
  std::string roomName = kRoom;
  int built = 0;
};


TEST_F(CCupOfJoeTest, BuildsItsTestsBoardCoinsAndLampsFromTheFiles) {
  ASSERT_TRUE(aObjFactory<CRoomBase>::IsRegistered("CupOfJoe"));
  CCupOfJoe& machine = build();
  EXPECT_EQ(machine.GetClassName(), "CupOfJoe");
  EXPECT_EQ(machine.GetWordNames(), kNames);
  EXPECT_EQ(machine.GetEntryWordName(), "THEME");
  EXPECT_EQ(machine.GetAlphabet(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  ASSERT_EQ(machine.GetTests().size(), 3u);
  EXPECT_EQ(machine.GetTests()[0].words[6].text, "ZOO") << "upper case";
  EXPECT_EQ(machine.GetTests()[0].autoShowLetters, "TG");
  EXPECT_EQ(machine.GetTests()[1].autoShowLetters, "");
  EXPECT_EQ(machine.GetTargetTest(), -1);
  ASSERT_EQ(machine.GetCoins().size(), 28u);
  EXPECT_EQ(machine.GetCoins().front()->GetName(), "MONEY2");
  EXPECT_EQ(machine.GetCoins().back()->GetName(), "MONEY29");
  // The end value 160 is not a row of its own. Three rows in two columns make the six lamp items
  // checked next.
  EXPECT_EQ(machine.GetLampsLeft().GetLamps().size(), 3u) << "y 100, 120, 140";
  EXPECT_EQ(machine.GetLampItems().size(), 6u) << "LIGHT and five clones";
  EXPECT_EQ(machine.GetSlotLampItems().size(), 3u);
  // The first entry after a reset hands out five coins; entering again hands out none.
  EXPECT_EQ(coinsHeld(), 5u);
  // Of the 28 coins, MONEY2 to MONEY29, five are with the player, which leaves 23. MONEY1 is not
  // among them; it is the template shown for a rolling token.
  EXPECT_EQ(machine.GetCoinPool().size(), 23u);
  machine.Leave();
  machine.Enter(nullptr);
  EXPECT_EQ(coinsHeld(), 5u);
  EXPECT_TRUE(machine.IsShuffling());
  EXPECT_EQ(complaintsAbout({kRoom, "CCupOfJoe", "CupOfJoe"}), std::vector<std::string>{});
}

// The number of free letters counts letters really opened, not letters tried. X stands in no word
// of test 0, so it uses up none of the two and its cell stays enabled. The last row asks for 99
// letters and must still come to an end with O, Q and X closed.
TEST_F(CCupOfJoeTest, FreeLettersOpenTheAutoshowLettersFirstAndNeverDisabledOnes) {
  struct Case {
    const char* name;
    int openAtStart;
    const char* autoShow;
    const char* disabled;
    std::vector<std::string> words; // W1, W2, THEME after the opening
    const char* closedCells;        // alphabet cells that must still be enabled
  };
  const Case cases[] = {
      {"two autoshow letters", 2, "TG", "", {"##T", "##G", "###"}, "ACDOZ"},
      {"an absent letter does not count", 2, "XTG", "", {"##T", "##G", "###"}, "ACDOXZ"},
      {"a disabled letter is passed over", 1, "TG", "T", {"###", "##G", "###"}, "ACDOTZ"},
      {"more free letters than letters: every letter but the disabled", 99, "", "O", {"CAT", "D#G", "Z##"}, "OQX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The seed makes the random part of the opening the same on every run, and the target keeps
    // the machine on test 0, whose words the table spells out.
    seeded(7);
    MachineOptions options;
    options.openAtStart = std::to_string(c.openAtStart);
    options.autoShow = c.autoShow;
    options.disabled = c.disabled;
    options.targetTest = "0";
    CCupOfJoe& machine = build(options);
    run(machine, 3.f);
    ASSERT_EQ(machine.GetCurrentTest(), 0);
    EXPECT_EQ(word(machine, "W1"), c.words[0]);
    EXPECT_EQ(word(machine, "W2"), c.words[1]);
    EXPECT_EQ(word(machine, "THEME"), c.words[2]);
    for (const char* cell = c.closedCells; *cell; ++cell)
      EXPECT_TRUE(cellEnabled(machine, *cell)) << *cell;
    // Free letters neither cost nor leave a credit.
    EXPECT_EQ(machine.GetCredits(), 0);
  }
}

// Chosen tests go into the history and are not chosen again until all have had their turn. Several
// seeds are tried because a single one could avoid test 0 by luck.
TEST_F(CCupOfJoeTest, TheShuffleNeverSettlesOnTestZeroFirstAndChoosesEveryTestOnce) {
  for (const std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE(seed);
    seeded(seed);
    CCupOfJoe& machine = build();
    std::vector<std::int16_t> chosen;
    for (int settling = 0; settling < 3; ++settling) {
      if (settling > 0) {
        // Reset and then Enter starts a new shuffle on the same machine; the history has to
        // survive both, or a test could come up twice in the three rounds.
        machine.Reset();
        machine.Enter(nullptr);
      }
      run(machine, 3.f);
      ASSERT_FALSE(machine.IsShuffling());
      chosen.push_back(machine.GetCurrentTest());
    }
    EXPECT_NE(chosen[0], 0);
    // The first choice is checked before this sort, which loses the order. Sorted, the three
    // choices must be exactly 0, 1 and 2.
    std::sort(chosen.begin(), chosen.end());
    EXPECT_EQ(chosen, (std::vector<std::int16_t>{0, 1, 2}));
    // The third choice completes the cycle, so the history starts again with that choice alone.
    // After 2, 0, 1 it holds only 1.
    EXPECT_EQ(machine.GetTestHistory(), std::vector<std::int16_t>{machine.GetCurrentTest()}) << "a new cycle";
  }
}

TEST_F(CCupOfJoeTest, ThinDataNeverHangsTheMachine) {
  {
    SCOPED_TRACE("no test: nothing goes on the board");
    MachineOptions options;
    options.tests = 0;
    CCupOfJoe& machine = build(options);
    run(machine, 3.f);
    EXPECT_EQ(machine.GetCurrentTest(), -1);
    EXPECT_EQ(word(machine, "W1"), "");
  }
  {
    SCOPED_TRACE("one test is taken as it is, every time");
    MachineOptions options;
    options.tests = 1;
    CCupOfJoe& machine = build(options);
    // With a single test, both the history and the rule against starting on test 0 would exclude
    // the only choice there is. The machine has to take it all the same, or the shuffle would find
    // nothing to settle on.
    for (int settling = 0; settling < 3; ++settling) {
      machine.Reset();
      machine.Enter(nullptr);
      run(machine, 3.f);
      EXPECT_EQ(machine.GetCurrentTest(), 0);
    }
  }
  {
    SCOPED_TRACE("no alphabet: the free opening ends at once");
    MachineOptions options;
    options.alphabet = "";
    options.autoShow = "";
    CCupOfJoe& machine = build(options);
    // Two free letters are still asked for by the default options, but there is no cell to open.
    // The opening has to give up instead of searching for them for ever.
    run(machine, 3.f);
    EXPECT_FALSE(machine.IsShuffling());
  }
  {
    SCOPED_TRACE("a float that is not a number reads 0");
    MachineOptions options;
    options.flashTime = "fast";
    // Cleared so that the single complaint counted below belongs to this build.
    log.clear();
    CCupOfJoe& machine = build(options);
    EXPECT_EQ(machine.GetFlashTime(), 0.f);
    EXPECT_EQ(complaintsAbout({"FindedSmblTime"}).size(), 1u);
    run(machine, 3.f);
    drawRoom(machine);
  }
}

// Free letters fewer than none, past the 16 bits they are kept in or written as no integer,
// and a bonus that would take no found letter, are refused with the file named: the machine
// opens the five free letters it announces and pays a bonus coin for every third letter found.
TEST_F(CCupOfJoeTest, CountsTheMachineCannotUseAreRefusedForItsOwn) {
  // The first value is a valid 32-bit integer but would turn into -1 if cut to 16 bits, so it must
  // be refused by range. The last is refused earlier, as no integer at all, which is why its
  // message differs.
  const std::pair<const char*, const char*> refusals[] = {
      {"2147483647", "is not a number in 0..32767, 5 used"},
      {"-1", "is not a number in 0..32767, 5 used"},
      {"12abc", "is not an integer in -2147483648..2147483647, 5 used"},
  };
  for (const auto& [openAtStart, refusal] : refusals) {
    SCOPED_TRACE(openAtStart);
    seeded(7);
    MachineOptions options;
    options.openAtStart = openAtStart;
    options.autoShow = "";
    options.symbolsPerCoin = "0";
    options.targetTest = "0";
    log.clear();
    CCupOfJoe& machine = build(options);
    EXPECT_TRUE(log.contains(std::string("room.ini [GroupNames]: OpenAtStartChars = ") + openAtStart + " " + refusal));
    EXPECT_TRUE(log.contains("room.ini [Options]: nSmblsToVinACoin = 0 is not a number in 1..32767, 3 used"));
    EXPECT_EQ(machine.GetSymbolsPerCoin(), 3);
    run(machine, 3.f);
    ASSERT_EQ(machine.GetCurrentTest(), 0);
    // With no autoshow and no disabled letters in the options, a cell that is no longer enabled
    // can only come from the free opening, so the count is the number of letters opened.
    int opened = 0;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
      opened += cellEnabled(machine, letter) ? 0 : 1;
    EXPECT_EQ(opened, 5) << "an opened letter's cell is spent";
  }
}

TEST_F(CCupOfJoeTest, ACoinBuysOneLetterRevealedInEveryWordWithAFlashPerCell) {
  MachineOptions options;
  options.targetTest = "0";
  CCupOfJoe& machine = build(options);
  settle(machine);
  // Tried before any coin is fed, to show that a click without credit changes neither the board
  // nor the cell.
  buy(machine, 'O');
  EXPECT_EQ(machine.GetFlashes().size(), 0u) << "no credit, nothing bought";
  EXPECT_TRUE(cellEnabled(machine, 'O'));
  feed(machine, firstCoin());
  EXPECT_EQ(machine.GetCredits(), 1);
  EXPECT_EQ(coinsHeld(), 4u);
  // The pool had 23 coins after five were handed out, and the fed one makes 24.
  EXPECT_EQ(machine.GetCoinPool().size(), 24u) << "the coin went back into the machine";
  buy(machine, 'O');
  EXPECT_EQ(word(machine, "W2"), "#OG");
  EXPECT_EQ(word(machine, "W3"), "#O#");
  EXPECT_EQ(word(machine, "THEME"), "#OO");
  // One flash for each cell opened: one in DOG, one in COW and two in ZOO. The found count checked
  // below rises by only 1, because it counts letters bought and not cells.
  EXPECT_EQ(machine.GetFlashes().size(), 4u);
  EXPECT_EQ(machine.GetCredits(), 0);
  EXPECT_EQ(machine.GetSymbolsFound(), 1);
  EXPECT_FALSE(cellEnabled(machine, 'O'));
  // Longer than the 0.5 s a flash lasts, so all four must have ended.
  run(machine, 0.75f);
  EXPECT_TRUE(machine.GetFlashes().empty()) << "gone after FindedSmblTime";
  // A letter in no word still costs its credit and its cell, and counts for no bonus.
  feed(machine, firstCoin());
  buy(machine, 'X');
  EXPECT_EQ(dialogs.GetDialogMessage().GetTextKey(), "MSG_NotFindSymbols");
  EXPECT_EQ(machine.GetCredits(), 0);
  EXPECT_FALSE(cellEnabled(machine, 'X'));
  EXPECT_EQ(machine.GetSymbolsFound(), 1);
}

TEST_F(CCupOfJoeTest, TheThirdRevealingPurchasePaysABonusCoinThatRollsOut) {
  MachineOptions options;
  options.targetTest = "0";
  CCupOfJoe& machine = build(options);
  settle(machine);
  // Each of the three stands in a word of test 0: C in CAT and COW, A in CAT and ANT, M in EMU. A
  // letter found nowhere would not count towards the bonus.
  for (const char letter : {'C', 'A', 'M'}) {
    feed(machine, firstCoin());
    buy(machine, letter);
  }
  // The count goes back to 0 when the bonus is paid, so the next coin again takes three letters.
  EXPECT_EQ(machine.GetSymbolsFound(), 0);
  CSpyItem* bonus = machine.GetCoinInFlight();
  ASSERT_NE(bonus, nullptr);
  EXPECT_FALSE(machine.IsCoinInward());
  EXPECT_TRUE(machine.GetMessageMenu().IsVisible());
  // 23 in the pool, plus three fed, less the one now rolling out, is 25.
  EXPECT_EQ(machine.GetCoinPool().size(), 25u) << "three fed back, one paid out";
  const float startX = bonus->GetPosition().x;
  // The panel closes with a click; the coin rolls out to the left and stays there to be picked.
  clickAt(machine, 5, 590);
  for (int step = 0; step < 100 && machine.GetCoinInFlight(); ++step)
    frame(machine, 0.05f);
  EXPECT_EQ(machine.GetCoinInFlight(), nullptr);
  EXPECT_TRUE(bonus->IsVisible());
  EXPECT_LT(bonus->GetPosition().x, startX);
  // The left cover begins at x = 370, so the coin comes to rest with its whole width outside it
  // and can be picked.
  EXPECT_LE(bonus->GetPosition().x, 370.f - bonus->GetWidth());
}

TEST_F(CCupOfJoeTest, BuyingTheThemesLastLettersWinsAndTheTicketRisesByItsWidth) {
  MachineOptions options;
  options.targetTest = "0";
  // Set high enough that two found letters pay no bonus, whose coin and panel would come between
  // the purchases.
  options.symbolsPerCoin = "9";
  CCupOfJoe& machine = build(options);
  settle(machine);
  for (const char letter : {'Z', 'O'}) {
    feed(machine, firstCoin());
    buy(machine, letter);
  }
  ASSERT_TRUE(machine.IsWon()) << "without solution entry";
  EXPECT_EQ(word(machine, "W5"), "ANT") << "every word revealed";
  // Two of the five coins were fed and three were still held, so the win must really have emptied
  // the player's hands.
  EXPECT_EQ(coinsHeld(), 0u) << "the machine's coins taken back";
  EXPECT_FALSE(machine.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  CSpyItem* ticket = machine.GetItem("TICKET");
  ASSERT_TRUE(ticket->IsVisible());
  EXPECT_TRUE(machine.IsTicketRising());
  const float startY = ticket->GetPosition().y;
  run(machine, 3.f, 0.1f);
  EXPECT_FALSE(machine.IsTicketRising());
  const float rise = startY - ticket->GetPosition().y;
  EXPECT_GT(rise, 30.f);
  // The ticket is 30 wide and climbs 50 × 0.1 = 5 a frame. It stops on the first frame that passes
  // its width, at no more than 35; the 0.01 allows for float rounding.
  EXPECT_LE(rise, 30.f + 50.f * 0.1f + 0.01f) << "one step past its width at most";
  // The columns run now; lamp i of a column gets blue 34 + 32 i, red blue - 35, green blue + 68.
  EXPECT_TRUE(machine.GetLampsLeft().IsRunning());
  // Each part is kept to one byte. For lamp 0 blue is 34 (22 hex), green 102 (66) and red 34 - 35
  // = -1, which wraps to 255 (FF). For lamp 1 they are 66, 134 and 31, which gives 1F8642.
  const std::uint32_t rgb[] = {0xFF6622, 0x1F8642, 0x3FA662};
  for (std::size_t lamp = 0; lamp < 3; ++lamp) {
    const std::uint32_t colour = machine.GetLampItems()[lamp]->GetColor();
    EXPECT_EQ(colour & 0xFFFFFF, rgb[lamp]) << lamp;
    // The top byte of the colour carries the lamp's brightness, scaled to 255 and cut to a whole
    // number, so the comparison must cut it in the same way.
    EXPECT_EQ(colour >> 24, static_cast<std::uint32_t>(machine.GetLampsLeft().GetBrightness(lamp) * 255.f)) << lamp;
    EXPECT_EQ(machine.GetLampItems()[3 + lamp]->GetColor() & 0xFFFFFF, rgb[lamp]) << "right column " << lamp;
  }
  // Picking the ticket shows the marker.
  ASSERT_TRUE(machine.PickItem(ticket, false));
  ASSERT_EQ(machine.GetState(), CRoomBase::kPickWaits);
  // The marker belongs to the end of the pick. Until the ticket is put into the inventory the room
  // is only waiting.
  machine.PutPickedItemToInventory();
  EXPECT_TRUE(machine.GetItem("PUZZLE_WIN")->IsVisible());
}

TEST_F(CCupOfJoeTest, TheSlotTakesCoinsAndTokensOnlyInsideItsAreaAndWhilePlaying) {
  // An empty item name stands for the first coin the player holds. The last field is checked only
  // when the item is taken.
  struct Case {
    const char* name;
    const char* item;
    int x, y;
    bool settled;
    bool taken;
    bool fromLeft;
  };
  // The hole spans 400 to 440, so its centre is 420, and the covers widen the slot to 370 and 470.
  // A coin at 415 enters from the left and one at 440 from the right, while 500 is past the right
  // cover.
  const Case cases[] = {
      {"a coin left of the hole's centre", "", 415, 405, true, true, true},
      {"a coin right of the hole's centre", "", 440, 405, true, true, false},
      {"a coin over the left cover", "", 385, 405, true, true, true},
      {"a coin above the slot", "", 420, 360, true, false, false},
      {"a coin right of the right cover", "", 500, 405, true, false, false},
      {"another item", "KEY1", 420, 405, true, false, false},
      {"a coin while shuffling", "", 420, 405, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CCupOfJoe& machine = build();
    // Given in every row although only one drops it; the next build() takes it away again.
    personage().GetInventory().AddItem(machine.GetItem("KEY1"));
    if (c.settled)
      settle(machine);
    const std::string name = *c.item ? c.item : firstCoin();
    drop(machine, name, c.x, c.y);
    EXPECT_EQ(machine.GetCoinInFlight() != nullptr, c.taken);
    EXPECT_EQ(machine.GetPickedItem() == nullptr, c.taken) << "a refused item stays held";
    if (c.taken) {
      EXPECT_EQ(machine.IsCoinFromLeft(), c.fromLeft);
    }
  }
}

TEST_F(CCupOfJoeTest, ATokenRollsAsTheTemplateCoinIsUsedUpAndClicksWaitForTheRoll) {
  MachineOptions options;
  options.targetTest = "0";
  CCupOfJoe& machine = build(options);
  CSpyItem* token = machine.GetItem("TOKEN1");
  personage().GetInventory().AddItem(token);
  settle(machine);
  drop(machine, "TOKEN1", 420, 405);
  ASSERT_EQ(machine.GetCoinInFlight(), token);
  // The token itself is the item in flight, but the coin drawn on its way is MONEY1, which is
  // shown for the roll and hidden again after it.
  EXPECT_EQ(machine.ShownCoin(), machine.GetItem("MONEY1"));
  EXPECT_TRUE(machine.GetItem("MONEY1")->IsVisible());
  // While it rolls a click on the board does nothing.
  buy(machine, 'O');
  // Only the free G is open, as before the click, so the purchase was not kept for later either.
  EXPECT_EQ(word(machine, "W2"), "##G");
  for (int step = 0; step < 100 && machine.GetCoinInFlight(); ++step)
    frame(machine, 0.05f);
  EXPECT_EQ(machine.GetCredits(), 1);
  EXPECT_FALSE(token->IsVisible());
  EXPECT_FALSE(machine.GetItem("MONEY1")->IsVisible());
  EXPECT_EQ(machine.GetCoinPool().count(token), 0u) << "a token is used up";
  // The five coins are still with the player and the token joined nothing, so the pool stays at
  // 23.
  EXPECT_EQ(machine.GetCoinPool().size(), 23u);
}

TEST_F(CCupOfJoeTest, SolveIsUnavailableWhileShufflingAndTheGamesSolveSettlesOnTheTarget) {
  MachineOptions options;
  options.targetTest = "1";
  CCupOfJoe& machine = build(options);
  // A quarter of a second is well short of the shuffle's end, so the disabled button must be the
  // one on show.
  frame(machine, 0.25f);
  EXPECT_TRUE(machine.IsShuffling());
  EXPECT_TRUE(machine.GetItem("SOLVE_DISABLED")->IsVisible());
  EXPECT_FALSE(machine.GetItem("SOLVE")->IsVisible());
  click(machine, "SOLVE_DISABLED");
  EXPECT_FALSE(machine.IsSolutionEntry());
  // Called in the middle of the shuffle: it has to stop the shuffle, settle on the target and
  // reveal the words. Index 1 is the second test, whose theme is HUES.
  machine.Solve();
  EXPECT_TRUE(machine.IsWon());
  EXPECT_EQ(machine.GetCurrentTest(), 1);
  EXPECT_EQ(word(machine, "THEME"), "HUES");
  EXPECT_FALSE(machine.IsShuffling());
}

TEST_F(CCupOfJoeTest, SolutionEntryTakesTheTypedThemeAndDropsAWrongOne) {
  CCupOfJoe& machine = enterSolution();
  ASSERT_TRUE(machine.IsSolutionEntry());
  EXPECT_TRUE(machine.GetInputMenu().IsVisible());
  // 300 is entertheme.y from the options. When entry ends the word returns to 160, the fourth
  // value of wordsy.
  EXPECT_EQ(machine.GetBoard().FindWord("THEME")->y, 300.f) << "moved to entertheme";
  // Blank cells left: the answer is refused and entry stays open.
  type(machine, "TRE");
  press(machine, {28});
  EXPECT_EQ(dialogs.GetDialogMessage().GetTextKey(), "MSG_ANSWER_NOT_ENTERED");
  EXPECT_TRUE(machine.IsSolutionEntry());
  closeMessage();
  // Typing goes on at the first blank cell, so the letters kept from the refused answer stand: TRE
  // and EX make TREEX, which is full but wrong.
  type(machine, "EX");
  EXPECT_EQ(word(machine, "THEME"), "TREEX");
  press(machine, {28});
  EXPECT_EQ(dialogs.GetDialogMessage().GetTextKey(), "MSG_WRONGANSWER");
  EXPECT_FALSE(machine.IsSolutionEntry());
  EXPECT_EQ(word(machine, "THEME"), "#####") << "typed letters dropped";
  EXPECT_EQ(machine.GetBoard().FindWord("THEME")->y, 160.f) << "back home";
  closeMessage();
  click(machine, "SOLVE");
  type(machine, "TREES");
  // The first answers were given with a key; this one goes through the button, which must accept
  // the word just the same.
  click(machine, "BTN_ENTER_SOLUTION");
  EXPECT_TRUE(machine.IsWon());
}

// The theme typed faster than the frames come, its Return among the letters: a Return before
// the last letters finds blanks, the one after them the whole word.
TEST_F(CCupOfJoeTest, TheThemeTypedFasterThanTheFramesIsTakenWhole) {
  // Each pace gets a new machine, because the one before it ends won.
  for (const test::TypingPace pace : kPaces) {
    SCOPED_TRACE(test::paceName(pace));
    CCupOfJoe& machine = enterSolution();
    ASSERT_TRUE(machine.IsSolutionEntry());
    typeText(machine, "TRE\n", pace);
    EXPECT_EQ(dialogs.GetDialogMessage().GetTextKey(), "MSG_ANSWER_NOT_ENTERED");
    closeMessage();
    // Small letters are typed on purpose. They have to land on the board as capitals behind the
    // TRE kept from the refused answer.
    typeText(machine, "es\n", pace);
    EXPECT_EQ(word(machine, "THEME"), "TREES");
    EXPECT_TRUE(machine.IsWon());
  }
}

// The theme typed with the mouse resting on the panel (its plates, the notepad, the inventory)
// arrives as it does over the machine; while a coin is held the board takes no keys.
TEST_F(CCupOfJoeTest, TheThemeTypedWithTheMouseOnThePanelArrivesButNotWhileACoinIsHeld) {
  CCupOfJoe& machine = enterSolution();
  ASSERT_TRUE(machine.IsSolutionEntry());
  createPanel();
  input->setMousePos(kOnPanelX, kOnPanelY);
  // Taken out of the inventory first, since an item in the hand is no longer among the player's
  // stored ones.
  CSpyItem* coin = personage().GetInventory().RemoveItem(firstCoin());
  ASSERT_NE(coin, nullptr);
  machine.SetPickedItem(coin, nullptr, nullptr);
  type(machine, "T");
  EXPECT_EQ(word(machine, "THEME"), "#####") << "typed with a coin held";
  // Empties the hand. The mouse is then put back on the panel, so that the held coin is the only
  // difference between the two attempts.
  machine.SetPickedItem(nullptr, nullptr, nullptr);
  input->setMousePos(kOnPanelX, kOnPanelY);
  type(machine, "TREES");
  EXPECT_EQ(word(machine, "THEME"), "TREES");
  press(machine, {28});
  EXPECT_TRUE(machine.IsWon());
}

TEST_F(CCupOfJoeTest, OutOfTokensAWrongAnswerLosesAndTheMachineRestartsWithFiveCoins) {
  MachineOptions options;
  options.targetTest = "0";
  // Five letters are found below; with the usual 3 a bonus coin would be paid on the third and the
  // player would not run out.
  options.symbolsPerCoin = "9";
  CCupOfJoe& machine = build(options);
  settle(machine);
  for (int coin = 0; coin < 5; ++coin)
    feed(machine, firstCoin());
  ASSERT_EQ(machine.GetCredits(), 5);
  // Each letter stands in some word but none in ZOO, so every purchase reveals something and the
  // theme still stays closed.
  for (const char letter : {'C', 'A', 'D', 'W', 'E'})
    buy(machine, letter);
  ASSERT_TRUE(machine.IsOutOfTokens()) << "the last credit spent with nothing left";
  // Nobody pressed SOLVE: spending the last credit opens the entry by itself, with conceding
  // offered in the place of cancelling.
  EXPECT_TRUE(machine.IsSolutionEntry());
  EXPECT_EQ(machine.GetItem("MESSAGE_MENU")->GetColor(), CCupOfJoe::kOutOfTokensColour);
  EXPECT_EQ(machine.GetInputMenu().GetEntries().front().item, machine.GetItem("BTN_CONCEDE_GAME"));
  clickAt(machine, 5, 590); // the panel
  frame(machine, 0.f);
  // Three letters fill the theme's three cells, so the answer counts as complete and is judged,
  // not refused for its blanks.
  type(machine, "ZAP");
  press(machine, {28});
  EXPECT_TRUE(machine.IsRestartPending());
  EXPECT_EQ(dialogs.GetDialogMessage().GetTextKey(), "MSG_LOST") << "after MSG_WRONGANSWER";
  EXPECT_FALSE(machine.IsSolutionEntry()) << "the wrong answer was taken first";
  EXPECT_EQ(word(machine, "THEME"), "###");
  // Time alone must not restart the machine while the message is open. The first frame after it is
  // closed does.
  frame(machine, 0.25f);
  EXPECT_TRUE(machine.IsRestartPending()) << "waits for the dialog";
  closeMessage();
  frame(machine, 0.f);
  EXPECT_FALSE(machine.IsRestartPending());
  EXPECT_FALSE(machine.IsOutOfTokens());
  EXPECT_TRUE(machine.IsShuffling());
  EXPECT_EQ(coinsHeld(), 5u);
  EXPECT_EQ(machine.GetState(), CRoomBase::kActive);
  // Running out had changed the first button to the conceding one, so the restart has to put the
  // cancelling one back.
  EXPECT_EQ(machine.GetInputMenu().GetEntries().front().item, machine.GetItem("BTN_CANCEL"));
}

TEST_F(CCupOfJoeTest, AnotherLanguageGetsTheWarningFirstAndTheMachineWaitsForItsContinue) {
  // The dialog's text writes in dark ink on its paper; the warning's font is wide enough that
  // the warning takes three lines of the box.
  gui->load(dir.write("gui/pick_evidence.agui",
                      "window PickEvidence\n{\n  AreaRect 262 200 500 300\n  Visible 0\n"
                      "  widget panel\n  {\n    AreaRect 0 0 500 300\n    widget item_box\n    {\n"
                      "      AreaRect 100 40 300 120\n    }\n"
                      "    window text_window\n    {\n      AreaRect 10 180 480 60\n"
                      "      statictext text\n      {\n        AreaRect 10 10 460 40\n"
                      "        TextNormalColor FF2E1C10\n      }\n    }\n  }\n"
                      "  imagebutton Continue\n  {\n    AreaRect 175 240 150 40\n  }\n}\n"));
  // With letters 12 wide, the 49 characters of the warning need 588 pixels. The box leaves 300 -
  // 40 = 260 a line, so fewer than three lines cannot hold them.
  addBlockFont("blair", 12, 24);
  dialogs.GetDialogPickEvidence().Create();
  // Set before the build, because building also enters the machine and the warning comes with that
  // first entry.
  settings.language = "German";
  CCupOfJoe& machine = build();
  CDialogPickEvidence& dialog = dialogs.GetDialogPickEvidence();
  ASSERT_TRUE(dialog.IsShown());
  EXPECT_TRUE(machine.IsWarningShown());
  EXPECT_FALSE(machine.GetPropertys()->Get(CRoomPropertys::kInventoryShown));
  const aRect box = dialog.GetItemBoxPosition();
  const aRect text = machine.GetWarningText()->GetRect();
  // The text keeps a margin of 20 on each side of the box, which is why its width is 40 less.
  EXPECT_EQ(text.x, box.x + 20);
  EXPECT_EQ(text.y, box.y + 20);
  EXPECT_EQ(text.width, box.width - 40);
  // The whole warning, wrapped, inside its box, in the dialog's ink (not white on the paper).
  GUI::StaticText* warning = const_cast<GUI::StaticText*>(machine.GetWarningText());
  EXPECT_EQ(a_toNarrow(warning->GetText(), 0), "This machine knows the Latin letters A to Z only.");
  EXPECT_GE(warning->GetLineCount(), 3u);
  EXPECT_LE(warning->GetTextHeight(), static_cast<float>(text.height));
  EXPECT_EQ(warning->GetNormalColor().ToArgb(), 0xFF2E1C10u);
  drawRoom(machine);
  // The machine stands still under the warning.
  run(machine, 3.f);
  // Without the warning these 3 s would have ended the shuffle, as they do once it has been
  // closed.
  EXPECT_TRUE(machine.IsShuffling());
  GUI::WidgetEventArgs args(widget("Continue"));
  // The click event is sent straight to the button, so the test does not depend on where the mouse
  // is. The machine takes notice of it in the next frame.
  widget("Continue")->LaunchEvent(GUI::Widget::EventClick, args);
  frame(machine, 0.f);
  EXPECT_FALSE(dialog.IsShown());
  EXPECT_FALSE(machine.IsWarningShown());
  EXPECT_TRUE(machine.GetPropertys()->Get(CRoomPropertys::kInventoryShown));
  run(machine, 3.f);
  EXPECT_FALSE(machine.IsShuffling());
  // Only the first visit warns: back from another room, no warning.
  machine.Leave();
  personage().EnterToRoom("GaslightRow");
  machine.Enter(nullptr);
  EXPECT_FALSE(dialog.IsShown());
}

TEST_F(CCupOfJoeTest, ARecordMidRollWithARisingTicketComesBackByteForByte) {
  MachineOptions options;
  options.targetTest = "0";
  CCupOfJoe& machine = build(options);
  settle(machine);
  feed(machine, firstCoin());
  buy(machine, 'O');
  drop(machine, firstCoin(), 420, 405);
  ASSERT_NE(machine.GetCoinInFlight(), nullptr);
  // One short step leaves the coin between slot and rest. No other time has passed since O was
  // bought, so its 0.5 s flashes are still burning and go into the record as well.
  frame(machine, 0.05f);
  ExpectRoundTrip(machine, {roomName});
  ExpectCutLoadsFail(machine, {roomName});
  // The roll is finished first, so that the second record is about the ticket alone.
  for (int step = 0; step < 100 && machine.GetCoinInFlight(); ++step)
    frame(machine, 0.05f);
  machine.Solve();
  // At a speed of 50 the ticket has climbed 10 of its 30 pixels, so it is saved halfway.
  frame(machine, 0.2f);
  ASSERT_TRUE(machine.IsTicketRising());
  ExpectRoundTrip(machine, {roomName});
  // The loaded machine goes on from where it was.
  const std::vector<std::uint8_t> bytes = save(machine);
  // The bytes are loaded into a newly built machine of the same name, so whatever it shows
  // afterwards can only have come from the record.
  auto* fresh = dynamic_cast<CCupOfJoe*>(rebuild({roomName}).GetRoom(roomName));
  ASSERT_NE(fresh, nullptr);
  ASSERT_TRUE(load(*fresh, bytes));
  EXPECT_TRUE(fresh->IsWon());
  EXPECT_TRUE(fresh->IsTicketRising());
  EXPECT_EQ(fresh->GetBoard().GetWordText("THEME"), "ZOO");
  EXPECT_EQ(fresh->GetCoinPool().size(), machine.GetCoinPool().size());
}

TEST_F(CCupOfJoeTest, ARecordWhoseHistoryNamesNoTestOrOverrunsFailsAndChangesNothing) {
  CCupOfJoe& machine = build();
  settle(machine);
  // The patches below count bytes from the end and fit only a history of exactly one entry: 4
  // bytes of count and 2 of index.
  ASSERT_EQ(machine.GetTestHistory().size(), 1u);
  const std::vector<std::uint8_t> bytes = save(machine);
  auto* fresh = dynamic_cast<CCupOfJoe*>(rebuild({roomName}).GetRoom(roomName));
  ASSERT_NE(fresh, nullptr);
  // Taken before any load, to compare with after each failure: a refused record must leave no part
  // of itself behind.
  const std::vector<std::uint8_t> before = ownPayload(*fresh);
  struct Case {
    const char* name;
    std::size_t from; // bytes from the end
    std::vector<std::uint8_t> patch;
  };
  // The record ends with the history: its int32 count, then one int16 test index.
  const Case cases[] = {
      {"an index past the tests", 2, {0x03, 0x00}},
      {"a negative index", 2, {0xFF, 0xFF}},
      {"a count past the record", 6, {0xFF, 0xFF, 0xFF, 0x7F}},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> damaged = bytes;
    std::copy(c.patch.begin(), c.patch.end(), damaged.end() - static_cast<std::ptrdiff_t>(c.from));
    EXPECT_FALSE(load(*fresh, damaged)) << c.name;
    EXPECT_EQ(ownPayload(*fresh), before) << c.name;
  }
  // The undamaged bytes must still load into the same machine, which shows that the patches alone
  // caused the failures and that those did it no harm.
  EXPECT_TRUE(load(*fresh, bytes));
  EXPECT_EQ(fresh->GetTestHistory(), machine.GetTestHistory());
}

} // namespace
