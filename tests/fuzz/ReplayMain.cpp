// Runs a fuzz target over files, as libFuzzer runs it over a corpus, in builds without
// libFuzzer: "fuzz_replay TARGET PATH...": each file named, and each file below each folder
// named, once, in name order. A fault ends the program through the sanitizers, and an input
// that runs past its time limit ends it with the input's name; otherwise it prints how many
// inputs ran. FUZZ_SECONDS_PER_INPUT, a positive number of seconds, replaces the limit: the
// test of the limit sets it, with the target SpinPastTheLimit that only this program has.
#include "FuzzTargets.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// The most processor time one input may take, in seconds: more is a fault (a hang, or work
// out of all proportion to the input), even when the input would end some time. Generous, as
// inputs take a few seconds at most under the sanitizers; processor time, as other work on a
// busy machine stretches the clock's time, not this. scripts/fuzz.sh reads it from this line
// for its campaigns.
constexpr int kSecondsPerInput = 20;
// An input that waits for something that never comes takes no processor time: the clock's
// time may be this many times the limit.
constexpr double kClockTimesTheLimit = 4.0;
// The processor time SpinPastTheLimit burns: far past the limit its test sets, yet an end
// should that limit never fire.
constexpr double kSpinSeconds = 10.0;

double processorSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

double secondsPerInput() {
  if (const char* text = std::getenv("FUZZ_SECONDS_PER_INPUT")) {
    char* end = nullptr;
    const double seconds = std::strtod(text, &end);
    if (end != text && *end == '\0' && seconds > 0)
      return seconds;
  }
  return kSecondsPerInput;
}

// The target of the limit's test: an input that does nothing but take processor time.
int spinPastTheLimit(const std::uint8_t*, std::size_t) {
  const double start = processorSeconds();
  volatile std::uint64_t spins = 0;
  while (processorSeconds() - start < kSpinSeconds)
    spins = spins + 1;
  return 0;
}

const fuzz::Target kSpin{"SpinPastTheLimit", spinPastTheLimit};

// Watches the input being run from a thread of its own, and ends the program when the input
// runs past the limit (its code cannot be stopped otherwise, and SDL turns a SIGTERM into an
// event nobody reads).
class InputTimer {
public:
  InputTimer() : m_thread([this] { watch(); }) {}
  ~InputTimer() {
    {
      const std::lock_guard lock(m_mutex);
      m_stop = true;
    }
    m_changed.notify_one();
    m_thread.join();
  }
  void start(const std::filesystem::path& input) {
    const std::lock_guard lock(m_mutex);
    m_input = input.string();
    m_startProcessor = processorSeconds();
    m_startClock = std::chrono::steady_clock::now();
    m_running = true;
  }
  void stop() {
    const std::lock_guard lock(m_mutex);
    m_running = false;
  }

private:
  void watch() {
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
      m_changed.wait_for(lock, std::chrono::milliseconds(100));
      if (!m_running)
        continue;
      const double processor = processorSeconds() - m_startProcessor;
      const double clock = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_startClock).count();
      if (processor > m_limit || clock > kClockTimesTheLimit * m_limit) {
        std::fprintf(stderr,
                     "%s: ran past the limit of one input (%g s of processor time, %g s on the clock): "
                     "%.1f s of processor time, %.1f s on the clock\n",
                     m_input.c_str(), m_limit, kClockTimesTheLimit * m_limit, processor, clock);
        std::fflush(stderr);
        std::_Exit(1);
      }
    }
  }

  const double m_limit = secondsPerInput();
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::string m_input;
  double m_startProcessor = 0;
  std::chrono::steady_clock::time_point m_startClock;
  bool m_running = false;
  bool m_stop = false;
  std::thread m_thread; // last: it starts watching the members above
};

} // namespace

int main(int argc, char** argv) {
  const auto& targets = fuzz::targets();
  const fuzz::Target* target = nullptr;
  if (argc > 1) {
    const auto named = [&](const fuzz::Target& t) { return std::strcmp(t.name, argv[1]) == 0; };
    const auto found = std::find_if(targets.begin(), targets.end(), named);
    target = found != targets.end() ? &*found : named(kSpin) ? &kSpin : nullptr;
  }
  if (!target) {
    std::fprintf(stderr, "usage: %s TARGET PATH...; the targets:", argv[0]);
    for (const auto& t : targets)
      std::fprintf(stderr, " %s", t.name);
    std::fprintf(stderr, "\n");
    return 2;
  }
  std::vector<std::filesystem::path> inputs;
  for (int i = 2; i < argc; ++i) {
    const std::filesystem::path path = argv[i];
    if (std::filesystem::is_directory(path)) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
        if (entry.is_regular_file())
          inputs.push_back(entry.path());
    } else {
      inputs.push_back(path);
    }
  }
  std::sort(inputs.begin(), inputs.end());
  if (inputs.empty()) {
    std::fprintf(stderr, "no inputs\n");
    return 1;
  }
  InputTimer timer;
  for (const auto& input : inputs) {
    std::ifstream file(input, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::fprintf(stderr, "%s\n", input.c_str());
    timer.start(input);
    target->run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    timer.stop();
  }
  std::printf("%zu inputs ran\n", inputs.size());
  return 0;
}
