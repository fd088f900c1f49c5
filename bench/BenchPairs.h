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
};

// Registers a pair for the closing table; returns true so that a file can register its
// pairs in the initialisers of namespace-scope constants.
bool addPair(Pair pair);

// Registers a pair whose two sides lie close, one benchmark a side (ours and floor name them),
// and the two benchmarks themselves: they run in turn, ours then the floor, five times each,
// each run after a warm-up, and the pair compares each side's fastest run rather than its
// median. This machine has spells of seconds in which everything runs a tenth to a third
// slower: one side's runs made one after another could all fall into one, while turns share
// them out, and such a spell only ever makes a run slower. A warm-up, as each run makes its
// device afresh and pays the GL driver's first costs. Returns true, as addPair does.
bool addTurns(Pair pair, void (*oursFunction)(benchmark::State&), void (*floorFunction)(benchmark::State&),
              benchmark::TimeUnit unit);

} // namespace bench
