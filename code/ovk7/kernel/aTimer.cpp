/*
 * Measures time from a start point that reset takes from the platform clock; the getters and wait
 * all go through elapsedNs.
 */
#include "kernel/aTimer.h"

#include "platform/Clock.h"

namespace {
// Integer division drops the part below a millisecond: 12345678 ns becomes 12000000.
std::uint64_t coarse(std::uint64_t ns) { return ns / 1000000ull * 1000000ull; }
} // namespace

aTimer::aTimer(bool useTimeGetTime) : m_useTimeGetTime(useTimeGetTime) { reset(); }

void aTimer::reset() {
  std::uint64_t now = platform::clock().nowNanoseconds();
  m_startNs = m_useTimeGetTime ? coarse(now) : now;
}

std::uint64_t aTimer::elapsedNs() const {
  std::uint64_t now = platform::clock().nowNanoseconds();
  if (m_useTimeGetTime)
    now = coarse(now);
  // A reading behind the start gives 0, as the unsigned subtraction would wrap.
  return now > m_startNs ? now - m_startNs : 0;
}

double aTimer::getTime() const { return static_cast<double>(elapsedNs()) / 1e9; }

std::uint32_t aTimer::getTimeMs() const { return static_cast<std::uint32_t>(elapsedNs() / 1000000ull); }

void aTimer::wait(std::uint32_t ms) const {
  const double until = getTime() + ms / 1000.0;
  // Sleeps in 1 ms steps: the last step may overshoot by a fraction of a millisecond.
  while (getTime() < until)
    platform::clock().sleepMilliseconds(1);
}
