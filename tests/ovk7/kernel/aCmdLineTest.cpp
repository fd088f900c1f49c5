/*
 * Checks how a text is cut into arguments and how a program's argument array is joined into such a
 * text. Argument 0 of a parsed text is the placeholder "invalid", so real arguments start at 1.
 * Most checks read a parsed line back through argumentsOf() and compare whole lists, which also
 * catches surplus arguments.
 */
#include "kernel/aCmdLine.h"

#include "kernel/aApplication.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> argumentsOf(const aCmdLine& cmdLine) {
  std::vector<std::string> result;
  for (int i = 0; i < cmdLine.getArgCount(); ++i)
    result.push_back(cmdLine.getArg(i));
  return result;
}

std::string words(int count) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text += "w" + std::to_string(i) + " ";
  return text;
}

struct SplitCase {
  std::string text;
  std::vector<std::string> expected;
};

TEST(aCmdLine, SplitsBlanksQuotesAndLineEnds) {
  // A quote groups words only at the start of an argument, so x"y z" still splits at its blank and
  // keeps both quotes.
  const SplitCase cases[] = {
      {"", {"invalid"}},
      {"   \t ", {"invalid"}},
      {"a \"b c\" d", {"invalid", "a", "b c", "d"}},
      {"\"abc", {"invalid", "abc"}},
      {"x\"y z\"", {"invalid", "x\"y", "z\""}},
      {"one\ttwo\r\nthree", {"invalid", "one", "two", "", "three"}},
      {"\"\" last", {"invalid", "", "last"}},
  };
  for (const SplitCase& c : cases) {
    aCmdLine cmdLine(c.text);
    EXPECT_EQ(argumentsOf(cmdLine), c.expected) << c.text;
  }
}

TEST(aCmdLine, KeepsTheFirst63ArgumentsAfterThePlaceholder) {
  aCmdLine cmdLine(words(70));
  // The count includes the placeholder: w0 to w62 fill 1 to 63, and w63 to w69 are dropped.
  ASSERT_EQ(cmdLine.getArgCount(), 64);
  EXPECT_STREQ(cmdLine.getArg(1), "w0");
  EXPECT_STREQ(cmdLine.getArg(63), "w62");
  EXPECT_EQ(cmdLine.getArg(64), nullptr);
  EXPECT_EQ(cmdLine.getArg(-1), nullptr);
}

TEST(aCmdLine, JoinedProgramArgumentsSplitBackTheSame) {
  // The first entry, the program's path, is left out of the joined text.
  const char* argv[] = {"/path/Game", "plain", "with blank", "tab\there"};
  const std::string text = aCmdLine::joinArguments(4, argv);
  EXPECT_EQ(text, "plain \"with blank\" \"tab\there\"");
  aCmdLine cmdLine(text);
  EXPECT_EQ(argumentsOf(cmdLine), (std::vector<std::string>{"invalid", "plain", "with blank", "tab\there"}));
}

TEST(aCmdLine, WithoutApplicationLogsAndKeepsOnlyThePlaceholder) {
  test::LogCapture log;
  ASSERT_EQ(g_application, nullptr);
  aCmdLine orphan;
  EXPECT_EQ(orphan.getArgCount(), 1);
  EXPECT_TRUE(log.contains("aCmdLine. Error, aApplication object not created!"));
}

} // namespace
