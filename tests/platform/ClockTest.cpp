// The system clock held by an unattended run: it stands while held, frames pass no time then,
// and it goes on from where it stood, the hold's length never counted. Measured against the
// wall clock, so whatever the machine's speed.
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

namespace {

std::uint64_t wallNs() {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

TEST(Clock, AHeldClockStandsPassesNoFrameTimeAndGoesOnFromWhereItStood) {
  platform::Clock& clock = platform::clock();
  const std::uint64_t wallBefore = wallNs();
  const std::uint64_t before = clock.nowNanoseconds();

  platform::setClockHeld(true);
  ASSERT_TRUE(platform::clockHeld());
  const std::uint64_t heldAt = clock.nowNanoseconds();
  platform::setFramesBackToBack(true);
  platform::passFrameTime(500000000ull); // slept out, not passed
  platform::setFramesBackToBack(false);
  clock.sleepMilliseconds(20);
  EXPECT_EQ(clock.nowNanoseconds(), heldAt) << "it stands however long the hold lasts";
  platform::setClockHeld(true);
  EXPECT_EQ(clock.nowNanoseconds(), heldAt) << "holding it again moves nothing";

  platform::setClockHeld(false);
  EXPECT_FALSE(platform::clockHeld());
  const std::uint64_t after = clock.nowNanoseconds();
  const std::uint64_t wallAfter = wallNs();
  EXPECT_GE(after, heldAt) << "it never goes back";
  // The hold lasted at least the half second frame and the 20 ms slept: none of it counts.
  EXPECT_LE(after - before, wallAfter - wallBefore - 520000000ull);

  platform::setFramesBackToBack(true);
  platform::passFrameTime(1000000000ull);
  platform::setFramesBackToBack(false);
  EXPECT_GE(clock.nowNanoseconds(), after + 1000000000ull) << "back to back passes frame time again";
}

} // namespace
