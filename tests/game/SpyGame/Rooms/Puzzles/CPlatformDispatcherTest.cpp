// Destinations over the 2 x 2 track grid (zones of 80 pixels, three by three): snapping to
// the tracks, zones with waiting platforms avoided, occupied points, and a grid too small
// for any zone.
#include "game/SpyGame/Rooms/Puzzles/CPlatformDispatcher.h"

#include "ArchivesFieldFixture.h"
#include "game/SpyGame/Rooms/KitRandom.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <utility>

namespace {

class CPlatformDispatcherTest : public test::ArchivesGridFixture {
protected:
  void SetUp() override {
    std::array<std::uint8_t, kRotatingSeedBlockBytes> block{};
    for (std::size_t i = 0; i < block.size(); ++i)
      block[i] = static_cast<std::uint8_t>(i * 37 + 11);
    SetRotatingSeedBlockForTest(block.data());
  }
  void TearDown() override { SetRotatingSeedBlockForTest(nullptr); }

  static std::pair<float, float> at(const aVector2& point) { return {point.x, point.y}; }
  // Platforms standing on eight crossings, every zone but the lower-right one holding one.
  void occupyAllButTheLastZone(float speed) {
    for (const float y : {100.f, 200.f, 300.f})
      for (const float x : {100.f, 200.f, 300.f})
        if (!(x == 300.f && y == 300.f))
          addPlatform(x, y, speed);
  }

  CPlatformDispatcher dispatcher{rows, cols, platforms};
};

TEST_F(CPlatformDispatcherTest, ZonesAreTheWidestGapAndAMarginWide) {
  ASSERT_TRUE(dispatcher.IsReady());
  EXPECT_EQ(dispatcher.GetZoneWidth(), 80.f);
  EXPECT_EQ(dispatcher.GetZoneHeight(), 80.f);
  const auto& mover = addPlatform(100.f, 100.f);
  dispatcher.PickDestination(mover);
  ASSERT_EQ(dispatcher.GetZones().size(), 9u);
  EXPECT_EQ(dispatcher.GetZones().back().row, 2);
  EXPECT_EQ(dispatcher.GetZones().back().col, 2);
}

TEST_F(CPlatformDispatcherTest, SnapTakesTheNearestEntriesAndNeverACellCentre) {
  const std::pair<aVector2, aVector2> cases[] = {
      {{137.f, 160.f}, {200.f, 150.f}}, // both midpoints: the column moves on to its line
      {{125.f, 125.f}, {200.f, 150.f}}, // ties take the later entry
      {{110.f, 205.f}, {100.f, 200.f}},
      {{300.f, 260.f}, {300.f, 250.f}},
      {{-40.f, 900.f}, {100.f, 300.f}}, // off the grid: its nearest corner
  };
  for (const auto& [point, snapped] : cases)
    EXPECT_EQ(at(dispatcher.Snap(point)), at(snapped)) << point.x << ", " << point.y;
}

TEST_F(CPlatformDispatcherTest, ZonesWithWaitingPlatformsAreAvoided) {
  occupyAllButTheLastZone(0.f);
  const auto& mover = platforms.front();
  const std::set<std::pair<float, float>> lastZone = {{300.f, 300.f}, {250.f, 300.f}, {300.f, 250.f}};
  for (int i = 0; i < 20; ++i)
    EXPECT_TRUE(lastZone.count(at(dispatcher.PickDestination(mover)))) << i;
  for (const CPlatformDispatcher::SZone& zone : dispatcher.GetZones())
    EXPECT_EQ(zone.count == 0, zone.row == 2 && zone.col == 2) << zone.row << ", " << zone.col;
}

TEST_F(CPlatformDispatcherTest, WithEveryPlatformMovingEveryZoneIsACandidate) {
  occupyAllButTheLastZone(40.f);
  std::set<std::pair<float, float>> picked;
  for (int i = 0; i < 40; ++i)
    picked.insert(at(dispatcher.PickDestination(platforms.front())));
  for (const CPlatformDispatcher::SZone& zone : dispatcher.GetZones())
    EXPECT_EQ(zone.count, 0);
  EXPECT_GT(picked.size(), 3u) << "more than the points of one zone";
}

TEST_F(CPlatformDispatcherTest, FourOccupiedTriesGiveAnOccupiedPoint) {
  occupyAllButTheLastZone(0.f);
  // Moving platforms take every point of the free zone without counting in it.
  for (const auto& [x, y] : {std::pair{300.f, 300.f}, {250.f, 300.f}, {300.f, 250.f}})
    addPlatform(x, y, 40.f);
  const aVector2 picked = dispatcher.PickDestination(platforms.front());
  EXPECT_TRUE(picked.x == 300.f || picked.y == 300.f) << picked.x << ", " << picked.y;
  EXPECT_GE(picked.x, 250.f);
  EXPECT_GE(picked.y, 250.f);
}

TEST_F(CPlatformDispatcherTest, WithoutAZoneThePlatformStaysWhereItIs) {
  const CArchivesArea::TrackList single = CArchivesArea::BuildTracks(100, 0); // one line, no cell
  CPlatformDispatcher tiny(single, single, platforms);
  const auto& mover = addPlatform(100.f, 100.f);
  EXPECT_EQ(at(tiny.PickDestination(mover)), at(aVector2{100.f, 100.f}));
  EXPECT_TRUE(tiny.GetZones().empty());

  const CArchivesArea::TrackList none;
  CPlatformDispatcher empty(none, cols, platforms);
  EXPECT_FALSE(empty.IsReady());
  EXPECT_EQ(at(empty.PickDestination(mover)), at(aVector2{100.f, 100.f}));
}

} // namespace
