// Routes over the 2 x 2 track grid: the nearest neighbour first, dead ends backed out of,
// which platforms block in the normal and the free mode, ties, and goals no route reaches.
#include "game/SpyGame/Rooms/Puzzles/CRouteSearch.h"

#include "ArchivesFieldFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Step = CArchivesArea::SRouteStep;

class CRouteSearchTest : public test::ArchivesGridFixture {
protected:
  CArchivesArea::Route find(const CArchivesArea::SPlatform& mover, aVector2 goal, bool free = false) {
    CArchivesArea::Route route;
    route.push_back(Step{CArchivesArea::kLeft, -1.f, -1.f}); // replaced, never appended to
    search.FindRoute(mover, goal, route, free);
    return route;
  }
  // Every step goes in its direction from where the one before ended, one track entry on,
  // and the last one ends on the goal.
  void expectWalkable(const CArchivesArea::SPlatform& mover, const CArchivesArea::Route& route, aVector2 goal) {
    ASSERT_FALSE(route.empty());
    float x = mover.x, y = mover.y;
    for (const Step& step : route) {
      switch (step.direction) {
      case CArchivesArea::kLeft: EXPECT_TRUE(step.y == y && step.x == x - 50.f); break;
      case CArchivesArea::kRight: EXPECT_TRUE(step.y == y && step.x == x + 50.f); break;
      case CArchivesArea::kUp: EXPECT_TRUE(step.x == x && step.y == y - 50.f); break;
      case CArchivesArea::kDown: EXPECT_TRUE(step.x == x && step.y == y + 50.f); break;
      default: ADD_FAILURE() << "direction " << step.direction;
      }
      x = step.x;
      y = step.y;
    }
    EXPECT_EQ(x, goal.x);
    EXPECT_EQ(y, goal.y);
  }

  CRouteSearch search{rows, cols, platforms};
};

TEST_F(CRouteSearchTest, GoesNearestFirstAlongTheLines) {
  const auto& rover = addPlatform(100.f, 300.f, 0.f, true);
  const CArchivesArea::Route route = find(rover, aVector2{100.f, 150.f});
  ASSERT_EQ(route.size(), 3u);
  const Step expected[] = {{4, 100.f, 250.f}, {4, 100.f, 200.f}, {4, 100.f, 150.f}};
  for (std::size_t i = 0; i < route.size(); ++i) {
    EXPECT_EQ(route[i].direction, expected[i].direction) << i;
    EXPECT_EQ(route[i].x, expected[i].x) << i;
    EXPECT_EQ(route[i].y, expected[i].y) << i;
  }
}

TEST_F(CRouteSearchTest, BacksOutOfDeadEndsAroundAWaitingPlatform) {
  const auto& rover = addPlatform(100.f, 300.f, 0.f, true);
  addPlatform(100.f, 200.f); // waits on the left line, between the rover and the goal
  const aVector2 goal{100.f, 150.f};
  const CArchivesArea::Route route = find(rover, goal);
  expectWalkable(rover, route, goal);
  for (const Step& step : route)
    EXPECT_FALSE(step.x == 100.f && step.y == 200.f) << "through the waiting platform";
  EXPECT_GT(search.GetDeadEndCount(), 0u) << "the way straight up was tried first";
}

TEST_F(CRouteSearchTest, OnlyWaitingPlatformsOtherThanTheRoverBlockAndOnlyInTheNormalMode) {
  struct Case {
    const char* what;
    float speed;
    bool rover;
    bool free;
    bool found;
  };
  const Case cases[] = {
      {"a waiting platform on the goal", 0.f, false, false, false},
      {"the same in the free mode", 0.f, false, true, true},
      {"a waiting rover on the goal", 0.f, true, false, true},
      {"a moving platform on the goal", 50.f, false, false, true},
  };
  for (const Case& c : cases) {
    platforms.clear();
    const auto& mover = addPlatform(300.f, 100.f);
    addPlatform(300.f, 200.f, c.speed, c.rover);
    const CArchivesArea::Route route = find(mover, aVector2{300.f, 200.f}, c.free);
    EXPECT_EQ(!route.empty(), c.found) << c.what;
  }
}

TEST_F(CRouteSearchTest, TiesGoLeftBeforeRightAndUpBeforeDown) {
  const auto& beside = addPlatform(100.f, 150.f);
  EXPECT_EQ(find(beside, aVector2{300.f, 150.f}).front().direction, CArchivesArea::kUp);
  platforms.clear();
  const auto& below = addPlatform(150.f, 100.f);
  EXPECT_EQ(find(below, aVector2{150.f, 300.f}).front().direction, CArchivesArea::kLeft);

  addPlatform(100.f, 100.f); // waits on the left way: the right one is taken
  const aVector2 goal{150.f, 300.f};
  const CArchivesArea::Route route = find(below, goal);
  EXPECT_EQ(route.front().direction, CArchivesArea::kRight);
  expectWalkable(below, route, goal);
}

TEST_F(CRouteSearchTest, NoRouteOnTheGoalOrToAPointOffTheTracks) {
  const auto& mover = addPlatform(200.f, 200.f);
  EXPECT_TRUE(find(mover, aVector2{200.f, 200.f}).empty()) << "already there";
  for (const bool free : {false, true}) {
    // A cell centre lies between the tracks; in the free mode the nearest-first walk would
    // circle round it for ever.
    EXPECT_TRUE(find(mover, aVector2{150.f, 150.f}, free).empty()) << free;
    EXPECT_TRUE(find(mover, aVector2{1000.f, 200.f}, free).empty()) << free;
  }
}

TEST_F(CRouteSearchTest, AMoverBetweenEntriesStartsAlongItsLine) {
  const auto& mover = addPlatform(200.f, 170.f); // half-way up a column line
  const aVector2 goal{300.f, 100.f};
  const CArchivesArea::Route route = find(mover, goal);
  ASSERT_FALSE(route.empty());
  EXPECT_EQ(route.front().direction, CArchivesArea::kUp);
  EXPECT_EQ(route.front().y, 150.f);
  EXPECT_EQ(route.back().x, goal.x);
  EXPECT_EQ(route.back().y, goal.y);
}

} // namespace
