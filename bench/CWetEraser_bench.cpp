// The rag dragged 300 pixels along a painted step (one wipe per pixel of the way), against a
// plain loop lowering the same alphas by the same amount under the same mask directly in a
// pixel buffer (the least a wipe must do).
#include "BenchPairs.h"
#include "PuzzlePictureRoom.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Rooms/Puzzles/CWetEraser.h"
#include "game/SpyGame/Rooms/Puzzles/ItemPixels.h"
#include "support/TgaWriter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int kRagWidth = 64;
constexpr int kRagHeight = 40;
constexpr int kStepWidth = 400;
constexpr int kStepHeight = 60;
// The rag starts at the step's left edge and ends with its right edge at 300 + 64 = 364 of the
// step's 400 columns, so its full width stays over the step all the way.
constexpr float kDrag = 300.f;
constexpr double kErase = 0.002;

// Built on the first call and shared by both benchmarks, so neither times the making of the room
// and its pictures.
bench::PuzzlePictureRoom& Steps() {
  static bench::PuzzlePictureRoom room(
      "RoomBase", "", "rag {X=0, Y=0, Image=RAG}\nstep {X=50, Y=100, Image=STEP}\n",
      {{"RAG", test::makeTga(kRagWidth, kRagHeight, [](int, int) { return 0xFFE0E0D0u; })},
       {"STEP", test::makeTga(kStepWidth, kStepHeight, [](int, int) { return 0xFF2E4A3Au; })}});
  return room;
}

void BM_WetEraserDragTo(benchmark::State& state) {
  bench::PuzzlePictureRoom& played = Steps();
  if (!played.ready()) {
    state.SkipWithError("no room");
    return;
  }
  CSpyItem* step = played.room->GetItem("STEP");
  const std::vector<CSpyItem*> steps{step};
  CWetEraser eraser(played.room->GetItem("RAG"), kErase);
  for (auto _ : state) {
    // Starting again at x = 50 gives every iteration the same 300-pixel way. Nothing here repaints
    // the step in between, so its alphas go on from where the last iteration left them, as they do
    // in the plain loop's buffer.
    eraser.StartAt({50.f, 110.f}, steps);
    benchmark::DoNotOptimize(eraser.DragTo({50.f + kDrag, 110.f}, steps));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kDrag));
}

void BM_WetEraserPlainLoop(benchmark::State& state) {
  bench::PuzzlePictureRoom& played = Steps();
  if (!played.ready()) {
    state.SkipWithError("no room");
    return;
  }
  CWetEraser eraser(played.room->GetItem("RAG"), kErase);
  // No drag is started here, so the mask has to be built by hand before it is read. It is indexed
  // by column first, then row.
  eraser.BuildMask();
  const auto& mask = eraser.GetMask();
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kStepWidth) * kStepHeight, 0xFF2E4A3Au);
  for (auto _ : state) {
    // Both ends count, which makes 301 rag positions. The rag's top lies 110 - 100 = 10 rows down
    // the step, hence row + 10 below and min(40, 60 - 10) = 40 rows.
    for (int left = 0; left <= static_cast<int>(kDrag); ++left)
      for (int row = 0; row < std::min(kRagHeight, kStepHeight - 10); ++row)
        for (int column = 0; column < kRagWidth && left + column < kStepWidth; ++column) {
          if (!mask[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)])
            continue;
          std::uint32_t& pixel = pixels[static_cast<std::size_t>(row + 10) * kStepWidth + left + column];
          // Only the alpha changes, the colour bits are kept: an opaque pixel hands 255 / 255 -
          // 0.002 = 0.998 to AlphaByte.
          pixel = (pixel & 0x00FFFFFFu) | std::uint32_t{AlphaByte((pixel >> 24) / 255.0 - kErase)} << 24;
        }
    benchmark::DoNotOptimize(pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kDrag));
}

// The pair finds its two sides by these strings, so they must match the function names registered
// below.
const bool kPair = bench::addPair({"rag dragged 300 px over a step against a plain alpha loop",
                                   {"BM_WetEraserDragTo"},
                                   {"BM_WetEraserPlainLoop"},
                                   3.0});

} // namespace

BENCHMARK(BM_WetEraserDragTo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WetEraserPlainLoop)->Unit(benchmark::kMillisecond);
