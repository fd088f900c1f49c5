/*
 * Pins the text helpers that split, compare and convert words, in narrow and UTF-16 form. The
 * splitters append to the caller's list, so the tests clear it between calls, whereas reading a
 * key from an options file replaces the list. The word-list matcher is run on a table of typed
 * answers, and its shorter variant must agree with it on each row.
 */
#include "game/SpyGame/Rooms/KitText.h"

#include "support/TestSupport.h"
#include "util/aOptionsFile.h"

#include <gtest/gtest.h>

namespace {

using Words = std::vector<std::string>;
using WideWords = std::vector<std::u16string>;

TEST(KitTextTest, ComparesAndChangesCase) {
  EXPECT_TRUE(StringEqualsNoCase("Cell12", "cELL12"));
  EXPECT_FALSE(StringEqualsNoCase("Cell", "Cells"));
  EXPECT_TRUE(WStringEquals(u"Дом", u"Дом"));
  EXPECT_FALSE(WStringEquals(u"дом", u"Дом"));
  std::string text = "ab 1z";
  // The text is changed in place as well as returned. The blank stays, but the digit 1 (0x31)
  // drops by 0x20 like a letter and becomes 0x11.
  EXPECT_EQ(StringToUpper(text), std::string("AB \x11Z"));
  EXPECT_EQ(text, std::string("AB \x11Z"));
}

struct TrailingCase {
  const char* text;
  const char* rest;
  int number;
};

TEST(KitTextTest, TrailingNumbersAreCutFromTheEndButNeverTheFirstCharacter) {
  // "7" keeps its only character and so yields 0, while "A0" loses a real zero and yields 0 too;
  // only the remaining text tells them apart. A number too big for an int stops at 2147483647.
  const TrailingCase cases[] = {
      {"CELL12", "CELL", 12}, {"7", "7", 0}, {"A0", "A", 0}, {"CELL", "CELL", 0},
      {"", "", 0},            {"X123456789012", "X", 2147483647}, {"A1B2", "A1B", 2},
  };
  for (const TrailingCase& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(GetTrailingNumber(text), c.number) << c.text;
    EXPECT_EQ(text, c.rest) << c.text;
  }
}

TEST(KitTextTest, SplitsAtCommasAndBlanksOrAtBlanksAndTabsAppending) {
  Words words = {"kept"};
  SplitString(words, "A, B,,C  D");
  EXPECT_EQ(words, (Words{"kept", "A", "B", "C", "D"}));
  words.clear();
  // This splitter takes the text first and the list second, the reverse of SplitString, and leaves
  // commas inside the words.
  SplitBySpaces("  one\ttwo,three  ", words);
  EXPECT_EQ(words, (Words{"one", "two,three"}));
  WideWords wide;
  SplitStringW(wide, u"Кот, пёс");
  EXPECT_EQ(wide, (WideWords{u"Кот", u"пёс"}));
  wide.clear();
  SplitBySpacesW(u"a,b\tc", wide);
  EXPECT_EQ(wide, (WideWords{u"a,b", u"c"}));
  // A text far longer than any line of a data file splits whole.
  std::string longText;
  for (int i = 0; i < 600; ++i)
    longText += "w" + std::to_string(i) + ",";
  words.clear();
  SplitStringList(words, longText);
  ASSERT_EQ(words.size(), 600u);
  EXPECT_EQ(words.back(), "w599");
}

TEST(KitTextTest, ReadsAWordListKeyAndTakesNotFoundAsMissing) {
  test::TempDir dir;
  aOptionsFile options(dir.write("room.ini", "[Words]\nList=  cat dog,fish\nEmpty=\nOdd=not found\n"));
  ASSERT_TRUE(options.selectSection("Words"));
  Words words = {"old"};
  EXPECT_TRUE(ReadStringListKey(options, "List", words));
  EXPECT_EQ(words, (Words{"cat", "dog,fish"}));
  // An empty value, the literal text "not found" and an absent key all return false, and the old
  // words are dropped even then.
  for (const char* key : {"Empty", "Odd", "Missing"}) {
    words = {"old"};
    EXPECT_FALSE(ReadStringListKey(options, key, words)) << key;
    EXPECT_TRUE(words.empty()) << key;
  }
}

// foundCount counts expected words that were typed, once each however often they occur; firstFound
// is 1 only if the first expected word is among them. So "DOG DOG" gives 1 and 0.
struct MatchCase {
  const char* name;
  WideWords answers;
  bool matches;
  std::uint16_t foundCount;
  std::uint8_t firstFound;
};

TEST(KitTextTest, MatchWordListsNeedsEveryTypedWordExpectedAndEveryExpectedWordTyped) {
  const WideWords expected = {u"CAT", u"DOG"};
  const MatchCase cases[] = {
      {"both words over two lines", {u"CAT DOG", u"DOG"}, true, 2, 1},
      {"order and repeats do not matter", {u"DOG,CAT,DOG"}, true, 2, 1},
      {"the case does", {u"CAT, cat"}, false, 1, 1},
      {"one word short", {u"CAT"}, false, 1, 1},
      {"only the second word", {u"DOG DOG"}, false, 1, 0},
      {"no answer", {}, false, 0, 0},
  };
  for (const MatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::uint16_t found = 0;
    std::uint8_t first = 0;
    EXPECT_EQ(MatchWordLists(c.answers, expected, &found, &first), c.matches);
    EXPECT_EQ(found, c.foundCount);
    EXPECT_EQ(first, c.firstFound);
    EXPECT_EQ(CheckWordLists(c.answers, expected), c.matches);
  }
  // With nothing expected, a typed word does not spoil the match.
  EXPECT_TRUE(MatchWordLists({u"anything"}, {}));
}

} // namespace
