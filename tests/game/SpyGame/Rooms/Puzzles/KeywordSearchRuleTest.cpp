/*
 * Tests a keyword search rule from two sides: judging typed words against keyword groups, and
 * filling a rule from ini text plus a text server. The table test sets the rule's fields directly
 * and needs no files. The fixture tests write text files, load them under room names and then
 * parse a fresh ini text for each rule they inspect. The log counts as a result too, so it is
 * emptied once the set-up is done.
 */
#include "game/SpyGame/Rooms/Puzzles/KeywordSearchRule.h"

#include "support/FileFixture.h"
#include "util/aLocaleServer.h"
#include "util/aOptionsFile.h"

#include <gtest/gtest.h>

namespace {

// The UTF-8 byte order mark, put ahead of each text file; the Cyrillic word in them is UTF-8 as
// well.
const std::string kBom = "\xEF\xBB\xBF";

enum class Mode { None, All, AnyCount, FirstCount };

// Sets at most one mode flag, and none for Mode::None, so precedence between modes is left to the
// reading tests.
KeywordSearchRule makeRule(std::vector<std::string> groups, Mode mode, int count = 0) {
  KeywordSearchRule rule;
  rule.groups = std::move(groups);
  rule.mustBeAll = mode == Mode::All;
  rule.mustBeAnyCount = mode == Mode::AnyCount;
  rule.mustBeFirstCount = mode == Mode::FirstCount;
  rule.requiredCount = count;
  return rule;
}

TEST(KeywordSearchRuleTest, EvaluatesTypedWordsByMode) {
  const std::vector<std::string> redCarBlueHouse = {"red, car", "blue house"};
  struct Case {
    const char* name;
    std::vector<std::string> groups;
    Mode mode;
    int count;
    std::vector<std::string> typed;
    // Whether a typed word found in several groups counts for each of them or for the first alone.
    bool markAll;
    bool success;
    // Complete groups expected. Under FirstCount only the unbroken run from the first group
    // counts, and a non-keyword typed against existing groups brings it to 0.
    std::uint16_t completed;
  };
  // Typed entries are split into words and pooled, so "HOUSE", "", "Car blue" and "rEd" complete
  // both groups. With "red car door", red goes to the first group and leaves the second only door:
  // 1 of 2, unless markAll is set.
  const Case cases[] = {
      {"any 1: one group complete", redCarBlueHouse, Mode::AnyCount, 1, {"red car"}, false, true, 1},
      {"any 1: half a group", redCarBlueHouse, Mode::AnyCount, 1, {"red"}, false, false, 0},
      {"any 2: words over boxes, any case", redCarBlueHouse, Mode::AnyCount, 2, {"HOUSE", "", "Car blue", "rEd"},
       false, true, 2},
      {"all: one of two groups", redCarBlueHouse, Mode::All, 0, {"red", "car", "blue"}, false, false, 1},
      {"all: both groups", redCarBlueHouse, Mode::All, 0, {"red car blue house"}, false, true, 2},
      {"first 1: only the second group", redCarBlueHouse, Mode::FirstCount, 1, {"blue house"}, false, false, 0},
      {"first 1: the first group", redCarBlueHouse, Mode::FirstCount, 1, {"car red"}, false, true, 1},
      {"first 2: leading run stops at the gap", {"a", "b", "c"}, Mode::FirstCount, 2, {"a c"}, false, false, 1},
      {"a non-keyword ends at once", redCarBlueHouse, Mode::AnyCount, 1, {"red car", "green"}, false, false, 0},
      {"a non-keyword ends even when all else is complete", redCarBlueHouse, Mode::All, 0,
       {"red car blue house tree"}, false, false, 0},
      {"any 0: keywords only", redCarBlueHouse, Mode::AnyCount, 0, {"red"}, false, true, 0},
      {"any -1: nothing typed", redCarBlueHouse, Mode::AnyCount, -1, {}, false, true, 0},
      {"first 0 with a non-keyword", redCarBlueHouse, Mode::FirstCount, 0, {"plane"}, false, false, 0},
      {"all without groups: anything succeeds", {}, Mode::All, 0, {"whatever", "typed"}, false, true, 0},
      {"any 0 without groups", {}, Mode::AnyCount, 0, {"word"}, false, true, 0},
      {"no mode never succeeds", redCarBlueHouse, Mode::None, 0, {"red car blue house"}, false, false, 0},
      {"shared keyword marks the first group only", {"red car", "red door"}, Mode::All, 0, {"red car door"}, false,
       false, 1},
      {"shared keyword marks every group", {"red car", "red door"}, Mode::All, 0, {"red car door"}, true, true, 2},
      {"a group text with commas and double blanks", {" red,,  car ,"}, Mode::All, 0, {"car,red"}, false, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const KeywordSearchRule rule = makeRule(c.groups, c.mode, c.count);
    // A value no row expects, so Evaluate must write the result even when it fails.
    std::uint16_t completed = 77;
    EXPECT_EQ(rule.Evaluate(c.typed, c.markAll, completed), c.success);
    EXPECT_EQ(completed, c.completed);
  }
}

class KeywordSearchRuleReadTest : public test::FileFixture {
protected:
  // The group set beforehand shows whether Read replaces the list or adds to it.
  KeywordSearchRule read(const std::string& ini) {
    options.loadText(ini, "room_ext.ini");
    KeywordSearchRule rule;
    rule.groups = {"left over"};
    rule.Read(options, "Index", texts);
    return rule;
  }
  void SetUp() override {
    FileFixture::SetUp();
    // KEYS3 is missing, so KEYS4 is never reached; the other room's KEYS1 is not ours.
    dir.write("Text/room.txt", kBom + "KEYS1 \"Red, car\"\nKEYS2 \"\xD0\x94\xD0\xBE\xD0\xBC house\"\n"
                                      "KEYS4 \"late\"\n");
    dir.write("Text/other.txt", kBom + "KEYS1 \"foreign\"\n");
    texts.loadFile("data:Text/room.txt", "Index");
    texts.loadFile("data:Text/other.txt", "Other");
    // Drops whatever loading the texts logged, as one test expects an empty log after reading.
    log.clear();
  }
  // Reused by every read in a test. The precedence rows need each load to replace the last: the
  // third row omits the mustbeanycount that the second one set.
  aOptionsFile options;
  aLocaleServer texts;
};

// The gname value is a prefix numbered from 1, so KEYS looks up KEYS1, KEYS2 and so on.
TEST_F(KeywordSearchRuleReadTest, ReadsGroupsUpToTheFirstMissingTextNarrowed) {
  const KeywordSearchRule rule = read("[SETUP]\ninv 2\n[SEARCH]\ngname KEYS\nmustbefirstcount 2\n");
  // The Cyrillic capital De becomes its Windows-1251 byte.
  EXPECT_EQ(rule.groups, (std::vector<std::string>{"Red, car", "\xC4\xEE\xEC house"}));
  EXPECT_TRUE(rule.mustBeFirstCount);
  EXPECT_FALSE(rule.mustBeAnyCount);
  EXPECT_FALSE(rule.mustBeAll);
  EXPECT_EQ(rule.requiredCount, 2);
  // The missing "mustbeall" is logged and counts as 0.
  EXPECT_TRUE(log.contains("Cannot find key \"mustbeall\""));
}

// Only the value 1 turns mustbeall on; 2 falls through to the counts. A count key selects its mode
// by being present, even at -1, and mustbeanycount wins over mustbefirstcount.
TEST_F(KeywordSearchRuleReadTest, ModesTakePrecedenceInOrder) {
  struct Case {
    std::string keys;
    bool all, any, first;
    int count;
  };
  const Case cases[] = {
      {"mustbeall 1\nmustbeanycount 3\nmustbefirstcount 4\n", true, false, false, 0},
      {"mustbeall 2\nmustbeanycount 3\nmustbefirstcount 4\n", false, true, false, 3},
      {"mustbeall 0\nmustbefirstcount -1\n", false, false, true, -1},
      {"mustbeall 0\n", false, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const KeywordSearchRule rule = read("[SEARCH]\ngname KEYS\n" + c.keys);
    EXPECT_EQ(rule.mustBeAll, c.all);
    EXPECT_EQ(rule.mustBeAnyCount, c.any);
    EXPECT_EQ(rule.mustBeFirstCount, c.first);
    EXPECT_EQ(rule.requiredCount, c.count);
    EXPECT_EQ(rule.groups.size(), 2u);
  }
}

// Keys under another section are not picked up, and the missing section itself logs nothing,
// unlike a missing mustbeall inside it.
TEST_F(KeywordSearchRuleReadTest, WithoutTheSectionTheRuleIsEmptyAndEverySearchFails) {
  const KeywordSearchRule rule = read("[SETUP]\nmustbeall 1\ngname KEYS\n");
  EXPECT_TRUE(rule.groups.empty());
  EXPECT_FALSE(rule.mustBeAll || rule.mustBeAnyCount || rule.mustBeFirstCount);
  std::uint16_t completed = 5;
  EXPECT_FALSE(rule.Evaluate({"red"}, false, completed));
  EXPECT_EQ(completed, 0);
  EXPECT_TRUE(log.lines().empty());
}

} // namespace
