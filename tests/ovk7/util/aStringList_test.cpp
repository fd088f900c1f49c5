#include "util/aStringList.h"
#include "support/FileFixture.h"

namespace {

std::vector<std::string> linesOf(const std::string& text) {
  aStringList list;
  list.setText(text);
  std::vector<std::string> lines;
  for (list.first(); !list.isEnd(); list.next())
    lines.push_back(list.getCurrent());
  EXPECT_EQ(lines, list.getLines());
  return lines;
}

TEST(StringList, SplitsAtEveryKindOfLineEnding) {
  using Lines = std::vector<std::string>;
  struct Case {
    std::string text;
    Lines expected;
  } cases[] = {
      {"", {}},
      {"\r\na\r\n\r\nb", {"", "a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r\r\n\nc", {"a", "b", "c"}},
      {"\n\n", {""}},
      {"  keep blanks \t", {"  keep blanks \t"}},
      {"\xEF\xBB\xBF" "Office\nHall", {"Office", "Hall"}},
      {"\xEF\xBB\xBF", {}},
      {"\xEF\xBB\xBF\r\nOffice", {"", "Office"}},
      {"\xEF\xBB\xBF\xEF\xBB\xBFx", {"\xEF\xBB\xBFx"}},
      {"Office\n\xEF\xBB\xBFHall", {"Office", "\xEF\xBB\xBFHall"}},
      {"\xEF\xBBOffice", {"\xEF\xBBOffice"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(linesOf(c.text), c.expected) << c.text;
}

// Each line keeps its number as an editor shows it, for the log lines that name a line: blank
// lines count, and so does each ending of a run (CR LF is one ending, a lone CR or LF one).
TEST(StringList, LinesKeepTheirNumbersAsAnEditorShowsThem) {
  using Numbered = std::vector<std::pair<std::string, std::size_t>>;
  struct Case {
    std::string text;
    Numbered expected;
  } cases[] = {
      {"a\nb\nc", {{"a", 1}, {"b", 2}, {"c", 3}}},
      {"a\n\n\nb", {{"a", 1}, {"b", 4}}},
      {"a\r\n\r\nb\r\n", {{"a", 1}, {"b", 3}}},
      {"a\r\rb\n\rc\r\n\nd", {{"a", 1}, {"b", 3}, {"c", 5}, {"d", 7}}},
      {"\n\na", {{"", 1}, {"a", 3}}},
      {"\xEF\xBB\xBF\nx", {{"", 1}, {"x", 2}}},
      {std::string(1500, 'x') + "\n\ny", {{std::string(1023, 'x'), 1}, {"y", 3}}},
  };
  test::LogCapture log;
  for (const Case& c : cases) {
    aStringList list;
    list.setText(c.text);
    Numbered numbered;
    for (std::size_t index = 0; index < list.getLines().size(); ++index)
      numbered.emplace_back(list.getLines()[index], list.getLineNumber(index));
    EXPECT_EQ(numbered, c.expected) << c.text;
    EXPECT_EQ(list.getLineNumber(list.getLines().size()), 0u) << "past the last line";
  }
}

// A save keeps a text only up to its first NUL byte, so no line read holds one: such a line
// is refused, named with its file, its number and its text (the NUL shown as "\0"), and the
// refusals of one file fold into that line and a count. The lines around it are read.
TEST(StringList, ALineHoldingANulByteIsRefusedWithItsFileAndLine) {
  using namespace std::string_literals;
  test::LogCapture log;
  aStringList list;
  const std::string text = "Office\n\nHall\0Copy\nCellar\r\n\0\nAttic\0\n"s;
  list.setText(text.data(), text.size(), "data:_rooms.list");
  EXPECT_EQ(list.getLines(), (std::vector<std::string>{"Office", "Cellar"}));
  EXPECT_EQ(list.getLineNumber(1), 4u);
  const std::string refused =
      "aStringList. 'data:_rooms.list', line 3 holds a NUL byte, which no name or value may hold: refused: Hall\\0Copy";
  EXPECT_EQ(log.lines(), (std::vector<std::string>{refused, refused + " (2 more times)"}));

  // A text from memory has no file to name; a NUL past the 1023 bytes kept of a line is cut
  // away with them.
  log.clear();
  list.setText("a\0b\n"s + std::string(1023, 'x') + "\0y"s);
  EXPECT_EQ(list.getLines(), (std::vector<std::string>{std::string(1023, 'x')}));
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"aStringList. Line 1 holds a NUL byte, which no name or value may "
                                                   "hold: refused: a\\0b",
                                                   "aStringList. Long string"}));
}

TEST(StringList, RemembersWhetherItsTextBeganWithAByteOrderMark) {
  aStringList list;
  list.setText("\xEF\xBB\xBF" "Office");
  EXPECT_TRUE(list.hadByteOrderMark());
  list.setText("Office");
  EXPECT_FALSE(list.hadByteOrderMark());
  list.setText("\xEF\xBB\xBF" "Office");
  list.clear();
  EXPECT_FALSE(list.hadByteOrderMark());
}

TEST(StringList, CutsLongLinesAndLogsOnceWithACount) {
  test::LogCapture log;
  const std::string text = std::string(1500, 'x') + "\nshort\n" + std::string(1024, 'y');
  aStringList list;
  list.setText(text);
  ASSERT_EQ(list.getCount(), 3);
  EXPECT_EQ(list.getLines()[0], std::string(1023, 'x'));
  EXPECT_EQ(list.getLines()[1], "short");
  EXPECT_EQ(list.getLines()[2], std::string(1023, 'y'));
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{"aStringList. Long string", "aStringList. Long string (1 more time)"}));
}

TEST(StringList, CursorWalksTheLines) {
  aStringList list;
  EXPECT_TRUE(list.isEnd());
  EXPECT_FALSE(list.isFirst());
  EXPECT_EQ(list.getCurrent(), "");
  list.setText("one\ntwo");
  EXPECT_TRUE(list.isFirst());
  list.next();
  EXPECT_FALSE(list.isFirst());
  EXPECT_EQ(list.getCurrent(), "two");
  list.next();
  list.next();
  EXPECT_TRUE(list.isEnd());
  list.first();
  EXPECT_EQ(list.getCurrent(), "one");
  list.clear();
  EXPECT_EQ(list.getCount(), 0);
  EXPECT_TRUE(list.isEnd());
}

using StringListFile = test::FileFixture;

TEST_F(StringListFile, LoadsThroughTheFileServer) {
  dir.write("Lists/_images.list", "a.png\r\nb.png\r\n");
  zip("Packed.zip", {{"_sounds.list", "x.wav\ny.ogg"}});
  EXPECT_EQ(aStringList("data:lists/_IMAGES.list").getLines(), (std::vector<std::string>{"a.png", "b.png"}));
  EXPECT_EQ(aStringList("data:Packed/_sounds.list").getCount(), 2);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(aStringList("data:missing.list").getCount(), 0);
  EXPECT_TRUE(log.contains("file_readFullAndMalloc. Error open file: data:missing.list"));
  // A long line of a file names the file.
  dir.write("long.list", std::string(2000, 'x') + "\n");
  EXPECT_EQ(aStringList("data:long.list").getCount(), 1);
  EXPECT_TRUE(log.contains("aStringList. Long string: data:long.list"));
}

} // namespace
