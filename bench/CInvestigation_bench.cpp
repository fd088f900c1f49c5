// A frame of plain play: the investigation's FrameMove (the dialogs holder, the inventory,
// the tips, the search for a ready event among 200 that wait, the panel's result, the room's
// update) and its Render, in a room of 300 pictured items; against the floor: the room's and
// the dialogs holder's own update and drawing.
#include "BenchPairs.h"
#include "PicturedItems.h"
#include "game/CResManager.h"
#include "game/Profile.h"
#include "game/SpyGame/CInvestigation.h"
#include "game/SpyGame/CPersonagesManager.h"
#include "game/SpyGame/CSpyGameDialogs.h"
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
constexpr int kPendingEvents = 200;
constexpr const char* kRoom = "Gallery";

const bool kPairs = bench::addPair({"CInvestigation::FrameMove and Render in play, 300 items, 200 waiting events",
                                    {"BM_CInvestigation_PlayFrame"},
                                    {"BM_CInvestigation_PlayFrameFloor"},
                                    1.5});

// The investigation "Case" with its one room of 300 items (40 x 40 pictures), the personage
// Maren, and 200 events of the investigation that wait for a room it never enters; entered
// and in plain play, with a still mouse over no item.
struct Case {
  aApplication application;
  std::unique_ptr<aGraphServer> server;
  std::unique_ptr<CResManager> resources;
  platform::ManualInputSource source;
  std::unique_ptr<aInputServer> input;
  CSpyGameDialogs dialogs;
  CPersonagesManager personages;
  CRoomsManager rooms;
  CInvestigation investigation;
  std::string folder;
  bool ready = false;

  Case() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    currentProfile().showTips = false;
    server = std::make_unique<aGraphServer>(1024, 768, false, true, "bench", 0, false, false);
    resources = std::make_unique<CResManager>();
    input = std::make_unique<aInputServer>(&source);
    char pattern[] = "/tmp/ovk_play_XXXXXX";
    folder = std::string(mkdtemp(pattern)) + "/";
    writeFiles();
    application.getFileServer().setAssign("gamedata", folder);
    application.getFileServer().setAssign("language", folder);
    rooms.SetManagers(&personages, &dialogs);
    investigation.Create(&dialogs, &rooms, &personages);
    investigation.Load("gamedata:_Investigations/", "Case");
    resources->StartLoading();
    while (!resources->IsLoaded())
      resources->LoadStep();
    investigation.Build();
    investigation.Start(false);
    investigation.Entry();
    input->setMousePos(1010, 760); // over no item
    input->update();
    CRoomBase* room = investigation.GetCurrentRoom();
    ready = server->getErrorCode() == 0 && investigation.GetState() == CInvestigation::kPlay && room &&
            room->GetItemManager().GetItems().size() == kItems &&
            investigation.GetEventsManager().GetEvents().size() == kPendingEvents;
  }
  ~Case() {
    investigation.Unload();
    rooms.RemoveAllRooms();
    input.reset();
    resources.reset();
    server.reset();
    std::filesystem::remove_all(folder);
  }

  void writeFiles() const {
    const std::string roomFolder = folder + "_Locations/Rooms/" + kRoom + "/";
    const std::string caseFolder = folder + "_Investigations/Case/";
    std::filesystem::create_directories(roomFolder + "Images");
    std::filesystem::create_directories(caseFolder);
    std::ofstream(roomFolder + "room.ini") << "[Room]\nClass=RoomBase\nRoomSize=845 768\n";
    bench::writePicturedItems(roomFolder, kItems, 18, 10, 10);
    std::ofstream(caseFolder + "_investigation.ini")
        << "[Main]\nStartRoom=" << kRoom << "\n[Personages]\nPersonagesList=Maren\nStartPersonages=Maren\n";
    std::ofstream(caseFolder + "_rooms.list") << kRoom << "\n";
    std::string events;
    for (int i = 0; i < kPendingEvents; ++i)
      events += a_format("[EventBase]\nEventName=Waiting%03d\nLocation=Elsewhere\n", i);
    std::ofstream(caseFolder + "_events.ini") << events;
  }
};

void BM_CInvestigation_PlayFrame(benchmark::State& state) {
  Case play;
  if (!play.ready) {
    state.SkipWithError("no investigation in play");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(play.investigation.FrameMove(0.f));
    play.server->beginScene();
    play.investigation.Render();
    play.server->endScene();
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_CInvestigation_PlayFrame)->Unit(benchmark::kMicrosecond);

void BM_CInvestigation_PlayFrameFloor(benchmark::State& state) {
  Case play;
  if (!play.ready) {
    state.SkipWithError("no investigation in play");
    return;
  }
  CRoomBase& room = *play.investigation.GetCurrentRoom();
  for (auto _ : state) {
    play.dialogs.Update(0.f);
    benchmark::DoNotOptimize(room.Update(0.f, false));
    play.server->beginScene();
    room.Render();
    play.dialogs.Render();
    play.server->endScene();
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_CInvestigation_PlayFrameFloor)->Unit(benchmark::kMicrosecond);

} // namespace
