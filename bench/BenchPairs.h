#pragma once
// Pairs of benchmarks, our path and its floor (the same work done directly with the library
// under it), each held to a goal: after every run the benchmark program prints the ratio of
// their median times beside the goal, so a reader sees at a glance which goals hold.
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

} // namespace bench
