// The frame's question to an events manager, "which event is ready?", with 200 events that
// are not done and wait for an event that never fires, against a bare walk over their done
// flags: the cost of testing each waiting event's conditions.
#include "game/SpyGame/CInvestigation.h"
#include "game/SpyGame/Events/CSpyEventsManager.h"

#include "BenchPairs.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr int kPendingEvents = 200;

// 200 events after "Gate", which waits for a room the player is never in.
struct PendingEvents {
  PendingEvents() {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("ovk7-bench-events-" + std::to_string(getpid()) + ".ini");
    {
      std::ofstream file(path);
      for (int i = 0; i < kPendingEvents; ++i)
        file << "[EventBase]\nEventName=Step" << i << "\nAfterEvents=Gate\n";
      file << "[EventBase]\nEventName=Gate\nLocation=Elsewhere\n";
    }
    investigation.Create(nullptr, nullptr, nullptr);
    events.SetInvestigation(&investigation);
    events.AddEvents(path.string());
    std::filesystem::remove(path);
  }
  CInvestigation investigation;
  CSpyEventsManager events;
};

PendingEvents& pending() {
  static PendingEvents data;
  return data;
}

void BM_EventsNextReady(benchmark::State& state) {
  CSpyEventsManager& events = pending().events;
  for (auto _ : state)
    benchmark::DoNotOptimize(events.GetNextReadyEvent());
}

// The floor: every event looked at once, as a walk that only skips done events would.
void BM_EventsDoneFlagsWalk(benchmark::State& state) {
  const auto& list = pending().events.GetEvents();
  for (auto _ : state) {
    int notDone = 0;
    for (const auto& event : list)
      notDone += event->IsDone() ? 0 : 1;
    benchmark::DoNotOptimize(notDone);
  }
}
// Ours looks each waiting event's AfterEvents name up in the manager's table of names, some
// 49,000 instructions a question (245 an event); the floor reads 200 flags in 0.1 to 0.3 us.
// Ours moves by half from one whole run to the next with this machine's slow spells: in turns.
const bool kPair =
    bench::addTurns({"the next ready event among 200 waiting ones against a walk over their done flags",
                     {"BM_EventsNextReady"},
                     {"BM_EventsDoneFlagsWalk"},
                     60.0,
                     bench::Clock::Cpu},
                    BM_EventsNextReady, BM_EventsDoneFlagsWalk, benchmark::kMicrosecond);

} // namespace
