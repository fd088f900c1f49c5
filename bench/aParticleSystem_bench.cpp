// Three particle systems of 1,000 live particles each, one frame at a time: the fixed-step
// update alone, and update plus drawing (one batched call per system) in a 1024x768 frame.
// The floor of the frame is the same quads, computed once, sent straight to the render
// device in one call per system; the figure to keep low is the ratio of the frame times.
#include "BenchPairs.h"
#include "gfx/aParticleSystem.h"
#include "kernel/aApplication.h"
#include "kernel/a_rand.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

namespace {

// The frame size that the graphics server, the backdrops and the direct SDL target share, so both
// sides of a pair fill the same number of pixels.
constexpr int kWidth = 1024, kHeight = 768;
constexpr int kSystems = 3;
// One frame of time, the same step as the definition's fps 60.
constexpr float kFrameSeconds = 1.f / 60.f;

// Particles that live long enough to keep every system full: 1,000 emitted per second, each
// living 3 s, capped at 1,000.
constexpr const char* kDefinition = "max_particles 1000\nfps 60\nemit_per_sec 1000\nparticle_life 3 3\n"
                                    "velocity 20 60\ngravity 5 10\nradial_acc -2 2\ntangential_acc -3 3\n"
                                    "size 1 0.5 0.2\nspin 0 3 0.5\ncolor FFFFC040 00FF4000 0.3 0.2\nblend_mode 1\n";

// What every benchmark here starts from: a device, a spark picture and the full particle systems.
// The member order matters, because destruction runs backwards: the systems go before the spark
// they point to, and the spark before the server and the application.
struct Scene {
  aApplication application;
  std::unique_ptr<aGraphServer> server;
  aImage spark;
  std::vector<std::unique_ptr<aParticleSystem>> systems;

  // Builds the scene and runs it until the systems are full. On false the scene is not fit to
  // measure, and the callers skip the benchmark.
  bool make() {
    // The last argument, 0, leaves a driver already set in the environment in place. This has to
    // come before the server is made, which opens the video.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    server = std::make_unique<aGraphServer>(kWidth, kHeight, false, true, "bench", 0, false, false);
    if (server->getErrorCode() != 0)
      return false;
    spark.createBlank(16, 16);
    aImage::LockInfo info;
    if (!spark.lock(info, nullptr, false))
      return false;
    // White pixels whose alpha peaks in column 8 and falls by 16 a column, alike in every row: 255
    // at x = 8, 127 at x = 0, 143 at x = 15.
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        info.SetColorAt(x, y, static_cast<std::uint32_t>(255 - 16 * std::abs(x - 8)) << 24 | 0xFFFFFF);
    spark.unlock();

    // A fixed seed, set afresh for each scene, so that the game's random numbers start from the
    // same point in every benchmark.
    a_srand(1);
    const std::string file = std::string(OVK_BENCH_FIXTURES) + "/spark.psys";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the systems below open it.
    std::ofstream(file) << kDefinition;
    for (int i = 0; i < kSystems; ++i) {
      systems.push_back(std::make_unique<aParticleSystem>(file, nullptr, ""));
      systems.back()->setTexture(&spark, nullptr);
      // The systems stand at x = 256, 512 and 768, halfway down the frame.
      systems.back()->fireAt({256.f + 256.f * static_cast<float>(i), 384.f});
    }
    // 90 frames are 1.5 s, in which 1,000 a second would make 1,500 particles, past the cap of
    // 1,000. With a life of 3 s none has died by then, so the systems stay full.
    for (int frame = 0; frame < 90; ++frame)
      update();
    // The item counts and the floors' index lists assume kMaxParticles in each system, so a system
    // that is not full fails the scene.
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
  // Items are particles, so the reported rate is particles updated per second over the three
  // systems.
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
// Takes the particles as make() left them and never updates them, so the loop times only the
// scene's begin and end and three device calls.
void BM_ParticleFrame_Floor(benchmark::State& state) {
  Scene scene;
  if (!scene.make()) {
    state.SkipWithError("no graphics device, or the systems did not fill");
    return;
  }
  std::vector<platform::Vertex> quads[kSystems];
  std::vector<int> indices;
  // Two triangles a quad, (0, 1, 2) and (1, 2, 3), offset by four vertices for each quad: quad 2
  // gives 8, 9, 10, 9, 10, 11. One list serves all systems, as each has its own vertices counted
  // from 0.
  for (int q = 0; q < aParticleSystem::kMaxParticles; ++q)
    for (int index : {0, 1, 2, 1, 2, 3})
      indices.push_back(4 * q + index);
  for (int i = 0; i < kSystems; ++i)
    for (const auto* p = scene.systems[static_cast<std::size_t>(i)]->getParticles(); p; p = p->next)
      for (int corner = 0; corner < 4; ++corner) {
        platform::Vertex v;
        // The low bit of the corner picks left or right and the high bit top or bottom, so corners
        // 0 to 3 run top left, top right, bottom left, bottom right, as the indices expect. The
        // 16-pixel spark reaches 8 pixels each way, times the particle's size.
        v.x = p->position.x + static_cast<float>(corner % 2 ? 8 : -8) * p->size;
        v.y = p->position.y + static_cast<float>(corner / 2 ? 8 : -8) * p->size;
        v.u = static_cast<float>(corner % 2);
        v.v = static_cast<float>(corner / 2);
        quads[i].push_back(v);
      }
  platform::RenderDevice& device = *scene.server->getDevice();
  // A plain pointer into the spark's record: the scene has to outlive the loop that draws with it.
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
// The pair sits within a tenth of its goal, about as much as one run moves from the next: in
// turns.
const bool kFramePair = bench::addTurns({"particle frame against the same quads to the device",
                                         {"BM_ParticleFrame_UpdateAndRender"},
                                         {"BM_ParticleFrame_Floor"},
                                         1.25,
                                         bench::Clock::Real},
                                        BM_ParticleFrame_UpdateAndRender, BM_ParticleFrame_Floor,
                                        benchmark::kMillisecond);

// A busy room frame: a 1024x768 backdrop under the three systems, updated and drawn through
// the graphics server and presented.
void BM_BusyRoomFrame_GraphServer(benchmark::State& state) {
  Scene scene;
  if (!scene.make()) {
    state.SkipWithError("no graphics device, or the systems did not fill");
    return;
  }
  // Declared after the scene, so that it is destroyed while the graphics server still exists.
  aImage backdrop;
  backdrop.createBlank(kWidth, kHeight);
  for (auto _ : state) {
    scene.update();
    scene.server->beginScene();
    // Drawn before the systems, so that the sparks land on top of it.
    backdrop.drawAt(0, 0, 0xFFFFFFFF, nullptr, 0.f, nullptr);
    for (const auto& system : scene.systems)
      system->render();
    scene.server->endScene();
  }
  state.SetItemsProcessed(state.iterations() * kSystems * aParticleSystem::kMaxParticles);
}
BENCHMARK(BM_BusyRoomFrame_GraphServer)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the backdrop and the systems' quads as they stand, made once, sent straight to
// SDL (one geometry call per texture and system) into a target that is then presented.
void BM_BusyRoomFrame_DirectSdl(benchmark::State& state) {
  // Filled from a scene that ends with the block below. The vertices are copies, so they outlast
  // the particles, and the game's device is gone before SDL is opened for the floor.
  std::vector<std::vector<SDL_Vertex>> systems;
  {
    Scene scene;
    if (!scene.make()) {
      state.SkipWithError("no graphics device, or the systems did not fill");
      return;
    }
    for (const auto& system : scene.systems) {
      // This reference holds only until the next emplace_back, which may move the outer vector's
      // elements; it is used within this one pass.
      std::vector<SDL_Vertex>& quads = systems.emplace_back();
      for (const auto* p = system->getParticles(); p; p = p->next)
        for (int corner = 0; corner < 4; ++corner)
          quads.push_back({{p->position.x + static_cast<float>(corner % 2 ? 8 : -8) * p->size,
                            p->position.y + static_cast<float>(corner / 2 ? 8 : -8) * p->size},
                           {255, 192, 64, 255},
                           {static_cast<float>(corner % 2), static_cast<float>(corner / 2)}});
    }
  }
  // Long enough for a full system. The backdrop borrows its first six entries, which describe a
  // single quad.
  std::vector<int> indices;
  for (int q = 0; q < aParticleSystem::kMaxParticles; ++q)
    for (int index : {0, 1, 2, 1, 2, 3})
      indices.push_back(4 * q + index);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no video");
    return;
  }
  // SDL reads this hint when it creates a renderer, so it has to be set first.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
  SDL_Window* window = SDL_CreateWindow("floor", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE) : nullptr;
  if (!renderer) {
    state.SkipWithError("no renderer");
    return;
  }
  SDL_Texture* target =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
  SDL_Texture* backdrop =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
  SDL_Texture* spark = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 16, 16);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight, 0xFF204060);
  SDL_UpdateTexture(backdrop, nullptr, pixels.data(), kWidth * 4);
  // The spark takes the first 256 values of the backdrop's buffer: with a pitch of 64 bytes, its
  // 16 rows lie one after another there.
  SDL_UpdateTexture(spark, nullptr, pixels.data(), 16 * 4);
  SDL_SetTextureBlendMode(backdrop, SDL_BLENDMODE_BLEND);
  SDL_SetTextureBlendMode(spark, SDL_BLENDMODE_ADD);
  const SDL_Color white{255, 255, 255, 255};
  // The corners stand in the same order as a particle's, so the shared indices fit. Texture
  // coordinates run from 0 to 1.
  const SDL_Vertex backdropQuad[4] = {{{0, 0}, white, {0, 0}},
                                      {{kWidth, 0}, white, {1, 0}},
                                      {{0, kHeight}, white, {0, 1}},
                                      {{kWidth, kHeight}, white, {1, 1}}};
  for (auto _ : state) {
    SDL_SetRenderTarget(renderer, target);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderGeometry(renderer, backdrop, backdropQuad, 4, indices.data(), 6);
    // Six indices for every four vertices: 1,000 particles are 4,000 vertices and 6,000 indices.
    for (const auto& quads : systems)
      SDL_RenderGeometry(renderer, spark, quads.data(), static_cast<int>(quads.size()), indices.data(),
                         static_cast<int>(quads.size() / 4 * 6));
    // A null target turns drawing back to the window, where the finished frame is copied and then
    // presented.
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderCopy(renderer, target, nullptr, nullptr);
    SDL_RenderPresent(renderer);
  }
  state.SetItemsProcessed(state.iterations() * kSystems * aParticleSystem::kMaxParticles);
  // Textures belong to their renderer, so they are destroyed before it, and the renderer before
  // its window.
  for (SDL_Texture* texture : {spark, backdrop, target})
    SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_BusyRoomFrame_DirectSdl)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

namespace {
// Initialising this constant is what registers the pair, before main runs.
const bool kPair2 = bench::addPair({"busy room frame with 3,000 particles against SDL directly",
                                    {"BM_BusyRoomFrame_GraphServer"},
                                    {"BM_BusyRoomFrame_DirectSdl"},
                                    1.25,
                                    bench::Clock::Real});
} // namespace
