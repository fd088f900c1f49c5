// A generated room of 300 items: building its objects and items from its four files against
// only reading those files, and one frame of its items (update and drawing) against drawing
// their pictures directly. The figures to keep low are the ratios of the pairs.
#include "BenchPairs.h"
#include "game/CResManager.h"
#include "game/SpyGame/Items/CSpyItemManager.h"
#include "gfx/aGraphServer.h"
#include "kernel/aApplication.h"
#include "support/TgaWriter.h"
#include "util/aOptionsFile.h"
#include "util/aStringList.h"
#include "util/a_string.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr int kItems = 300;
constexpr const char* kRoom = "Bench";

// An application with a graphics server and the resource manager, one 24 x 24 picture in the
// room's image group, and the room's files: objects.ini places the picture 300 times,
// items.ini names every object's item in one of ten groups, items_ext.ini makes every
// third item a quest item, and layouts.list places ten plain spots.
struct ItemRoom {
  aApplication application;
  std::unique_ptr<aGraphServer> server;
  std::unique_ptr<CResManager> resources;
  std::string folder;

  ItemRoom() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    server = std::make_unique<aGraphServer>(1024, 768, false, true, "bench", 0, false, false);
    resources = std::make_unique<CResManager>();
    char pattern[] = "/tmp/ovk_itembench_XXXXXX";
    folder = std::string(mkdtemp(pattern)) + "/";
    std::ofstream(folder + "tile.tga", std::ios::binary)
        << test::makeTga(24, 24, [](int x, int y) { return (x + y) % 2 ? 0xFFC08040u : 0x80406080u; });
    resources->GetImageManager().LoadFile(folder, "tile.tga 8888 8888", kRoom);
    std::string objects, items, ext, layouts;
    for (int i = 0; i < kItems; ++i) {
      objects += a_format("[obj%03d]\nClass=image\nImage=tile\nX=%d\nY=%d\n", i, (i % 30) * 30, (i / 30) * 30);
      items += a_format("[ITEM%03d]\nObject=obj%03d\nGroup=G%d\nFlash=%s\n", i, i, i % 10, i % 2 ? "Smooth" : "Rapid");
      if (i % 3 == 0)
        ext += a_format("[ITEM%03d]\nIsQuestItem=Inventory\nHighlightOnMouseHover=1\n", i);
    }
    for (int i = 0; i < 10; ++i)
      layouts += a_format("@spot%d {X=%d, Y=700, Width=40, Height=40}\n", i, i * 50);
    const std::pair<const char*, const std::string*> files[] = {
        {"objects.ini", &objects}, {"items.ini", &items}, {"items_ext.ini", &ext}, {"layouts.list", &layouts}};
    for (const auto& [name, text] : files)
      std::ofstream(folder + name, std::ios::binary) << *text;
  }
  ~ItemRoom() {
    resources.reset();
    server.reset();
    std::filesystem::remove_all(folder);
  }
  bool ready() const { return server->getErrorCode() == 0; }
  void create(CSpyItemManager& items) const {
    items.CreateItems(nullptr, kRoom, folder, folder, folder + "objects.ini", folder + "layouts.list");
  }
};

void BM_CSpyItemManager_CreateItems(benchmark::State& state) {
  ItemRoom room;
  if (!room.ready()) {
    state.SkipWithError("no graphics device");
    return;
  }
  for (auto _ : state) {
    CSpyItemManager items;
    room.create(items);
    benchmark::DoNotOptimize(items.GetItems().size());
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}

void BM_CSpyItemManager_ReadFilesFloor(benchmark::State& state) {
  ItemRoom room;
  if (!room.ready()) {
    state.SkipWithError("no graphics device");
    return;
  }
  for (auto _ : state) {
    aStringList layouts(room.folder + "layouts.list");
    aOptionsFile objects(room.folder + "objects.ini"), items(room.folder + "items.ini"),
        ext(room.folder + "items_ext.ini");
    benchmark::DoNotOptimize(layouts.getCount() + objects.getSections().size() + items.getSections().size() +
                             ext.getSections().size());
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}

void BM_CSpyItemManager_Frame(benchmark::State& state) {
  ItemRoom room;
  if (!room.ready()) {
    state.SkipWithError("no graphics device");
    return;
  }
  CSpyItemManager items;
  room.create(items);
  items.ResetItems();
  for (auto _ : state) {
    items.Update(1.f / 60.f);
    room.server->beginScene();
    items.Render(1.f);
    room.server->endScene();
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}

// The same pictures at the same places, each drawn once and, for the half that flash at a
// given moment, a second time added to itself at half its alpha (what the items' highlight
// adds): the blend mode switches around each second drawing, as the items' does.
void BM_CSpyItemManager_DrawImagesFloor(benchmark::State& state) {
  ItemRoom room;
  if (!room.ready()) {
    state.SkipWithError("no graphics device");
    return;
  }
  aImage* tile = room.resources->GetImageManager().GetImage("tile", kRoom);
  for (auto _ : state) {
    room.server->beginScene();
    for (int i = 0; i < kItems; ++i) {
      const auto x = static_cast<std::int16_t>((i % 30) * 30), y = static_cast<std::int16_t>((i / 30) * 30);
      tile->drawAt(x, y);
      if (i % 2) {
        room.server->setBlendMode(1);
        tile->drawAt(x, y, 0x80FFFFFF);
        room.server->setBlendMode(0);
      }
    }
    room.server->endScene();
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}

} // namespace

namespace {
// Building checks every number it reads and remembers where each layout line stands (about
// 11 million instructions a build to reading's 1.4), so the ratio lies within a tenth of its
// goal: in turns.
const bool kCreatePair = bench::addTurns({"300-item room built from its four files against reading them",
                                          {"BM_CSpyItemManager_CreateItems"},
                                          {"BM_CSpyItemManager_ReadFilesFloor"},
                                          8.0,
                                          bench::Clock::Cpu},
                                         BM_CSpyItemManager_CreateItems, BM_CSpyItemManager_ReadFilesFloor,
                                         benchmark::kMillisecond);
// Both sides wait on the device's frame, whose time moves with the machine's load: in turns.
const bool kFramePair = bench::addTurns({"a frame of 300 items against drawing their pictures",
                                         {"BM_CSpyItemManager_Frame"},
                                         {"BM_CSpyItemManager_DrawImagesFloor"},
                                         2.0},
                                        BM_CSpyItemManager_Frame, BM_CSpyItemManager_DrawImagesFloor,
                                        benchmark::kMicrosecond);
} // namespace
