// A frame of the base room in a room of 300 pictured items: its update and its drawing with
// three items pulsing as they are picked and three hint rings, against the floor: the item
// manager's own update and drawing of the same items.
#include "BenchPairs.h"
#include "PicturedItems.h"
#include "game/CResManager.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "gfx/aGraphServer.h"
#include "kernel/aApplication.h"
#include "kernel/aInputServer.h"
#include "platform/InputSource.h"
#include "support/TgaWriter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr int kItems = 300;
constexpr const char* kRoom = "Gallery";

const bool kPairs = bench::addPair({"CRoomBase::Update and Render, 300 items, 3 pulses and 3 rings",
                                    {"BM_CRoomBase_DrawnFrame"},
                                    {"BM_CRoomBase_DrawnFrameFloor"},
                                    1.5});

// The base room with three picks under way and three hints shown that never end.
class GalleryRoom : public CRoomBase {
public:
  void StartEffects() {
    const auto& items = GetItemManager().GetItems();
    for (int index = 0; index < 3; ++index) {
      m_PickAnimations.emplace_back(items[static_cast<std::size_t>(index * 50)].get(), 1.5f);
      m_HintedItems[items[static_cast<std::size_t>(index * 50 + 25)].get()] = 2.f;
    }
  }
};

// An application with a graphics server, the resource manager and a still mouse over no
// item; a room folder whose 300 items show 40 x 40 pictures, and the common "star".
struct Gallery {
  aApplication application;
  std::unique_ptr<aGraphServer> server;
  std::unique_ptr<CResManager> resources;
  platform::ManualInputSource source;
  std::unique_ptr<aInputServer> input;
  GalleryRoom room;
  std::string folder;
  bool ready = false;

  Gallery() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    server = std::make_unique<aGraphServer>(1024, 768, false, true, "bench", 0, false, false);
    resources = std::make_unique<CResManager>();
    input = std::make_unique<aInputServer>(&source);
    char pattern[] = "/tmp/ovk_roomdraw_XXXXXX";
    folder = std::string(mkdtemp(pattern)) + "/";
    const std::string roomFolder = folder + "_Locations/Rooms/" + kRoom + "/";
    std::filesystem::create_directories(roomFolder + "Images");
    std::filesystem::create_directories(folder + "Images");
    std::ofstream(folder + "Images/star.tga") << test::makeTga(24, 24, [](int, int) { return 0xFFE0C060u; });
    std::ofstream(folder + "Images/_common.list") << "star.tga 8888 8888\n";
    bench::writePicturedItems(roomFolder, kItems, 20, 40, 40);
    application.getFileServer().setAssign("gamedata", folder);
    application.getFileServer().setAssign("language", folder);
    resources->GetImageManager().AddListToTask("gamedata:Images/_common.list", "", "");
    room.Attach(nullptr, nullptr, nullptr);
    aOptionsFile roomIni;
    roomIni.loadText("[Room]\nClass=RoomBase\nRoomSize=1024 768\n", "room.ini");
    room.CreateResLoadingLists(kRoom, "", "gamedata:_Locations/Rooms/Gallery/", folder + "Case/",
                               "gamedata:_Locations/Rooms/Gallery/", roomIni);
    resources->StartLoading();
    while (!resources->IsLoaded())
      resources->LoadStep();
    room.AfterLoadInit(nullptr, nullptr);
    room.Reset();
    room.Enter(nullptr);
    room.StartEffects();
    input->setMousePos(1010, 760); // over no item
    input->update();
    ready = server->getErrorCode() == 0 && room.GetState() == CRoomBase::kActive &&
            room.GetItemManager().GetItems().size() == kItems;
  }
  ~Gallery() {
    room.Unload();
    input.reset();
    resources.reset();
    server.reset();
    std::filesystem::remove_all(folder);
  }
};

void BM_CRoomBase_DrawnFrame(benchmark::State& state) {
  Gallery gallery;
  if (!gallery.ready) {
    state.SkipWithError("no room to draw");
    return;
  }
  for (auto _ : state) {
    // Passive: the picks and hints stay as they are, frame after frame.
    benchmark::DoNotOptimize(gallery.room.Update(0.f, true));
    gallery.server->beginScene();
    gallery.room.Render();
    gallery.server->endScene();
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_CRoomBase_DrawnFrame)->Unit(benchmark::kMicrosecond);

void BM_CRoomBase_DrawnFrameFloor(benchmark::State& state) {
  Gallery gallery;
  if (!gallery.ready) {
    state.SkipWithError("no room to draw");
    return;
  }
  CSpyItemManager& items = gallery.room.GetItemManager();
  for (auto _ : state) {
    items.Update(0.f);
    gallery.server->beginScene();
    items.Render(1.f);
    gallery.server->endScene();
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_CRoomBase_DrawnFrameFloor)->Unit(benchmark::kMicrosecond);

} // namespace
