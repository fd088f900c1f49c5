#include "support/AllocationProbe.h"

#include <atomic>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define OVK_ALLOCATION_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OVK_ALLOCATION_HOOKS 1
#endif
#endif

#if OVK_ALLOCATION_HOOKS
// The sanitizer runtime's own interface (its header does not come with every compiler).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*allocate)(const volatile void*, std::size_t),
                                                         void (*release)(const volatile void*));
#endif

namespace test {

namespace {

std::atomic<int> g_probes{0};
std::atomic<std::size_t> g_largest{0};

#if OVK_ALLOCATION_HOOKS
void onAllocate(const volatile void*, std::size_t size) {
  if (g_probes.load(std::memory_order_relaxed) == 0)
    return;
  std::size_t seen = g_largest.load(std::memory_order_relaxed);
  while (size > seen && !g_largest.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
  }
}
void onFree(const volatile void*) {}

// The sanitizer takes a few hook pairs and never lets them go: installed once.
bool installHooks() {
  static const bool installed = __sanitizer_install_malloc_and_free_hooks(onAllocate, onFree) != 0;
  return installed;
}
#endif

} // namespace

AllocationProbe::AllocationProbe() {
#if OVK_ALLOCATION_HOOKS
  installHooks();
#endif
  g_largest = 0;
  ++g_probes;
}

AllocationProbe::~AllocationProbe() { --g_probes; }

std::size_t AllocationProbe::largest() const { return g_largest; }

bool AllocationProbe::available() {
#if OVK_ALLOCATION_HOOKS
  return installHooks();
#else
  return false;
#endif
}

} // namespace test
