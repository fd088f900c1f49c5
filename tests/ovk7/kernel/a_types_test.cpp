/*
 * Fixes the boundary behaviour of the basic value types and of the lock. Rectangles are compared
 * through a table of pairs, colours through their packed 32-bit value, and refusals are read back
 * from both the exception and the captured log. The lock is tested by its effect, a count that
 * comes out right when threads take turns.
 */
#include "kernel/a_types.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

struct RectCase {
  aRect a, b;
  bool intersects;
  aRect intersection, unite;
};

TEST(aRectTest, IntersectionAndUnionTable) {
  const RectCase cases[] = {
      // Touching edges: no intersection, but the intersection keeps the shared edge with width 0.
      {aRect(0, 0, 10, 10), aRect(10, 0, 5, 5), false, aRect(10, 0, 0, 5), aRect(0, 0, 15, 10)},
      // Apart: all four fields 0.
      {aRect(0, 0, 10, 10), aRect(20, 20, 5, 5), false, aRect(0, 0, 0, 0), aRect(0, 0, 25, 25)},
      {aRect(0, 0, 10, 10), aRect(5, 5, 10, 10), true, aRect(5, 5, 5, 5), aRect(0, 0, 15, 15)},
      {aRect(-5, -5, 10, 10), aRect(0, 0, 2, 2), true, aRect(0, 0, 2, 2), aRect(-5, -5, 10, 10)},
      // Edges computed in 32 bits: 32000 + 1000 does not wrap.
      {aRect(32000, 0, 1000, 10), aRect(32500, 0, 10, 10), true, aRect(32500, 0, 10, 10), aRect(32000, 0, 1000, 10)},
  };
  for (const RectCase& c : cases) {
    EXPECT_EQ(c.a.intersects(c.b), c.intersects);
    EXPECT_EQ(c.b.intersects(c.a), c.intersects);
    EXPECT_EQ(c.a.intersection(c.b), c.intersection);
    EXPECT_EQ(c.a.unite(c.b), c.unite);
  }
}

TEST(aRectTest, ContainsExcludesRightAndBottomEdges) {
  // A width of 10 from 0 takes in 9 but not 10, so two rectangles sharing an edge do not both
  // claim a point on it.
  const aRect r(0, 0, 10, 10);
  EXPECT_TRUE(r.contains(0, 0));
  EXPECT_TRUE(r.contains(9, 9));
  EXPECT_FALSE(r.contains(10, 5));
  EXPECT_FALSE(r.contains(5, 10));
  EXPECT_FALSE(r.contains(-1, 0));
  // The point is cut to 16 bits: 65536 + 5 reads as 5.
  EXPECT_TRUE(r.contains(65536 + 5, 5));
  EXPECT_TRUE(aRect(1, 2, 3, 4) != aRect(1, 2, 3, 5));
  EXPECT_FALSE(aRect(1, 2, 3, 4) != aRect(1, 2, 3, 4));
}

TEST(aColorTest, NormalSettersTruncateAndClampNegatives) {
  struct Case {
    float value;
    std::uint8_t byte;
  };
  // The value is scaled by 255 and cut, not rounded: 0.5 gives 127.5 and so 127, 0.999 gives 254.7
  // and so 254.
  const Case cases[] = {{1.0f, 255}, {0.5f, 127}, {0.0f, 0}, {-0.5f, 0}, {-1.0f, 0}, {0.999f, 254}};
  for (const Case& c : cases) {
    aColor color(0x12345678u);
    color.SetNormalRed(c.value);
    EXPECT_EQ(color.red(), c.byte) << c.value;
    EXPECT_EQ(color.value() & 0xFF00FFFFu, 0x12005678u) << "other channels untouched";
  }
  // Red keeps its FF while alpha, green and blue become 00, 7F and FF, which shows the byte order
  // from the top: alpha, red, green, blue.
  aColor color(0xFFFFFFFFu);
  color.SetNormalAlpha(0.0f);
  color.SetNormalGreen(0.5f);
  color.SetNormalBlue(1.0f);
  EXPECT_EQ(color.value(), 0x00FF7FFFu);
}

TEST(aColorTest, ValueAboveOneThrowsAndLeavesColourUnchanged) {
  test::LogCapture log;
  aColor color(0x80112233u);
  try {
    color.SetNormalAlpha(1.01f);
    FAIL() << "no exception";
  } catch (const aException& e) {
    EXPECT_EQ(std::string(e.text()), "Application generated exception!\nalpha <= 1.f\n\nCatch stack:\n"
                                     "aColor::SetNormalAlpha (kernel/a_types.h, line 261)");
  }
  // The refused 1.01 left the alpha byte at 0x80: a setter that throws has written nothing.
  EXPECT_EQ(color.value(), 0x80112233u);
  EXPECT_THROW(color.SetNormalRed(2.f), aException);
  EXPECT_THROW(color.SetNormalGreen(1.5f), aException);
  EXPECT_THROW(color.SetNormalBlue(1.1f), aException);
  const auto lines = log.lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "aColor::SetNormalAlpha: alpha <= 1.f (kernel/a_types.h, line 261)");
  EXPECT_EQ(lines[1], "aColor::SetNormalRed: red <= 1.f (kernel/a_types.h, line 263)");
  EXPECT_EQ(lines[2], "aColor::SetNormalGreen: green <= 1.f (kernel/a_types.h, line 265)");
  EXPECT_EQ(lines[3], "aColor::SetNormalBlue: blue <= 1.f (kernel/a_types.h, line 267)");
}

TEST(ClampTest, LowIsTestedFirst) {
  EXPECT_EQ(a_clampFloat(5.f, 0.f, 1.f), 1.f);
  EXPECT_EQ(a_clampFloat(-1.f, 0.f, 1.f), 0.f);
  EXPECT_EQ(a_clampFloat(0.25f, 0.f, 1.f), 0.25f);
  // With the bounds swapped the order of tests decides: 0.5 is below the low bound 1 and gives 1,
  // while 2 passes that test and is cut to the high bound 0.
  EXPECT_EQ(a_clampFloat(0.5f, 1.f, 0.f), 1.f);
  EXPECT_EQ(a_clampFloat(2.f, 1.f, 0.f), 0.f);
}

class Counter : public aCriticalSection {
public:
  void add() {
    aScopedLock lock(this);
    // Re-entrant: a locked operation may call another.
    aScopedLock again(this);
    ++value;
  }
  int value = 0;
};

TEST(CriticalSectionTest, IsReentrantAndExcludesOtherThreads) {
  Counter counter;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 10000; ++i)
        counter.add();
    });
  // The count is read without the lock, so the threads must have ended first. 4 x 10000 additions
  // make 40000; a lost update would leave less.
  for (auto& thread : threads)
    thread.join();
  EXPECT_EQ(counter.value, 40000);
}

} // namespace
