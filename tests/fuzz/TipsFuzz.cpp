// The tips file: read by the tip manager over the game's tip balloon (the GUI's "ToolTip"
// window), every tip it defines tried at a few anchors, shown and faded frame by frame and
// drawn, and the counters' record read back by a fresh manager of the file.
#include "GameFuzzSupport.h"
#include "game/CResManager.h"
#include "game/SpyGame/CTipManager.h"
#include "gui/Server.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// The balloon as the game's scripts lay it out, without pictures.
constexpr const char* kBalloon = R"(window ToolTip
{
  AreaRect 0 0 1024 768
  Visible 0
  window balloon
  {
    AreaRect 24 24 320 130
    statictext text
    {
      AreaRect 20 20 280 40
    }
    checkbox dont_show
    {
      AreaRect 20 40 200 28
      staticimage dont_show_auto_check
      {
        AreaRect 0 0 28 28
      }
    }
    button close
    {
      AreaRect 224 40 80 28
    }
  }
}
)";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUpGame();
  const std::string path = fuzz::writeInput(data, size, "tips.ini");
  fuzz::writeScratchFile("tips.agui", kBalloon);
  CResManager* resources = CResManager::getSingleton();
  GUI::Server gui(&resources->GetImageManager(), &resources->GetSoundManager());
  gui.load("fuzz:tips.agui");
  gui.InitializeWidgets();
  auto tips = std::make_unique<CTipManager>();
  tips->Init(path);
  tips->ResetCounts(true);
  std::vector<std::string> names;
  for (const auto& [name, record] : tips->GetTips())
    names.push_back(name);
  for (std::size_t i = 0; i < names.size() && i < 64; ++i) {
    const auto x = static_cast<std::int32_t>(i * 211 % 1024), y = static_cast<std::int32_t>(i * 97 % 768);
    tips->TryShowTip(names[i], i % 3 ? x : -1, i % 3 ? y : -1, u"A tip");
    for (int frame = 0; frame < fuzz::kFrames; ++frame) {
      tips->Update(fuzz::kFrameSeconds);
      gui.Update(fuzz::kFrameSeconds);
    }
    tips->HideTip();
  }
  fuzz::drawFrame([&gui] { gui.Render(); });
  tips->EndInvestigation();
  const std::vector<std::uint8_t> record = fuzz::saveRecord(*tips);
  // The manager is one of a kind: the fresh one comes after it.
  tips.reset();
  CTipManager fresh;
  fresh.Init(path);
  fuzz::checkReads(fresh, record, "the tip manager");
  return 0;
}
