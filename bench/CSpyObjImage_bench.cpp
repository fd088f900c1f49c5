// The pixel hit test of an image object, turned and zoomed, over a grid of points around
// it (rectangle, rotation, up to five probes), against its floor: five direct pixel reads
// of the picture for every point. The figure to keep low is the ratio of the two times.
#include "game/CResManager.h"
#include "game/SpyGame/Items/Objects/CSpyObjImage.h"
#include "game/SpyGame/aObjFactory.h"
#include "gfx/aGraphServer.h"
#include "kernel/aApplication.h"
#include "support/TgaWriter.h"
#include "util/aOptionsFile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPictureWidth = 120, kPictureHeight = 80;

// Every point of a 64 x 64 grid, two pixels apart, over the turned picture and around it.
std::vector<std::pair<int, int>> gridPoints() {
  std::vector<std::pair<int, int>> points;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      points.emplace_back(300 + 2 * x, 200 + 2 * y);
  return points;
}

// An application with a graphics server and the resource manager, and one picture of
// see-through and opaque stripes in the image group "Office".
struct HitScene {
  aApplication application;
  std::unique_ptr<aGraphServer> server;
  std::unique_ptr<CResManager> resources;
  std::string folder;

  HitScene() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    server = std::make_unique<aGraphServer>(1024, 768, false, true, "bench", 0, false, false);
    resources = std::make_unique<CResManager>();
    char pattern[] = "/tmp/ovk_hitbench_XXXXXX";
    folder = std::string(mkdtemp(pattern)) + "/";
    std::ofstream(folder + "stripes.tga", std::ios::binary)
        << test::makeTga(kPictureWidth, kPictureHeight, [](int x, int y) { return (x / 6 + y / 6) % 2 ? ~0u : 0u; });
    resources->GetImageManager().LoadFile(folder, "stripes.tga 8888 8888", "Office");
  }
  ~HitScene() {
    resources.reset();
    server.reset();
    std::filesystem::remove_all(folder);
  }
  bool ready() const { return server->getErrorCode() == 0; }
};

void BM_CSpyObjImage_HitTest(benchmark::State& state) {
  HitScene scene;
  if (!scene.ready()) {
    state.SkipWithError("no graphics device");
    return;
  }
  aOptionsFile ini;
  ini.loadText("[stripes]\nX=320\nY=230\nImage=stripes\nZoomX=1.5\nZoomY=1.25\nAlphaClick=128\n", "objects.ini");
  std::unique_ptr<CSpyObject> object(aObjFactory<CSpyObject>::Create("image"));
  object->Init("stripes", "Office", ini, scene.folder);
  object->ResetToInitial();
  object->SetAngle(0.4f);
  const std::vector<std::pair<int, int>> points = gridPoints();
  for (auto _ : state) {
    int hits = 0;
    for (const auto& [x, y] : points)
      hits += object->HitTest(x, y) ? 1 : 0;
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * points.size()));
}

void BM_FiveDirectPixelReads(benchmark::State& state) {
  HitScene scene;
  if (!scene.ready()) {
    state.SkipWithError("no graphics device");
    return;
  }
  const aImage* image = scene.resources->GetImageManager().GetImage("stripes", "Office");
  const std::vector<std::pair<int, int>> points = gridPoints();
  constexpr int kProbes[5][2] = {{0, 0}, {0, -1}, {0, 1}, {-1, 0}, {1, 0}};
  for (auto _ : state) {
    std::uint32_t sum = 0;
    for (const auto& [x, y] : points)
      for (const auto& probe : kProbes)
        sum += image->getPixel((x + probe[0]) % kPictureWidth, (y + probe[1]) % kPictureHeight) >> 24;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * points.size()));
}

BENCHMARK(BM_CSpyObjImage_HitTest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FiveDirectPixelReads)->Unit(benchmark::kMicrosecond);

} // namespace
