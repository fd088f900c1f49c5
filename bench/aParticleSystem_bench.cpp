// Three particle systems of 1,000 live particles each, one frame at a time: the fixed-step
// update alone, and update plus drawing (one batched call per system) in a 1024x768 frame.
// The floor of the frame is the same quads, computed once, sent straight to the render
// device in one call per system; the figure to keep low is the ratio of the frame times.
#include "gfx/aParticleSystem.h"
#include "kernel/aApplication.h"
#include "kernel/a_rand.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kSystems = 3;
constexpr float kFrameSeconds = 1.f / 60.f;

// Particles that live long enough to keep every system full: 1,000 emitted per second, each
// living 3 s, capped at 1,000.
constexpr const char* kDefinition = "max_particles 1000\nfps 60\nemit_per_sec 1000\nparticle_life 3 3\n"
                                    "velocity 20 60\ngravity 5 10\nradial_acc -2 2\ntangential_acc -3 3\n"
                                    "size 1 0.5 0.2\nspin 0 3 0.5\ncolor FFFFC040 00FF4000 0.3 0.2\nblend_mode 1\n";

struct Scene {
  aApplication application;
  std::unique_ptr<aGraphServer> server;
  aImage spark;
  std::vector<std::unique_ptr<aParticleSystem>> systems;

  bool make() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    server = std::make_unique<aGraphServer>(kWidth, kHeight, false, true, "bench", 0, false, false);
    if (server->getErrorCode() != 0)
      return false;
    spark.createBlank(16, 16);
    aImage::LockInfo info;
    if (!spark.lock(info, nullptr, false))
      return false;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        info.SetColorAt(x, y, static_cast<std::uint32_t>(255 - 16 * std::abs(x - 8)) << 24 | 0xFFFFFF);
    spark.unlock();

    a_srand(1);
    const std::string file = std::string(OVK_BENCH_FIXTURES) + "/spark.psys";
    std::ofstream(file) << kDefinition;
    for (int i = 0; i < kSystems; ++i) {
      systems.push_back(std::make_unique<aParticleSystem>(file, nullptr, ""));
      systems.back()->setTexture(&spark, nullptr);
      systems.back()->fireAt({256.f + 256.f * static_cast<float>(i), 384.f});
    }
    for (int frame = 0; frame < 90; ++frame)
      update();
    for (const auto& system : systems)
      if (system->getLiveCount() != static_cast<std::uint32_t>(aParticleSystem::kMaxParticles))
        return false;
    return true;
  }
  void update() {
    for (const auto& system : systems)
      system->update(kFrameSeconds);
  }
};

void BM_ParticleUpdate(benchmark::State& state) {
  Scene scene;
  if (!scene.make()) {
    state.SkipWithError("no graphics device, or the systems did not fill");
    return;
  }
  for (auto _ : state)
    scene.update();
  state.SetItemsProcessed(state.iterations() * kSystems * aParticleSystem::kMaxParticles);
}
BENCHMARK(BM_ParticleUpdate);

void BM_ParticleFrame_UpdateAndRender(benchmark::State& state) {
  Scene scene;
  if (!scene.make()) {
    state.SkipWithError("no graphics device, or the systems did not fill");
    return;
  }
  for (auto _ : state) {
    scene.update();
    scene.server->beginScene();
    for (const auto& system : scene.systems)
      system->render();
    scene.server->endScene();
  }
  state.SetItemsProcessed(state.iterations() * kSystems * aParticleSystem::kMaxParticles);
}
BENCHMARK(BM_ParticleFrame_UpdateAndRender)->Unit(benchmark::kMillisecond);

// The floor: the quads of the systems as they stand, made once, drawn straight through the
// render device with one call per system.
void BM_ParticleFrame_Floor(benchmark::State& state) {
  Scene scene;
  if (!scene.make()) {
    state.SkipWithError("no graphics device, or the systems did not fill");
    return;
  }
  std::vector<platform::Vertex> quads[kSystems];
  std::vector<int> indices;
  for (int q = 0; q < aParticleSystem::kMaxParticles; ++q)
    for (int index : {0, 1, 2, 1, 2, 3})
      indices.push_back(4 * q + index);
  for (int i = 0; i < kSystems; ++i)
    for (const auto* p = scene.systems[static_cast<std::size_t>(i)]->getParticles(); p; p = p->next)
      for (int corner = 0; corner < 4; ++corner) {
        platform::Vertex v;
        v.x = p->position.x + static_cast<float>(corner % 2 ? 8 : -8) * p->size;
        v.y = p->position.y + static_cast<float>(corner / 2 ? 8 : -8) * p->size;
        v.u = static_cast<float>(corner % 2);
        v.v = static_cast<float>(corner / 2);
        quads[i].push_back(v);
      }
  platform::RenderDevice& device = *scene.server->getDevice();
  platform::Texture* texture = scene.spark.getTextureRecord()->texture.get();
  for (auto _ : state) {
    scene.server->beginScene();
    for (const auto& vertices : quads)
      device.drawTriangles(texture, platform::TextureView::Colour, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()), platform::PixelBlend::Additive, true);
    scene.server->endScene();
  }
  state.SetItemsProcessed(state.iterations() * kSystems * aParticleSystem::kMaxParticles);
}
BENCHMARK(BM_ParticleFrame_Floor)->Unit(benchmark::kMillisecond);

} // namespace
