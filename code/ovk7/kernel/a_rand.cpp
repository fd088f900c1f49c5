#include "kernel/a_rand.h"

#include <atomic>

namespace {
// Seeded with 1 at start, as the C library's generator is.
std::atomic<std::uint32_t> g_state{1};
} // namespace

void a_srand(std::uint32_t seed) { g_state.store(seed); }

int a_rand() {
  std::uint32_t current = g_state.load();
  std::uint32_t next;
  do {
    next = current * 214013u + 2531011u;
  } while (!g_state.compare_exchange_weak(current, next));
  return static_cast<int>((next >> 16) & 0x7FFF);
}
