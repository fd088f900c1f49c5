#include "platform/Clock.h"

#include <ctime>
#include <time.h>

namespace platform {
namespace {

class SystemClock final : public Clock {
public:
  std::uint64_t nowNanoseconds() const override {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<std::uint64_t>(ts.tv_nsec);
  }
  void sleepMilliseconds(std::uint32_t ms) override {
    timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0) {
    }
  }
};

SystemClock g_systemClock;
std::atomic<Clock*> g_clock{&g_systemClock};

} // namespace

Clock& clock() { return *g_clock.load(); }

void setClock(Clock* replacement) { g_clock.store(replacement ? replacement : &g_systemClock); }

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
