// Route search on 256 x 256 one-bit path maps (an open floor, a maze, and a diagonal wall
// that joins its two sides only corner to corner, so the search fails after expanding a
// whole side), against a textbook A* (std::priority_queue, the same 8 directions and corner
// rule) on the same grids; and the region numbering against a plain BFS flood fill. Each
// pair adds up its three scenes.
#include "util/a_PathfindMap.h"

#include "BenchPairs.h"
#include "ovk7/util/PathMapFiles.h"

#include <benchmark/benchmark.h>

#include <climits>
#include <filesystem>
#include <queue>
#include <random>
#include <string>
#include <unistd.h>

namespace {

// Cells along each side of the square grids. The flat arrays below hold cell (x, y) at y * kSide +
// x, 65,536 cells in all.
constexpr int kSide = 256;
// The pairs' goals (ours over the floor's CPU time).
constexpr double kSearchGoal = 1.0;
constexpr double kPresearchGoal = 1.0;

// A grid as text, read as rows[y][x] with '#' for a blocked cell, and the two ends of the route to
// search.
struct Scene {
  std::vector<std::string> rows;
  int fromX, fromY, toX, toY;
};

Scene openFloor() { return Scene{test::openRows(kSide, kSide), 2, 3, 250, 252}; }

// A perfect maze carved between the odd cells.
Scene maze() {
  // Starts as solid wall; the loop below carves cells out of it.
  std::vector<std::string> rows(kSide, std::string(kSide, '#'));
  // A fixed seed, with the raw output reduced by % rather than by a library distribution, gives
  // the same maze on every run and platform.
  std::mt19937 random(5);
  // The path back to the start. Carving goes depth first with this stack in place of recursion,
  // which could run thousands of calls deep.
  std::vector<std::pair<int, int>> stack = {{1, 1}};
  rows[1][1] = '.';
  const int steps[4][2] = {{2, 0}, {-2, 0}, {0, 2}, {0, -2}};
  while (!stack.empty()) {
    // A copy, not a reference: the push_back below may move the stack's elements.
    const auto [x, y] = stack.back();
    std::vector<int> open;
    for (int k = 0; k < 4; ++k) {
      const int nx = x + steps[k][0], ny = y + steps[k][1];
      // Only cells still solid qualify, so no cell is entered twice and the maze has no loops. The
      // limits keep x and y within 1 to 253, which leaves a wall all round and makes (253, 253)
      // the last cell that can be carved.
      if (nx > 0 && ny > 0 && nx < kSide - 2 && ny < kSide - 2 && rows[ny][nx] == '#')
        open.push_back(k);
    }
    // A dead end: step back to the cell before and try its other neighbours.
    if (open.empty()) {
      stack.pop_back();
      continue;
    }
    const int k = open[random() % open.size()];
    // Half the step is the wall between the two cells: from (1, 1) with step (2, 0), this opens
    // (2, 1) and the next line (3, 1).
    rows[y + steps[k][1] / 2][x + steps[k][0] / 2] = '.';
    rows[y + steps[k][1]][x + steps[k][0]] = '.';
    stack.push_back({x + steps[k][0], y + steps[k][1]});
  }
  return Scene{rows, 1, 1, 253, 253};
}

// Blocked cells where x + y = 255: 8-connected across, but every diagonal step over the
// line has both corners blocked.
Scene diagonalPinch() {
  std::vector<std::string> rows = test::openRows(kSide, kSide);
  // The two ends lie on opposite sides, at sums 20 and 490. A step from (100, 154) to (101, 155)
  // would cross, but its corners (101, 154) and (100, 155) both sum to 255 and are blocked.
  for (int x = 0; x < kSide; ++x)
    rows[kSide - 1 - x][x] = '#';
  return Scene{rows, 10, 10, 245, 245};
}

// One grid in the forms both sides need: the game's map and finder, and flat bytes for the
// textbook versions.
struct LoadedScene {
  Scene scene;
  aPathfindMap map;
  aPathfinder finder;
  std::vector<std::uint8_t> blocked; // after the frame is blocked
};

std::unique_ptr<LoadedScene> load(Scene scene) {
  auto loaded = std::make_unique<LoadedScene>();
  loaded->scene = std::move(scene);
  // The user id in the name keeps users of one machine out of each other's folders.
  const auto folder = std::filesystem::temp_directory_path() / ("ovk7-bench-" + std::to_string(getuid()));
  std::filesystem::create_directories(folder);
  const std::string path = test::writePathMap((folder / "bench.map").string(), loaded->scene.rows);
  if (!loaded->map.Load(path))
    return nullptr;
  loaded->finder.Init(loaded->map, 8, true, true, 1);
  // Taken from the loaded map rather than from the rows, so the textbook search and the fill see
  // the very walls the map holds.
  for (const std::uint8_t cell : loaded->map.GetCells())
    loaded->blocked.push_back(cell == aPathfindMap::GetFormat().blockedValue ? 1 : 0);
  return loaded;
}

// A* with costs 10 and 14, the octile distance, a closed set and lazy deletion.
bool textbookAStar(const std::vector<std::uint8_t>& blocked, int fromX, int fromY, int toX, int toY,
                   std::vector<int>& route) {
  // The four straight steps come first and the diagonals after them, so k >= 4 below means a
  // diagonal.
  const int dx[8] = {0, 1, 0, -1, 1, 1, -1, -1}, dy[8] = {-1, 0, 1, 0, -1, 1, 1, -1};
  // From (2, 3) to (250, 252) the distances are 248 and 249, giving 10 * 249 + 4 * 248 = 3482. It
  // never exceeds the true cost, so a closed cell's cost is final.
  const auto heuristic = [&](int x, int y) {
    const int ax = std::abs(x - toX), ay = std::abs(y - toY);
    return 10 * std::max(ax, ay) + 4 * std::min(ax, ay);
  };
  // INT_MAX marks a cell not reached yet, and parent -1 ends the walk back at the start.
  std::vector<int> g(blocked.size(), INT_MAX), parent(blocked.size(), -1);
  std::vector<std::uint8_t> closed(blocked.size(), 0);
  using Entry = std::pair<int, int>; // f, position
  // std::greater puts the smallest f on top; equal ones come out by lower position.
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  const int start = fromY * kSide + fromX, goal = toY * kSide + toX;
  g[start] = 0;
  open.push({heuristic(fromX, fromY), start});
  while (!open.empty()) {
    const int current = open.top().second;
    open.pop();
    // A cell is pushed again whenever a cheaper way to it turns up, and its older entries stay in
    // the heap. The cheapest comes out first; the rest are dropped here.
    if (closed[current])
      continue;
    closed[current] = 1;
    if (current == goal) {
      route.clear();
      // The route runs from the goal back to the start, both included.
      for (int at = goal; at != -1; at = parent[at])
        route.push_back(at);
      return true;
    }
    const int x = current % kSide, y = current / kSide;
    for (int k = 0; k < 8; ++k) {
      const int nx = x + dx[k], ny = y + dy[k];
      if (nx < 0 || ny < 0 || nx >= kSide || ny >= kSide)
        continue;
      const int next = ny * kSide + nx;
      if (blocked[next] || closed[next])
        continue;
      // A diagonal is refused only when both cells beside it are blocked; one free corner lets it
      // pass.
      if (k >= 4 && blocked[y * kSide + nx] && blocked[ny * kSide + x])
        continue;
      const int cost = g[current] + (k >= 4 ? 14 : 10);
      if (cost < g[next]) {
        g[next] = cost;
        parent[next] = current;
        open.push({cost + heuristic(nx, ny), next});
      }
    }
  }
  // The heap ran dry, so every cell within reach was expanded. The route is left as the caller
  // passed it.
  return false;
}

// The order has to match the indices 0, 1 and 2 given in OVK_SCENES.
Scene (*const kScenes[])() = {openFloor, maze, diagonalPinch};

// Loads a grid at its first use and keeps it for the rest of the run, so both sides of a pair work
// on the same one and loading stays outside the timed loops.
LoadedScene& scene(int index) {
  static std::unique_ptr<LoadedScene> loaded[3];
  if (!loaded[index])
    loaded[index] = load(kScenes[index]());
  return *loaded[index];
}

void BM_PathfinderSearch(benchmark::State& state, int index) {
  LoadedScene& s = scene(index);
  aPathfindResult route;
  bool found = false;
  for (auto _ : state) {
    found = s.finder.Search(route, s.scene.fromX, s.scene.fromY, s.scene.toX, s.scene.toY, 1, 8000);
    benchmark::DoNotOptimize(route.raw.data());
  }
  // Shown beside the times, so that a reader can check that both searches agree on whether a route
  // exists.
  state.counters["found"] = found;
  state.counters["route cells"] = static_cast<double>(route.raw.size());
}

void BM_TextbookAStar(benchmark::State& state, int index) {
  LoadedScene& s = scene(index);
  std::vector<int> route;
  bool found = false;
  for (auto _ : state) {
    found = textbookAStar(s.blocked, s.scene.fromX, s.scene.fromY, s.scene.toX, s.scene.toY, route);
    benchmark::DoNotOptimize(route.data());
  }
  state.counters["found"] = found;
  state.counters["route cells"] = static_cast<double>(route.size());
}

void BM_Presearch(benchmark::State& state, int index) {
  LoadedScene& s = scene(index);
  for (auto _ : state) {
    s.map.Presearch();
    benchmark::DoNotOptimize(s.map.GetGroup(1, 1));
  }
}

// Numbers the 8-connected regions of the free cells with a queue.
void BM_BfsFloodFill(benchmark::State& state, int index) {
  LoadedScene& s = scene(index);
  std::vector<std::uint8_t> groups(s.blocked.size());
  // Room for every cell is enough: a cell is numbered as it is queued, so it enters only once.
  std::vector<int> queue(s.blocked.size());
  for (auto _ : state) {
    std::fill(groups.begin(), groups.end(), 0);
    std::uint8_t group = 0;
    for (std::size_t seed = 0; seed < s.blocked.size(); ++seed) {
      if (s.blocked[seed] || groups[seed])
        continue;
      // Numbers start at 1, since 0 means not numbered yet, and stop at 253: any further regions
      // share that number.
      group = static_cast<std::uint8_t>(std::min(group + 1, 253));
      std::size_t head = 0, tail = 0;
      queue[tail++] = static_cast<int>(seed);
      groups[seed] = group;
      while (head < tail) {
        const int at = queue[head++], x = at % kSide, y = at / kSide;
        // The ranges are clipped at the grid's edges. There is no corner rule here, unlike in the
        // search, so the fill passes through the pinch's diagonal wall and gives both sides one
        // number.
        for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, kSide - 1); ++ny)
          for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, kSide - 1); ++nx) {
            const int next = ny * kSide + nx;
            if (!s.blocked[next] && !groups[next]) {
              groups[next] = group;
              queue[tail++] = next;
            }
          }
      }
    }
    benchmark::DoNotOptimize(groups.data());
  }
}

} // namespace

// One benchmark per scene, so that each has its own times in the pairs' table.
#define OVK_SCENES(function)                                                                                   \
  BENCHMARK_CAPTURE(function, open, 0)->Unit(benchmark::kMicrosecond);                                         \
  BENCHMARK_CAPTURE(function, maze, 1)->Unit(benchmark::kMicrosecond);                                         \
  BENCHMARK_CAPTURE(function, pinch, 2)->Unit(benchmark::kMicrosecond)

OVK_SCENES(BM_PathfinderSearch);
OVK_SCENES(BM_TextbookAStar);
OVK_SCENES(BM_Presearch);
OVK_SCENES(BM_BfsFloodFill);

namespace {

// Builds the names BENCHMARK_CAPTURE gives, function/case, so these have to follow the case names
// in OVK_SCENES.
std::vector<std::string> EveryScene(const std::string& function) {
  return {function + "/open", function + "/maze", function + "/pinch"};
}

const bool kSearchPair = bench::addPair({"path map route search (open, maze, pinch) against a textbook A*",
                                         EveryScene("BM_PathfinderSearch"), EveryScene("BM_TextbookAStar"),
                                         kSearchGoal, bench::Clock::Cpu});
const bool kPresearchPair = bench::addPair({"path map regions numbered (open, maze, pinch) against a BFS fill",
                                            EveryScene("BM_Presearch"), EveryScene("BM_BfsFloodFill"),
                                            kPresearchGoal, bench::Clock::Cpu});

} // namespace
