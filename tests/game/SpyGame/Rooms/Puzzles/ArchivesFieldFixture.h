#pragma once
// The archives field's route search and dispatcher over plain values: a track grid of 2 x 2
// cells of 100 pixels (entries 100, 150, 200, 250, 300 on both axes) and platforms placed by
// the test.
#include "game/SpyGame/Rooms/Puzzles/CArchivesArea.h"

#include <gtest/gtest.h>

#include <vector>

namespace test {

class ArchivesGridFixture : public ::testing::Test {
protected:
  ArchivesGridFixture() { platforms.reserve(64); }

  // A platform at the point (the list keeps its place: it never grows past 64).
  CArchivesArea::SPlatform& addPlatform(float x, float y, float speed = 0.f, bool rover = false) {
    CArchivesArea::SPlatform platform;
    platform.x = x;
    platform.y = y;
    platform.speed = speed;
    platform.rover = rover;
    platforms.push_back(platform);
    return platforms.back();
  }
  static std::vector<aVector2> pointsOf(const CArchivesArea::Route& route) {
    std::vector<aVector2> points;
    for (const CArchivesArea::SRouteStep& step : route)
      points.push_back(aVector2{step.x, step.y});
    return points;
  }

  CArchivesArea::TrackList rows = CArchivesArea::BuildTracks(100, 2);
  CArchivesArea::TrackList cols = CArchivesArea::BuildTracks(100, 2);
  CArchivesArea::PlatformList platforms;
};

} // namespace test
