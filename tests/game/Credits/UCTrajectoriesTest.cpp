// The credits trajectories on their own: the phases of a still position, the trigger and
// end of a curve walk, the ghost curve's fades, random places and the cascade's items.
#include "game/Credits/UCTrajectories.h"
#include "kernel/a_rand.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

#include <vector>

namespace {

using UC::TrajectoryBase;

std::vector<int> run(TrajectoryBase& trajectory, float dt, int updates) {
  std::vector<int> flags;
  for (int i = 0; i < updates; ++i)
    flags.push_back(trajectory.Update(dt));
  return flags;
}

TEST(UCTrPos, EachPhaseTakesOneUpdateWhenItsTimeIsZero) {
  UC::TrPos still;
  still.Reset();
  EXPECT_EQ(run(still, 0.1f, 5), (std::vector<int>{1, 1, 1, 6, 8}));
}

TEST(UCTrPos, FadesUpShowsFadesDownAndWaits) {
  UC::TrPos still;
  for (auto [key, value] : {std::pair{"Position", "12.5 40"}, {"FadeUpTime", "1"}, {"PeriodShow", "0.5"},
                            {"FadeDnTime", "2"}, {"PeriodAfterDn", "0.5"}, {"Unknown", "7"}})
    still.SetParam(key, value);
  still.Reset();
  float x = 0, y = 0;
  still.GetPosition(x, y);
  EXPECT_FLOAT_EQ(x, 12.5f);
  EXPECT_FLOAT_EQ(y, 40.f);
  // Alpha after each half second: up over 1 s, 0.5 s shown, down over 2 s, 0.5 s after.
  const float alphas[] = {0.5f, 1.f, 1.f, 0.75f, 0.5f, 0.25f, 0.f};
  for (float alpha : alphas) {
    EXPECT_EQ(still.Update(0.5f), TrajectoryBase::kRunning);
    EXPECT_FLOAT_EQ(still.GetAlpha(), alpha);
  }
  EXPECT_EQ(still.Update(0.5f), TrajectoryBase::kNextMayStart | TrajectoryBase::kDone);
  EXPECT_EQ(still.ModifyColour(0x80123456), 0x00123456u) << "the colour bits are kept";
}

TEST(UCScaleAlpha, TruncatesAndNeverWraps) {
  EXPECT_EQ(UC::ScaleAlpha(0xFF102030, 0.5f), 0x7F102030u);
  EXPECT_EQ(UC::ScaleAlpha(0xFF102030, 1.f), 0xFF102030u);
  EXPECT_EQ(UC::ScaleAlpha(0xFF102030, -0.5f), 0x00102030u);
  EXPECT_EQ(UC::ScaleAlpha(0xFF102030, 3.f), 0xFF102030u);
}

TEST(UCTrCurve, LetsTheNextBlockGoOnceItMovedItsHeightPlusTheInterval) {
  struct Case {
    const char* interval;
    const char* asPixels;
    int triggerUpdate; // 25 px per update, block 20 px high
  } const cases[] = {{"30", "1", 2}, {"2", "0", 2}, {"3", "0", 3}, {"0", "1", 1}};
  for (const Case& c : cases) {
    UC::TrCurve walk;
    walk.SetParam("Vector", "0 0 0 250");
    walk.SetParam("Speed", "100");
    walk.SetParam("Interval", c.interval);
    walk.SetParam("IntervalAsPix", c.asPixels);
    walk.SetBlockSize(10, 20);
    walk.Reset();
    const std::vector<int> flags = run(walk, 0.25f, 12);
    std::vector<int> expected(12, TrajectoryBase::kRunning);
    expected[c.triggerUpdate - 1] = TrajectoryBase::kNextMayStart;
    expected[9] = TrajectoryBase::kDone;
    expected[10] = expected[11] = TrajectoryBase::kAlreadyDone;
    EXPECT_EQ(flags, expected) << c.interval << " " << c.asPixels;
  }
}

TEST(UCTrCurve, AWalkEndingBeforeItsTriggerStillLetsTheNextBlockGo) {
  UC::TrCurve walk;
  walk.SetParam("Vector", "0 0 0 50");
  walk.SetParam("Speed", "100");
  walk.SetParam("Interval", "100");
  walk.SetParam("IntervalAsPix", "1");
  walk.SetBlockSize(10, 20);
  walk.Reset();
  EXPECT_EQ(run(walk, 0.25f, 3), (std::vector<int>{1, 6, 8}));

  // No curve at all ends at once the same way.
  UC::TrCurve empty;
  test::LogCapture log;
  empty.SetParam("Curve", "data:Curves/none.data");
  EXPECT_TRUE(log.contains("UC::TrCurve: trajectory 'data:Curves/none.data' not found!")) << log.raw();
  empty.Reset();
  EXPECT_EQ(run(empty, 0.25f, 2), (std::vector<int>{6, 8}));
}

TEST(UCTrGhostCurve, TransparentBelowTheScreenFadingInAboveItAndOutAtTheTop) {
  const std::pair<float, float> rows[] = {{900.f, 0.f},  {730.5f, 0.f}, {730.f, 0.f}, {649.f, 0.5f},
                                          {568.f, 1.f},  {300.f, 1.f},  {50.f, 1.f},  {0.f, 0.5f},
                                          {-50.f, 0.f},  {-400.f, 0.f}};
  for (auto [y, alpha] : rows)
    EXPECT_FLOAT_EQ(UC::TrGhostCurve::AlphaAt(y), alpha) << y;

  // The factor comes from the position before each step.
  UC::TrGhostCurve ghost;
  ghost.SetParam("Vector", "0 811 0 0");
  ghost.SetParam("Speed", "81");
  ghost.SetBlockSize(0, 10);
  ghost.Reset();
  const std::uint32_t alphas[] = {0x00, 0x00, 0x7F, 0xFF};
  for (std::uint32_t alpha : alphas) {
    ghost.Update(1.f);
    EXPECT_EQ(ghost.ModifyColour(0xFF336699), alpha << 24 | 0x336699u);
  }
}

TEST(UCTrRandomPos, KeepsTheBlockCentreHalfABlockInsideTheRectangle) {
  UC::TrRandomPos place;
  place.SetParam("Rect", "100 100 300 200");
  place.SetBlockSize(41.9f, 21.f); // halves of the truncated size: 20 and 10
  a_srand(7);
  bool movedX = false, movedY = false;
  float firstX = -1, firstY = -1;
  for (int i = 0; i < 50; ++i) {
    place.Reset();
    float x = 0, y = 0;
    place.GetPosition(x, y);
    EXPECT_GE(x, 120.f);
    EXPECT_LT(x, 280.f);
    EXPECT_GE(y, 110.f);
    EXPECT_LT(y, 190.f);
    if (i == 0)
      firstX = x, firstY = y;
    movedX |= x != firstX;
    movedY |= y != firstY;
  }
  EXPECT_TRUE(movedX && movedY);

  // No room: the left and top edges, without a division by zero.
  place.SetParam("Rect", "100 100 120 105");
  place.Reset();
  float x = 0, y = 0;
  place.GetPosition(x, y);
  EXPECT_FLOAT_EQ(x, 120.f);
  EXPECT_FLOAT_EQ(y, 110.f);
}

TEST(UCTrCascadePos, ItemsStartOnePauseApartAndTheLastOneEndsTheCascade) {
  UC::TrCascadePos cascade;
  for (auto [key, value] : {std::pair{"Position", "5 6"}, {"PeriodShow", "0.6"}, {"ItemsCount", "3"},
                            {"Pause", "1"}})
    cascade.SetParam(key, value);
  EXPECT_EQ(cascade.GetItemCount(), 3u);
  cascade.Reset();
  float x = 0, y = 0;
  cascade.GetPosition(x, y);
  EXPECT_FLOAT_EQ(x, 5.f);
  EXPECT_FLOAT_EQ(y, 6.f);
  // Visible items (alpha bytes of elements 0, 1, 2) after each half-second update. Every
  // item is up on its first update, shown for 0.6 s, down on its fourth and done on its
  // fifth; item i has its first update once i seconds have passed.
  struct Step {
    int flags;
    std::uint32_t alpha[3];
  } const steps[] = {
      {1, {0xFF, 0, 0}}, {1, {0xFF, 0, 0}},    {1, {0xFF, 0xFF, 0}}, {1, {0, 0xFF, 0}},
      {1, {0, 0xFF, 0xFF}}, {1, {0, 0, 0xFF}}, {1, {0, 0, 0xFF}},    {1, {0, 0, 0}},
      {6, {0, 0, 0}},    {8, {0, 0, 0}},
  };
  int at = 0;
  for (const Step& step : steps) {
    ++at;
    EXPECT_EQ(cascade.Update(0.5f), step.flags) << at;
    for (int i = 0; i < 3; ++i) {
      cascade.SetItemIndex(i);
      EXPECT_EQ(cascade.ModifyColour(0xFFFFFFFF) >> 24, step.alpha[i]) << at << " item " << i;
    }
  }
}

TEST(UCTrCascadePos, WithoutAPauseEveryItemRunsAtOnce) {
  UC::TrCascadePos cascade;
  cascade.SetParam("ItemsCount", "2");
  cascade.Reset();
  EXPECT_EQ(cascade.Update(0.1f), 1);
  for (int i = 0; i < 3; ++i) { // more elements than items share the last item
    cascade.SetItemIndex(i);
    EXPECT_EQ(cascade.ModifyColour(0xFF000000), 0xFF000000u) << i;
  }
  cascade.SetParam("ItemsCount", "0");
  EXPECT_EQ(cascade.GetItemCount(), 1u);
}

// A cascade of two thousand million items, a rectangle at the ends of int and a block size
// that is not a number: memory, overflow and a float-to-int conversion that must not happen.
TEST(UCTrajectoriesHostile, CountsAndSizesFromTheScriptStayWithinWhatTheyCanMean) {
  test::LogCapture log;
  UC::TrCascadePos cascade;
  cascade.SetSource("data:credits.ini");
  cascade.SetParam("ItemsCount", "2000000000");
  EXPECT_EQ(cascade.GetItemCount(), 1000u);
  EXPECT_TRUE(log.contains("data:credits.ini: ItemsCount = 2000000000 is not a number in 1..1000, 1000 used"));

  UC::TrRandomPos place;
  place.SetParam("Rect", "-2147483648 -2147483648 2147483647 2147483647");
  for (const float size : {std::nanf(""), INFINITY, 3e9f, -5e9f}) {
    place.SetBlockSize(size, size);
    place.Reset();
    float x = 0, y = 0;
    place.GetPosition(x, y);
    EXPECT_TRUE(std::isfinite(x)) << size;
    EXPECT_TRUE(std::isfinite(y)) << size;
  }
}

} // namespace
