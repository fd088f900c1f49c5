// The letter board with a block font through a transform: words set with blanks, typing upper
// case and moving on, the selection dropped off a cell that is not editable, space, Backspace
// and Delete, keys typed faster than the frames, the held arrow's repeat, the mouse's rules
// and the narrower LetterAt, name order in hits and drawing, the current-word operations, and
// the record with its bounds.
#include "game/SpyGame/Rooms/Puzzles/cLettersBoard.h"

#include "PuzzleRoomFixture.h"
#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Rooms/cScreenTransform.h"
#include "platform/KeyCodes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform;

// 64 frames a second: a step the repeater's countdowns take exactly.
constexpr float kFrame = 1.f / 64.f;

class cLettersBoardTest : public test::PuzzleRoomFixture {
protected:
  using Edit = cLettersBoard::EditInfo;

  cLettersBoard& make() {
    board = std::make_unique<cLettersBoard>(test::writeBlockFont(dir, "board", 10, 20), &transform);
    board->SetFontFactor(0.9f);
    step(0.f);
    return *board;
  }
  Edit step(float dt) {
    input->update();
    clock.advanceSeconds(dt);
    Edit edit;
    board->UpdateKeys(dt, edit);
    board->UpdateClick(edit);
    return edit;
  }
  // A frame with the keys down, then one with none; what the first reported.
  Edit keys(std::initializer_list<std::uint8_t> codes) {
    for (const std::uint8_t code : codes)
      source.setKey(code, true);
    const Edit edit = step(0.f);
    for (const std::uint8_t code : codes)
      source.setKey(code, false);
    step(0.f);
    return edit;
  }
  Edit clickAt(float x, float y) {
    input->setMousePos(static_cast<int>(x), static_cast<int>(y));
    source.setButton(0, true);
    const Edit edit = step(0.f);
    source.setButton(0, false);
    step(0.f);
    return edit;
  }
  // The screen point at that fraction of h across cell index of the word, a little below its top.
  aVector2 cellPoint(const std::string& name, int index, float across) {
    const float h = board->CellUnit();
    const auto at = board->GetLetterPos(*board->FindWord(name), index);
    const aVector2 screen = transform.ToScreen(at.first, at.second);
    return {screen.x + across * h, screen.y + 0.3f * h};
  }
  int indexOf(const cLettersBoard::Letter* letter, const std::string& name = "W") {
    const cLettersBoard::Word* word = board->FindWord(name);
    for (std::size_t index = 0; word && index < word->letters.size(); ++index)
      if (word->letters[index].get() == letter)
        return static_cast<int>(index);
    return -1;
  }
  std::vector<std::uint8_t> record() {
    std::vector<std::uint8_t> bytes;
    SaveWriter out(bytes, 1 << 16);
    board->Save(out, saves);
    return bytes;
  }

  aVector2 offset{100.f, 50.f};
  aVector2 scale{1.f, 1.f};
  cScreenTransform transform{offset, scale};
  std::unique_ptr<cLettersBoard> board;
};

TEST_F(cLettersBoardTest, BlanksTakeTypedLettersUpperCaseAndTheOtherKeysBlankAndMove) {
  cLettersBoard& b = make();
  b.AddWord("W", 0.f, 0.f, "????", false);
  b.SetWord("W", "#B#D");
  EXPECT_EQ(b.GetWordText("W"), "#B#D");
  b.BeginEdit("W");
  struct Step {
    const char* what;
    std::function<Edit()> act;
    std::string text;
    int selected;
    int cursor;
    std::uint8_t typed;
  };
  const std::vector<Step> steps = {
      {"x typed", [&] { return keys({KEY_X}); }, "XB#D", 2, 2, 'x'},
      // One frame: the selection follows the cursor onto the revealed last cell...
      {"Y typed with Shift",
       [&] {
         source.setKey(KEY_LSHIFT, true);
         source.setKey(KEY_Y, true);
         const Edit edit = step(0.f);
         source.setKey(KEY_LSHIFT, false);
         source.setKey(KEY_Y, false);
         return edit;
       },
       "XBYD", 3, 3, 'Y'},
      // ... and is dropped there by the next.
      {"the last cell is revealed: the selection goes", [&] { return step(0.f); }, "XBYD", -1, 3, 0},
      {"letters need a selected cell", [&] { return keys({KEY_C}); }, "XBYD", -1, 3, 0},
      {"a click on the first blank", [&] { return clickAt(cellPoint("W", 0, 0.3f).x, cellPoint("W", 0, 0.3f).y); },
       "XBYD", 0, 0, 0},
      {"a space blanks it and moves on", [&] { return keys({KEY_SPACE}); }, "#BYD", 2, 2, ' '},
      {"Delete only blanks", [&] { return keys({KEY_DELETE}); }, "#B#D", 2, 2, 0},
      {"C typed", [&] { return keys({KEY_C}); }, "#BCD", -1, 3, 'c'},
      {"Left steps back to the blank", [&] { return keys({KEY_LEFT}); }, "#BCD", 2, 2, 0},
      {"Backspace blanks and moves left", [&] { return keys({KEY_BACK}); }, "#B#D", 0, 0, 0},
      {"Backspace at the first editable cell stays", [&] { return keys({KEY_BACK}); }, "#B#D", 0, 0, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    const Edit edit = s.act();
    EXPECT_EQ(b.GetWordText("W"), s.text);
    EXPECT_EQ(indexOf(b.GetSelectedLetter()), s.selected);
    EXPECT_EQ(indexOf(b.GetCursorLetter()), s.cursor);
    EXPECT_EQ(edit.typed, s.typed);
    if (s.typed) {
      EXPECT_EQ(edit.wordName, "W");
    }
  }
}

// Letters typed within one frame, or a key a frame with no key held across frames, fill the
// blanks in order, a doubled letter twice. Past the last blank the selection is gone for the
// keys that follow, as it would be on the next frame: no letter and no Backspace reaches the
// revealed cell the cursor stops on.
TEST_F(cLettersBoardTest, KeysTypedFasterThanTheFramesFillTheBlanksInOrder) {
  cLettersBoard& b = make();
  b.AddWord("W", 0.f, 0.f, "????", false);
  for (const test::TypingPace pace : kPaces) {
    SCOPED_TRACE(test::paceName(pace));
    b.SetWord("W", "####");
    b.BeginEdit("W");
    test::typeText(source, "Ossa", pace, [&] { step(0.04f); });
    EXPECT_EQ(b.GetWordText("W"), "OSSA");
    b.SetWord("W", "#B#D");
    b.BeginEdit("W");
    test::typeText(source, "xyz\b", pace, [&] { step(0.04f); });
    EXPECT_EQ(b.GetWordText("W"), "XBYD");
    EXPECT_EQ(indexOf(b.GetCursorLetter()), 2);
    EXPECT_EQ(indexOf(b.GetSelectedLetter()), 2);
  }
}

TEST_F(cLettersBoardTest, AHeldArrowMovesOnceThenEveryTwentiethAfterTheFirstDelay) {
  cLettersBoard& b = make();
  b.AddWord("W", 0.f, 0.f, std::string(30, ' '), false);
  b.BeginEdit("W");
  source.setKey(KEY_RIGHT, true);
  std::vector<int> moves;
  int last = indexOf(b.GetCursorLetter());
  for (int frame = 0; frame < 60; ++frame) {
    step(kFrame);
    const int now = indexOf(b.GetCursorLetter());
    if (now != last)
      moves.push_back(frame);
    last = now;
  }
  EXPECT_EQ(moves, (std::vector<int>{0, 45, 49, 53, 57}));
  source.setKey(KEY_RIGHT, false);
}

TEST_F(cLettersBoardTest, TheMouseSelectsOnlyPlainEditableCellsOnTheirWholeDrawnWidth) {
  cLettersBoard& b = make();
  b.AddWord("W", 0.f, 0.f, "????", false);
  b.SetWord("W", "#B##");
  b.AddWord("L", 0.f, 100.f, "  ", false);
  b.SetWordLocked("L", true);
  const float h = b.CellUnit();
  ASSERT_GT(h, 0.f);
  // Past the left half of a cell: LetterAt misses, the click's drawn cell does not.
  const aVector2 wide = cellPoint("W", 2, 0.6f);
  EXPECT_EQ(b.LetterAt(*b.FindWord("W"), wide.x, wide.y), -1);
  EXPECT_EQ(b.LetterAt(*b.FindWord("W"), wide.x - 0.2f * h, wide.y), 2);
  Edit edit = clickAt(wide.x, wide.y);
  EXPECT_EQ(indexOf(b.GetSelectedLetter()), 2);
  EXPECT_EQ(edit.wordName, "W");
  EXPECT_EQ(edit.index, 2);
  struct Miss {
    const char* what;
    std::string word;
    int index;
  };
  for (const Miss& miss : {Miss{"revealed", "W", 1}, Miss{"locked", "L", 0}, Miss{"already selected", "W", 2}}) {
    SCOPED_TRACE(miss.what);
    const aVector2 at = cellPoint(miss.word, miss.index, 0.3f);
    edit = clickAt(at.x, at.y);
    EXPECT_EQ(indexOf(b.GetSelectedLetter()), 2);
    EXPECT_EQ(edit.wordName, "");
    EXPECT_EQ(edit.index, -1);
  }
  const aVector2 locked = cellPoint("L", 0, 0.3f);
  EXPECT_EQ(b.LetterAt(*b.FindWord("L"), locked.x, locked.y), -1) << "locked cells are not found";
  EXPECT_TRUE(b.SelectWord("L"));
  EXPECT_EQ(b.LetterAtInCurrentWord(locked.x, locked.y), -1);
}

TEST_F(cLettersBoardTest, WordsAreHitAndDrawnInNameOrderNotInTheOrderAdded) {
  cLettersBoard& b = make();
  b.AddWord("b", 0.f, 0.f, " ", false);
  b.AddWord("a", 0.f, 0.f, " ", false);
  b.AddWord("B", 0.f, 200.f, "X", false);
  EXPECT_EQ(b.WordNames(), (std::vector<std::string>{"B", "a", "b"}));
  const aVector2 at = cellPoint("a", 0, 0.3f);
  EXPECT_EQ(clickAt(at.x, at.y).wordName, "a");
  // "a" is selected (red); "b" draws its glyph over it afterwards in its editable green.
  std::vector<std::uint32_t> pixels;
  graphics->setClearColor(0xFF000000);
  ASSERT_TRUE(graphics->beginScene());
  b.Render(1.f);
  graphics->endScene();
  ASSERT_TRUE(graphics->getDevice()->readTarget(pixels));
  const float h = b.CellUnit();
  const aVector2 cell = transform.ToScreen(0.f, 0.f);
  EXPECT_EQ(pixelAt(pixels, static_cast<int>(cell.x + 0.25f * h), static_cast<int>(cell.y + 0.5f * h)), 0xFF00FF00u);
}

TEST_F(cLettersBoardTest, TheCurrentWordsOperationsAndTheWordQueries) {
  cLettersBoard& b = make();
  EXPECT_EQ(b.LetterCount(), -1);
  EXPECT_EQ(b.LetterAtInCurrentWord(0.f, 0.f), -2);
  EXPECT_EQ(b.GetLetterPosInCurrentWord(0), (std::pair<float, float>{-1.f, -1.f}));
  EXPECT_FALSE(b.SelectWord("none"));
  b.AddWord("W", 10.f, 20.f, "ABCA", false);
  ASSERT_TRUE(b.SelectWord("W"));
  EXPECT_EQ(b.LetterCount(), 4);
  EXPECT_EQ(b.FindLetter("W", 'C'), 2);
  EXPECT_EQ(b.FindLetter("W", 'Z'), -1);
  EXPECT_EQ(b.LetterChar("none", 0), 0xFF);
  b.SetLetterEnabled(1, false);
  EXPECT_FALSE(b.IsLetterEnabled(1));
  b.SetLetter('Q', 1, true);
  EXPECT_EQ(b.LetterCharAt(1), 'Q');
  EXPECT_EQ(b.FindWord("W")->letters[1]->flags, cLettersBoard::kRevealed);
  const auto second = b.GetLetterPosInCurrentWord(1);
  EXPECT_FLOAT_EQ(second.first, 10.f + 0.7f * b.CellUnit());
  EXPECT_FLOAT_EQ(second.second, 20.f);
  EXPECT_EQ(b.GetLetterPosInCurrentWord(4), (std::pair<float, float>{-1.f, -1.f}));
  std::string name;
  EXPECT_TRUE(b.NameOfWord(b.FindWord("W"), name));
  EXPECT_EQ(name, "W");
  cLettersBoard::Word stranger;
  EXPECT_FALSE(b.NameOfWord(&stranger, name));
  EXPECT_EQ(name, "");
  b.SetWordPos("W", 5.f, 6.f);
  float x = 0.f, y = 0.f;
  EXPECT_TRUE(b.GetWordPos("W", x, y));
  EXPECT_EQ(x, 5.f);
  EXPECT_EQ(y, 6.f);
}

TEST_F(cLettersBoardTest, TheRecordRoundTripsAndACutOrOversizedOneChangesNothing) {
  cLettersBoard& b = make();
  b.AddWord("keys", 0.f, 200.f, "ABC", true);
  b.AddWord("W", 0.f, 0.f, "????", false);
  b.SetWord("W", "#B##");
  b.BeginEdit("W");
  keys({KEY_X});
  b.SelectWord("keys");
  step(0.3f);
  const std::vector<std::uint8_t> saved = record();

  cLettersBoard& other = make();
  other.AddWord("W", 0.f, 0.f, "", false);
  other.AddWord("keys", 0.f, 0.f, "", false);
  const std::vector<std::uint8_t> blank = record();
  for (std::size_t cut = 0; cut < saved.size(); ++cut) {
    SaveReader in(saved.data(), saved.data() + cut);
    other.Load(in, saves);
    EXPECT_TRUE(in.failed()) << cut;
    EXPECT_EQ(record(), blank) << cut;
  }
  SaveReader in(saved.data(), saved.data() + saved.size());
  other.Load(in, saves);
  ASSERT_FALSE(in.failed());
  EXPECT_EQ(in.remaining(), 0u);
  EXPECT_EQ(record(), saved);
  EXPECT_EQ(other.GetWordText("W"), "XB##");
  EXPECT_EQ(indexOf(other.GetSelectedLetter()), 2);
  EXPECT_EQ(other.GetCurrentWord(), other.FindWord("keys"));

  // A cell count no payload can hold, and a selected position past its word.
  std::vector<std::uint8_t> bad = saved;
  const std::size_t countAt = 16 + std::string("W").size() + 1 + 8;
  for (const auto& [offset, value] : {std::pair<std::size_t, std::uint8_t>{countAt + 3, 0x7F},
                                      std::pair<std::size_t, std::uint8_t>{countAt + 4 + 8, 9}}) {
    bad = saved;
    bad[offset] = value;
    cLettersBoard& fresh = make();
    fresh.AddWord("W", 0.f, 0.f, "", false);
    fresh.AddWord("keys", 0.f, 0.f, "", false);
    const std::vector<std::uint8_t> before = record();
    SaveReader broken(bad.data(), bad.data() + bad.size());
    fresh.Load(broken, saves);
    EXPECT_TRUE(broken.failed()) << offset;
    EXPECT_EQ(record(), before) << offset;
  }
}

} // namespace
