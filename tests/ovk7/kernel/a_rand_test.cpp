/*
 * Checks the generator twice: against three known numbers from seed 1, and against its formula,
 * run separately beside it for a thousand steps.
 */
#include "kernel/a_rand.h"

#include <gtest/gtest.h>

TEST(RandTest, ClassicFifteenBitSequence) {
  // x = x * 214013 + 2531011, result (x >> 16) & 0x7FFF.
  a_srand(1);
  EXPECT_EQ(a_rand(), 41);
  EXPECT_EQ(a_rand(), 18467);
  EXPECT_EQ(a_rand(), 6334);
  a_srand(12345);
  std::uint32_t x = 12345;
  for (int i = 0; i < 1000; ++i) {
    x = x * 214013u + 2531011u;
    const int value = a_rand();
    ASSERT_EQ(value, static_cast<int>((x >> 16) & 0x7FFF));
    ASSERT_LE(value, A_RAND_MAX);
  }
}
