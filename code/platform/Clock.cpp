/*
 * Serves time from the system's monotonic clock plus an adjustable offset, unless another clock is
 * installed. Waiting between frames goes through passFrameTime, which either sleeps on the
 * installed clock or enlarges the offset. A hold freezes the system clock's reading, and its
 * release rebuilds the offset from that reading. Local date and time come from a separate source
 * with its own override.
 */
#include "platform/Clock.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <time.h>

namespace platform {
namespace {

// Time the frame loop let pass at once rather than sleep it, less the time holds lasted.
std::atomic<std::int64_t> g_offsetNs{0};
std::atomic<bool> g_backToBack{false};
// Where the held clock stands; 0 while it runs.
std::atomic<std::uint64_t> g_heldAtNs{0};

std::uint64_t monotonicNanoseconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<std::uint64_t>(ts.tv_nsec);
}

class SystemClock final : public Clock {
public:
  std::uint64_t nowNanoseconds() const override {
    if (const std::uint64_t heldAt = g_heldAtNs.load())
      return heldAt;
    // A negative offset wraps as unsigned and so subtracts: held at 5 s and released at 8 s, the
    // offset is -3 s and the reading resumes at 5 s.
    return monotonicNanoseconds() + static_cast<std::uint64_t>(g_offsetNs.load());
  }
  void sleepMilliseconds(std::uint32_t ms) override {
    timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    // When a signal interrupts the sleep, nanosleep stores the time left in ts, so the loop sleeps
    // only the rest.
    while (nanosleep(&ts, &ts) != 0) {
    }
  }
};

SystemClock g_systemClock;
std::atomic<Clock*> g_clock{&g_systemClock};

} // namespace

Clock& clock() { return *g_clock.load(); }

void setClock(Clock* replacement) { g_clock.store(replacement ? replacement : &g_systemClock); }

void passFrameTime(std::uint64_t ns) {
  Clock& current = clock();
  // During a hold this sleeps instead, because the release overwrites the offset and would lose
  // anything added here.
  if (g_backToBack.load() && &current == &g_systemClock && !clockHeld()) {
    g_offsetNs.fetch_add(static_cast<std::int64_t>(ns));
    return;
  }
  // Whole milliseconds only: 16,666,667 ns sleeps 16 ms, and less than 1 ms does not sleep at all.
  const std::uint64_t ms = ns / 1000000;
  if (ms > 0)
    current.sleepMilliseconds(static_cast<std::uint32_t>(std::min<std::uint64_t>(ms, UINT32_MAX)));
}

void setFramesBackToBack(bool on) { g_backToBack.store(on); }

bool framesRunBackToBack() { return g_backToBack.load(); }

void setClockHeld(bool held) {
  const std::uint64_t heldAt = g_heldAtNs.load();
  if (held && heldAt == 0) {
    g_heldAtNs.store(g_systemClock.nowNanoseconds());
  } else if (!held && heldAt != 0) {
    // On from where it stood: the offset first, so that a reader never sees it go back.
    g_offsetNs.store(static_cast<std::int64_t>(heldAt - monotonicNanoseconds()));
    g_heldAtNs.store(0);
  }
}

bool clockHeld() { return g_heldAtNs.load() != 0; }

std::atomic<const LocalTime*> g_localOverride{nullptr};

void setLocalTimeOverride(const LocalTime* fixed) { g_localOverride.store(fixed); }

LocalTime localTime() {
  if (const LocalTime* fixed = g_localOverride.load())
    return *fixed;
  std::time_t now = std::time(nullptr);
  std::tm tmv{};
  localtime_r(&now, &tmv);
  return {static_cast<unsigned>(tmv.tm_year + 1900), static_cast<unsigned>(tmv.tm_mon + 1),
          static_cast<unsigned>(tmv.tm_mday),        static_cast<unsigned>(tmv.tm_hour),
          static_cast<unsigned>(tmv.tm_min),         static_cast<unsigned>(tmv.tm_sec)};
}

} // namespace platform
