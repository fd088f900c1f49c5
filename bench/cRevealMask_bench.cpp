// The reveal mask's RevealAt on a 512 x 512 picture, the beam moving a little each frame as
// a flashlight does, against a plain squared-distance loop over the same pixels that only
// counts the pixels inside the circle (the least any reveal must do).
#include "BenchPairs.h"
#include "game/SpyGame/Rooms/cRevealMask.h"
#include "gfx/aGraphServer.h"
#include "gfx/a_image.h"
#include "kernel/aApplication.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int kSide = 512;
constexpr float kRadius = 90.f;

// The beam's centre for frame i: a slow circle around the middle of the picture.
float beamX(std::int64_t frame) { return 256.f + static_cast<float>(frame % 64) * 2.f; }
constexpr float kBeamY = 240.f;

void BM_RevealMaskRevealAt(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  aApplication application;
  aGraphServer server(64, 48, false, true, "bench", 0, false, false);
  if (server.getErrorCode() != 0) {
    state.SkipWithError("no graphics device");
    return;
  }
  aImage image(kSide, kSide);
  cRevealMask mask;
  if (!mask.Init(&image, 0, 0.f, 0.f)) {
    state.SkipWithError("cannot lock the picture");
    return;
  }
  std::int64_t frame = 0;
  for (auto _ : state) {
    mask.RevealAt(beamX(frame++), kBeamY, kRadius);
    benchmark::DoNotOptimize(mask.IsDirty());
  }
  state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

void BM_SquaredDistanceLoop(benchmark::State& state) {
  std::int64_t frame = 0;
  for (auto _ : state) {
    const float x = beamX(frame++);
    int inside = 0;
    for (int row = 0; row < kSide; ++row)
      for (int column = 0; column < kSide; ++column) {
        const float dx = static_cast<float>(column) - x;
        const float dy = static_cast<float>(row) - kBeamY;
        inside += dx * dx + dy * dy < kRadius * kRadius ? 1 : 0;
      }
    benchmark::DoNotOptimize(inside);
  }
  state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

const bool kPair = bench::addPair({"reveal mask on 512 x 512 against a squared-distance loop",
                                   {"BM_RevealMaskRevealAt"},
                                   {"BM_SquaredDistanceLoop"},
                                   16.0});

} // namespace

BENCHMARK(BM_RevealMaskRevealAt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SquaredDistanceLoop)->Unit(benchmark::kMicrosecond);
