#pragma once
#include <cstdint>

// Seconds and milliseconds since a start point, read from the platform clock
// (which tests replace). One timer times the log, one paces the frames.
class aTimer {
public:
  // useTimeGetTime: millisecond resolution (the coarse timer); else full resolution.
  explicit aTimer(bool useTimeGetTime = false);

  void reset();
  // Seconds since the start point.
  double getTime() const;
  // Whole milliseconds since the start point.
  std::uint32_t getTimeMs() const;
  // Blocks until getTime has grown by ms / 1000 from its value at the call.
  void wait(std::uint32_t ms) const;

private:
  std::uint64_t elapsedNs() const;

  bool m_useTimeGetTime;
  std::uint64_t m_startNs = 0;
};
