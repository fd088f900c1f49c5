/*
 * Checks that a line repeated while an aLogRepeats lives is written at its first occurrence and
 * summed up with a count when the outermost one ends, on its own thread and for a limited number
 * of distinct lines.
 */
#include "kernel/aLogRepeats.h"

#include "kernel/a_log.h"
#include "support/TestSupport.h"
#include "util/a_string.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <thread>

namespace {

using Lines = std::vector<std::string>;

TEST(LogRepeats, RepeatedLinesOfALoadAreWrittenOnceWithACount) {
  test::LogCapture log;
  {
    const aLogRepeats folding;
    for (int i = 0; i < 1000; ++i) {
      a_logText("skipped: x.ini");
      a_log("line %d", i % 2);
    }
    {
      const aLogRepeats inner; // a load inside the load: the outer one counts
      a_logText("skipped: x.ini");
    }
    a_logText("once");
    EXPECT_EQ(log.lines(), (Lines{"skipped: x.ini", "line 0", "line 1", "once"}));
  }
  // The loop's 1000 skips and the inner load's one make 1001, less the one written; "once" never
  // repeated, so it gets no count.
  EXPECT_EQ(log.lines(), (Lines{"skipped: x.ini", "line 0", "line 1", "once", "skipped: x.ini (1000 more times)",
                                "line 0 (499 more times)", "line 1 (499 more times)"}));
  // Outside a load nothing is folded.
  log.clear();
  a_logText("again");
  a_logText("again");
  EXPECT_EQ(log.lines(), (Lines{"again", "again"}));
}

TEST(LogRepeats, OtherThreadsAndDistinctLinesBeyondTheLimitPassUntouched) {
  test::LogCapture log;
  const aLogRepeats folding;
  std::thread([] {
    a_logText("worker");
    a_logText("worker");
  }).join();
  // The <= makes kMaxLines + 1 distinct lines, the last just past the limit.
  for (std::size_t i = 0; i <= aLogRepeats::kMaxLines; ++i)
    a_log("distinct %zu", i);
  a_log("distinct %zu", aLogRepeats::kMaxLines); // not remembered: written again
  a_log("distinct %zu", std::size_t{0});         // remembered: only counted
  const Lines lines = log.lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "worker"), 2);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "distinct 0"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), a_format("distinct %zu", aLogRepeats::kMaxLines)), 2);
}

} // namespace
