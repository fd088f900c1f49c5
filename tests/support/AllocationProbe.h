#pragma once
// The largest single heap block the program asked for while a probe lives, for tests that
// a forged size or a hostile header makes no huge allocation. The address sanitizer reports
// every allocation to a hook; builds without it cannot tell (available() is false).
#include <cstddef>

namespace test {

class AllocationProbe {
public:
  AllocationProbe();
  ~AllocationProbe();
  AllocationProbe(const AllocationProbe&) = delete;
  AllocationProbe& operator=(const AllocationProbe&) = delete;

  // Bytes of the largest block since the probe was made (0 without the sanitizer).
  std::size_t largest() const;
  static bool available();
};

} // namespace test
