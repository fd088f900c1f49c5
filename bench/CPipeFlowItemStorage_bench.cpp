// The liquid of the pipe-flow room from its start until it arrives at the end point, every
// valve open, on the demo's boiler pipes and on a generated 845 x 768 lattice of pipes,
// against a plain 4-neighbour breadth-first flood of the same pixels from the same start
// until it reaches the same point (the least any filling must do).
#include "BenchPairs.h"
#include "PuzzlePictureRoom.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Rooms/Puzzles/CPipeFlow.h"
#include "kernel/a_rand.h"
#include "support/TgaWriter.h"

#include <benchmark/benchmark.h>

#include <deque>
#include <vector>

namespace {

constexpr int kWidth = 845;
constexpr int kHeight = 768;
// The lattice: pipes 12 pixels across every 32 pixels both ways.
constexpr int kPitch = 32;
constexpr int kBore = 12;

bool InLattice(int x, int y) { return x % kPitch < kBore || y % kPitch < kBore; }

bench::PuzzlePictureRoom& Lattice() {
  static bench::PuzzlePictureRoom room(
      "PipeFlow", "[PuzzleData]\nFlowSpeed=1\n",
      "#n_slush_hider1 {X=0, Y=0, Image=HIDER1}\n#n_walls1 {X=0, Y=0, Image=WALLS1}\n"
      "@n_start {X=2, Y=2, Width=1, Height=1}\n@n_end {X=840, Y=2, Width=1, Height=1}\n",
      {{"HIDER1", test::makeTga(kWidth, kHeight, [](int x, int y) { return InLattice(x, y) ? 0xFF402010u : 0u; })},
       {"WALLS1", test::makeTga(kWidth, kHeight, [](int, int) { return 0u; })}});
  return room;
}

bench::PuzzlePictureRoom& Boiler() {
  static bench::PuzzlePictureRoom room("BoilerRoom");
  return room;
}

// Steps from a fresh start until the end point is reached (or nothing moved for a while);
// the steps taken are counted.
void RunStorage(benchmark::State& state, bench::PuzzlePictureRoom& played) {
  auto* room = played.ready() ? dynamic_cast<CPipeFlow*>(played.room) : nullptr;
  if (!room || !room->GetStorage() || !room->GetItem("N_START")) {
    state.SkipWithError("no pipe room (is the demo data built?)");
    return;
  }
  CPipeFlowItemStorage& storage = *room->GetStorage();
  // Every valve open: the liquid goes everywhere it can.
  storage.SetLocks(nullptr);
  const aVector2 start = room->GetItem("N_START")->GetPosition();
  const aVector2 end = room->GetItem("N_END")->GetPosition();
  std::int64_t steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    a_srand(7);
    storage.ResetFlow(start);
    state.ResumeTiming();
    for (int still = 0; still < 50 && !storage.IsPointFilled(end);) {
      still = storage.Step() ? 0 : still + 1;
      ++steps;
    }
  }
  state.counters["steps"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
}

// The same pixels (every opaque hider pixel of every piece), 4-neighbour breadth first.
void RunFlood(benchmark::State& state, bench::PuzzlePictureRoom& played) {
  auto* room = played.ready() ? dynamic_cast<CPipeFlow*>(played.room) : nullptr;
  if (!room || !room->GetStorage() || !room->GetItem("N_START")) {
    state.SkipWithError("no pipe room (is the demo data built?)");
    return;
  }
  std::vector<std::uint8_t> open(static_cast<std::size_t>(kWidth) * kHeight, 0);
  for (const auto& piece : room->GetStorage()->GetPieces()) {
    const aRect rect = piece->HiderRect();
    const PixelCopy& copy = piece->GetStartingCopy();
    for (int y = 0; y < copy.height; ++y)
      for (int x = 0; x < copy.width; ++x)
        if ((copy.pixels[static_cast<std::size_t>(y) * copy.width + x] >> 24) != 0 && rect.x + x < kWidth &&
            rect.y + y < kHeight)
          open[static_cast<std::size_t>(rect.y + y) * kWidth + rect.x + x] = 1;
  }
  const aVector2 start = room->GetItem("N_START")->GetPosition();
  const aVector2 endPoint = room->GetItem("N_END")->GetPosition();
  const int end = static_cast<int>(endPoint.y) * kWidth + static_cast<int>(endPoint.x);
  for (auto _ : state) {
    std::vector<std::uint8_t> filled(open.size(), 0);
    std::deque<int> front{static_cast<int>(start.y) * kWidth + static_cast<int>(start.x)};
    std::int64_t count = 0;
    while (!front.empty() && !filled[static_cast<std::size_t>(end)]) {
      const int at = front.front();
      front.pop_front();
      const int x = at % kWidth, y = at / kWidth;
      for (const auto& [dx, dy] : {std::pair{-1, 0}, {0, 1}, {1, 0}, {0, -1}}) {
        const int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= kWidth || ny >= kHeight)
          continue;
        const auto next = static_cast<std::size_t>(ny) * kWidth + nx;
        if (open[next] && !filled[next]) {
          filled[next] = 1;
          ++count;
          front.push_back(static_cast<int>(next));
        }
      }
    }
    benchmark::DoNotOptimize(count);
  }
}

void BM_PipeFlowStepDemoPipes(benchmark::State& state) { RunStorage(state, Boiler()); }
void BM_PipeFlowFloodDemoPipes(benchmark::State& state) { RunFlood(state, Boiler()); }
void BM_PipeFlowStepLattice(benchmark::State& state) { RunStorage(state, Lattice()); }
void BM_PipeFlowFloodLattice(benchmark::State& state) { RunFlood(state, Lattice()); }

const bool kPairs = bench::addPair({"pipe-flow steps until arrival, demo pipes, against a flood fill",
                                    {"BM_PipeFlowStepDemoPipes"},
                                    {"BM_PipeFlowFloodDemoPipes"},
                                    400.0}) &&
                    bench::addPair({"pipe-flow steps until arrival, 845 x 768 lattice, against a flood fill",
                                    {"BM_PipeFlowStepLattice"},
                                    {"BM_PipeFlowFloodLattice"},
                                    400.0});

} // namespace

BENCHMARK(BM_PipeFlowStepDemoPipes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PipeFlowFloodDemoPipes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PipeFlowStepLattice)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PipeFlowFloodLattice)->Unit(benchmark::kMillisecond);
