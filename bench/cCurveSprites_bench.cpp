// One frame of the motel room's gas: the demo swarm (cells of 48 x 48 over 845 x 768, two
// sprites a cell, seven pulse zones) updated and drawn in a 1024x768 frame, while the gas
// stands and while it clears. The floor is the same image drawn at the same places, in the
// same colours, sizes and angles, computed once and drawn directly; the figure to keep low is
// the ratio of the frame times.
#include "BenchPairs.h"
#include "game/SpyGame/Rooms/Puzzles/cCurveSprites.h"
#include "gfx/a_image.h"
#include "kernel/aApplication.h"
#include "kernel/a_rand.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kFrame = 48, kPerCell = 2;
constexpr float kFrameSeconds = 1.f / 60.f;
// The zones where the gas is thickest: x, y, radius, pause, start, speed.
constexpr float kZones[][6] = {{120, 200, 150, 2, 1, 0.5f},   {300, 420, 120, 3, 0.5f, 0.7f},
                               {480, 260, 180, 1.5f, 2, 0.4f}, {640, 560, 140, 2.5f, 1.5f, 0.6f},
                               {760, 180, 110, 2, 0.2f, 0.8f}, {200, 640, 160, 1, 1, 0.5f},
                               {560, 700, 100, 3, 0.7f, 0.9f}};

struct Scene {
  aApplication application;
  std::unique_ptr<aGraphServer> server;
  aImage puff;
  cCurveSprites swarm;

  bool make() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    server = std::make_unique<aGraphServer>(kWidth, kHeight, false, true, "bench", 0, false, false);
    if (server->getErrorCode() != 0)
      return false;
    puff.createBlank(64, 64);
    aImage::LockInfo info;
    if (!puff.lock(info, nullptr, false))
      return false;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const float fall = 1.f - std::hypot(static_cast<float>(x) - 32.f, static_cast<float>(y) - 32.f) / 32.f;
        info.SetColorAt(x, y, static_cast<std::uint32_t>(std::max(0.f, fall) * 160.f) << 24 | 0x9AA890);
      }
    puff.unlock();
    for (const auto& zone : kZones)
      swarm.AddZone(zone[0], zone[1], zone[2], zone[3], zone[4], zone[5]);
    a_srand(1);
    swarm.Build(kFrame, kFrame, aRect(0, 0, 845, 768), kPerCell, &puff);
    swarm.SetClearPoint(820.f, 300.f);
    swarm.SetPosition(90.f, 0.f);
    return !swarm.GetSprites().empty();
  }
  void frame() {
    server->beginScene();
    swarm.Render();
    server->endScene();
  }
};

void BM_GasFrame_Standing(benchmark::State& state) {
  Scene scene;
  if (!scene.make()) {
    state.SkipWithError("no graphics device");
    return;
  }
  for (auto _ : state) {
    scene.swarm.Update(kFrameSeconds);
    scene.frame();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(scene.swarm.GetSprites().size()));
}
BENCHMARK(BM_GasFrame_Standing)->Unit(benchmark::kMillisecond);

void BM_GasFrame_Clearing(benchmark::State& state) {
  Scene scene;
  if (!scene.make()) {
    state.SkipWithError("no graphics device");
    return;
  }
  scene.swarm.StartClearing();
  for (auto _ : state) {
    if (scene.swarm.Update(kFrameSeconds)) {
      // Cleared: the gas comes back and clears again, as a retry of the room does.
      scene.swarm.SetPosition(90.f, 0.f);
      scene.swarm.StartClearing();
    }
    scene.frame();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(scene.swarm.GetSprites().size()));
}
BENCHMARK(BM_GasFrame_Clearing)->Unit(benchmark::kMillisecond);

// The floor: the standing swarm's draws as they are after one update, made once.
void BM_GasFrame_Floor(benchmark::State& state) {
  Scene scene;
  if (!scene.make()) {
    state.SkipWithError("no graphics device");
    return;
  }
  scene.swarm.Update(kFrameSeconds);
  struct Draw {
    aVector2 position, scale;
    float angle;
    std::uint32_t argb;
  };
  std::vector<Draw> draws;
  for (const cCurveSprites::SSprite& s : scene.swarm.GetSprites()) {
    const auto grey = static_cast<std::uint32_t>(s.brightness * 255.f);
    draws.push_back({{s.x - s.centreX * s.scale, s.y - s.centreY * s.scale},
                     {s.scale, s.scale},
                     s.angle,
                     static_cast<std::uint32_t>(s.alpha * 255.f) << 24 | grey << 16 | grey << 8 | grey});
  }
  const aRect whole(0, 0, scene.puff.getWidth(), scene.puff.getHeight());
  for (auto _ : state) {
    scene.server->beginScene();
    for (const Draw& d : draws)
      scene.puff.draw(d.position, whole, d.argb, &d.scale, d.angle, nullptr, false);
    scene.server->endScene();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(draws.size()));
}
BENCHMARK(BM_GasFrame_Floor)->Unit(benchmark::kMillisecond);

// The swarm's own work (its update, the colour and place of every puff) should stay small
// beside the draws themselves.
const bool kPairs = bench::addPair({"gas swarm frame (update and draw, standing) against the same draws made directly",
                                    {"BM_GasFrame_Standing"},
                                    {"BM_GasFrame_Floor"},
                                    1.3}) &&
                    bench::addPair({"gas swarm frame (update and draw, clearing) against the standing swarm's draws",
                                    {"BM_GasFrame_Clearing"},
                                    {"BM_GasFrame_Floor"},
                                    1.3});

} // namespace
