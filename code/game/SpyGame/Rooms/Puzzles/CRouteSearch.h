#pragma once
// Routes of the archives field's platforms over the track grid: a depth-first search that
// tries the neighbour nearest to the goal first, backs up from dead ends and remembers them
// for the rest of the search. A move goes from one track entry to the next along a track
// line, and the path never comes back to a position it holds (so every position is entered
// at most once and a search ends after as many steps as the grid has positions). In the
// normal mode waiting platforms other than the rover are obstacles; in the free mode
// platforms are ignored. Positions are compared exactly. Main thread only.
#include "game/SpyGame/Rooms/Puzzles/CArchivesArea.h"

#include <array>
#include <cstdint>
#include <vector>

class CRouteSearch {
public:
  // One position on the current path.
  struct SNode {
    float x = 0.f;
    float y = 0.f;
    int row = -1; // entry indices of the position; -1 off the tracks
    int col = -1;
    // Directions not tried yet from here, in the order left, right, up, down.
    std::array<std::int32_t, 4> untried{};
    std::size_t untriedCount = 0;
    std::int32_t chosen = 0; // the direction taken to the next node
  };

  // The lists are the field's; they must outlive the search.
  CRouteSearch(const CArchivesArea::TrackList& rows, const CArchivesArea::TrackList& cols,
               const CArchivesArea::PlatformList& platforms);

  // Replaces the route with the mover's way to the goal; empty when there is none, when the
  // mover already stands on the goal, or when the goal is no track position. The rover and
  // moving platforms are never obstacles.
  void FindRoute(const CArchivesArea::SPlatform& mover, const aVector2& goal, CArchivesArea::Route& route,
                 bool free);

  // Dead ends of the last search.
  std::size_t GetDeadEndCount() const { return m_DeadEndCount; }

private:
  // A node with the entry indices of its position (looked up when not given).
  SNode MakeNode(float x, float y, int row, int col) const;
  // The next position in the direction and its entry indices; false when the tracks end there.
  bool Neighbour(const SNode& node, std::int32_t direction, float& x, float& y, int& row, int& col) const;
  // A waiting platform other than the mover and the rover stands between the node (not
  // included) and the neighbour (included).
  bool Blocked(const CArchivesArea::SPlatform& mover, const SNode& node, float x, float y,
               std::int32_t direction) const;
  // Cell of the flag grids for a position on the tracks; -1 off them.
  std::ptrdiff_t GridIndex(int row, int col) const;

  const CArchivesArea::TrackList& m_Rows;
  const CArchivesArea::TrackList& m_Cols;
  const CArchivesArea::PlatformList& m_Platforms;
  // By grid position: a dead end of this search, and a position on the current path.
  std::vector<std::uint8_t> m_DeadEnds;
  std::vector<std::uint8_t> m_OnPath;
  std::size_t m_DeadEndCount = 0;
};
