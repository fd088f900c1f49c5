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
      {std::string("nul\0byte", 8), {std::string("nul\0byte", 8)}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(linesOf(c.text), c.expected) << c.text;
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
