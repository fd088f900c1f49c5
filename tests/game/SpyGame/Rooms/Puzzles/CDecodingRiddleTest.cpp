// The symbol riddle on a small room of its own files: the cells cloned and laid out with the
// line wrap, the click rules (moving, replacing, the same letter from elsewhere), the answer
// and its completion, Solve with and without key letters, the keys, the clear button, the
// blink, the hints' cycle and the record with its bounds.
#include "game/SpyGame/Rooms/Puzzles/CDecodingRiddle.h"

#include "PuzzleRoomFixture.h"
#include "game/SpyGame/Rooms/Puzzles/PuzzleRoomKit.h"
#include "game/SpyGame/aObjFactory.h"

#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr const char* kRoom = "Riddle";
// The template's size is the cell pitch.
constexpr int kCellW = 10;
constexpr int kCellH = 20;
constexpr int kLeft = 10;
constexpr int kTop = 20;

struct RiddleOptions {
  // Every third letter of "ABCDEF GHIC" (letters 3, 6 and 10) spells the answer; letter 11 is
  // another C.
  std::string text = "ABCDEF GHIC";
  std::string arranged = "CFI";
  int whatSymbol = 3;
  int fieldWidth = 100;
  std::string textFieldRect; // when given, the key's whole value in place of the field above
  std::string hints = "Hint1_2 = \"Count the letters\"\nHint2_2 = \"Every third\"\nHint3_2 = \"\"\n"
                      "Hint4_2 = \"Never read\"\n";
};

class CDecodingRiddleTest : public test::PuzzleRoomFixture {
protected:
  void SetUp() override {
    PuzzleRoomFixture::SetUp();
    addBlockFont("letters", 8, 14);
  }
  CDecodingRiddle& build(const RiddleOptions& options = {}) {
    test::PuzzleFiles files;
    files.className = "DecodingRiddle";
    const std::string field = options.textFieldRect.empty()
                                  ? a_format("%d, %d, %d, 300", kLeft, kTop, options.fieldWidth)
                                  : options.textFieldRect;
    files.roomIni = "RoomSize=600 450\n[PuzzleData]\nTextFieldRect=" + field + "\n";
    files.layouts = "@background {X=0, Y=0, Width=600, Height=450}\n@marker {X=0, Y=0, Width=10, Height=10}\n"
                    "@clear {X=500, Y=400, Width=40, Height=20}\n";
    files.objects = a_format("[dummy]\nClass=strline\nX=0\nY=0\nWidth=%d\nHeight=%d\nFont=letters\n", kCellW, kCellH);
    files.items = "[BACKGROUND]\nObject=background\n[WINPUZZLE]\nObject=marker\nVisible=0\n"
                  "[CONTINUE_BTN]\nObject=clear\n[#N_DUMMY_ITEM]\nObject=dummy\nVisible=0\n";
    files.texts = "Text_2 = \"" + options.text + "\"\nArrangedText_2 = \"" + options.arranged + "\"\n" + options.hints;
    writePuzzle(kRoom, files);
    dir.write(std::string(kCase) + "/" + kRoom + "/room_ext.ini",
              a_format("[Room]\nResPostfix=2\nWhatSymbol=%d\n", options.whatSymbol));
    return play<CDecodingRiddle>({kRoom});
  }
  static std::string text(const CSpyItem* item) {
    return item && item->GetMainObject() ? a_toNarrow(item->GetMainObject()->GetText(), 0, 0) : "?";
  }
  // The answer cells' texts in order.
  static std::string cells(const CDecodingRiddle& riddle) {
    std::string out;
    for (std::size_t j = 1; j <= riddle.GetCellCount(); ++j)
      out += text(riddle.GetCell(j));
    return out;
  }
  // Per letter "0" free (black) or "1" placed (grey), checked against its colour.
  static std::string letters(const CDecodingRiddle& riddle) {
    std::string out;
    for (std::size_t i = 1; CSpyItem* letter = riddle.GetLetter(i); ++i) {
      const std::string state = letter->GetUserData();
      const std::uint32_t expected = state == "1" ? CDecodingRiddle::kPlacedTextColor : CDecodingRiddle::kFreeTextColor;
      EXPECT_EQ(GetItemTextColor(*letter), expected) << "letter " << i;
      out += state;
    }
    return out;
  }
  void clickLetter(CDecodingRiddle& riddle, std::size_t number) { click(riddle, riddle.GetLetter(number)); }
  void clickCell(CDecodingRiddle& riddle, std::size_t number) { click(riddle, riddle.GetCell(number)); }
  std::size_t selected(const CDecodingRiddle& riddle) {
    for (std::size_t j = 1; j <= riddle.GetCellCount(); ++j)
      if (riddle.GetCell(j) == riddle.GetSelectedSlot())
        return j;
    return 0;
  }
};

struct WrapCase {
  const char* text;
  int fieldWidth;
  // The sentence as the lines show it.
  std::vector<std::string> lines;
};

const WrapCase kWrapCases[] = {
    {"AB CD", 100, {"AB CD"}},
    // A space ends its line when the next word and the space after it would not fit; the
    // last word is measured to the sentence's end.
    {"AB CDE FGHIJKLM", 60, {"AB ", "CDE ", "FGHIJK", "LM"}},
    // A word longer than the line breaks where it no longer fits.
    {"ABCDEFGHI", 60, {"ABCDEF", "GHI"}},
    {"A BC D", 40, {"A ", "BC D"}},
};

class CDecodingRiddleLayoutTest : public CDecodingRiddleTest, public testing::WithParamInterface<WrapCase> {};

TEST_P(CDecodingRiddleLayoutTest, LaysTheSentenceOutInWrappedLinesAndTheAnswerRowBelow) {
  const WrapCase& c = GetParam();
  RiddleOptions options;
  options.text = c.text;
  options.arranged = "XY";
  options.fieldWidth = c.fieldWidth;
  CDecodingRiddle& riddle = build(options);
  std::map<int, std::string> rows;
  for (std::size_t i = 1; CSpyItem* letter = riddle.GetLetter(i); ++i) {
    ASSERT_TRUE(letter->IsVisible());
    const aVector2 at = letter->GetPosition();
    const int row = (static_cast<int>(at.y) - kTop) / (kCellH + 5);
    EXPECT_EQ(static_cast<int>(at.y), kTop + row * (kCellH + 5)) << i;
    std::string& line = rows[row];
    EXPECT_EQ(static_cast<int>(at.x), kLeft + kCellW * static_cast<int>(line.size())) << i;
    line += text(letter);
  }
  std::vector<std::string> lines;
  for (const auto& [row, line] : rows)
    lines.push_back(line);
  EXPECT_EQ(lines, c.lines);
  const float answerY = static_cast<float>(kTop + static_cast<int>(c.lines.size() - 1) * (kCellH + 5) + kCellH + 30);
  for (std::size_t j = 1; j <= 2; ++j) {
    ASSERT_NE(riddle.GetCell(j), nullptr);
    EXPECT_EQ(riddle.GetCell(j)->GetPosition().x, static_cast<float>(kLeft + kCellW * static_cast<int>(j - 1)));
    EXPECT_EQ(riddle.GetCell(j)->GetPosition().y, answerY);
  }
  EXPECT_EQ(cells(riddle), "__");
}

INSTANTIATE_TEST_SUITE_P(Wraps, CDecodingRiddleLayoutTest, testing::ValuesIn(kWrapCases));

// A number of the note's field that is no integer in 16 bits takes 0, with a line naming the
// room's file and the value.
TEST_F(CDecodingRiddleTest, AFieldNumberThatIsNoIntegerIsLoggedAndReadAsZero) {
  RiddleOptions options;
  options.textFieldRect = "10, nan, 1e39, 300";
  CDecodingRiddle& riddle = build(options);
  EXPECT_EQ(riddle.GetTextFieldRect(), aRect(10, 0, 0, 300));
  for (const char* line : {"room.ini [PuzzleData]: TextFieldRect = nan is not an integer in -32768..32767, 0 used",
                           "room.ini [PuzzleData]: TextFieldRect = 1e39 is not an integer in 0..65535, 0 used"})
    EXPECT_TRUE(log.contains(line)) << line << "\n" << log.raw();
}

TEST_F(CDecodingRiddleTest, ReadsItsSettingsTextsAndHintsAndStartsOnCellOne) {
  ASSERT_TRUE(aObjFactory<CRoomBase>::IsRegistered("DecodingRiddle"));
  CDecodingRiddle& riddle = build();
  EXPECT_EQ(riddle.GetClassName(), "DecodingRiddle");
  EXPECT_EQ(riddle.GetText(), u"ABCDEF GHIC");
  EXPECT_EQ(riddle.GetCellCount(), 3u);
  EXPECT_EQ(riddle.GetWhatSymbol(), 3);
  EXPECT_EQ(riddle.GetTextFieldRect().width, 100);
  EXPECT_EQ(riddle.GetHintKeys(), (std::vector<std::string>{"Riddle:Hint1_2", "Riddle:Hint2_2"}))
      << "the list ends at the first empty text";
  EXPECT_EQ(selected(riddle), 1u);
  EXPECT_EQ(letters(riddle), "00000000000");
  EXPECT_TRUE(riddle.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  EXPECT_TRUE(riddle.HasHints());
  std::vector<std::string> keyNames;
  for (const CSpyItem* key : riddle.CollectKeyLetters())
    keyNames.push_back(key->GetName());
  EXPECT_EQ(keyNames, (std::vector<std::string>{"#N_FIRSTLINE_SYMBOL_3", "#N_FIRSTLINE_SYMBOL_6",
                                                "#N_FIRSTLINE_SYMBOL_10"}))
      << "the space is not counted";
}

TEST_F(CDecodingRiddleTest, ClicksPlaceMoveAndReplaceLettersAndSignsCannotBePlaced) {
  CDecodingRiddle& riddle = build();
  clickLetter(riddle, 1); // A into cell 1
  EXPECT_EQ(cells(riddle), "A__");
  EXPECT_EQ(letters(riddle), "10000000000");
  EXPECT_EQ(selected(riddle), 2u) << "on to the next empty cell";
  clickLetter(riddle, 1); // the grey A moves to cell 2
  EXPECT_EQ(cells(riddle), "_A_");
  EXPECT_EQ(letters(riddle), "10000000000") << "and stays grey";
  EXPECT_EQ(selected(riddle), 3u);
  clickCell(riddle, 2);
  clickLetter(riddle, 2); // B replaces A, which is freed
  EXPECT_EQ(cells(riddle), "_B_");
  EXPECT_EQ(letters(riddle), "01000000000");
  clickLetter(riddle, 7); // the space is shown but not a letter
  EXPECT_EQ(cells(riddle), "_B_");
  EXPECT_EQ(riddle.GetLetter(7)->GetUserData(), "0");
}

TEST_F(CDecodingRiddleTest, OnlyTheVeryKeyLettersSolveAndTheLastFilledCellStaysSelected) {
  CDecodingRiddle& riddle = build();
  for (const std::size_t letter : {11u, 6u, 10u}) // the other C first
    clickLetter(riddle, letter);
  EXPECT_EQ(cells(riddle), "CFI");
  EXPECT_EQ(selected(riddle), 3u) << "no empty cell left";
  EXPECT_FALSE(riddle.IsRiddleSolved());
  EXPECT_FALSE(riddle.GetItem("WINPUZZLE")->IsVisible());
  clickCell(riddle, 1);
  clickLetter(riddle, 3);
  EXPECT_EQ(cells(riddle), "CFI");
  EXPECT_TRUE(riddle.IsRiddleSolved());
  EXPECT_TRUE(riddle.GetItem("WINPUZZLE")->IsVisible());
  EXPECT_FALSE(riddle.GetPropertys()->Get(CRoomPropertys::kSolveAllowed));
  EXPECT_FALSE(widget("SolveBtnPanel")->IsVisible());
  EXPECT_FALSE(riddle.HasHints());
  click(riddle, "CONTINUE_BTN");
  EXPECT_EQ(cells(riddle), "CFI") << "a solved riddle takes no more clicks";
}

TEST_F(CDecodingRiddleTest, SolveFillsTheKeyLettersThroughTheClickPathWithoutSound) {
  CDecodingRiddle& riddle = build();
  clickLetter(riddle, 6); // F into cell 1, where C belongs
  riddle.Solve();
  EXPECT_EQ(cells(riddle), "CFI");
  EXPECT_EQ(letters(riddle), "00100100010");
  EXPECT_TRUE(riddle.IsRiddleSolved());
  EXPECT_FALSE(riddle.IsCompleting());
  EXPECT_TRUE(riddle.GetItem("WINPUZZLE")->IsVisible());
}

TEST_F(CDecodingRiddleTest, WithoutKeyLettersSolveStopsShortAndTheRiddleStaysPlayable) {
  RiddleOptions options;
  options.whatSymbol = 0;
  CDecodingRiddle& riddle = build(options);
  EXPECT_TRUE(riddle.CollectKeyLetters().empty());
  riddle.Solve();
  EXPECT_FALSE(riddle.IsRiddleSolved());
  EXPECT_FALSE(riddle.IsCompleting());
  EXPECT_FALSE(riddle.GetItem("WINPUZZLE")->IsVisible());
  EXPECT_EQ(selected(riddle), 1u);
  clickLetter(riddle, 3);
  clickLetter(riddle, 6);
  clickLetter(riddle, 10);
  EXPECT_EQ(cells(riddle), "CFI") << "clicks still place letters";
  EXPECT_FALSE(riddle.IsRiddleSolved()) << "but nothing solves it";
}

TEST_F(CDecodingRiddleTest, BackspaceClearsAndStepsBackDeleteOnlyClearsAndTheClearButtonEmptiesAll) {
  CDecodingRiddle& riddle = build();
  clickLetter(riddle, 1);
  clickLetter(riddle, 2);
  EXPECT_EQ(selected(riddle), 3u);
  press(riddle, {14}); // Backspace on the empty cell 3
  EXPECT_EQ(cells(riddle), "AB_");
  EXPECT_EQ(selected(riddle), 2u);
  press(riddle, {211}); // Delete
  EXPECT_EQ(cells(riddle), "A__");
  EXPECT_EQ(letters(riddle), "10000000000");
  EXPECT_EQ(selected(riddle), 2u);
  press(riddle, {14});
  EXPECT_EQ(selected(riddle), 1u);
  press(riddle, {14}); // on cell 1: emptied, and cell 1 stays selected
  EXPECT_EQ(cells(riddle), "___");
  EXPECT_EQ(letters(riddle), "00000000000");
  EXPECT_EQ(selected(riddle), 1u);

  // Every press counts, in the order typed: two Backspaces within one frame, or a frame apart
  // with neither held across a frame, step back twice.
  for (const test::TypingPace pace : kPaces) {
    SCOPED_TRACE(test::paceName(pace));
    clickLetter(riddle, 1);
    clickLetter(riddle, 2);
    clickLetter(riddle, 3);
    typeText(riddle, "\b\b", pace);
    EXPECT_EQ(cells(riddle), "A__");
    EXPECT_EQ(selected(riddle), 1u);
    press(riddle, {211});
  }

  clickLetter(riddle, 4);
  source.setKey(14, true);
  frame(riddle, 0.f, true);
  source.setKey(14, false);
  frame(riddle, 0.f, true);
  EXPECT_EQ(cells(riddle), "D__") << "keys wait while the room is behind a dialog";

  clickLetter(riddle, 5);
  click(riddle, "CONTINUE_BTN");
  EXPECT_EQ(cells(riddle), "___");
  EXPECT_EQ(letters(riddle), "00000000000");
  EXPECT_EQ(selected(riddle), 1u);
}

TEST_F(CDecodingRiddleTest, TheSelectedCellBlinksEveryHalfSecond) {
  CDecodingRiddle& riddle = build();
  CSpyItem* cell = riddle.GetCell(1);
  std::vector<std::uint32_t> looks;
  for (int step = 0; step < 3; ++step) {
    frame(riddle, 0.25f);
    looks.push_back(GetItemTextColor(*cell));
    frame(riddle, 0.25f);
    looks.push_back(GetItemTextColor(*cell));
  }
  EXPECT_EQ(looks, (std::vector<std::uint32_t>{0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000, 0xFF000000,
                                               0xFFFFFFFF}));
  EXPECT_EQ(cell->GetColor(), 0xFF000000u);
  EXPECT_EQ(GetItemTextColor(*riddle.GetCell(2)), 0xFF000000u) << "only the selected cell";
}

TEST_F(CDecodingRiddleTest, HintsCycleInOrder) {
  CDecodingRiddle& riddle = build();
  std::vector<int> indices;
  for (int hint = 0; hint < 5; ++hint) {
    riddle.ShowHint();
    indices.push_back(riddle.GetHintIndex());
  }
  EXPECT_EQ(indices, (std::vector<int>{1, 0, 1, 0, 1}));
  const TipRecord& tip = dialogs.GetTipManager().GetTips().at(CTipManagerBase::kUserTip);
  EXPECT_EQ(tip.name, CTipManagerBase::kUserTip) << "shown as the user's tip";
  EXPECT_EQ(tip.textFormatting, 1);
}

TEST_F(CDecodingRiddleTest, WithoutHintTextsAHintShowsNothing) {
  RiddleOptions options;
  options.hints = "";
  CDecodingRiddle& riddle = build(options);
  riddle.ShowHint();
  EXPECT_EQ(riddle.GetHintIndex(), 0);
  EXPECT_EQ(dialogs.GetTipManager().GetTips().count(CTipManagerBase::kUserTip), 0u);
}

TEST_F(CDecodingRiddleTest, TheRecordRoundTripsAndItsBoundsHold) {
  CDecodingRiddle& riddle = build();
  clickLetter(riddle, 3);
  riddle.ShowHint();
  frame(riddle, 0.3f);
  ExpectRoundTrip(riddle, {kRoom});
  ExpectCutLoadsFail(riddle, {kRoom});
  auto& fresh = dynamic_cast<CDecodingRiddle&>(*freshRooms->GetRoom(kRoom));

  // A selected name that is not an answer cell selects none; a hint index past the hints
  // starts them again.
  std::vector<std::uint8_t> record = save(riddle);
  const std::size_t own = ownPayload(riddle).size();
  record.resize(record.size() - own);
  SaveWriter out(record, 1 << 20);
  out.writeFloat(0.f);
  out.writeByte(9);
  out.writeString("WINPUZZLE");
  ASSERT_TRUE(load(fresh, record));
  EXPECT_EQ(fresh.GetSelectedSlot(), nullptr);
  fresh.Reset();
  fresh.Enter(nullptr);
  fresh.ShowHint();
  EXPECT_EQ(fresh.GetHintIndex(), 1);

  record.resize(record.size() - own);
  SaveWriter bad(record, 1 << 20);
  bad.writeFloat(std::numeric_limits<float>::quiet_NaN());
  bad.writeByte(0);
  bad.writeString("#N_SECONDLINE_SYMBOL_2");
  EXPECT_FALSE(load(fresh, record)) << "a timer that is not a number";
}

TEST_F(CDecodingRiddleTest, ClearingACellFreesOnlyALetterOfTheSentence) {
  CDecodingRiddle& riddle = build();
  // A cell whose saved user data names another item of the room.
  riddle.GetCell(1)->SetText(u"W");
  riddle.GetCell(1)->SetUserData("WINPUZZLE");
  riddle.GetItem("WINPUZZLE")->SetUserData("kept");
  press(riddle, {211});
  EXPECT_EQ(text(riddle.GetCell(1)), "_");
  EXPECT_EQ(riddle.GetItem("WINPUZZLE")->GetUserData(), "kept");
}

} // namespace
