// One frame of play's windows as the dialogs holder runs it: the demo's GUI scripts with the
// pictures they show, every dialog hidden but the game panel, the holder's update (the GUI's
// input routing first, then each member's own update) and its drawing (the widget tree, then
// the complete effect) against the floor of the GUI server's own update and drawing of the
// same tree. The figure to keep low is the ratio: what the holder adds to a frame.
#include "BenchPairs.h"
#include "DemoLists.h"
#include "game/CResManager.h"
#include "game/SpyGame/CSpyGameDialogs.h"
#include "gfx/aGraphServer.h"
#include "gui/Server.h"
#include "gui/Widget.h"
#include "kernel/aApplication.h"
#include "kernel/aInputServer.h"
#include "platform/InputSource.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr float kFrameSeconds = 0.016f;

// The program's windows of play over the demo data, as the flow leaves them for play: the
// menus' and the game's pictures loaded, the main script read, the main menu hidden.
struct PlayWindows {
  PlayWindows() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const std::pair<const char*, const char*> assigns[] = {
        {"particles", "gamedata:Particles/"}, {"flash", "language:Flash/"},
        {"fonts", "language:Fonts/"},         {"gui", "language:GUI/"}};
    for (const auto& [name, folder] : assigns)
      lists.files->setAssign(name, folder);
    application.setInputServer(&input);
    server = std::make_unique<aGraphServer>(1024, 768, false, true, "bench", 0, false, false);
    resources = std::make_unique<CResManager>();
    aImageManager& images = resources->GetImageManager();
    for (const bench::DemoLists::List& list : bench::DemoLists::kStartImages)
      images.AddListToTask(list.file, list.group, "");
    images.LoadAllTasks();
    resources->GetParticleManager().LoadList("particles:_particles.list", "");
    resources->GetSoundManager().LoadList("sounds:_sounds.list", "");
    gui = std::make_unique<GUI::Server>(&images, &resources->GetSoundManager());
    gui->load("gui:index.agui");
    gui->InitializeWidgets();
    if (GUI::Widget* menu = gui->GetRoot()->FindChild("MainMenu", true))
      menu->SetVisible(false);
  }
  bool ready(benchmark::State& state) const {
    if (server->getErrorCode() != 0 || !gui->GetRoot()->FindChild("SpyGameInterface", true)) {
      state.SkipWithError("no graphics device or no demo GUI");
      return false;
    }
    return true;
  }
  // Frames with the mouse drifting over the panel and the room, as a player's does between
  // clicks: this frame's input, then the update, then the drawing.
  template <typename Update, typename Render>
  void run(benchmark::State& state, Update update, Render render) {
    int step = 0;
    for (auto _ : state) {
      source.placeCursor(40 + step % 900, 100 + step % 600);
      ++step;
      input.update();
      update(kFrameSeconds);
      server->beginScene();
      render();
      server->endScene();
    }
  }

  aApplication application;
  bench::DemoLists lists;
  platform::ManualInputSource source;
  aInputServer input{&source};
  std::unique_ptr<aGraphServer> server;
  std::unique_ptr<CResManager> resources;
  std::unique_ptr<GUI::Server> gui;
};

void BM_CSpyGameDialogs_Frame(benchmark::State& state) {
  PlayWindows windows;
  if (!windows.ready(state))
    return;
  CSpyGameDialogs holder;
  holder.Create();
  holder.HideEverything();
  holder.GetGamePanel().Show();
  windows.run(state, [&](float dt) { holder.Update(dt); }, [&] { holder.Render(); });
}
BENCHMARK(BM_CSpyGameDialogs_Frame)->Unit(benchmark::kMicrosecond);

// The floor: the same tree, shown the same (the windows of play hidden, the panel shown),
// updated and drawn by the GUI server alone.
void BM_CSpyGameDialogs_FrameFloorGuiServer(benchmark::State& state) {
  PlayWindows windows;
  if (!windows.ready(state))
    return;
  {
    CSpyGameDialogs holder;
    holder.Create();
    holder.HideEverything();
  }
  windows.gui->GetRoot()->FindChild("SpyGameInterface", true)->SetVisible(true);
  GUI::Server& gui = *windows.gui;
  windows.run(state, [&](float dt) { gui.Update(dt); }, [&] { gui.Render(); });
}
BENCHMARK(BM_CSpyGameDialogs_FrameFloorGuiServer)->Unit(benchmark::kMicrosecond);

const bool kPair = bench::addPair({"a frame of the dialogs holder against the GUI server's frame of the same tree",
                                   {"BM_CSpyGameDialogs_Frame"},
                                   {"BM_CSpyGameDialogs_FrameFloorGuiServer"},
                                   1.3,
                                   bench::Clock::Cpu});

} // namespace
