#pragma once
// The monotonic clock every engine timer reads. Tests install a FakeClock.
#include <atomic>
#include <cstdint>

namespace platform {

class Clock {
public:
  virtual ~Clock() = default;
  // Nanoseconds since an arbitrary fixed point; never decreases.
  virtual std::uint64_t nowNanoseconds() const = 0;
  // Blocks the calling thread for about this many milliseconds (0 yields).
  virtual void sleepMilliseconds(std::uint32_t ms) = 0;
};

// The clock in force: the system's monotonic clock unless a test installed another.
Clock& clock();
// Installs a clock (null restores the system clock). The caller keeps ownership.
void setClock(Clock* replacement);

// Lets this much time pass between two frames of the frame loop: sleeps, unless frames run
// back to back, where the system clock moves on by as much at once. Every timer then sees the
// time pass as the paced loop would have let it pass, in less time on the wall clock.
void passFrameTime(std::uint64_t ns);
// Back to back: an unattended run that waits on what the game does, never on the wall clock,
// asks for it. The clock never goes back: time already passed stays passed when it ends.
void setFramesBackToBack(bool on);
bool framesRunBackToBack();
// Held: the system clock stands at the moment the hold began, and goes on from there when it
// ends, the time the hold lasted never passing on it; frames meanwhile pass no time (they
// sleep out their period). An unattended run that waits for a test to read the game's log
// asks for it, so that what the game does hangs on the frames it runs, never on how long the
// test takes to answer. Other clocks (a test's fake one) are not held.
void setClockHeld(bool held);
bool clockHeld();

// A clock that moves only when told; sleeping advances it by the time slept.
class FakeClock : public Clock {
public:
  std::uint64_t nowNanoseconds() const override { return m_nowNs.load(); }
  void sleepMilliseconds(std::uint32_t ms) override { advanceMilliseconds(ms); }
  void advanceSeconds(double seconds) { m_nowNs += static_cast<std::uint64_t>(seconds * 1e9 + 0.5); }
  void advanceMilliseconds(std::uint64_t ms) { m_nowNs += ms * 1000000ull; }
  void advanceNanoseconds(std::uint64_t ns) { m_nowNs += ns; }

private:
  std::atomic<std::uint64_t> m_nowNs{1000000000ull};
};

// Installs a clock for the length of a scope.
class ScopedClock {
public:
  explicit ScopedClock(Clock& replacement) { setClock(&replacement); }
  ~ScopedClock() { setClock(nullptr); }
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;
};

// Wall-clock local date and time, for banners and dated file names.
struct LocalTime {
  unsigned year, month, day, hour, minute, second;
};
LocalTime localTime();
// Tests pin the wall clock (null restores the real one). The caller keeps ownership.
void setLocalTimeOverride(const LocalTime* fixed);

} // namespace platform
