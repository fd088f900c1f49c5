// The archive route planner on a room of two 1024 px route images and nine doors: building
// it (reading the attachments and stairs from the images' alpha) against a plain scan of the
// same pixel rows, and one click (projection, walk plan, teleport pass), reported per click.
#include "BenchPairs.h"
#include "game/CResManager.h"
#include "game/SpyGame/Items/CSpyItemManager.h"
#include "game/SpyGame/Items/Objects/CSpyObjImage.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/Puzzles/CArchiveMazeMap.h"
#include "game/SpyGame/Rooms/Puzzles/CArchiveRoutePlanner.h"
#include "gfx/aGraphServer.h"
#include "gfx/a_image.h"
#include "kernel/aApplication.h"
#include "support/TgaWriter.h"
#include "util/aOptionsFile.h"
#include "util/a_string.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// Writes a small room to a temporary folder, loads it through the game's own managers and times
// the route planner on it. The marks in the route images and the door positions share one 110 px
// grid, so routePixel and the ArchiveRoom constructor must change together. Each benchmark makes
// its own ArchiveRoom before its loop, which keeps the set-up out of the timing, and skips with an
// error when the graphics device failed. Building the planner and scanning the rows form a pair
// for the closing table; the click benchmark stands alone.
constexpr const char* kRoom = "Archive";
constexpr int kLineWidth = 1024;
constexpr int kDoors = 9;

// Row 0 marks one attachment below each door, row 2 the stairs ends at both sides; the
// upper line takes the odd doors, the lower one the even doors.
std::uint32_t routePixel(int x, int y, bool upper) {
  if (y == 0) {
    // Doors count from 0 here but from 1 in the item names. At x = 140 the door is 1 and the
    // remainder 30, so the lower image gets a mark, under the middle of door2 (X=110, 60 px wide).
    // Without door < kDoors, x = 1020 would mark a tenth door on the lower line.
    const int door = x / 110;
    return x % 110 == 30 && door < kDoors && (door % 2 == 0) == upper ? 0xFF000000u : 0x00FFFFFFu;
  }
  if (y == 2)
    return x == 0 || x == kLineWidth - 1 ? 0xFF000000u : 0x00FFFFFFu;
  // Row 1, the one row left in the 3 px high images, is solid from end to end.
  return 0xFF000000u;
}

struct ArchiveRoom {
  aApplication application;
  std::unique_ptr<aGraphServer> server;
  std::unique_ptr<CResManager> resources;
  std::unique_ptr<CRoomBase> room;
  aOptionsFile ext, roomIni;
  std::unique_ptr<CArchiveMazeMap> map;
  std::string folder;

  ArchiveRoom() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    server = std::make_unique<aGraphServer>(1024, 768, false, true, "bench", 0, false, false);
    resources = std::make_unique<CResManager>();
    char pattern[] = "/tmp/ovk_archivebench_XXXXXX";
    folder = std::string(mkdtemp(pattern)) + "/";
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before LoadFile reads them.
    for (const bool upper : {true, false})
      std::ofstream(folder + (upper ? "top.tga" : "bottom.tga"), std::ios::binary)
          << test::makeTga(kLineWidth, 3, [upper](int x, int y) { return routePixel(x, y, upper); });
    std::ofstream(folder + "door.tga", std::ios::binary) << test::makeTga(60, 150, [](int, int) { return 0xFF000000u; });
    auto& images = resources->GetImageManager();
    for (const char* name : {"top.tga 8888 8888", "bottom.tga 8888 8888", "door.tga 8888 8888"})
      images.LoadFile(folder, name, kRoom);
    std::string objects = "[top]\nClass=image\nImage=top\nX=0\nY=200\n[bottom]\nClass=image\nImage=bottom\nX=0\nY=500\n";
    std::string items = "[#N_ROUTE_TOP]\nObject=top\n[#N_ROUTE_BOTTOM]\nObject=bottom\n";
    std::string doors;
    for (int n = 1; n <= kDoors; ++n) {
      const bool upper = n % 2 == 1;
      // A door is 150 px high, so its lower edge meets its line's image: 50 + 150 = 200 for odd n,
      // 350 + 150 = 500 for even n.
      objects += a_format("[door%d]\nClass=image\nImage=door\nX=%d\nY=%d\n", n, (n - 1) * 110, upper ? 50 : 350);
      items += a_format("[#N_RI_DOOR%d]\nObject=door%d\n[#N_RI_DOOR%d_BKGND]\nObject=door%d\n", n, n, n, n);
      // Gives 123456789, one digit a door and no separator; a tenth door would add two digits to
      // the run.
      doors += std::to_string(n);
    }
    std::ofstream(folder + "objects.ini", std::ios::binary) << objects;
    std::ofstream(folder + "items.ini", std::ios::binary) << items;
    std::ofstream(folder + "layouts.list", std::ios::binary) << "";
    room = std::make_unique<CRoomBase>();
    room->GetItemManager().CreateItems(nullptr, kRoom, folder, folder, folder + "objects.ini", folder + "layouts.list");
    room->GetItemManager().ResetItems();
    ext.loadText("[Room1]\ndoors=" + doors + "\nforeGndItems=\n[Room2]\ndoors=" + doors + "\nforeGndItems=\n",
                 "room_ext.ini");
    map = std::make_unique<CArchiveMazeMap>(room.get(), &ext);
  }
  ~ArchiveRoom() {
    // Taken down in the reverse order of creation, as the map was given a pointer to the room; the
    // folder goes last.
    map.reset();
    room.reset();
    resources.reset();
    server.reset();
    std::filesystem::remove_all(folder);
  }
  bool ready() const { return server->getErrorCode() == 0; }
  aImage* image(const char* item) const {
    return dynamic_cast<CSpyObjImage*>(room->GetItemManager().GetItem(item)->GetMainObject())->GetImage();
  }
};

void BM_CArchiveRoutePlanner_Init(benchmark::State& state) {
  ArchiveRoom archive;
  if (!archive.ready()) {
    state.SkipWithError("no graphics device");
    return;
  }
  for (auto _ : state) {
    // Built and destroyed in every iteration, so the time covers both.
    CArchiveRoutePlanner planner(archive.room.get(), archive.map.get(), &archive.roomIni);
    benchmark::DoNotOptimize(planner.GetLowerAttachments().size() + planner.GetUpperAttachments().size());
  }
  // Counts 2048 items an iteration, the same figure as in the floor, so the two item rates can be
  // compared directly.
  state.SetItemsProcessed(state.iterations() * 2 * kLineWidth);
}
BENCHMARK(BM_CArchiveRoutePlanner_Init)->Unit(benchmark::kMicrosecond);

// The same two rows of both images read through the same lock, each opaque pixel counted.
void BM_RouteImageScanFloor(benchmark::State& state) {
  ArchiveRoom archive;
  if (!archive.ready()) {
    state.SkipWithError("no graphics device");
    return;
  }
  aImage* images[] = {archive.image(CArchiveRoutePlanner::kUpperLine), archive.image(CArchiveRoutePlanner::kLowerLine)};
  for (auto _ : state) {
    // With the pixels of routePixel, row 0 adds 5 marks from the upper image and 4 from the lower,
    // and row 2 adds 2 from each: 13 in all.
    int opaque = 0;
    for (aImage* image : images) {
      aImage::LockInfo locked;
      if (!image->lock(locked, nullptr, true))
        continue;
      for (const int row : {0, 2})
        for (int x = 0; x < kLineWidth; ++x)
          opaque += (locked.GetColorAt(x, row) >> 24) != 0 ? 1 : 0;
      image->unlock();
    }
    benchmark::DoNotOptimize(opaque);
  }
  state.SetItemsProcessed(state.iterations() * 2 * kLineWidth);
}
BENCHMARK(BM_RouteImageScanFloor)->Unit(benchmark::kMicrosecond);

// Clicks alternating between the far ends of the lower line and across the floors.
void BM_CArchiveRoutePlanner_Click(benchmark::State& state) {
  ArchiveRoom archive;
  if (!archive.ready()) {
    state.SkipWithError("no graphics device");
    return;
  }
  CArchiveRoutePlanner planner(archive.room.get(), archive.map.get(), &archive.roomIni);
  // The images start at y = 200 and y = 500, so the first two clicks fall just above the lower
  // line, the third just above the upper one and the fourth back below. The walker begins at y =
  // 501, on the lower line's solid row.
  const aVector2 clicks[] = {{1000.f, 480.f}, {20.f, 480.f}, {500.f, 180.f}, {900.f, 520.f}};
  aVector2 at{500.f, 501.f};
  ArchiveWalkSteps steps;
  std::size_t next = 0;
  for (auto _ : state) {
    const aVector2& click = clicks[next++ % 4];
    aVector2 spot;
    planner.ProjectToRoute(spot, click);
    planner.PlanWalk(nullptr, at, click, ArchiveWalkStep::kLeft, 1, "MAREN", steps);
    planner.ApplyTeleports(steps);
    // The next walk starts where this one ended; an empty plan has no last step, so the position
    // stays.
    if (!steps.empty())
      at = steps.back().end;
    benchmark::DoNotOptimize(steps.size());
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("items are clicks");
}
BENCHMARK(BM_CArchiveRoutePlanner_Click)->Unit(benchmark::kNanosecond);

} // namespace

namespace {
// The strings must match the benchmark function names exactly, or the table shows the pair as not
// run. With a goal of 4.0, 36 us of CPU time against a floor of 10 us gives 3.6 and holds.
const bool kInitPair = bench::addPair({"archive planner built from 1024 px route images with 9 doors, against scanning "
                                       "their rows",
                                       {"BM_CArchiveRoutePlanner_Init"},
                                       {"BM_RouteImageScanFloor"},
                                       4.0,
                                       bench::Clock::Cpu});
} // namespace
