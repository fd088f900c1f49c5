// Routes of the archives field on a 30 x 30 cell grid (61 track entries a side) with ten
// waiting platforms: to a far goal, and to a goal no route reaches (a waiting platform's place
// in the normal mode, a cell centre in the free mode), each against a plain breadth-first
// search over the same track graph that treats the same platforms as obstacles. Nearest first
// beats the breadth-first walk to a far goal; with no way there both visit every position,
// and the depth-first search, which weighs every neighbour against the goal and backs up
// through each position, pays more for each.
#include "game/SpyGame/Rooms/Puzzles/CRouteSearch.h"

#include "BenchPairs.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr std::uint32_t kCells = 30;
constexpr std::uint32_t kTile = 100;

struct Field {
  CArchivesArea::TrackList rows = CArchivesArea::BuildTracks(kTile, kCells);
  CArchivesArea::TrackList cols = CArchivesArea::BuildTracks(kTile, kCells);
  CArchivesArea::PlatformList platforms;
  CArchivesArea::SPlatform mover;

  Field() {
    mover.rover = true;
    mover.x = cols.front().coord; // the lower-left corner
    mover.y = rows.back().coord;
    // Ten platforms waiting beside cells across the middle of the hall.
    for (int k = 0; k < 10; ++k) {
      CArchivesArea::SPlatform platform;
      platform.x = cols[static_cast<std::size_t>(6 * k + 1)].coord; // a column midpoint
      platform.y = rows[static_cast<std::size_t>(60 - 6 * k - 2)].coord; // on a row line
      platforms.push_back(platform);
    }
  }
};

Field& field() {
  static Field data;
  return data;
}

enum Goal { kFar, kOccupied, kCellCentre };

aVector2 goalOf(Goal goal) {
  const Field& f = field();
  switch (goal) {
  case kFar: return aVector2{f.cols.back().coord, f.rows[1].coord}; // the upper-right cell's left side
  case kOccupied: return aVector2{f.platforms[9].x, f.platforms[9].y};
  case kCellCentre: return aVector2{f.cols[31].coord, f.rows[31].coord};
  }
  return {};
}

// The track graph as the route search walks it: a move along a line to the next entry; a
// position beside a cell moves only along its line. Waiting platforms block the normal mode.
int plainBfs(const Field& f, aVector2 goal, bool free) {
  const int side = static_cast<int>(f.cols.size());
  const auto index = [&](const CArchivesArea::TrackList& tracks, float coord) {
    return CArchivesArea::FindEntry(tracks, coord);
  };
  std::vector<std::uint8_t> blocked(static_cast<std::size_t>(side * side), 0);
  if (!free)
    for (const CArchivesArea::SPlatform& platform : f.platforms)
      blocked[static_cast<std::size_t>(index(f.rows, platform.y) * side + index(f.cols, platform.x))] = 1;
  const int goalRow = index(f.rows, goal.y), goalCol = index(f.cols, goal.x);
  const int goalCell = goalRow < 0 || goalCol < 0 ? -1 : goalRow * side + goalCol;
  std::vector<int> parent(static_cast<std::size_t>(side * side), -2), queue;
  queue.reserve(parent.size());
  const int start = index(f.rows, f.mover.y) * side + index(f.cols, f.mover.x);
  parent[static_cast<std::size_t>(start)] = -1;
  queue.push_back(start);
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const int at = queue[head];
    if (at == goalCell) {
      int length = 0;
      for (int step = at; parent[static_cast<std::size_t>(step)] >= 0; step = parent[static_cast<std::size_t>(step)])
        ++length;
      return length;
    }
    const int r = at / side, c = at % side;
    const bool rowLine = f.rows[static_cast<std::size_t>(r)].kind == CArchivesArea::kLine;
    const bool colLine = f.cols[static_cast<std::size_t>(c)].kind == CArchivesArea::kLine;
    const int next[4][3] = {{r, c - 1, rowLine}, {r, c + 1, rowLine}, {r - 1, c, colLine}, {r + 1, c, colLine}};
    for (const auto& [nr, nc, open] : next) {
      if (!open || nr < 0 || nc < 0 || nr >= side || nc >= side)
        continue;
      const auto cell = static_cast<std::size_t>(nr * side + nc);
      if (blocked[cell] || parent[cell] != -2)
        continue;
      parent[cell] = at;
      queue.push_back(static_cast<int>(cell));
    }
  }
  return -1;
}

void runSearch(benchmark::State& state, Goal goal, bool free) {
  Field& f = field();
  CRouteSearch search(f.rows, f.cols, f.platforms);
  CArchivesArea::Route route;
  const aVector2 target = goalOf(goal);
  for (auto _ : state) {
    search.FindRoute(f.mover, target, route, free);
    benchmark::DoNotOptimize(route.size());
  }
  state.counters["steps"] = static_cast<double>(route.size());
}

void runBfs(benchmark::State& state, Goal goal, bool free) {
  int length = 0;
  for (auto _ : state) {
    length = plainBfs(field(), goalOf(goal), free);
    benchmark::DoNotOptimize(length);
  }
  state.counters["steps"] = length;
}

void BM_RouteSearchFar(benchmark::State& state) { runSearch(state, kFar, false); }
void BM_RouteSearchFarFree(benchmark::State& state) { runSearch(state, kFar, true); }
void BM_RouteSearchUnreachable(benchmark::State& state) { runSearch(state, kOccupied, false); }
void BM_RouteSearchUnreachableFree(benchmark::State& state) { runSearch(state, kCellCentre, true); }
void BM_TrackBfsFar(benchmark::State& state) { runBfs(state, kFar, false); }
void BM_TrackBfsFarFree(benchmark::State& state) { runBfs(state, kFar, true); }
void BM_TrackBfsUnreachable(benchmark::State& state) { runBfs(state, kOccupied, false); }
void BM_TrackBfsUnreachableFree(benchmark::State& state) { runBfs(state, kCellCentre, true); }

BENCHMARK(BM_RouteSearchFar)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RouteSearchFarFree)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RouteSearchUnreachable)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RouteSearchUnreachableFree)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrackBfsFar)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrackBfsFarFree)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrackBfsUnreachable)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrackBfsUnreachableFree)->Unit(benchmark::kMicrosecond);

const bool kFarPair = bench::addPair({"archives route to a far goal (normal, free) against a BFS of the tracks",
                                      {"BM_RouteSearchFar", "BM_RouteSearchFarFree"},
                                      {"BM_TrackBfsFar", "BM_TrackBfsFarFree"},
                                      1.0,
                                      bench::Clock::Cpu});
const bool kUnreachablePair = bench::addPair({"archives route to no reachable goal against a BFS of the tracks",
                                              {"BM_RouteSearchUnreachable", "BM_RouteSearchUnreachableFree"},
                                              {"BM_TrackBfsUnreachable", "BM_TrackBfsUnreachableFree"},
                                              16.0,
                                              bench::Clock::Cpu});

} // namespace
