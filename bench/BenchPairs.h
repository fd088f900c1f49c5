#pragma once
// Pairs of benchmarks, our path and its floor (the same work done directly with the library
// under it), each held to a goal: after every run the benchmark program prints the ratio of
// their median times beside the goal, so a reader sees at a glance which goals hold.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace bench {

enum class Clock { Real, Cpu };

struct Pair {
  std::string title;
  // Benchmark names (without arguments); the times of several are added up.
  std::vector<std::string> ours;
  std::vector<std::string> floor;
  // The ratio ours / floor must stay at or below this.
  double goal = 1.0;
  Clock clock = Clock::Real;
  // Instead of a floor: ours divided by this counter of ours' first benchmark (for example
  // the seconds of audio one iteration mixes), held to the goal.
  std::string perCounter;
  // Each side's fastest run instead of its median: for pairs run in turns (addTurns), whose
  // runs this machine's slow spells only ever make slower.
  bool fastest = false;
};

// Registers a pair for the closing table; returns true so that a file can register its
// pairs in the initialisers of namespace-scope constants.
bool addPair(Pair pair);

// Registers the two sides of a pair that lie close to run in turn, ours then the floor, five
// times each, each run after a warm-up; the pair compares each side's fastest run (fastest).
// This machine has spells of seconds in which everything runs a tenth to a third slower: one
// side's runs made one after another could all fall into one, while turns share them out.
// A warm-up, as each run makes its device afresh and pays the GL driver's first costs.
inline bool addTurns(const char* ours, void (*oursFunction)(benchmark::State&), const char* floor,
                     void (*floorFunction)(benchmark::State&), benchmark::TimeUnit unit) {
  constexpr int kTurns = 5;
  constexpr double kWarmUpSeconds = 0.3;
  for (int turn = 0; turn < kTurns; ++turn) {
    benchmark::RegisterBenchmark(ours, oursFunction)->Unit(unit)->MinWarmUpTime(kWarmUpSeconds);
    benchmark::RegisterBenchmark(floor, floorFunction)->Unit(unit)->MinWarmUpTime(kWarmUpSeconds);
  }
  return true;
}

} // namespace bench
