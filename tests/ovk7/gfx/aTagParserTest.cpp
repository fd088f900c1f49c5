#include "gfx/aTagParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A run written as "T:text" (tag) or "P:text" (plain) so a table row reads at a glance.
template <class Char> std::vector<std::string> runsOf(aTagParser<Char>& parser) {
  std::vector<std::string> out;
  for (parser.first(); !parser.isEnd(); parser.next()) {
    const auto& text = parser.currentText();
    out.push_back(std::string(parser.currentKind() == aTagParserA::kTag ? "T:" : "P:") +
                  std::string(text.begin(), text.end()));
  }
  return out;
}

std::u16string wide(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

struct ParseCase {
  const char* text;
  std::vector<std::string> runs;
};

TEST(aTagParserTest, WideGuiDelimitersSplitTextIntoRuns) {
  const ParseCase cases[] = {
      {"ab<#color=ff0000#>cd", {"P:ab", "T:color=ff0000", "P:cd"}},
      {"ab<#color=ff0000", {"P:ab"}},       // no close delimiter: the rest is dropped
      {"<##>text", {"P:text"}},             // an empty tag adds nothing
      {"ab<##>cd", {"P:abcd"}},             // plain runs around an empty tag join
      {"plain", {"P:plain"}},               //
      {"", {}},                             //
      {"<#a#><#b#>", {"T:a", "T:b"}},       // tags never merge
      {"<#a<#b#>c#>", {"T:a<#b", "P:c#>"}}, // no nesting: the first close ends the tag
      {"x<#a#>", {"P:x", "T:a"}},           //
      {"<#a#", {}},                         // a half close delimiter does not close
      {"a#>b", {"P:a#>b"}},                 // a lone close delimiter is plain text
      {"<#>", {}},                          // delimiters may not overlap
  };
  aTagParserW parser(u"<#", u"#>", u"=");
  for (const auto& c : cases) {
    parser.parse(wide(c.text));
    EXPECT_EQ(runsOf(parser), c.runs) << c.text;
  }
}

TEST(aTagParserTest, NarrowBlockAnimationDelimiters) {
  aTagParserA parser("(", ")", "=");
  parser.parse("(speed=2)walk(repeat)");
  EXPECT_EQ(runsOf(parser), (std::vector<std::string>{"T:speed=2", "P:walk", "T:repeat"}));
  parser.first();
  EXPECT_EQ(parser.currentKey(), "speed");
  EXPECT_EQ(parser.currentValue(), "2");
  parser.next();
  parser.next();
  EXPECT_EQ(parser.currentKey(), "repeat"); // no separator: the whole text is the key
  EXPECT_EQ(parser.currentValue(), "");
  parser.next();
  EXPECT_TRUE(parser.isEnd());
  parser.next(); // stepping past the end stays at the end
  EXPECT_TRUE(parser.isEnd());
  EXPECT_EQ(parser.currentText(), "");
}

TEST(aTagParserTest, KeyAndValueSplitAtTheFirstSeparator) {
  aTagParserW parser(u"<#", u"#>", u"=");
  EXPECT_EQ(parser.keyOf(u"color=ff0000"), u"color");
  EXPECT_EQ(parser.valueOf(u"color=ff0000"), u"ff0000");
  EXPECT_EQ(parser.keyOf(u"a=b=c"), u"a");
  EXPECT_EQ(parser.valueOf(u"a=b=c"), u"b=c");
  EXPECT_EQ(parser.keyOf(u"=v"), u"");
  EXPECT_EQ(parser.valueOf(u"k="), u"");
  EXPECT_EQ(parser.valueOf(u"novalue"), u"");
}

TEST(aTagParserTest, PlainTextMeansExactlyOnePlainRun) {
  aTagParserW parser(u"<#", u"#>", u"=");
  const std::pair<const char*, bool> cases[] = {
      {"no tags here", true}, {"ab<##>cd", true}, {"", false}, {"<#b#>", false}, {"a<#b#>", false},
  };
  for (auto [text, plain] : cases) {
    parser.parse(wide(text));
    EXPECT_EQ(parser.isPlainText(), plain) << text;
  }
  parser.parse(u"x<#k=v#>");
  parser.parse(u"again"); // a new parse replaces the runs and rewinds the cursor
  EXPECT_EQ(runsOf(parser), std::vector<std::string>{"P:again"});
  parser.first();
  EXPECT_EQ(parser.currentText(), u"again");
}

TEST(aTagParserTest, EmptyOpenDelimiterKeepsTheTextPlain) {
  aTagParserA parser("", ")", "=");
  parser.parse("a)b");
  EXPECT_EQ(runsOf(parser), std::vector<std::string>{"P:a)b"});
}

} // namespace
