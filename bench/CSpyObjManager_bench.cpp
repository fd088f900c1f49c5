// A room whose layouts.list places one name on 20,000 lines, built into its objects and items,
// against reading the file's lines. Each line sets its keys in the description of every line
// of the name so far, and each repeat is refused with a log line; the build has to stay
// linear in the lines all the same.
#include "BenchPairs.h"
#include "game/CResManager.h"
#include "game/SpyGame/Items/CSpyItemManager.h"
#include "gfx/aGraphServer.h"
#include "kernel/aApplication.h"
#include "util/aStringList.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr int kLines = 20000;
constexpr const char* kRoom = "Bench";

struct RepeatedLayouts {
  aApplication application;
  std::unique_ptr<aGraphServer> server;
  std::unique_ptr<CResManager> resources;
  std::string folder;

  RepeatedLayouts() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    server = std::make_unique<aGraphServer>(1024, 768, false, true, "bench", 0, false, false);
    resources = std::make_unique<CResManager>();
    char pattern[] = "/tmp/ovk_layoutbench_XXXXXX";
    folder = std::string(mkdtemp(pattern)) + "/";
    std::ofstream layouts(folder + "layouts.list", std::ios::binary);
    for (int i = 0; i < kLines; ++i)
      layouts << "@lamp {X=" << i % 800 << ", Y=" << i / 800 << ", Width=4, Height=4}\n";
  }
  ~RepeatedLayouts() {
    resources.reset();
    server.reset();
    std::filesystem::remove_all(folder);
  }
  bool ready() const { return server->getErrorCode() == 0; }
};

void BM_CSpyObjManager_RepeatedLayoutLines(benchmark::State& state) {
  RepeatedLayouts room;
  if (!room.ready()) {
    state.SkipWithError("no graphics device");
    return;
  }
  for (auto _ : state) {
    CSpyItemManager items;
    items.CreateItems(nullptr, kRoom, room.folder, room.folder, room.folder + "objects.ini",
                      room.folder + "layouts.list");
    benchmark::DoNotOptimize(items.GetItems().size());
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_CSpyObjManager_RepeatedLayoutLines)->Unit(benchmark::kMillisecond);

void BM_CSpyObjManager_ReadLayoutLinesFloor(benchmark::State& state) {
  RepeatedLayouts room;
  if (!room.ready()) {
    state.SkipWithError("no graphics device");
    return;
  }
  for (auto _ : state) {
    aStringList layouts(room.folder + "layouts.list");
    benchmark::DoNotOptimize(layouts.getCount());
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_CSpyObjManager_ReadLayoutLinesFloor)->Unit(benchmark::kMillisecond);

const bool kRepeatedPair = bench::addPair({"layouts.list of 20,000 lines of one name built against reading it",
                                           {"BM_CSpyObjManager_RepeatedLayoutLines"},
                                           {"BM_CSpyObjManager_ReadLayoutLinesFloor"},
                                           100.0,
                                           bench::Clock::Cpu});

} // namespace
