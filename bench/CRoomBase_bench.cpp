// A frame of the base room's update in a room of 300 hit areas, the mouse over the lowest one
// (the hit test walks every item above it), against the floor: the items' own update and the
// same walk over the draw order done directly.
#include "BenchPairs.h"
#include "game/CResManager.h"
#include "game/SpyGame/Items/CSpyItem.h"
#include "game/SpyGame/Rooms/CRoomBase.h"
#include "game/SpyGame/Rooms/CRoomsManager.h"
#include "gfx/aGraphServer.h"
#include "kernel/aApplication.h"
#include "kernel/aInputServer.h"
#include "platform/InputSource.h"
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


// An application with a graphics server, the resource manager and a manual mouse over a
// room folder whose layouts place 300 overlapping 40 x 40 areas, reset and entered.
struct PlayedRoom {
  aApplication application;
  std::unique_ptr<aGraphServer> server;
  std::unique_ptr<CResManager> resources;
  platform::ManualInputSource source;
  std::unique_ptr<aInputServer> input;
  std::unique_ptr<CRoomsManager> rooms;
  CRoomBase* room = nullptr;
  std::string folder;

  PlayedRoom() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    server = std::make_unique<aGraphServer>(1024, 768, false, true, "bench", 0, false, false);
    resources = std::make_unique<CResManager>();
    input = std::make_unique<aInputServer>(&source);
    char pattern[] = "/tmp/ovk_roombench_XXXXXX";
    folder = std::string(mkdtemp(pattern)) + "/";
    const std::string roomFolder = folder + "_Locations/Rooms/" + kRoom + "/";
    std::filesystem::create_directories(roomFolder + "Images");
    std::ofstream(roomFolder + "room.ini") << "[Room]\nClass=RoomBase\nRoomSize=845 768\n";
    std::ofstream(roomFolder + "Images/_images.list");
    std::string layouts;
    for (int i = 0; i < kItems; ++i)
      layouts += a_format("@spot%03d {X=%d, Y=%d, Width=40, Height=40}\n", i, 400 + (i % 20) * 10, 300 + (i / 20) * 10);
    std::ofstream(roomFolder + "layouts.list") << layouts;
    application.getFileServer().setAssign("gamedata", folder);
    application.getFileServer().setAssign("language", folder);
    rooms = std::make_unique<CRoomsManager>();
    if (!rooms->AddRoom(kRoom, folder + "Case/", nullptr))
      return;
    resources->StartLoading();
    while (!resources->IsLoaded())
      resources->LoadStep();
    rooms->AfterLoadInitRoom(kRoom, nullptr, nullptr);
    room = rooms->GetRoom(kRoom);
    room->Reset();
    room->Enter(nullptr);
    input->setMousePos(405, 305); // only the first, lowest area lies under it
    input->update();
  }
  ~PlayedRoom() {
    rooms.reset();
    input.reset();
    resources.reset();
    server.reset();
    std::filesystem::remove_all(folder);
  }
  bool ready() const { return server->getErrorCode() == 0 && room && room->GetState() == CRoomBase::kActive; }
};

void BM_CRoomBase_Frame(benchmark::State& state) {
  PlayedRoom played;
  if (!played.ready()) {
    state.SkipWithError("no room to play");
    return;
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(played.room->Update(1.f / 60.f, false));
  state.SetItemsProcessed(state.iterations() * kItems);
}

void BM_CRoomBase_FrameFloor(benchmark::State& state) {
  PlayedRoom played;
  if (!played.ready()) {
    state.SkipWithError("no room to play");
    return;
  }
  CSpyItemManager& items = played.room->GetItemManager();
  for (auto _ : state) {
    items.Update(1.f / 60.f);
    CSpyItem* hit = nullptr;
    const CSpyItemManager::ItemList& order = items.GetDrawOrder();
    for (auto it = order.rbegin(); it != order.rend() && !hit; ++it)
      if ((*it)->IsVisible() && (*it)->HitTest(405, 305))
        hit = *it;
    benchmark::DoNotOptimize(hit);
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}

// A frame lasts some microseconds a side, so a spell of a slower machine moves one side's
// median by more than the goal allows: in turns.
const bool kPairs = bench::addTurns({"CRoomBase::Update, 300 items, mouse over the lowest",
                                     {"BM_CRoomBase_Frame"},
                                     {"BM_CRoomBase_FrameFloor"},
                                     1.5},
                                    BM_CRoomBase_Frame, BM_CRoomBase_FrameFloor, benchmark::kMicrosecond);

} // namespace
