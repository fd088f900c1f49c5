// The benchmark program: runs the benchmarks as usual, then prints every registered pair's
// ratio of median times and its goal.
#include "BenchPairs.h"
#include "platform/RenderDevice.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace bench {
namespace {

// Collects benchmark times by name and, once the runs are over, divides each pair's time for ours
// by its floor or by a counter. Pairs come in through addPair and addTurns and wait in the list
// behind pairs(). During the runs the reporter converts times to seconds and files them in
// m_samples. printPairs only looks up what was filed, so it must come after
// RunSpecifiedBenchmarks. A pair and its benchmarks are tied together by nothing but equal name
// strings.
struct RegisteredPair {
  Pair pair;
  // Run in turns (addTurns): each side's fastest run counts, not its median.
  bool fastest = false;
};

// A function-local static is built on the first call, so initialisers in other source files can
// register pairs whatever order those files are initialised in.
std::vector<RegisteredPair>& pairs() {
  static std::vector<RegisteredPair> registered;
  return registered;
}

struct Samples {
  std::vector<double> real, cpu; // seconds per iteration, one per repetition
  std::map<std::string, std::vector<double>> counters;
  // Set when the library reported the median itself (aggregates only).
  bool hasMedian = false;
  double medianReal = 0, medianCpu = 0;
  std::map<std::string, double> medianCounters;
};

// Sorts its own copy, so the stored samples keep their order. An even count averages the middle
// two: 4, 1, 3, 2 sorts to 1, 2, 3, 4, middle is 2, and (2 + 3) / 2 gives 2.5.
double median(std::vector<double> values) {
  if (values.empty())
    return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The console output as usual, and every run's times kept by benchmark name.
class PairReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred)
        continue;
      // function_name leaves out arguments and settings such as the warm-up, so the five turns of
      // addTurns gather in one entry, as would runs of one benchmark with different arguments.
      Samples& samples = m_samples[run.run_name.function_name];
      // The multiplier is units per second, 1e6 for microseconds: 250 us becomes 0.00025 s, and
      // benchmarks with different units can be added and divided.
      const double toSeconds = 1.0 / benchmark::GetTimeUnitMultiplier(run.time_unit);
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name != "median")
          continue;
        samples.hasMedian = true;
        samples.medianReal = run.GetAdjustedRealTime() * toSeconds;
        samples.medianCpu = run.GetAdjustedCPUTime() * toSeconds;
        for (const auto& [name, counter] : run.counters)
          samples.medianCounters[name] = counter.value;
        continue;
      }
      samples.real.push_back(run.GetAdjustedRealTime() * toSeconds);
      samples.cpu.push_back(run.GetAdjustedCPUTime() * toSeconds);
      for (const auto& [name, counter] : run.counters)
        samples.counters[name].push_back(counter.value);
    }
  }

  // The median (or the fastest) seconds per iteration of the named benchmarks added up; false
  // when one of them did not run.
  bool time(const std::vector<std::string>& names, Clock clock, bool fastest, double& seconds) const {
    seconds = 0;
    for (const std::string& name : names) {
      auto found = m_samples.find(name);
      if (found == m_samples.end())
        return false;
      const Samples& s = found->second;
      const std::vector<double>& runs = clock == Clock::Real ? s.real : s.cpu;
      // The fastest needs single runs; when only aggregates were reported there are none, and the
      // median stands in.
      if (fastest && !runs.empty())
        seconds += *std::min_element(runs.begin(), runs.end());
      else if (s.hasMedian)
        seconds += clock == Clock::Real ? s.medianReal : s.medianCpu;
      else if (!runs.empty())
        seconds += median(runs);
      else
        return false;
    }
    // No names counts as not measured; printPairs relies on this before it calls ours.front().
    return !names.empty();
  }

  bool counter(const std::string& benchmarkName, const std::string& counterName, double& value) const {
    auto found = m_samples.find(benchmarkName);
    if (found == m_samples.end())
      return false;
    const Samples& s = found->second;
    if (s.hasMedian) {
      auto it = s.medianCounters.find(counterName);
      value = it == s.medianCounters.end() ? 0 : it->second;
    } else {
      auto it = s.counters.find(counterName);
      value = it == s.counters.end() ? 0 : median(it->second);
    }
    // An absent counter reads as 0 and so gives false, which keeps a zero divisor out of the
    // ratio.
    return value > 0;
  }

  void printPairs() const {
    std::printf("\n%-58s %10s %8s\n", "Pair (ours against its floor, median times, or fastest)", "ratio", "goal");
    for (const auto& [pair, fastest] : pairs()) {
      double ours = 0, floor = 0;
      bool measured = time(pair.ours, pair.clock, fastest, ours);
      if (pair.perCounter.empty())
        measured = measured && time(pair.floor, pair.clock, fastest, floor) && floor > 0;
      else
        measured = measured && counter(pair.ours.front(), pair.perCounter, floor);
      const std::string title = pair.title + (pair.clock == Clock::Cpu ? " (CPU)" : "") + (fastest ? " (fastest)" : "");
      if (!measured) {
        std::printf("%-58s %10s %8.3g  not run\n", title.c_str(), "-", pair.goal);
        continue;
      }
      const double ratio = ours / floor;
      std::printf("%-58s %10.3g %8.3g  %s\n", title.c_str(), ratio, pair.goal, ratio <= pair.goal ? "holds" : "MISSED");
    }
  }

private:
  std::map<std::string, Samples> m_samples;
};

} // namespace

bool addPair(Pair pair) {
  pairs().push_back({std::move(pair), false});
  return true;
}

bool addTurns(Pair pair, void (*oursFunction)(benchmark::State&), void (*floorFunction)(benchmark::State&),
              benchmark::TimeUnit unit) {
  constexpr int kTurns = 5;
  constexpr double kWarmUpSeconds = 0.3;
  // Checked before anything is registered, so a refused pair leaves neither benchmarks nor a table
  // row, and front() below has its one name a side.
  if (pair.ours.size() != 1 || pair.floor.size() != 1 || !pair.perCounter.empty()) {
    std::fprintf(stderr, "Pair '%s': a pair run in turns names one benchmark a side\n", pair.title.c_str());
    return false;
  }
  for (int turn = 0; turn < kTurns; ++turn) {
    benchmark::RegisterBenchmark(pair.ours.front().c_str(), oursFunction)->Unit(unit)->MinWarmUpTime(kWarmUpSeconds);
    benchmark::RegisterBenchmark(pair.floor.front().c_str(), floorFunction)->Unit(unit)->MinWarmUpTime(kWarmUpSeconds);
  }
  pairs().push_back({std::move(pair), true});
  return true;
}

} // namespace bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  // The benchmarks run on a driver that shows nothing; their frames are measured as shown ones.
  platform::RenderDevice::showHeadlessFrames(true);
  bench::PairReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // A missed goal shows only in the table; the exit status stays 0.
  reporter.printPairs();
  benchmark::Shutdown();
  return 0;
}
