// The puzzle rooms' shuffle against the rule written out with the reference generator: a
// swap with a draw below i + 1 for each element from the second on, and the draw widened by
// further 15-bit draws once a range passes 32767.
#include "game/SpyGame/Rooms/Puzzles/PuzzleRandom.h"

#include "PuzzleRoomFixture.h"
#include "kernel/a_rand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// The rule, from the reference generator.
std::uint32_t ReferenceBelow(test::ReferenceRand& rand, std::uint32_t range) {
  std::uint32_t largest = 0x7FFF;
  std::uint32_t value = static_cast<std::uint32_t>(rand.next());
  while (largest < range && largest != 0xFFFFFFFFu) {
    largest = largest << 15 | 0x7FFF;
    value = value << 15 | static_cast<std::uint32_t>(rand.next());
  }
  return value % range;
}

TEST(PuzzleRandomTest, ShufflesAsTheRuleSaysAndLeavesAPermutation) {
  for (const std::size_t size : {0u, 1u, 2u, 7u, 40u}) {
    std::vector<int> values(size);
    std::iota(values.begin(), values.end(), 0);
    std::vector<int> expected = values;
    test::ReferenceRand reference(2024);
    for (std::size_t i = 1; i < size; ++i)
      std::swap(expected[i], expected[ReferenceBelow(reference, static_cast<std::uint32_t>(i + 1))]);

    a_srand(2024);
    RandomShuffle(values);
    EXPECT_EQ(values, expected) << size;
    std::sort(values.begin(), values.end());
    for (std::size_t i = 0; i < size; ++i)
      EXPECT_EQ(values[i], static_cast<int>(i));
    EXPECT_EQ(a_rand(), reference.next()) << "one draw per element after the first";
  }
}

TEST(PuzzleRandomTest, RangesPastFifteenBitsTakeMoreDraws) {
  struct Case {
    std::uint32_t range;
    int draws;
  };
  for (const Case& c :
       {Case{1, 1}, Case{32767, 1}, Case{32768, 2}, Case{(1u << 30) - 1, 2}, Case{1u << 30, 3}, Case{0xFFFFFFFFu, 3}}) {
    a_srand(99);
    test::ReferenceRand reference(99);
    const std::uint32_t value = RandomBelow(c.range);
    EXPECT_LT(value, c.range);
    EXPECT_EQ(value, ReferenceBelow(reference, c.range)) << c.range;
    test::ReferenceRand counted(99);
    for (int draw = 0; draw < c.draws; ++draw)
      counted.next();
    EXPECT_EQ(a_rand(), counted.next()) << c.range << " takes " << c.draws << " draws";
  }
}

} // namespace
