/*
 * Pins how ini text becomes an ordered list of sections with ordered key/value pairs, and how
 * values are read back from it. The grammar tests compare that list through dump(), which bypasses
 * the lookups, so duplicate keys and same-named sections stay visible. The include tests write
 * files into the fixture's directory and check the log beside the parsed result, because a skipped
 * include or refused line is named only there. The lookup and number tests load text from memory
 * and expect exact values and log lines. Many expectations compare the whole log, so earlier lines
 * must be cleared or a fresh capture started first.
 */
#include "util/aOptionsFile.h"
#include "support/FileFixture.h"
#include "util/aIncludeGuard.h"

#include <algorithm>

namespace {

using KeyValues = std::vector<std::pair<std::string, std::string>>;

// Every section as "name" followed by its pairs.
std::vector<std::pair<std::string, KeyValues>> dump(const aOptionsFile& ini) {
  // Reads the section list directly instead of walking the cursors, so it works on a const object,
  // leaves the current section alone and keeps file order and duplicates.
  std::vector<std::pair<std::string, KeyValues>> out;
  for (const aOptionsFile::Section& section : ini.getSections()) {
    KeyValues pairs;
    for (const aOptionsFile::KeyValue& pair : section.keys)
      pairs.emplace_back(pair.key, pair.value);
    out.emplace_back(section.name, pairs);
  }
  return out;
}

// The name given here is the one log lines carry, which is why the tests below expect "test.ini"
// in them.
aOptionsFile parse(const std::string& text) {
  aOptionsFile ini;
  ini.loadText(text, "test.ini");
  return ini;
}

// The key ends at the first space or '='; the whole run of spaces and '=' after it is skipped, and
// the value runs up to a ';'. So "Key = = 5" gives "5", and "Name=Big Room ;comment" keeps the
// blank before the ';'. A tab is no separator: it stays in the key or the value. A line starting
// with '#' that is not an include is an ordinary key line, so "#define X 1" has the key "#define".
TEST(OptionsFileGrammar, KeyLines) {
  struct Case {
    std::string line;
    std::string key;
    std::string value;
  } cases[] = {
      {"ScrWidth=800", "ScrWidth", "800"},
      {"ScrWidth = 1024", "ScrWidth", "1024"},
      {"Name=Big Room ;comment", "Name", "Big Room "},
      {"Name Big Room", "Name", "Big Room"},
      {"Key==5", "Key", "5"},
      {"Key = = 5", "Key", "5"},
      {"Key", "Key", ""},
      {"Key=", "Key", ""},
      {"=orphan", "", "orphan"},
      {"Path=a;b", "Path", "a"},
      {"   Indented=1", "Indented", "1"},
      {"\tTabbed=1", "\tTabbed", "1"},
      {"Key\t= 1", "Key\t", "1"},
      {"Key=\tvalue", "Key", "\tvalue"},
      {"#define X 1", "#define", "X 1"},
      {"#inc=3", "#inc", "3"},
  };
  for (const Case& c : cases) {
    // The header is needed because a key line ahead of any section is dropped, which would leave
    // nothing to compare.
    const aOptionsFile ini = parse("[S]\n" + c.line);
    // These two checks are ASSERTs because the lines after them index element 0, which does not
    // exist in an empty list.
    ASSERT_EQ(ini.getSections().size(), 1u) << c.line;
    ASSERT_EQ(ini.getSections()[0].keys.size(), 1u) << c.line;
    EXPECT_EQ(ini.getSections()[0].keys[0].key, c.key) << c.line;
    EXPECT_EQ(ini.getSections()[0].keys[0].value, c.value) << c.line;
  }
}

// A header's name is what stands between '[' and ']', blanks kept and anything after the ']'
// ignored. Without a ']' the rest of the line is the name, and "[]" opens a section with an empty
// name. A repeated header opens a new section instead of adding to the earlier one, so Depth=32 is
// found in a second Graphics.
TEST(OptionsFileGrammar, SectionsCommentsAndDuplicates) {
  const aOptionsFile ini = parse("; heading comment\n"
                                 "[Graphics]\n"
                                 "ScrWidth=800\n"
                                 "   ; indented comment\n"
                                 "ScrWidth = 1024\n"
                                 "[ A ] trailing text\n"
                                 "[Unclosed\n"
                                 "[]\n"
                                 "[Graphics]\n"
                                 "Depth=32\n");
  using Dump = std::vector<std::pair<std::string, KeyValues>>;
  EXPECT_EQ(dump(ini), (Dump{{"Graphics", {{"ScrWidth", "800"}, {"ScrWidth", "1024"}}},
                             {" A ", {}},
                             {"Unclosed", {}},
                             {"", {}},
                             {"Graphics", {{"Depth", "32"}}}}));
  // Selecting a section moves the cursor, which the const object does not allow. The copy brings
  // the current section along: the next line reads from Graphics without selecting it.
  aOptionsFile copy = ini;
  // Both ScrWidth pairs are stored, 800 and then 1024, but a lookup takes the first.
  EXPECT_EQ(copy.getInt("ScrWidth", 0), 800);
  // Names must match exactly, blanks included, and a failed selection leaves the current section
  // as it was.
  EXPECT_FALSE(copy.selectSection("A"));
  EXPECT_EQ(copy.getSectionName(), "Graphics");
  EXPECT_TRUE(copy.selectSection(" A "));
}

// A key with no section to go to does not stop the load: [S] and its key are still read after the
// two dropped ones.
TEST(OptionsFileGrammar, KeysBeforeAnySectionAreDroppedAndLogged) {
  test::LogCapture log;
  const aOptionsFile ini = parse("Orphan=1\nAnother=2\n[S]\nKept=3\n");
  EXPECT_EQ(dump(ini), (std::vector<std::pair<std::string, KeyValues>>{{"S", {{"Kept", "3"}}}}));
  // One line for the file, and the count of the lines like it.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"aOptionsFile. Incorrect file: test.ini",
                                                   "aOptionsFile. Incorrect file: test.ini (1 more time)"}));
}

// If the three mark bytes stayed on the first line, it would not begin with '[', no section would
// open, and ScrWidth would be dropped and logged as a key before any section. The text also has
// CRLF line ends, and the value must come out as "800" without the carriage return.
TEST(OptionsFileGrammar, ByteOrderMarkDoesNotHideTheFirstSection) {
  test::LogCapture log;
  const aOptionsFile ini = parse("\xEF\xBB\xBF[Graphics]\r\nScrWidth=800\r\n");
  EXPECT_EQ(dump(ini), (std::vector<std::pair<std::string, KeyValues>>{{"Graphics", {{"ScrWidth", "800"}}}}));
  EXPECT_TRUE(log.lines().empty());
}

using OptionsFileInclude = test::FileFixture;

// The included lines are read as if they stood in the including file, and the section they leave
// open stays open afterwards. z=3 therefore joins A, [B] opens inside part.ini, and y=2 from
// main.ini lands in B, not A. Text after the closing quote is ignored.
TEST_F(OptionsFileInclude, IncludedLinesLandWhereTheIncludeStands) {
  dir.write("main.ini", "[A]\nx=1\n#include \"data:Inc/part.ini\" trailing\ny=2\n");
  dir.write("Inc/part.ini", "z=3\n[B]\nw=4\n");
  const aOptionsFile ini("data:main.ini");
  using Dump = std::vector<std::pair<std::string, KeyValues>>;
  EXPECT_EQ(dump(ini), (Dump{{"A", {{"x", "1"}, {"z", "3"}}}, {"B", {{"w", "4"}, {"y", "2"}}}}));
  // Loading ends with the first section current, not the last one filled, so getters work without
  // a selection.
  EXPECT_EQ(ini.getSectionName(), "A");
  EXPECT_TRUE(log.lines().empty());
}

// Covers an include whose only key comes before any section, a file that does not exist, a line
// without quotes and a path with an unknown prefix. None of them ends the load or closes the open
// section, so k=v after them still lands in A.
TEST_F(OptionsFileInclude, MissingOrMalformedIncludesAddNothing) {
  dir.write("main.ini", "#include \"data:first.ini\"\n[A]\n#include \"data:nosuch.ini\"\n#include no quotes\n"
                       "#include \"nosuch:x.ini\"\nk=v\n");
  dir.write("first.ini", "early=1\n");
  const aOptionsFile ini("data:main.ini");
  EXPECT_EQ(dump(ini), (std::vector<std::pair<std::string, KeyValues>>{{"A", {{"k", "v"}}}}));
  EXPECT_TRUE(log.contains("aOptionsFile. Incorrect file: data:first.ini"));
  EXPECT_TRUE(log.contains("file_readFullAndMalloc. Error open file: data:nosuch.ini"));
  const auto lines = log.lines();
  // Counting matters here where a plain contains() would not do: resolving the bad path more than
  // once for one include would log this line again.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "aFileServer::manglePath(nosuch:x.ini) not valid!"), 1);
}

// A cycle is recognised by the file reached, not by the text of the path: self.ini is named in
// other letter case, and one.ini is named through its full directory instead of the data: prefix.
// Only the include line is skipped, and the lines after it are still read.
TEST_F(OptionsFileInclude, IncludeCyclesAreSkipped) {
  dir.write("self.ini", "[S]\na=1\n#include \"data:SELF.ini\"\nb=2\n");
  dir.write("one.ini", "[One]\n#include \"data:two.ini\"\n");
  dir.write("two.ini", "[Two]\n#include \"" + dir.str() + "One.ini\"\nt=2\n");

  const aOptionsFile self("data:self.ini");
  EXPECT_EQ(dump(self), (std::vector<std::pair<std::string, KeyValues>>{{"S", {{"a", "1"}, {"b", "2"}}}}));
  EXPECT_TRUE(log.contains("aOptionsFile. Recursive #include skipped: data:SELF.ini"));

  // one.ini opens One and includes two.ini, which opens Two and names one.ini again. That include
  // is refused, and t=2 then goes to Two, the section still open.
  const aOptionsFile pair("data:one.ini");
  using Dump = std::vector<std::pair<std::string, KeyValues>>;
  EXPECT_EQ(dump(pair), (Dump{{"One", {}}, {"Two", {{"t", "2"}}}}));
  EXPECT_TRUE(log.contains("aOptionsFile. Recursive #include skipped: " + dir.str() + "One.ini"));
}

// About 600 bytes that include themselves under nine spellings, at every level: once read
// per spelling and level, this took half a minute, gigabytes and a log of hundreds of MB.
TEST_F(OptionsFileInclude, AFileIncludingItselfUnderManySpellingsIsReadOnce) {
  // Gives the fixture's directory a second prefix, so that the spellings below reach the same file
  // through two prefixes as well as through "./", "//", "Sub/.." and letter case.
  server->setAssign("again", dir.str());
  std::string bomb = "[Graphics]\nScrWidth=1024\n";
  const char* spellings[] = {"data:Game.ini",   "data:./Game.ini", "data:././Game.ini", "data:.//Game.ini",
                             "DATA:game.INI",   "again:Game.ini",  "again:./GAME.ini",  "data:Sub/../Game.ini",
                             "again:././game.ini"};
  for (const char* spelling : spellings)
    bomb += std::string("#include \"") + spelling + "\"\nDepth=32\n";
  // Written only so that the Sub directory exists for the "Sub/../" spelling.
  dir.write("Sub/keep", "");
  dir.write("Game.ini", bomb);
  const aOptionsFile ini("data:Game.ini");
  KeyValues graphics{{"ScrWidth", "1024"}};
  // One Depth=32 follows each of the nine include lines. Had any spelling been read as a new file,
  // its pairs would be added and the list would be longer.
  graphics.insert(graphics.end(), 9, {"Depth", "32"});
  EXPECT_EQ(dump(ini), (std::vector<std::pair<std::string, KeyValues>>{{"Graphics", graphics}}));
  for (const char* spelling : spellings)
    EXPECT_TRUE(log.contains(std::string("aOptionsFile. Recursive #include skipped: ") + spelling)) << spelling;
  // One refusal per spelling makes nine lines. The bound leaves little slack, so refusals repeated
  // at deeper levels would break it.
  EXPECT_LE(log.lines().size(), 12u) << log.raw();
}

// Each file includes the next ten times, six levels deep: a million reads without a cap,
// though no file includes itself.
TEST_F(OptionsFileInclude, IncludeReadsOfOneLoadAreCapped) {
  // Writes f0.ini to f5.ini, each with one header and ten includes of the next file. Unlimited,
  // that is 10 + 100 + ... + 1000000 = 1111110 include reads.
  for (int level = 0; level < 6; ++level) {
    std::string text = a_format("[S%d]\n", level);
    for (int copy = 0; copy < 10; ++copy)
      text += a_format("#include \"data:f%d.ini\"\n", level + 1);
    dir.write(a_format("f%d.ini", level), text);
  }
  dir.write("f6.ini", "[Last]\nk=v\n");
  const aOptionsFile ini("data:f0.ini");
  // Each file holds exactly one header, so the number of sections counts the files read: one for
  // f0.ini, which is no include, plus the includes the cap lets through.
  EXPECT_EQ(ini.getSections().size(), 1u + aIncludeGuard::kMaxReads);
  const std::string capped =
      a_format("aOptionsFile. #include skipped: more than %zu include reads in one load", aIncludeGuard::kMaxReads);
  const auto lines = log.lines();
  // The cap is logged in full once, however many includes it turns away. The others appear only as
  // a count added to the same text.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), capped), 1);
  EXPECT_TRUE(log.contains(capped + " (")) << "the other skipped includes are counted";
  EXPECT_LE(lines.size(), 3u);
}

// One load reads no more than kReadFactor times its top file's size and kReadAllowance more:
// b.ini takes the load to one byte under the budget, to it, or one byte over. Once an include
// is refused, so is every later one, though d.ini alone would still fit.
TEST_F(OptionsFileInclude, IncludesReadNoMoreThanTheLoadsBudget) {
  // The length of this text sets the budget, so changing an include line here changes the number
  // of bytes the load may read. The sums below follow by themselves because they use top.size().
  const std::string top = "[Top]\n#include \"data:a.ini\"\n#include \"data:b.ini\"\n#include \"data:d.ini\"\n";
  const std::string a = test::paddedText("[A]\nk=1\n", 1000);
  dir.write("top.ini", top);
  dir.write("a.ini", a);
  dir.write("d.ini", "[D]\n");
  const std::size_t budget = aIncludeGuard::kReadFactor * top.size() + aIncludeGuard::kReadAllowance;
  // The bytes left for b.ini once the top file and a.ini are read; the top file's own size counts
  // against the budget too. With fill - 1 bytes in b.ini a single byte remains, too few for the
  // four bytes of d.ini. With fill bytes nothing remains, and with fill + 1 b.ini itself is
  // refused.
  const std::size_t fill = budget - top.size() - a.size();
  struct Case {
    const char* what;
    std::size_t bBytes;
    std::vector<std::string> sections;
    std::vector<std::string> refused;
  } cases[] = {
      {"under", fill - 1, {"Top", "A", "B"}, {"data:d.ini"}},
      {"at", fill, {"Top", "A", "B"}, {"data:d.ini"}},
      {"over", fill + 1, {"Top", "A"}, {"data:b.ini", "data:d.ini"}},
  };
  for (const Case& c : cases) {
    dir.write("b.ini", test::paddedText("[B]\nk=2\n", c.bBytes));
    // Without this the refusals of the case before would still be in the log compared below. The
    // spent bytes need no reset, since each load starts its own budget.
    log.clear();
    const aOptionsFile ini("data:top.ini");
    std::vector<std::string> sections;
    for (const aOptionsFile::Section& section : ini.getSections())
      sections.push_back(section.name);
    EXPECT_EQ(sections, c.sections) << c.what;
    std::vector<std::string> refusals;
    for (const std::string& file : c.refused)
      refusals.push_back("aOptionsFile. #include past the load's limit skipped: '" + file +
                         "' (the load of 'data:top.ini' reads at most " + std::to_string(budget) + " bytes)");
    EXPECT_EQ(log.lines(), refusals) << c.what;
  }
}

// No section, key or value read holds a NUL byte (a save keeps a text only up to it): the
// line holding one is refused and named with its file and its line as an editor shows it
// (blank lines and comments counted), and the rest of the file is read. A refused header
// takes its keys along, so that they land in no other section.
TEST_F(OptionsFileInclude, ALineHoldingANulByteIsRefusedWithItsFileAndLine) {
  using namespace std::string_literals;
  using Dump = std::vector<std::pair<std::string, KeyValues>>;
  // Builds the expected refusal. The shown text has the NUL written as a backslash and a zero, so
  // the tables pass "\\0" where the file text has "\0".
  const auto refusal = [](const std::string& file, int line, const std::string& shown) {
    return "aStringList. '" + file + "', line " + std::to_string(line) +
           " holds a NUL byte, which no name or value may hold: refused: " + shown;
  };
  // The include case shows how far a refused header reaches: z=3 after it is dropped, and so is
  // y=2, which follows the include in the including file, because no accepted header has come
  // since. A only keeps x=1. In the first-header case y=2 is dropped without the "Incorrect file"
  // line that keys before any section get. In the last case the three refused lines differ in text
  // and number, yet only the first is written out and the other two are counted.
  struct Case {
    const char* what;
    // The texts need the s suffix: built from a plain literal, the string would end at the first
    // NUL. In a new case, do not put an octal digit right after "\0", since it would be taken as
    // part of the escape.
    std::string text;
    Dump sections;
    std::vector<std::string> lines;
  } cases[] = {
      {"in a key",
       "[S]\n\nK\0ey=1\nkept=2\n"s,
       {{"S", {{"kept", "2"}}}},
       {refusal("data:t.ini", 3, "K\\0ey=1")}},
      {"in a value",
       "; values\n[S]\r\n\r\nname=a\0b\r\nnext=1\r\n"s,
       {{"S", {{"next", "1"}}}},
       {refusal("data:t.ini", 4, "name=a\\0b")}},
      {"in a comment",
       "[S]\n; a\0b\nk=v\n"s,
       {{"S", {{"k", "v"}}}},
       {refusal("data:t.ini", 2, "; a\\0b")}},
      {"in a section header: its keys go with it",
       "[A]\nx=1\n\n[B\0C]\ny=2\nz=3\n[D]\nw=4\n"s,
       {{"A", {{"x", "1"}}}, {"D", {{"w", "4"}}}},
       {refusal("data:t.ini", 4, "[B\\0C]")}},
      {"in the first header: its keys are no keys before any section",
       "[\0]\ny=2\n[D]\nw=4\n"s,
       {{"D", {{"w", "4"}}}},
       {refusal("data:t.ini", 1, "[\\0]")}},
      {"in an included file, and its header's keys stay out of the including section",
       "[A]\nx=1\n#include \"data:inc.ini\"\ny=2\n"s,
       {{"A", {{"x", "1"}}}},
       {refusal("data:inc.ini", 2, "[I\\0]")}},
      {"in many lines: one line and a count",
       "[S]\na\0=1\nb\0=2\nc\0=3\nk=v\n"s,
       {{"S", {{"k", "v"}}}},
       {refusal("data:t.ini", 2, "a\\0=1"), refusal("data:t.ini", 2, "a\\0=1") + " (2 more times)"}},
  };
  dir.write("inc.ini", "\n[I\0]\nz=3\n"s);
  for (const Case& c : cases) {
    dir.write("t.ini", c.text);
    log.clear();
    const aOptionsFile ini("data:t.ini");
    EXPECT_EQ(dump(ini), c.sections) << c.what;
    EXPECT_EQ(log.lines(), c.lines) << c.what;
  }
}

// Loads two sections that are both named Room, with Name in each and OnlySecond in the second
// alone. This lets the tests tell apart lookups that stop at the first section of a name from
// those that search them all.
class OptionsFileLookup : public ::testing::Test {
protected:
  void SetUp() override {
    ini.loadText("[Room]\n"
                 "Name=Hall\n"
                 "Flag=true\n"
                 "Two=2\n"
                 "List=a, b,,c\n"
                 "Ints=1,2 -3\n"
                 "Rect=10 20 300 400\n"
                 "Pair=1.5 2\n"
                 "Big=70000\n"
                 "[Room]\n"
                 "OnlySecond=7\n"
                 "Name=Other\n",
                 "room.ini");
    // The capture is a member and exists before the load, so it is emptied here to let each test
    // compare only the lines of its own calls.
    log.clear();
  }
  aOptionsFile ini;
  test::LogCapture log;
};

// The silence covers missing keys and readable values; a number that is present but unreadable is
// logged, as the later float and integer tests show. For getBool the default serves a missing key
// only: the word "true" reads as false even with true as default, while 2 reads as true.
TEST_F(OptionsFileLookup, DefaultGettersNeverLog) {
  EXPECT_EQ(ini.getString("Name", "x"), "Hall");
  EXPECT_EQ(ini.getString("Missing", "x"), "x");
  EXPECT_FALSE(ini.getBool("Flag", true));
  EXPECT_TRUE(ini.getBool("Two", false));
  EXPECT_TRUE(ini.getBool("Missing", true));
  EXPECT_EQ(ini.getInt("Two", 0), 2);
  EXPECT_FLOAT_EQ(ini.getFloat("Two", 0.f), 2.f);
  EXPECT_DOUBLE_EQ(ini.getDouble("Missing", 2.5), 2.5);
  EXPECT_EQ(ini.getShort("Missing", -5), -5);
  // 70000 does not fit 16 bits, so this also shows that the value is not narrowed on the way.
  EXPECT_EQ(ini.getUInt("Big", 0), 70000u);
  EXPECT_EQ(ini.getUChar("Missing", 9), 9);
  EXPECT_EQ(ini.getSectionInt("Room", "Missing", -1), -1);
  const aRect rect = ini.getRect("Rect", aRect());
  EXPECT_EQ(rect, aRect(10, 20, 300, 400));
  EXPECT_EQ(ini.getFloatPair("Pair", 0, 0), std::make_pair(1.5f, 2.f));
  EXPECT_EQ(ini.getFloatPair("Missing", 3, 4), std::make_pair(3.f, 4.f));
  EXPECT_TRUE(log.lines().empty());
}

// In "a, b,,c" the blank is trimmed and the gap between the two commas adds no item, so three
// items come out. An integer list also splits at blanks: "1,2 -3" gives 1, 2 and -3.
TEST_F(OptionsFileLookup, ValueGettersLogTheirMisses) {
  std::vector<std::string> items;
  ini.getList("List", items);
  EXPECT_EQ(items, (std::vector<std::string>{"a", "b", "c"}));
  std::vector<int> ints;
  ini.getIntList("Ints", ints);
  EXPECT_EQ(ints, (std::vector<int>{1, 2, -3}));
  EXPECT_EQ(ini.getIntValue("Two"), 2);
  EXPECT_TRUE(log.lines().empty());

  EXPECT_EQ(ini.getValue("Nope"), "");
  ini.getList("Nope", items);
  // A missing key leaves the caller's list untouched, so it still holds the three items read
  // before.
  EXPECT_EQ(items.size(), 3u);
  // An object that never loaded anything has no current section. The value getter then logs a
  // message of its own, different from the one for a missing key, while hasKey just answers false.
  aOptionsFile empty;
  EXPECT_EQ(empty.getIntValue("Key"), 0);
  EXPECT_FALSE(empty.hasKey("Key"));
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"aOptionsFile. Cannot find key \"Nope\" in current section!",
                                                   "aOptionsFile. Cannot find key \"Nope\" in current section!",
                                                   "aOptionsFile. Error get key \"Key\" from unspecified current section!"}));
}

// hasSectionKey searches every section of the name, but getSectionValue looks in the first one
// only. OnlySecond is therefore reported as present and still reads as "" with a logged miss.
TEST_F(OptionsFileLookup, SectionLookupsAcrossSameNamedSections) {
  EXPECT_TRUE(ini.hasSectionKey("Room", "OnlySecond"));
  EXPECT_FALSE(ini.hasSectionKey("Hall", "Name"));
  EXPECT_EQ(ini.getSectionValue("Room", "Name"), "Hall");
  EXPECT_TRUE(log.lines().empty());

  EXPECT_EQ(ini.getSectionValue("Room", "OnlySecond"), "");
  EXPECT_EQ(ini.getSectionValue("Nowhere", "Name"), "");
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"aOptionsFile. Cannot find key: [Room].OnlySecond",
                                                   "aOptionsFile. Cannot find section: [Nowhere]"}));
  log.clear();
  // The default getters read the section that holds the key.
  EXPECT_EQ(ini.getSectionInt("Room", "OnlySecond", -1), 7);
  // The stored 7 counts as true, as any nonzero number does.
  EXPECT_TRUE(ini.getSectionBool("Room", "OnlySecond", false));
  EXPECT_EQ(ini.getSectionInt("Room", "Missing", -1), -1);
  EXPECT_FALSE(ini.getSectionBool("Room", "Flag", true));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(OptionsFileLookup, CursorsWalkSectionsAndKeys) {
  std::vector<std::string> walked;
  for (ini.firstSection(); !ini.isSectionEnd(); ini.nextSection()) {
    for (ini.firstKey(); !ini.isKeyEnd(); ini.nextKey())
      walked.push_back(ini.getSectionName() + "." + ini.getKeyName() + "=" + ini.getKeyValue());
  }
  // Eight keys in the first Room and two in the second.
  ASSERT_EQ(walked.size(), 10u);
  EXPECT_EQ(walked.front(), "Room.Name=Hall");
  EXPECT_EQ(walked.back(), "Room.Name=Other");
  // The walk has run past the last section, so there is no current one: names come back empty and
  // the key moves return false instead of failing.
  EXPECT_EQ(ini.getSectionName(), "");
  EXPECT_FALSE(ini.firstKey());
  EXPECT_FALSE(ini.nextKey());
  EXPECT_EQ(ini.getKeyName(), "");

  // Adding a section moves no cursor, not even from "no current section".
  ini.addSection("Extra");
  EXPECT_TRUE(ini.isSectionEnd());
  EXPECT_FALSE(ini.selectSection("Missing"));
  EXPECT_TRUE(ini.isSectionEnd());
  ASSERT_TRUE(ini.selectSection("Extra"));
  // firstKey succeeds on a section without keys, so its result tells that there is a section, not
  // that there is a key. Loops must test isKeyEnd before reading, as the walk above does.
  EXPECT_TRUE(ini.firstKey());
  EXPECT_TRUE(ini.isKeyEnd());
  EXPECT_FALSE(ini.nextKey());
}

// setValue replaces the value of a key the current section has and otherwise appends a new pair at
// its end.
TEST_F(OptionsFileLookup, SettersChangeMemoryOnly) {
  ini.setValue("Name", "Renamed");
  ini.setValue("Added", "1");
  EXPECT_EQ(ini.getString("Name", ""), "Renamed");
  EXPECT_EQ(ini.getSections()[0].keys.back().key, "Added");

  // Neither Room section has this key, and the new pair is added to the second one, not the first.
  ini.setSectionValue("Room", "Shared", "s");
  EXPECT_EQ(ini.getSections()[1].keys.back().value, "s");
  // A section that does not exist is not created; the call only logs.
  ini.setSectionValue("Nowhere", "k", "v");
  // Steps past both Room sections on purpose, so that the setValue after it finds no current
  // section and has nowhere to store the pair.
  ini.firstSection();
  ini.nextSection();
  ini.nextSection();
  ini.setValue("k", "v");
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"aOptionsFile. Cannot find section for set: Nowhere",
                                                   "aOptionsFile. Error set key \"k\" to unspecified current section!"}));
}

} // namespace

namespace {

// Values no float of the game may take: each is refused where it is read, as the integer
// getters refuse theirs, the default used, with one line naming the file, the section, the
// key and the value as written.
TEST(OptionsFileFloats, ValuesThatAreNotFiniteFloatsTakeTheDefaultWithALine) {
  // 1e39 is refused because a float ends near 3.4e38, while 3e38 still fits. Blanks around a
  // number are allowed, but anything else left over refuses the whole value, as in "12abc" and
  // "3.5 4". An empty value is refused with a line too, unlike a missing key, which takes the
  // default silently.
  struct Case {
    std::string value;
    float read; // what getFloat gives with the default 7
    bool logged;
  } cases[] = {
      {"nan", 7.f, true},       {"-nan", 7.f, true},      {"NAN(1)", 7.f, true},  {"inf", 7.f, true},
      {"-inf", 7.f, true},      {"Infinity", 7.f, true},  {"1e39", 7.f, true},    {"-1e39", 7.f, true},
      {"1e999", 7.f, true},     {"1e400", 7.f, true},     {"12abc", 7.f, true},   {"0,24e3", 7.f, true},
      {"abc", 7.f, true},       {"", 7.f, true},          {" ", 7.f, true},       {"0x1p3", 7.f, true},
      {"1e", 7.f, true},        {"+-2", 7.f, true},       {"3.5 4", 7.f, true},   {"3e38", 3e38f, false},
      {"-12.5", -12.5f, false}, {" 3.5 ", 3.5f, false},   {"\t+2\t", 2.f, false}, {"24e3", 24000.f, false},
      {".5", 0.5f, false},      {"-0", 0.f, false},       {"2.", 2.f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    test::LogCapture log;
    aOptionsFile ini;
    ini.loadText("[Alpha]\n", "gamedata:_Locations/Puzzles/Cellar/room.ini");
    // Loading "light= 3.5 " would lose the leading blank, since the grammar skips spaces after the
    // '='. The header loaded above is what gives setValue a current section to store into.
    ini.setValue("light", c.value); // as written, blanks included
    EXPECT_EQ(ini.getFloat("light", 7.f), c.read);
    const std::vector<std::string> expected{"gamedata:_Locations/Puzzles/Cellar/room.ini [Alpha]: light = " + c.value +
                                            " is not a number, 7 used"};
    EXPECT_EQ(log.lines(), c.logged ? expected : std::vector<std::string>{});
  }
}

// The limit is that of a double: 1e39, which getFloat refuses, is kept, while 1e999 is still out
// of reach. The blank after 0.24e3 does no harm, so only five of the seven values are logged.
TEST(OptionsFileFloats, DoublesRefuseWhatIsNotFiniteAndKeepWhatADoubleHolds) {
  test::LogCapture log;
  aOptionsFile ini;
  ini.loadText("[S]\na=nan\nb=-inf\nc=1e39\nd=1e999\ne=12abc\nf=0,24e3\ng=0.24e3 \n", "s.ini");
  EXPECT_EQ(ini.getDouble("a", 2.0), 2.0);
  EXPECT_EQ(ini.getDouble("b", 2.0), 2.0);
  EXPECT_EQ(ini.getDouble("c", 2.0), 1e39);
  EXPECT_EQ(ini.getDouble("d", 2.0), 2.0);
  EXPECT_EQ(ini.getDouble("e", 2.0), 2.0);
  EXPECT_EQ(ini.getDouble("f", 2.0), 2.0);
  EXPECT_EQ(ini.getDouble("g", 2.0), 240.0);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"s.ini [S]: a = nan is not a number, 2 used",
                                                   "s.ini [S]: b = -inf is not a number, 2 used",
                                                   "s.ini [S]: d = 1e999 is not a number, 2 used",
                                                   "s.ini [S]: e = 12abc is not a number, 2 used",
                                                   "s.ini [S]: f = 0,24e3 is not a number, 2 used"}));
}

// Each number is judged by itself, so "nan 768" gives the default 1 and the 768 as written. The
// log line shows the whole value and not just the bad word, which is why Both yields two lines
// that differ only in the default used.
TEST(OptionsFileFloats, EachNumberOfAPairThatIsNotFiniteTakesItsDefault) {
  test::LogCapture log;
  aOptionsFile ini;
  ini.loadText("[Room]\nRoomSize=nan 768\nCursor=12 -inf\nBoth=inf 1e40\nFine=845 -3\nText=12abc 0,5\n"
               "Short=4\nLong=1 2 x\n",
               "room.ini");
  EXPECT_EQ(ini.getFloatPair("RoomSize", 1.f, 2.f), std::make_pair(1.f, 768.f));
  EXPECT_EQ(ini.getFloatPair("Cursor", 1.f, 2.f), std::make_pair(12.f, 2.f));
  EXPECT_EQ(ini.getFloatPair("Both", 1.f, 2.f), std::make_pair(1.f, 2.f));
  EXPECT_EQ(ini.getFloatPair("Fine", 1.f, 2.f), std::make_pair(845.f, -3.f));
  EXPECT_EQ(ini.getFloatPair("Text", 1.f, 2.f), std::make_pair(1.f, 2.f));
  EXPECT_EQ(ini.getFloatPair("Short", 1.f, 2.f), std::make_pair(4.f, 0.f)) << "a number left out is 0";
  EXPECT_EQ(ini.getFloatPair("Long", 1.f, 2.f), std::make_pair(1.f, 2.f)) << "words after the second are not read";
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"room.ini [Room]: RoomSize = nan 768 is not a number, 1 used",
                                                   "room.ini [Room]: Cursor = 12 -inf is not a number, 2 used",
                                                   "room.ini [Room]: Both = inf 1e40 is not a number, 1 used",
                                                   "room.ini [Room]: Both = inf 1e40 is not a number, 2 used",
                                                   "room.ini [Room]: Text = 12abc 0,5 is not a number, 1 used",
                                                   "room.ini [Room]: Text = 12abc 0,5 is not a number, 2 used"}));
}

// A finite number outside the range moves to the nearer end, so -2 becomes 0 and 1e30 becomes 1,
// but one that is not finite takes the default 0.25. The clamping line prints the number as read,
// 1e+30, where the refusal line prints the text as written.
TEST(OptionsFileFloats, RangedGettersClampWhatLiesOutsideWithALine) {
  struct Case {
    std::string value;
    float read;
    std::string line; // after "alpha.ini [Alpha]: "
  } cases[] = {
      {"0.5", 0.5f, ""},
      {"-2", 0.f, "light = -2 is not a number in 0..1, 0 used"},
      {"1e30", 1.f, "light = 1e+30 is not a number in 0..1, 1 used"},
      {"inf", 0.25f, "light = inf is not a number, 0.25 used"},
      {"nan", 0.25f, "light = nan is not a number, 0.25 used"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    test::LogCapture log;
    aOptionsFile ini;
    ini.loadText("[Alpha]\nlight=" + c.value + "\nsize=" + c.value + " 3\n", "alpha.ini");
    EXPECT_EQ(ini.getFloatIn("light", 0.25f, 0.f, 1.f), c.read);
    const std::vector<std::string> expected{"alpha.ini [Alpha]: " + c.line};
    EXPECT_EQ(log.lines(), c.line.empty() ? std::vector<std::string>{} : expected);
    // Stands after the log check so that lines from this call are not compared there. The first
    // number has the same default and range as light and must give the same result; the second is
    // 3 in each case and is clamped to 1.
    EXPECT_EQ(ini.getFloatPairIn("size", 0.25f, 0.5f, 0.f, 1.f), std::make_pair(c.read, 1.f));
  }
}

} // namespace

namespace {

// Values no integer getter may take: each is refused where it is read, the default used, with
// one line naming the file, the section, the key and the value as written.
TEST(OptionsFileIntegers, ValuesThatAreNotIntegersInRangeTakeTheDefaultWithALine) {
  // The limits are tried from both sides: 2147483647 is read and 2147483648 refused. "1.5" is
  // refused, not cut to 1, and "0565" is decimal 565, not octal. The lowest int is written as
  // -2147483647 - 1 because 2147483648 alone does not fit an int before the minus is applied.
  struct Case {
    std::string value;
    int read; // what getInt gives with the default 7
    bool logged;
  } cases[] = {
      {"nan", 7, true},          {"inf", 7, true},         {"1e39", 7, true},     {"-1e39", 7, true},
      {"2147483648", 7, true},   {"-2147483649", 7, true}, {"12abc", 7, true},    {"", 7, true},
      {"0x10", 7, true},         {"1.5", 7, true},         {"+-3", 7, true},      {"- 3", 7, true},
      {"99999999999999999999", 7, true},
      {"2147483647", 2147483647, false}, {"-2147483648", -2147483647 - 1, false}, {"+42 ", 42, false},
      {"0565", 565, false},      {"-0", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    test::LogCapture log;
    aOptionsFile ini;
    // An empty case value gives the line "X=", a key that is present with an empty value, so it is
    // refused and logged and not treated as missing.
    ini.loadText("[cabinet]\nX=" + c.value + "\n", "gamedata:_Locations/Rooms/Office/objects.ini");
    EXPECT_EQ(ini.getInt("X", 7), c.read);
    const std::vector<std::string> expected{"gamedata:_Locations/Rooms/Office/objects.ini [cabinet]: X = " + c.value +
                                            " is not an integer in -2147483648..2147483647, 7 used"};
    EXPECT_EQ(log.lines(), c.logged ? expected : std::vector<std::string>{});
  }
}

// Each reader refuses what lies outside its own type; a missing key stays as it always was.
TEST(OptionsFileIntegers, EachReaderTakesItsOwnRange) {
  // The log is compared as a whole at the end, so its lines must follow the order of the calls
  // below; a call moved or added here changes that list.
  test::LogCapture log;
  aOptionsFile ini;
  ini.loadText("[Tip]\nshort=32768\nshortEnd=-32768\nuint=-1\nuintEnd=4294967295\nbyte=256\nbyteEnd=255\n"
               "value=nan\nlist=1, 12abc,3\nrect=10 nan 30 70000 more\nfew=5 -7\n",
               "tips.ini");
  EXPECT_EQ(ini.getShort("short", 9), 9);
  EXPECT_EQ(ini.getShort("shortEnd", 9), -32768);
  // -1 is refused for an unsigned reader and does not wrap round to 4294967295, which is itself a
  // valid value on the next line.
  EXPECT_EQ(ini.getUInt("uint", 9), 9u);
  EXPECT_EQ(ini.getUInt("uintEnd", 9), 4294967295u);
  EXPECT_EQ(ini.getUChar("byte", 9), 9);
  EXPECT_EQ(ini.getUChar("byteEnd", 9), 255);
  // This getter has no default to fall back on, so the refused value reads as 0 and the line says
  // "0 used"; the section getter after it names its own default, 4.
  EXPECT_EQ(ini.getIntValue("value"), 0);
  EXPECT_EQ(ini.getSectionInt("Tip", "value", 4), 4);
  std::vector<int> numbers;
  ini.getIntList("list", numbers);
  // A refused item becomes 0 and keeps its place, so the items after it do not shift.
  EXPECT_EQ(numbers, (std::vector<int>{1, 0, 3}));
  // Both list readers must give the same numbers; emptying the list makes sure that the second
  // result comes from the second call.
  numbers.clear();
  ini.getSectionIntList("Tip", "list", numbers);
  EXPECT_EQ(numbers, (std::vector<int>{1, 0, 3}));
  // Each number of a rectangle that is not one in its field's range takes the default's.
  EXPECT_EQ(ini.getRect("rect", aRect(1, 2, 3, 4)), aRect(10, 2, 30, 4));
  // Numbers left out at the end become 0, not the default's 3 and 4, and are not logged. This
  // differs from a number that is present but refused, which takes the default of its field.
  EXPECT_EQ(ini.getRect("few", aRect(1, 2, 3, 4)), aRect(5, -7, 0, 0));
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{
                "tips.ini [Tip]: short = 32768 is not an integer in -32768..32767, 9 used",
                "tips.ini [Tip]: uint = -1 is not an integer in 0..4294967295, 9 used",
                "tips.ini [Tip]: byte = 256 is not an integer in 0..255, 9 used",
                "tips.ini [Tip]: value = nan is not an integer in -2147483648..2147483647, 0 used",
                "tips.ini [Tip]: value = nan is not an integer in -2147483648..2147483647, 4 used",
                "tips.ini [Tip]: list = 12abc is not an integer in -2147483648..2147483647, 0 used",
                "tips.ini [Tip]: list = 12abc is not an integer in -2147483648..2147483647, 0 used",
                "tips.ini [Tip]: rect = nan is not an integer in -32768..32767, 2 used",
                "tips.ini [Tip]: rect = 70000 is not an integer in 0..65535, 4 used",
            }));
  log.clear();
  // Missing keys: the getters with a default stay silent, the value getters log the miss alone.
  EXPECT_EQ(ini.getInt("none", 3), 3);
  EXPECT_EQ(ini.getRect("none", aRect(1, 2, 3, 4)), aRect(1, 2, 3, 4));
  EXPECT_EQ(ini.getSectionInt("Tip", "none", 3), 3);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(ini.getIntValue("none"), 0);
  ini.getIntList("none", numbers);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"aOptionsFile. Cannot find key \"none\" in current section!",
                                                   "aOptionsFile. Cannot find key \"none\" in current section!"}));
}

} // namespace
