/*
 * Checks the random helpers: a seed word read from a rotating byte block, a draw reseeded with
 * that word, and index orders without direct repeats. The seed tests put in a block with known
 * bytes so that the words can be worked out by hand. The order tests seed a_rand themselves and go
 * through many seeds, and a shared helper checks each result against the rules instead of against
 * fixed numbers.
 */
#include "game/SpyGame/Rooms/KitRandom.h"

#include "kernel/a_rand.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

namespace {

class KitRandomTest : public ::testing::Test {
protected:
  // Runs after a failed assertion too, so a test's own block does not stay set for the tests that
  // follow.
  void TearDown() override { SetRotatingSeedBlockForTest(nullptr); }
};

TEST_F(KitRandomTest, TheRotatingSeedWordNeverRepeatsTheLastOne) {
  std::uint32_t last = GetRotatingSeedWord();
  // 2000 calls go round the 445 word positions of the block more than four times, so the step from
  // its end to its start is covered too.
  for (int i = 0; i < 2000; ++i) {
    const std::uint32_t word = GetRotatingSeedWord();
    ASSERT_NE(word, last) << "call " << i;
    last = word;
  }
  // A block of one repeated byte has a single word: the calls still alternate and end.
  std::array<std::uint8_t, kRotatingSeedBlockBytes> same;
  same.fill(0x5A);
  SetRotatingSeedBlockForTest(same.data());
  last = GetRotatingSeedWord();
  EXPECT_EQ(last, 0x5A5A5A5Au);
  for (int i = 0; i < 10; ++i) {
    const std::uint32_t word = GetRotatingSeedWord();
    ASSERT_NE(word, last);
    last = word;
  }
}

TEST_F(KitRandomTest, TheWordMovesOnByOneByteAndWrapsBeforeTheBlockEnds) {
  std::array<std::uint8_t, kRotatingSeedBlockBytes> block;
  // Each byte holds its offset modulo 256, so a word shows where it was read: offset 0 has the
  // bytes 0, 1, 2, 3, which give 0x03020100 with the low byte first.
  for (std::size_t i = 0; i < block.size(); ++i)
    block[i] = static_cast<std::uint8_t>(i);
  SetRotatingSeedBlockForTest(block.data());
  EXPECT_EQ(GetRotatingSeedWord(), 0x03020100u);
  EXPECT_EQ(GetRotatingSeedWord(), 0x04030201u);
  // Two words are already read, so the loop takes offsets 2 to 443. The next is 444, and 444 - 256
  // = 188 = 0xBC is its low byte. After it the offset returns to 0.
  for (int i = 2; i < 444; ++i)
    GetRotatingSeedWord();
  EXPECT_EQ(GetRotatingSeedWord(), 0xBFBEBDBCu); // offset 444, the last whole word
  EXPECT_EQ(GetRotatingSeedWord(), 0x03020100u);
}

TEST_F(KitRandomTest, RandomWithSeedReseedsWithTheSeedPlusTheWord) {
  std::array<std::uint8_t, kRotatingSeedBlockBytes> block{};
  // The first word of this block is 7, so a seed of 100 must act like a_srand(107).
  block[0] = 7;
  SetRotatingSeedBlockForTest(block.data());
  const int value = RandomWithSeed(100);
  a_srand(107);
  EXPECT_EQ(value, a_rand());
  EXPECT_GE(value, 0);
  EXPECT_LE(value, A_RAND_MAX);
}

// Checks the promises of one draw.
void expectSound(int count, int range, const std::vector<std::int16_t>& exclude, const std::vector<std::int16_t>& out) {
  // These assertions leave only this helper, so a caller's loop goes on to its next draw after a
  // failure.
  ASSERT_EQ(out.size(), static_cast<std::size_t>(count));
  std::vector<int> usable;
  for (int index = 0; index < range; ++index)
    if (std::find(exclude.begin(), exclude.end(), index) == exclude.end())
      usable.push_back(index);
  // A pass is one round through the usable indices, so exclusions make it shorter than range.
  const int perPass = static_cast<int>(usable.size());
  std::vector<int> usage(static_cast<std::size_t>(range), 0);
  for (int i = 0; i < count; ++i) {
    const int index = out[i];
    ASSERT_TRUE(std::find(usable.begin(), usable.end(), index) != usable.end()) << "position " << i;
    // i / perPass is the number of full passes before this position. With 3 usable indices,
    // position 4 lies in pass 1, so its index may have been used at most once before.
    ASSERT_LE(usage[index], i / perPass) << "index " << index << " used twice in a pass";
    if (i > 0) {
      ASSERT_NE(index, out[i - 1]) << "position " << i;
    }
    // An index should not stand at its own position, but the last position of the range is exempt:
    // with range 4, position 3 may hold 3.
    if (index == i && i % range != range - 1) {
      // Only when nothing else was left in this pass.
      int leftOther = 0;
      // Counts the usable indices that could have stood here instead: not i itself, not used up in
      // this pass and not equal to the index just before.
      for (const int other : usable)
        leftOther += other != i && usage[other] <= i / perPass && other != (i > 0 ? out[i - 1] : -1);
      ASSERT_EQ(leftOther, 0) << "own position " << i;
    }
    ++usage[index];
  }
}

TEST_F(KitRandomTest, RandomIndicesKeepEveryPromiseOverManySeedsAndExcludeSets) {
  // 42 lies beyond every range tried, so excluding it must change nothing; the count below skips
  // such values for the same reason.
  const std::vector<std::vector<std::int16_t>> excludes = {{}, {0}, {3}, {1, 2}, {0, 5, 9}, {42}};
  std::vector<std::int16_t> out;
  for (std::uint32_t seed = 1; seed <= 150; ++seed) {
    for (const int range : {2, 3, 4, 6, 10}) {
      for (const auto& exclude : excludes) {
        const int usable = range - static_cast<int>(std::count_if(exclude.begin(), exclude.end(),
                                                                   [range](int e) { return e < range; }));
        // With fewer than two usable indices a longer order would have to repeat one directly; the
        // last test covers that case.
        if (usable < 2)
          continue;
        // One index, then range of them, then two rounds and one more, so that the joins between
        // passes are checked as well.
        for (const int count : {1, range, 2 * range + 1}) {
          SCOPED_TRACE(testing::Message() << "seed " << seed << " range " << range << " count " << count);
          a_srand(seed);
          RandomIndices(count, range, out, &exclude);
          expectSound(count, range, exclude, out);
        }
      }
    }
  }
}

TEST_F(KitRandomTest, RandomIndicesOfAFullPassUseEachIndexAndAvoidTheirOwnPlace) {
  std::vector<std::int16_t> out;
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    a_srand(seed);
    RandomIndices(3, 3, out);
    // Position 2 is left out on purpose: it is the last of the range and may hold 2.
    EXPECT_NE(out[0], 0);
    EXPECT_NE(out[1], 1);
    a_srand(seed);
    // Six positions over three indices are two passes, hence each index exactly twice.
    RandomIndices(6, 3, out);
    for (int index = 0; index < 3; ++index)
      EXPECT_EQ(std::count(out.begin(), out.end(), index), 2);
  }
}

TEST_F(KitRandomTest, RandomIndicesTakeTheOwnIndexWhenNothingElseIsLeft) {
  // With 0 excluded, 1 and 3 first leave only 2 for position 2.
  const std::vector<std::int16_t> exclude = {0};
  std::vector<std::int16_t> out;
  bool sawDeadEnd = false;
  for (std::uint32_t seed = 1; seed <= 300; ++seed) {
    a_srand(seed);
    RandomIndices(4, 4, out, &exclude);
    expectSound(4, 4, exclude, out);
    // Makes sure that the draws really met the start 1, 3, where 2 has to stand at position 2;
    // without it the test could pass and never reach that case.
    sawDeadEnd |= out[0] == 1 && out[1] == 3;
  }
  EXPECT_TRUE(sawDeadEnd);
}

TEST_F(KitRandomTest, RandomIndicesWithoutAnAnswerLogAndGiveNothing) {
  test::LogCapture log;
  // Starts with an entry so that an empty result shows that the call cleared it.
  std::vector<std::int16_t> out = {9};
  const std::vector<std::int16_t> allButOne = {0, 1};
  // The three calls without an answer: no index at all, two positions for the single index 0, and
  // two positions with only 2 left after the exclusions. Each clears the output and logs one line.
  RandomIndices(3, 0, out);
  EXPECT_TRUE(out.empty());
  RandomIndices(2, 1, out);
  EXPECT_TRUE(out.empty());
  RandomIndices(2, 3, out, &allButOne);
  EXPECT_TRUE(out.empty());
  const auto lines = log.lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.rfind("RandomIndices(). No order", 0) == 0; }),
            3);
  // One index once is an answer.
  RandomIndices(1, 3, out, &allButOne);
  EXPECT_EQ(out, (std::vector<std::int16_t>{2}));
  // A count of 0 also clears the output, which still held the 2 from the call before.
  RandomIndices(0, 3, out);
  EXPECT_TRUE(out.empty());
}

} // namespace
