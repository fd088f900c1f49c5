/*
 * Captures the log and compares its text with what the logging calls, soft assertions and
 * singleton access should write, and checks the helpers that build source locations, function
 * names and exception texts. A fake clock makes the time stamps predictable where their values
 * matter; elsewhere lines are compared without them or by pattern. The size limit applied on
 * opening is tested on real files in a temporary folder.
 */
#include "kernel/a_log.h"

#include "kernel/aTimer.h"
#include "platform/Clock.h"
#include "support/TestSupport.h"
#include "util/a_singleton.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <regex>
#include <thread>

namespace {

// Pins the log clock to a fake clock that starts at 0.
class FakeLogClock {
public:
  // The scope must be in place before the reset, so that the log's zero is taken from the fake
  // clock.
  FakeLogClock() : m_scope(m_clock) { a_logClock().reset(); }
  ~FakeLogClock() { a_logClock().reset(); }
  platform::FakeClock& clock() { return m_clock; }

private:
  // Declared before m_scope because members are built in this order and m_scope's constructor is
  // given the clock.
  platform::FakeClock m_clock;
  platform::ScopedClock m_scope;
};

// Keeps the time stamps, which log.lines() strips.
std::vector<std::string> rawLines(const std::string& raw) {
  std::vector<std::string> lines;
  std::istringstream in(raw);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

TEST(LogTest, LineFormatAndTimeStamps) {
  FakeLogClock fake;
  test::LogCapture log;
  // 3725.5 s is 1 h, 2 min and 5.5 s, hence 01:02:05.500.
  fake.clock().advanceSeconds(3725.5);
  a_log("hello %d", 42);
  // Just under two seconds further: seconds and milliseconds come from one reading.
  fake.clock().advanceNanoseconds(1999999999ull);
  a_log("later");
  fake.clock().advanceSeconds(100 * 3600);
  a_log("hours do not wrap");
  // The second reading is 3727.499999999 s; milliseconds are cut, not rounded, so it shows .499
  // rather than .500.
  EXPECT_EQ(log.raw(), "01:02:05.500\thello 42\n01:02:07.499\tlater\n101:02:07.499\thours do not wrap\n");
}

TEST(LogTest, NullFormatTextsAndLongMessages) {
  test::LogCapture log;
  a_log(nullptr);
  a_logText("100%s sure %d");
  a_log("%s", std::string(5000, 'x').c_str());
  const auto lines = log.lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "a_log. NULL log string");
  EXPECT_EQ(lines[1], "100%s sure %d");
  EXPECT_EQ(lines[2], std::string(1999, 'x'));
}

TEST(LogTest, ClosedLogDropsLines) {
  a_closeLog();
  EXPECT_EQ(a_log("dropped"), 0);
  EXPECT_EQ(a_logText("dropped"), 0);
  EXPECT_FALSE(a_isLogOpen());
}

TEST(LogTest, OpeningEmptiesOnlyFilesLargerThan50000Bytes) {
  test::TempDir dir;
  for (size_t size : {50000u, 50001u}) {
    const std::string path = dir.write("size.log", std::string(size, 'a'));
    ASSERT_TRUE(a_openLog(path));
    a_logText("x");
    a_closeLog();
    const std::string content = test::readFile(path);
    // At 50000 bytes the old content stays and new lines follow it, so only the first 50000 bytes
    // are compared.
    if (size == 50000u)
      EXPECT_EQ(content.substr(0, 50000), std::string(50000, 'a'));
    else
      EXPECT_EQ(content.find('a'), std::string::npos);
    EXPECT_NE(content.find("\tx\n"), std::string::npos);
  }
  EXPECT_FALSE(a_openLog(dir.str() + "missing-folder/ovk7.log"));
}

TEST(LogTest, ConcurrentWritersNeverInterleave) {
  test::LogCapture log;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < 300; ++i)
        a_log("thread %d line %d %s", t, i, std::string(100, static_cast<char>('a' + t)).c_str());
    });
  for (auto& thread : threads)
    thread.join();
  // \2{99} repeats the captured letter 99 times, 100 in all as each thread wrote, so a character
  // from another thread's line breaks the match.
  const std::regex pattern(R"(\d\d:\d\d:\d\d\.\d\d\d\tthread (\d) line \d+ ([a-d])\2{99})");
  const auto lines = rawLines(log.raw());
  ASSERT_EQ(lines.size(), 1200u);
  for (const std::string& line : lines)
    ASSERT_TRUE(std::regex_match(line, pattern)) << line;
}

TEST(LogTest, BannersAndSystemBlock) {
  test::LogCapture log;
  a_logStartBanner("Demo");
  a_logSystemConfiguration("/opt/demo/");
  a_logStopBanner();
  EXPECT_EQ(log.raw().substr(0, 5), "\n\n\n\n\n");
  // The five leading line breaks make entries 0 to 4 empty, so the banner text starts at index 5.
  const auto lines = log.lines();
  EXPECT_EQ(lines[5], "ovk7 Engine v1.7 started");
  EXPECT_EQ(lines[6], std::string(65, '-'));
  EXPECT_EQ(lines[7], "Application: Demo");
  EXPECT_TRUE(std::regex_match(lines[8], std::regex(R"(Launched on: \d\d\.\d\d\.\d{4}, \d\d:\d\d:\d\d)")));
  EXPECT_EQ(lines[10], "----------------- System configuration --------------------------");
  EXPECT_TRUE(log.contains("    Operating System: "));
  EXPECT_TRUE(log.contains("Free Physical Memory: "));
  EXPECT_TRUE(log.contains("    Application Path: /opt/demo/"));
  EXPECT_EQ(lines[lines.size() - 2], "ovk7 Engine stopped");
}

TEST(AssertTest, SourceLocationAndFunctionNames) {
  EXPECT_STREQ(a_srcLocation("C:\\src\\ovk7\\kernel\\a_types.h", 263), "(a_types.h, line 263)");
  EXPECT_STREQ(a_srcLocation("kernel/a_types.h", 263), "(kernel/a_types.h, line 263)");
  // The return type and parameters are dropped, and T is replaced by the type named after "with";
  // spaces inside template arguments must not split the name.
  const std::pair<const char*, const char*> names[] = {
      {"void aColor::SetNormalRed(float)", "aColor::SetNormalRed"},
      {"static T* aSingleton<T>::getSingleton() [with T = CResManager]", "aSingleton<CResManager>::getSingleton"},
      {"aSingleton<T>::~aSingleton() [with T = GUI::Server]", "aSingleton<GUI::Server>::~aSingleton"},
      {"int main(int, char**)", "main"},
      {"std::vector<int> ns::Foo::bar(const std::map<int, int>&) const", "ns::Foo::bar"},
  };
  for (const auto& [pretty, expected] : names)
    EXPECT_EQ(a_functionName(pretty), expected);
}

TEST(AssertTest, ExceptionTexts) {
  aException plain("red <= 1.f", "aColor::SetNormalRed", "(kernel/a_types.h, line 263)");
  EXPECT_STREQ(plain.text(), "Application generated exception!\nred <= 1.f\n\nCatch stack:\n"
                             "aColor::SetNormalRed (kernel/a_types.h, line 263)");
  // A text that already begins with the report heading is taken as a report under way: the heading
  // and "Catch stack:" are not added again, only one more line with function and location.
  aException report("Application generated exception!\nx", "f", "(a.h, line 1)");
  EXPECT_STREQ(report.text(), "Application generated exception!\nx\nf (a.h, line 1)");
  aException huge(std::string(10000, 'c').c_str(), "f", "l");
  EXPECT_EQ(std::string(huge.text()).size(), 4095u);
}

TEST(AssertTest, SoftAssertionLogsAndGoesOn) {
  test::LogCapture log;
  int value = 1;
  A_ASSERT(value == 2);
  A_ASSERT(value == 1);
  const auto lines = log.lines();
  ASSERT_EQ(lines.size(), 1u);
  // Only a part is sought, because the enclosing namespace before it and the line number after it
  // are left open.
  EXPECT_NE(lines[0].find("AssertTest_SoftAssertionLogsAndGoesOn_Test::TestBody: value == 2 (tests/ovk7/kernel/"
                          "a_log_test.cpp, line "),
            std::string::npos)
      << lines[0];
}

} // namespace

struct NeverMade : aSingleton<NeverMade> {};
struct Made : aSingleton<Made> {};

TEST(SingletonTest, AccessBeforeConstructionLogsOnceAndGivesNull) {
  test::LogCapture log;
  EXPECT_EQ(NeverMade::getSingleton(), nullptr);
  ASSERT_EQ(log.lines().size(), 1u);
  // The type is named as the compiler names it, with the namespace the test's build gives it.
  EXPECT_THAT(log.lines()[0], testing::MatchesRegex("aSingleton<([A-Za-z0-9_]+::)*NeverMade>::getSingleton: "
                                           "ms_Singleton \\(util/a_singleton\\.h, line 40\\)"));
  log.clear();
  {
    // Locals are destroyed in reverse order, so "second" goes first and clears the pointer; the
    // destructor of "first" then logs the single line expected below.
    Made first;
    Made second; // the last constructed wins
    EXPECT_EQ(Made::getSingleton(), &second);
  }
  // The second destructor finds the pointer already cleared by the first.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_THAT(log.lines()[0], testing::MatchesRegex("aSingleton<([A-Za-z0-9_]+::)*Made>::~aSingleton: "
                                           "ms_Singleton \\(util/a_singleton\\.h, line 38\\)"));
}
