/*
 * Checks aTimer's two modes, its reset and its wait against a fake clock installed for each test,
 * so elapsed times can be compared exactly.
 */
#include "kernel/aTimer.h"

#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace {

TEST(aTimer, MeasuresFromItsStartInBothModes) {
  platform::FakeClock clock;
  platform::ScopedClock scoped(clock);
  clock.advanceNanoseconds(400000); // start 0.4 ms into a millisecond
  aTimer precise(false);
  aTimer coarse(true);
  clock.advanceNanoseconds(1500000);
  EXPECT_DOUBLE_EQ(precise.getTime(), 0.0015);
  EXPECT_EQ(precise.getTimeMs(), 1u);
  // The millisecond timer counts whole milliseconds: 1.4 ms -> 1.9 ms passes one tick edge.
  EXPECT_DOUBLE_EQ(coarse.getTime(), 0.001);
  EXPECT_EQ(coarse.getTimeMs(), 1u);

  clock.advanceSeconds(3725.5);
  precise.reset();
  EXPECT_EQ(precise.getTimeMs(), 0u);
  clock.advanceMilliseconds(16);
  EXPECT_EQ(precise.getTimeMs(), 16u);
}

TEST(aTimer, WaitReturnsOnceTheTimeHasPassed) {
  platform::FakeClock clock;
  platform::ScopedClock scoped(clock);
  aTimer timer(false);
  timer.wait(25);
  // The timer reads the fake clock too, so wait(25) must have moved that clock; the bounds allow
  // an overshoot of less than 2 ms.
  EXPECT_GE(timer.getTime(), 0.025);
  EXPECT_LT(timer.getTime(), 0.027);
}

} // namespace
