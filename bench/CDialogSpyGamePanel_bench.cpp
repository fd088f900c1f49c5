// The game panel's notepad: both task lists of 30 groups each, drawn as every frame draws
// them (each line laid out anew in the panel's one line box, its bullet, and the strike
// through finished tasks), against the floor of the same 60 lines held in static texts laid
// out once and only drawn, with the same bullets and strikes. The figure to keep low is the
// ratio of the two times.
#include "BenchPairs.h"
#include "game/CResManager.h"
#include "game/SpyGame/Dialogs/CDialogSpyGamePanel.h"
#include "gfx/aGDI.h"
#include "gfx/aGraphServer.h"
#include "gfx/a_font.h"
#include "gui/FontPainter.h"
#include "gui/StaticText.h"
#include "kernel/aApplication.h"
#include "util/a_string.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kGroups = 30;
constexpr int kListWidth = 140;

// The panel with its list drawing opened to the benchmark.
class BenchPanel : public CDialogSpyGamePanel {
public:
  using CDialogSpyGamePanel::DrawTaskList;
};

// Named tasks of three items, every fourth finished, their keys untranslated (so each line
// reads "@TASKn_k", one or two lines in the list's width).
CDialogSpyGamePanel::TaskList taskList(const std::string& prefix) {
  CDialogSpyGamePanel::TaskList list(kGroups);
  for (int i = 0; i < kGroups; ++i) {
    CFindItemsGroup& group = list[static_cast<std::size_t>(i)];
    group.name = prefix + std::string(static_cast<std::size_t>(i % 3) * 4, 'X') + a_intToStr(i);
    for (const char* item : {"A", "B", "C"})
      group.AddItem(item, CFindItem::kPick);
    if (i % 4 == 3)
      group.openCount = 0;
  }
  return list;
}

// An application, a graphics device, the resource manager (its primitive drawer strikes the
// lines), the baked font and the notepad's title text the lines take their look from.
struct NotepadBench {
  NotepadBench() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    server = std::make_unique<aGraphServer>(1024, 768, false, true, "bench", 0, false, false);
    resources = std::make_unique<CResManager>();
    font = std::make_unique<aFont>(std::string(OVK_BENCH_FIXTURES) + "/sans16.ini");
    title.SetFont(font.get());
    title.SetSize(kListWidth, 18);
    title.SetLineSpacing(2.f);
    title.SetTextColor(0xFF1E2A52);
    panel.Create();
  }
  bool ready(benchmark::State& state) const {
    if (server->getErrorCode() != 0 || !font->getFontData()) {
      state.SkipWithError("no graphics device or no font");
      return false;
    }
    return true;
  }
  aApplication application;
  std::unique_ptr<aGraphServer> server;
  std::unique_ptr<CResManager> resources;
  std::unique_ptr<aFont> font;
  GUI::StaticText title{"text"};
  BenchPanel panel;
  const CDialogSpyGamePanel::TaskList personage = taskList("PERSONAGE_TASK");
  const CDialogSpyGamePanel::TaskList room = taskList("ROOM_TASK");
};

void BM_CDialogSpyGamePanel_DrawTaskLists(benchmark::State& state) {
  NotepadBench bench;
  if (!bench.ready(state))
    return;
  for (auto _ : state) {
    bench.server->beginScene();
    aVector2 point{42.f, 60.f};
    bench.panel.DrawTaskList(&bench.title, "", &bench.personage, point);
    bench.panel.DrawTaskList(&bench.title, "", &bench.room, point);
    bench.server->endScene();
    benchmark::DoNotOptimize(point.y);
  }
  state.SetItemsProcessed(state.iterations() * 2 * kGroups);
}
BENCHMARK(BM_CDialogSpyGamePanel_DrawTaskLists)->Unit(benchmark::kMicrosecond);

void BM_CDialogSpyGamePanel_DrawTaskListsFloorStaticTexts(benchmark::State& state) {
  NotepadBench bench;
  if (!bench.ready(state))
    return;
  // The same lines, each in a static text of its own placed where the panel draws it.
  struct Line {
    std::unique_ptr<GUI::StaticText> text;
    float x, y;
    int struck; // lines to strike through
  };
  std::vector<Line> lines;
  GUI::FontPainter* painter = GUI::FontPainter::Get();
  painter->Prepare(*bench.font, 1.f);
  float bulletWidth = 0.f, bulletHeight = 0.f;
  painter->TextSize(*bench.font, u"- ", bulletWidth, bulletHeight);
  const int lineHeight = static_cast<int>(painter->LineHeight(*bench.font) + 2.f + 0.5f);
  float y = 60.f;
  for (const CDialogSpyGamePanel::TaskList* list : {&bench.personage, &bench.room})
    for (const CFindItemsGroup& group : *list) {
      auto text = std::make_unique<GUI::StaticText>("line");
      text->SetFont(bench.font.get());
      text->SetLineSpacing(2.f);
      text->SetTextColor(0xFF1E2A52);
      text->SetRect(aRect(static_cast<std::int16_t>(42 + bulletWidth), static_cast<std::int16_t>(y),
                          static_cast<std::int16_t>(kListWidth - bulletWidth), 256));
      text->SetText(u"@" + a_utf8ToWide(group.name + "_" + a_intToStr(group.openCount == 0 ? 1 : group.openCount)));
      text->Update(0.f);
      const float height = text->GetTextHeight();
      lines.push_back({std::move(text), 42.f, y, group.openCount == 0 ? static_cast<int>(height) / lineHeight : 0});
      y += height + 3.f;
    }
  aGDI& gdi = bench.resources->GetGDI();
  for (auto _ : state) {
    bench.server->beginScene();
    gdi.setColor(0xFF000000);
    for (const Line& line : lines) {
      painter->Prepare(*bench.font, 1.f);
      painter->DrawText(*bench.font, line.x, line.y, u"- ", 0xFF1E2A52, GUI::StaticText::kSnapToPixels);
      line.text->Draw();
      for (int k = 0; k < line.struck; ++k) {
        const float strikeY = line.y + static_cast<float>(k * lineHeight + lineHeight / 2 + 3);
        gdi.drawLine(line.x, strikeY, line.x + kListWidth, strikeY);
      }
    }
    bench.server->endScene();
  }
  state.SetItemsProcessed(state.iterations() * 2 * kGroups);
}
BENCHMARK(BM_CDialogSpyGamePanel_DrawTaskListsFloorStaticTexts)->Unit(benchmark::kMicrosecond);

const bool kPair = bench::addPair({"panel task lists drawn each frame against static texts laid out once",
                                   {"BM_CDialogSpyGamePanel_DrawTaskLists"},
                                   {"BM_CDialogSpyGamePanel_DrawTaskListsFloorStaticTexts"},
                                   3.0,
                                   bench::Clock::Cpu});

} // namespace
