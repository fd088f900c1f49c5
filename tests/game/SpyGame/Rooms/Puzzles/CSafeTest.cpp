// The code-word safe on a small safe room of its own files: the keypad's letters, the arrows,
// the exact comparison, the five seconds of the wrong-word message, Solve, Reset, the hints,
// the drawn cells, the record byte for byte, and the faults: a record with more cells than
// the room, a record whose cursor lies outside the cells, a safe without the room "SafeRoom",
// a safe without the message line, a code word shorter than the cells, a cell count no word
// can be typed into.
#include "game/SpyGame/Rooms/Puzzles/CSafe.h"

#include "PuzzleRoomFixture.h"
#include "game/SpyGame/aObjFactory.h"

#include <cstring>
#include <map>
#include <optional>
#include <utility>

namespace {

// The safe looks its room up by exactly this name, so the usual build has to use it. Under another
// name the room lookup fails, and the keys and the opening do nothing to the items; one test below
// relies on that.
constexpr const char* kRoom = "SafeRoom";

// The letters of the keys; KEY9 has none, KEY0 lower-case ones.
const std::map<std::string, std::string> kKeyLetters = {
    {"1", "ABC"},  {"2", "DEF"}, {"3", "GHI"},  {"4", "JKL"}, {"5", "MNO"},
    {"6", "PQRS"}, {"7", "TUV"}, {"8", "WXYZ"}, {"9", ""},    {"0", "aenrv"},
};

// What a test may vary about the safe. The defaults make a safe that opens to RAVEN and has as
// many cells as the word has letters.
struct SafeOptions {
  std::string roomName = kRoom;
  std::string codeWord = "RAVEN";
  bool messageLine = true;
  std::optional<std::string> cellCount = "5"; // none: the key left out
};

// Writes the safe's files as text. The ten keys are generated from kKeyLetters, so the letters
// that the room reads and the letters that type() searches come from the same table.
test::PuzzleFiles SafeFiles(const SafeOptions& options = {}) {
  test::PuzzleFiles files;
  // The key under which the room class is registered, which is "Safe" and not the C++ name CSafe.
  files.className = "Safe";
  // The cell count is passed on as text, so the tests can also write values that the room refuses,
  // or no key at all.
  files.roomIni = "RoomSize=600 450\n[PuzzleData]\n" +
                  (options.cellCount ? "CharacterCellCount=" + *options.cellCount + "\n" : std::string()) +
                  "KeyTextFont=keys\nDisplayTextFont=display\n";
  // The sizes matter to the drawing test: the display starts at 100, 100 and is 40 high, and the
  // Enter key is taller than wide, so its label runs along its height.
  files.layouts = "@background {X=0, Y=0, Width=600, Height=450}\n@display {X=100, Y=100, Width=200, Height=40}\n"
                  "@left {X=100, Y=260, Width=30, Height=30}\n@right {X=140, Y=260, Width=30, Height=30}\n"
                  "@enter {X=180, Y=260, Width=30, Height=80}\n@door {X=400, Y=100, Width=150, Height=200}\n"
                  "@ledger {X=420, Y=150, Width=40, Height=40}\n@marker {X=0, Y=0, Width=10, Height=10}\n";
  // DOOR_OPENED and WINPUZZLE start hidden, so seeing them means that the safe opened. The ledger
  // is visible from the start and has to stay so when the other items are hidden.
  files.items = "[BACKGROUND]\nObject=background\n[SAFE_CONTENT_LEDGER]\nObject=ledger\n[#N_DISPLAY]\nObject=display\n"
                "[#N_KEY_LEFT]\nObject=left\n[#N_KEY_RIGHT]\nObject=right\n[#N_KEY_ENTER]\nObject=enter\n"
                "[DOOR_OPENED]\nObject=door\nVisible=0\n[WINPUZZLE]\nObject=marker\nVisible=0\n";
  int column = 0;
  for (const auto& [digit, letters] : kKeyLetters) {
    // The map is sorted by its text key, so key 0 comes first at x = 100 and key 9 last at x =
    // 460. At 30 pixels wide and 40 apart the keys do not overlap, and a click meets just one of
    // them.
    files.layouts += a_format("@key%s {X=%d, Y=200, Width=30, Height=30}\n", digit.c_str(), 100 + 40 * column++);
    files.items += "[#N_KEY" + digit + "]\nObject=key" + digit + "\n";
    files.texts += "key" + digit + " = \"" + letters + "\"\n";
  }
  // Without the object and its item the safe has nowhere to write its messages, which is what the
  // test without the message line needs.
  if (options.messageLine) {
    files.objects = "[line]\nClass=strline\nX=100\nY=150\nWidth=200\nHeight=20\nFont=display\n";
    files.items += "[#N_DISPLAY2]\nObject=line\n";
  }
  files.texts += "CodeWord = \"" + options.codeWord +
                 "\"\nHint1 = \"Birds\"\nHint2 = \"Five letters\"\n"
                 "WrongCodeWord = \"WRONG\"\nEnterCodeWord = \"ENTER WORD\"\nkeyEnter = \"ENTER\"\n";
  return files;
}

// Holds the fonts and the helpers that spell words by clicking. The cell count suite at the end
// derives from it to reuse them.
class CSafeTest : public test::PuzzleRoomFixture {
protected:
  void SetUp() override {
    PuzzleRoomFixture::SetUp();
    // The room's settings name both fonts, so they are registered before a room is built. Their
    // different widths, 8 and 10, tell which of them a measurement came from.
    addBlockFont("keys", 8, 12);
    addBlockFont("display", 10, 14);
  }
  // The files are written under the room name that is then played, so a test can move the safe out
  // of "SafeRoom" just by changing the option.
  CSafe& build(const SafeOptions& options = {}) {
    writePuzzle(options.roomName, SafeFiles(options));
    return play<CSafe>({options.roomName});
  }
  // Types the word from the current cell on: each letter by its key, pressed as often as its
  // place among the key's letters, then a step to the right. "_" leaves a cell as it is.
  void type(CSafe& safe, const std::string& word) {
    // R stands at index 2 of "PQRS", so KEY6 is pressed three times. This counts from a cell that
    // holds no letter of that key: on a cell already at P the same presses would end at S. The
    // step after the last letter has no effect in the last cell.
    for (const char letter : word) {
      for (const auto& [digit, letters] : kKeyLetters)
        if (const std::size_t at = letters.find(letter); at != std::string::npos)
          for (std::size_t press = 0; press <= at; ++press)
            click(safe, "#N_KEY" + digit);
      click(safe, "#N_KEY_RIGHT");
    }
  }
  std::string cells(const CSafe& safe) { return a_toNarrow(safe.GetCellText(), 0, 0); }
  // Needs the message line: the item is used without a check, so safes built without it must not
  // call this.
  std::string line(CSafe& safe) { return a_toNarrow(safe.GetItem("#N_DISPLAY2")->GetText(), 0, 0); }
};

TEST_F(CSafeTest, RegistersItsKeyAndBuildsItsCellsFromTheFiles) {
  ASSERT_TRUE(aObjFactory<CRoomBase>::IsRegistered("Safe"));
  CSafe& safe = build();
  EXPECT_EQ(safe.GetClassName(), "Safe");
  EXPECT_EQ(safe.GetCellCount(), 5);
  // Five blanks and a closing zero: the vector is one longer than the cell count, and the record
  // stores that sixth entry as well.
  EXPECT_EQ(safe.GetCells(), (std::vector<char16_t>{u'_', u'_', u'_', u'_', u'_', 0}));
  EXPECT_EQ(safe.GetCursor(), 0);
  EXPECT_EQ(safe.GetCellWidth(), 10u) << "the widest key letter in the display font";
  EXPECT_EQ(safe.GetCodeWord(), u"RAVEN");
  EXPECT_EQ(safe.GetHints(), (std::deque<std::u16string>{u"Birds", u"Five letters"}));
  EXPECT_TRUE(safe.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  EXPECT_FALSE(safe.IsOpened());
  // A press on the key without letters comes before the check of the log, so it is covered by the
  // check too.
  click(safe, "#N_KEY9");
  EXPECT_EQ(complaints(), std::vector<std::string>{});
}

TEST_F(CSafeTest, LetterKeysStepTheCurrentCellThroughTheirLettersAndWrap) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    const char* cells;
  };
  // Four presses on KEY1 give A, B, C and A again. With KEY1 and then KEY2 the cell holds A, which
  // is not one of KEY2's letters, so it starts at D instead of moving on.
  const Case cases[] = {
      {"a fresh cell takes the first letter", {"1"}, "A____"},
      {"pressed again, the next", {"1", "1"}, "B____"},
      {"from the last back to the first", {"1", "1", "1", "1"}, "A____"},
      {"another key's letter becomes this key's first", {"1", "2"}, "D____"},
      {"a key without letters does nothing", {"1", "9"}, "A____"},
      {"a four-letter key", {"6", "6", "6", "6"}, "S____"},
  };
  CSafe& safe = build();
  for (const Case& c : cases) {
    // One safe serves the whole table, so the cells are blanked first; otherwise a case would go
    // on from the letter the last one left.
    safe.ClearCells();
    for (const std::string& key : c.keys)
      click(safe, "#N_KEY" + key);
    EXPECT_EQ(cells(safe), c.cells) << c.name;
    EXPECT_EQ(safe.GetCursor(), 0) << c.name;
    EXPECT_TRUE(safe.IsCaretVisible()) << c.name;
  }
}

TEST_F(CSafeTest, ArrowsMoveTheCurrentCellAndStopAtBothEnds) {
  CSafe& safe = build();
  // The cursor is already at 0, so nothing moves and the caret stays as it was.
  click(safe, "#N_KEY_LEFT");
  EXPECT_EQ(safe.GetCursor(), 0);
  EXPECT_TRUE(safe.IsCaretVisible()) << "a move that does not happen leaves the caret";
  // Six steps from cell 0 are two more than the five cells allow: four reach cell 4 and the last
  // two are ignored.
  for (int step = 1; step <= 6; ++step)
    click(safe, "#N_KEY_RIGHT");
  EXPECT_EQ(safe.GetCursor(), 4);
  EXPECT_FALSE(safe.IsCaretVisible()) << "a move hides the current cell for a blink";
  click(safe, "#N_KEY_LEFT");
  EXPECT_EQ(safe.GetCursor(), 3);
  // The caret blinks every half second.
  run(safe, 0.5f);
  EXPECT_TRUE(safe.IsCaretVisible());
  run(safe, 0.5f);
  EXPECT_FALSE(safe.IsCaretVisible());
}

TEST_F(CSafeTest, OnlyTheExactWordOpens) {
  struct Case {
    const char* typed;
    bool opens;
  };
  CSafe& safe = build();
  // The wrong words first: each clears the cells after its message.
  for (const Case& c : {Case{"RAVEM", false}, Case{"raven", false}, Case{"RAVE_", false}, Case{"RAVEN", true}}) {
    // The lower-case word is typed on KEY0, whose letters are "aenrv", so it differs from the code
    // word in case alone. "RAVE_" leaves the fifth cell blank.
    type(safe, c.typed);
    // The comparison follows the cells as they are, before Enter is pressed; Enter only acts on
    // the result.
    EXPECT_EQ(safe.IsCodeEntered(), c.opens) << c.typed;
    click(safe, "#N_KEY_ENTER");
    EXPECT_EQ(safe.IsOpened(), c.opens) << c.typed;
    EXPECT_EQ(safe.GetBlinkCount(), c.opens ? 0 : 3) << c.typed;
    // Five seconds let the wrong-word message finish, which unlocks the keys and blanks the cells.
    // The next word depends on that, because type() counts its presses from blank cells.
    run(safe, 5.f);
  }
}

TEST_F(CSafeTest, AWrongWordBlinksForFiveSecondsWithTheKeysLockedThenClearsTheCells) {
  CSafe& safe = build();
  // Leaves the cursor on cell 3, which the locked KEY_LEFT below must not change.
  type(safe, "RAV");
  click(safe, "#N_KEY_ENTER");
  // The second line at each half second, and the cells, while keys are pressed in between.
  const char* const lines[] = {"", "", "WRONG", "WRONG", "", "", "WRONG", "WRONG", "", "", "ENTER WORD"};
  // Eleven looks half a second apart, from 0 to 5 seconds. The line changes each second: blank,
  // WRONG, blank, WRONG, blank, and at 5 seconds the prompt returns.
  for (const char* expected : lines) {
    EXPECT_EQ(line(safe), expected) << "after " << safe.GetBlinkCount() << " steps left";
    // Keys are pressed only while steps are left. In the last look the lock is over, and a press
    // would change the cells that are checked after the loop.
    if (safe.GetBlinkCount() > 0) {
      click(safe, "#N_KEY1");
      click(safe, "#N_KEY_LEFT");
      click(safe, "#N_KEY_ENTER");
      EXPECT_EQ(cells(safe), "RAV__");
      EXPECT_EQ(safe.GetCursor(), 3);
    }
    run(safe, 0.5f);
  }
  EXPECT_EQ(safe.GetBlinkCount(), 0);
  EXPECT_EQ(cells(safe), "_____");
  EXPECT_EQ(safe.GetCursor(), 0);
  click(safe, "#N_KEY1");
  EXPECT_EQ(cells(safe), "A____") << "the keys work again";
}

TEST_F(CSafeTest, OpeningShowsTheDoorAndContentHidesTheRestAndWithdrawsSolve) {
  CSafe& safe = build();
  type(safe, "RAVEN");
  click(safe, "#N_KEY_ENTER");
  ASSERT_TRUE(safe.IsOpened());
  // Collects the visibility by item name once, after opening. Reading a name that is not in the
  // map gives false, so a name in the hidden list has to match the item files exactly.
  std::map<std::string, bool> shown;
  for (const auto& item : safe.GetItemManager().GetItems())
    shown[item->GetName()] = item->IsVisible();
  for (const char* kept : {"DOOR_OPENED", "WINPUZZLE", "BACKGROUND", "SAFE_CONTENT_LEDGER"})
    EXPECT_TRUE(shown[kept]) << kept;
  for (const char* hidden : {"#N_DISPLAY", "#N_DISPLAY2", "#N_KEY1", "#N_KEY_ENTER", "#N_KEY_LEFT"})
    EXPECT_FALSE(shown[hidden]) << hidden;
  EXPECT_FALSE(safe.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  EXPECT_FALSE(widget("SolveBtnPanel")->IsVisible());
  // Both hints are still unused here, so it is the open state that withholds them.
  EXPECT_FALSE(safe.HasHints()) << "none once open";

  // The marker comes back whenever no message is up; the keys do nothing more.
  safe.GetItem("WINPUZZLE")->SetVisible(false);
  dialogs.GetDialogMessage().ShowMessage("Hint1", kRoom);
  frame(safe, 0.1f);
  EXPECT_FALSE(safe.GetItem("WINPUZZLE")->IsVisible()) << "not while a message is up";
  dialogs.GetDialogMessage().Update(1.f); // in place
  dialogs.GetDialogMessage().Hide();
  frame(safe, 0.1f);
  EXPECT_TRUE(safe.GetItem("WINPUZZLE")->IsVisible());
  // Opening hid the key. It is made visible again so that the click can reach it, which shows that
  // the open safe ignores the key rather than that a hidden item takes no click.
  safe.GetItem("#N_KEY1")->SetVisible(true);
  click(safe, "#N_KEY1");
  EXPECT_EQ(cells(safe), "RAVEN");
}

TEST_F(CSafeTest, SolveEntersTheWordAndOpensAtOnce) {
  CSafe& safe = build();
  // Two wrong letters first, so the check shows that Solve overwrites what was typed and does not
  // just fill the blanks.
  type(safe, "PQ");
  safe.Solve();
  EXPECT_EQ(cells(safe), "RAVEN");
  EXPECT_TRUE(safe.IsOpened());
  EXPECT_TRUE(safe.GetItem("DOOR_OPENED")->IsVisible());
}

TEST_F(CSafeTest, ResetKeepsTheCellsTheCursorAndTheOpenSafe) {
  CSafe& safe = build();
  type(safe, "RA");
  // Reset is tried in both states: with two letters typed and the cursor on cell 2, and then with
  // the safe open. Neither is undone.
  safe.Reset();
  EXPECT_EQ(cells(safe), "RA___");
  EXPECT_EQ(safe.GetCursor(), 2);
  safe.Solve();
  safe.Reset();
  EXPECT_TRUE(safe.IsOpened());
  EXPECT_EQ(cells(safe), "RAVEN");
}

TEST_F(CSafeTest, HintsComeInOrderOneEachUntilNoneIsLeft) {
  CSafe& safe = build();
  EXPECT_TRUE(safe.HasHints());
  // Showing a hint takes it off the front of the list, so the list holds what is still to come and
  // HasHints turns false when it runs empty.
  safe.ShowHint();
  EXPECT_EQ(safe.GetHints(), std::deque<std::u16string>{u"Five letters"});
  // The hint arrives as the user tip; at() throws if it was not set, which fails the test.
  const TipRecord& tip = dialogs.GetTipManager().GetTips().at(CTipManagerBase::kUserTip);
  EXPECT_EQ(tip.quarter, -1);
  EXPECT_EQ(tip.textFormatting, 1);
  EXPECT_TRUE(safe.HasHints());
  safe.ShowHint();
  EXPECT_TRUE(safe.GetHints().empty());
  EXPECT_FALSE(safe.HasHints());
  safe.ShowHint(); // nothing left: nothing happens
}

TEST_F(CSafeTest, DrawsTheCellsWithTheCurrentOneBlinkingAndTheEnterLabelAndNothingOnceOpen) {
  CSafe& safe = build();
  type(safe, "RA");
  // The cursor stood on cell 2 after "RA", so this puts it on the A, and the move has just
  // switched that cell off.
  click(safe, "#N_KEY_LEFT"); // cursor 1, hidden for a blink
  // Cell i is centred at 100 + 10 + 10 i + 5; the 8 x 12 glyphs stand in the 40-pixel display.
  const auto pixels = drawRoom(safe);
  // The middle of the display's height. The columns follow from the formula above: cell 0 at 115,
  // cell 1 at 125, cell 2 at 135, and the closing zero, entry 5, at 165.
  const int y = 100 + 20;
  EXPECT_EQ(pixelAt(pixels, 115, y), 0xFFFFFFFFu) << "R";
  EXPECT_EQ(pixelAt(pixels, 125, y), 0xFF000000u) << "the current cell blinks off";
  EXPECT_EQ(pixelAt(pixels, 135, y), 0xFFFFFFFFu) << "_";
  EXPECT_EQ(pixelAt(pixels, 165, y), 0xFF000000u) << "the terminator draws nothing";
  // The Enter key's label in its brass ink, turned along the tall key (180, 260, 30 x 80).
  const auto inkInEnterKey = [](const std::vector<std::uint32_t>& frame) {
    int ink = 0;
    for (int py = 260; py < 340; ++py)
      for (int px = 180; px < 210; ++px)
        ink += pixelAt(frame, px, py) == 0xFF867167u ? 1 : 0;
    return ink;
  };
  // Five full blocks would be 5 x 96 = 480 pixels; the low limit leaves room for how the turned
  // label is placed.
  EXPECT_GT(inkInEnterKey(pixels), 100) << "five 8 x 12 blocks";
  run(safe, 0.5f);
  EXPECT_EQ(pixelAt(drawRoom(safe), 125, y), 0xFFFFFFFFu) << "and back on";
  safe.Solve();
  const auto open = drawRoom(safe);
  EXPECT_EQ(pixelAt(open, 115, y), 0xFF000000u);
  EXPECT_EQ(inkInEnterKey(open), 0);
}

// ---- the record ----

class Bytes {
public:
  Bytes& i32(std::int32_t value) { return raw(&value, 4); }
  Bytes& f32(float value) { return raw(&value, 4); }
  Bytes& u8(std::uint8_t value) { return raw(&value, 1); }
  std::vector<std::uint8_t> data;

private:
  // Copies the value's bytes as they lie in memory, so the expected data has the byte order of the
  // machine running the test.
  Bytes& raw(const void* value, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(value);
    data.insert(data.end(), bytes, bytes + size);
    return *this;
  }
};

TEST_F(CSafeTest, TheRecordFollowsTheRoomRecordFieldByField) {
  CSafe& safe = build();
  type(safe, "RA");
  // A quarter second is half a blink: the caret's clock gets a value other than zero while the
  // caret itself stays hidden.
  run(safe, 0.25f);
  click(safe, "#N_KEY_ENTER");
  Bytes expected;
  // The count is 6, not 5, because the closing zero is stored too, and each cell takes four bytes.
  // The count and cells together fill the first 28 bytes.
  expected.i32(6).i32('R').i32('A').i32('_').i32('_').i32('_').i32(0);
  // After the cells come the cursor on cell 2, the caret's clock and its state; the last two
  // fields are the running second of the wrong-word message and its three steps left.
  expected.i32(2).f32(0.25f).u8(0).u8(0).f32(1.f).u8(3); // the caret off since the last step
  EXPECT_EQ(ownPayload(safe), expected.data);
}

TEST_F(CSafeTest, TheRecordRoundTripsAndACutRecordFails) {
  CSafe& safe = build();
  type(safe, "RAV");
  click(safe, "#N_KEY_ENTER");
  // One and a half seconds puts the record in the middle of the message, with the keys locked and
  // the timers running, so these have to survive the round trip too.
  run(safe, 1.5f);
  ExpectRoundTrip(safe, {kRoom});
  ExpectCutLoadsFail(safe, {kRoom});
  safe.Solve();
  ExpectRoundTrip(safe, {kRoom});
}

TEST_F(CSafeTest, ARecordWithMoreCellsFillsTheRoomsCellsAndStepsOverTheRest) {
  CSafe& safe = build();
  std::vector<std::uint8_t> bytes = save(safe);
  // The safe's own fields stand at the end of the room's record, so cutting off their length
  // leaves the common part, to which a hand-made tail can be added.
  const std::size_t own = ownPayload(safe).size();
  bytes.resize(bytes.size() - own);
  Bytes longer;
  // Eight cells for a room with room for five: R, A, V, E and N are taken, O, U and S are skipped,
  // and the closing zero of the room stays.
  longer.i32(8);
  for (const char cell : std::string("RAVENOUS"))
    longer.i32(cell);
  // The cursor follows the cells. Reading it back as 4 shows that the surplus cells were stepped
  // over, since otherwise a letter would be read in its place.
  longer.i32(4).f32(0.f).u8(1).u8(0).f32(0.f).u8(0);
  bytes.insert(bytes.end(), longer.data.begin(), longer.data.end());
  CSafe& fresh = static_cast<CSafe&>(*rebuild({kRoom}).GetRoom(kRoom));
  EXPECT_TRUE(load(fresh, bytes));
  EXPECT_EQ(fresh.GetCells(), (std::vector<char16_t>{u'R', u'A', u'V', u'E', u'N', 0}));
  EXPECT_EQ(fresh.GetCursor(), 4);
}

TEST_F(CSafeTest, ARecordWhoseCursorLiesOutsideTheCellsFailsAndChangesNothing) {
  CSafe& safe = build();
  const std::vector<std::uint8_t> good = save(safe);
  // Skips the common part, then four bytes of count and six cells of four bytes: the cursor lies
  // 28 bytes into the safe's own fields.
  const std::size_t cursorAt = good.size() - ownPayload(safe).size() + 4 + 6 * 4;
  // One below the range, the first one above it, and one far out. 5 is the index of the closing
  // zero, which is in the vector but is not a cell.
  for (const std::int32_t cursor : {-1, 5, 1000}) {
    std::vector<std::uint8_t> bytes = good;
    // Copied byte by byte because the position in the byte vector need not be aligned for an
    // integer.
    std::memcpy(bytes.data() + cursorAt, &cursor, 4);
    CSafe& fresh = static_cast<CSafe&>(*rebuild({kRoom}).GetRoom(kRoom));
    EXPECT_FALSE(load(fresh, bytes)) << cursor;
    EXPECT_EQ(fresh.GetCursor(), 0) << cursor;
  }
}

TEST_F(CSafeTest, WithoutTheSafeRoomTheKeysDoNothingAndOpeningTouchesNoItem) {
  CSafe& safe = build({.roomName = "Vault"});
  EXPECT_TRUE(log.contains("CRoomManager::GetRoom(). Cannot find room: SafeRoom"));
  click(safe, "#N_KEY1");
  EXPECT_EQ(cells(safe), "_____");
  // The state still changes to open, but without its room the safe leaves the door hidden and the
  // keys visible.
  safe.Solve();
  EXPECT_TRUE(safe.IsOpened());
  EXPECT_FALSE(safe.GetItem("DOOR_OPENED")->IsVisible());
  EXPECT_TRUE(safe.GetItem("#N_KEY1")->IsVisible());
}

TEST_F(CSafeTest, WithoutTheMessageLineTheKeysStillUnlockAfterFiveSeconds) {
  CSafe& safe = build({.messageLine = false});
  // Enter on blank cells counts as a wrong word, so the countdown starts without anything being
  // typed.
  click(safe, "#N_KEY_ENTER");
  // A quarter second before the end one step is left, and the next run reaches exactly five
  // seconds. The countdown therefore does not depend on having a line to write to.
  run(safe, 4.75f);
  EXPECT_EQ(safe.GetBlinkCount(), 1);
  run(safe, 0.25f);
  EXPECT_EQ(safe.GetBlinkCount(), 0);
  click(safe, "#N_KEY1");
  EXPECT_EQ(cells(safe), "A____");
}

TEST_F(CSafeTest, SolveWithACodeWordShorterThanTheCellsCopiesWhatItHasAndOpens) {
  CSafe& safe = build({.codeWord = "OWL"});
  // Three letters are copied and the last two cells keep their blanks; the safe opens although the
  // cells are not filled.
  safe.Solve();
  EXPECT_EQ(cells(safe), "OWL__");
  EXPECT_TRUE(safe.IsOpened());
}

// A cell count that leaves no cell or more than a display holds, or none at all, gives way to
// as many cells as the code word has letters, logged with the file: the word can be typed and
// opens the safe.
struct CellCountCase {
  // Empty means that the key is left out of room.ini, which is a different fault from a bad number
  // and is logged differently.
  std::optional<std::string> setting;
  std::string line;
};

// WithParamInterface adds the parameter to the existing fixture, so the helpers of CSafeTest can
// be used in a TEST_P.
class CSafeCellCountTest : public CSafeTest, public ::testing::WithParamInterface<CellCountCase> {};

TEST_P(CSafeCellCountTest, IsRefusedForTheCodeWordsLengthAndTheWordOpensTheSafe) {
  CSafe& safe = build({.cellCount = GetParam().setting});
  EXPECT_TRUE(log.contains(GetParam().line)) << GetParam().line;
  // The length of RAVEN, used in place of the refused setting.
  EXPECT_EQ(safe.GetCellCount(), 5);
  EXPECT_EQ(cells(safe), "_____");
  type(safe, "RAVEN");
  click(safe, "#N_KEY_ENTER");
  EXPECT_TRUE(safe.IsOpened());
  EXPECT_TRUE(safe.GetItem("DOOR_OPENED")->IsVisible());
}

// 0 and 65 lie just outside the accepted range of 1 to 64, and 2147483647 is the largest 32-bit
// integer. The last case has no key at all, so the options file reports it instead of the range
// check.
INSTANTIATE_TEST_SUITE_P(
    Settings, CSafeCellCountTest,
    ::testing::Values(
        CellCountCase{"0", "room.ini [PuzzleData]: CharacterCellCount = 0 is not a number in 1..64, 5 used"},
        CellCountCase{"-3", "room.ini [PuzzleData]: CharacterCellCount = -3 is not a number in 1..64, 5 used"},
        CellCountCase{"65", "room.ini [PuzzleData]: CharacterCellCount = 65 is not a number in 1..64, 5 used"},
        CellCountCase{"2147483647",
                      "room.ini [PuzzleData]: CharacterCellCount = 2147483647 is not a number in 1..64, 5 used"},
        CellCountCase{std::nullopt, "aOptionsFile. Cannot find key \"CharacterCellCount\" in current section!"}));

} // namespace
