// GUI scripts: a large generated script read into the GUI server (widgets created and
// filled) against the floor of reading and splitting its lines alone; thousands of static
// texts read and initialised against as many plain widgets; and one frame of input routing
// over a tree of widgets against the tree's own update.
#include "BenchPairs.h"
#include "gui/Server.h"
#include "gui/Widget.h"
#include "kernel/aInputServer.h"
#include "platform/InputSource.h"
#include "util/aStringList.h"
#include "util/a_string.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>
#include <unistd.h>

namespace {

constexpr int kWindows = 100;
constexpr int kButtonsPerWindow = 20;

struct ScriptData {
  std::filesystem::path folder;
  std::string path;
  std::size_t bytes = 0;

  ScriptData() {
    folder = std::filesystem::temp_directory_path() / ("ovk7-gui-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::string script = "#define W \"40\"\ntemplate Button\n{\nAlpha 1\nFadeInTime 0.1\nFadeOutTime 0.2\n}\n";
    for (int window = 0; window < kWindows; ++window) {
      script += a_format("Widget window%d\n{\nAreaRect %d %d 300 200\nVisible 1\n", window, window % 10 * 90,
                         window / 10 * 70);
      for (int button = 0; button < kButtonsPerWindow; ++button)
        script += a_format("\tWidget button%d_%d <Button>\n\t{\n\tAreaRect %d 10 $W$ 20\n\tText \"Button %d\"\n"
                           "\tHotkey ctrl|%c\n\tTag %d\n\t}\n",
                           window, button, button * 14, button, 'a' + button % 26, button);
      script += "}\n";
    }
    path = (folder / "bench.agui").string();
    std::ofstream(path, std::ios::binary) << script;
    bytes = script.size();
  }
  ~ScriptData() { std::filesystem::remove_all(folder); }
};

const ScriptData& data() {
  static ScriptData instance;
  return instance;
}

void BM_GuiScript_Server(benchmark::State& state) {
  for (auto _ : state) {
    GUI::Server server(nullptr, nullptr);
    server.load(data().path);
    benchmark::DoNotOptimize(server.GetRoot()->GetChildren().size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data().bytes));
}
BENCHMARK(BM_GuiScript_Server)->Unit(benchmark::kMillisecond);

// The floor: the same lines read and split at blanks, nothing built.
void BM_GuiScript_LinesOnly(benchmark::State& state) {
  std::vector<std::string> tokens;
  for (auto _ : state) {
    const aStringList lines(data().path);
    std::size_t count = 0;
    for (const std::string& line : lines.getLines()) {
      a_split(line, tokens, " \t");
      count += tokens.size();
    }
    benchmark::DoNotOptimize(count);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data().bytes));
}
BENCHMARK(BM_GuiScript_LinesOnly)->Unit(benchmark::kMillisecond);

// A script of kTextWindows windows of kTextsPerWindow widgets of one class, each with its
// rectangle and a text.
constexpr int kTextWindows = 50;
constexpr int kTextsPerWindow = 60;

struct WidgetsScript {
  std::filesystem::path folder;
  std::string path;

  explicit WidgetsScript(const char* widgetClass) {
    folder = std::filesystem::temp_directory_path() /
             a_format("ovk7-gui-bench-%s-%d", widgetClass, static_cast<int>(getpid()));
    std::filesystem::create_directories(folder);
    std::string script;
    for (int window = 0; window < kTextWindows; ++window) {
      script += a_format("Widget window%d\n{\nAreaRect 0 0 300 200\n", window);
      for (int text = 0; text < kTextsPerWindow; ++text)
        script += a_format("\t%s text%d_%d\n\t{\n\tAreaRect 0 %d 200 12\n\tText \"Line %d\"\n\t}\n", widgetClass,
                           window, text, text * 3, text);
      script += "}\n";
    }
    path = (folder / "texts.agui").string();
    std::ofstream(path, std::ios::binary) << script;
  }
  ~WidgetsScript() { std::filesystem::remove_all(folder); }
};

void loadAndInitialise(benchmark::State& state, const WidgetsScript& script) {
  for (auto _ : state) {
    GUI::Server server(nullptr, nullptr);
    server.load(script.path);
    server.InitializeWidgets();
    benchmark::DoNotOptimize(server.GetRoot()->GetChildren().size());
  }
}

// Each text looks for its two scroll bars by name in the whole tree.
void BM_GuiStaticTexts_LoadAndInitialise(benchmark::State& state) {
  static const WidgetsScript script("StaticText");
  loadAndInitialise(state, script);
}
BENCHMARK(BM_GuiStaticTexts_LoadAndInitialise)->Unit(benchmark::kMillisecond);

// The floor: as many plain widgets, which look for nothing.
void BM_GuiPlainWidgets_LoadAndInitialise(benchmark::State& state) {
  static const WidgetsScript script("Widget");
  loadAndInitialise(state, script);
}
BENCHMARK(BM_GuiPlainWidgets_LoadAndInitialise)->Unit(benchmark::kMillisecond);

// One frame with the mouse moving over the buttons and a key held.
void BM_GuiFrame_ServerUpdate(benchmark::State& state) {
  platform::ManualInputSource source;
  aInputServer input(&source);
  GUI::Server server(nullptr, nullptr);
  server.load(data().path);
  server.InitializeWidgets();
  source.setKey(0x1E, true);
  int step = 0;
  for (auto _ : state) {
    source.placeCursor(step % 900, step % 700);
    ++step;
    input.update();
    server.Update(0.016f);
  }
}
BENCHMARK(BM_GuiFrame_ServerUpdate)->Unit(benchmark::kMicrosecond);

// The floor: the tree's own update, no routing.
void BM_GuiFrame_TreeUpdateOnly(benchmark::State& state) {
  GUI::Server server(nullptr, nullptr);
  server.load(data().path);
  server.InitializeWidgets();
  for (auto _ : state)
    server.GetRoot()->Update(0.016f);
}
BENCHMARK(BM_GuiFrame_TreeUpdateOnly)->Unit(benchmark::kMicrosecond);

// A chain of widgets as deep as scripts may nest: each frame the top moves, and every widget
// asks for its absolute rectangle and alpha, as drawing does. Kept values make the frame
// grow with the depth, where walking the parents made it grow with its square.
void BM_GuiDeepChain_MoveAndPlace(benchmark::State& state) {
  const auto depth = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<GUI::Widget>> chain;
  for (int i = 0; i < depth; ++i) {
    chain.push_back(std::make_unique<GUI::Widget>("link"));
    chain.back()->SetRect(aRect(1, 1, 10, 10));
    chain.back()->SetAlpha(0.99f);
    if (i > 0)
      chain[static_cast<std::size_t>(i - 1)]->AddChild(chain.back().get());
  }
  int step = 0;
  for (auto _ : state) {
    chain.front()->SetPosition(step % 100, 0);
    ++step;
    float sum = 0.f;
    for (const auto& widget : chain)
      sum += static_cast<float>(widget->GetAbsoluteRect().x) + widget->GetAlpha();
    benchmark::DoNotOptimize(sum);
  }
  // Children first, so no widget outlives its parent's list.
  while (!chain.empty())
    chain.pop_back();
}
BENCHMARK(BM_GuiDeepChain_MoveAndPlace)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {
const bool kPair1 = bench::addPair({"GUI script load against reading its lines",
                                    {"BM_GuiScript_Server"},
                                    {"BM_GuiScript_LinesOnly"},
                                    3.0,
                                    bench::Clock::Cpu});
// A text is a larger widget than a plain one (its own properties, its tag parser): 1.3 to 1.5
// measured. Each text walking the whole tree for its scroll bars made it 12.7.
const bool kPair3 = bench::addPair({"3,000 static texts loaded and initialised against as many plain widgets",
                                    {"BM_GuiStaticTexts_LoadAndInitialise"},
                                    {"BM_GuiPlainWidgets_LoadAndInitialise"},
                                    2.0,
                                    bench::Clock::Cpu});
const bool kPair2 = bench::addPair({"one routed GUI frame against the tree's update alone",
                                    {"BM_GuiFrame_ServerUpdate"},
                                    {"BM_GuiFrame_TreeUpdateOnly"},
                                    2.5,
                                    bench::Clock::Cpu});
} // namespace
