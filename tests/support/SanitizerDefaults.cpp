// Defaults of the address sanitizer and its leak checker in our sanitized programs; the
// ASAN_OPTIONS and LSAN_OPTIONS environment variables still add to and override them.
//
// intercept_tls_get_addr=0: the leak checker otherwise walks the dynamic thread-local blocks
// it recorded through __tls_get_addr, and with this glibc those records can point at blocks
// already given back; the checker's tracer then crashes at exit ("Tracer caught signal 11")
// and fails a run that leaked nothing, depending only on where memory happened to land.
//
// clear_shadow_mmap_threshold: the shadow of a large block being cleared (past 64 KB of shadow)
// would be given back to the system and mapped anew, so that the next check of each of its
// pages faulted again; it is always written over instead, as the pages are nearly always still
// there.
#include <sys/mman.h>

#include <cstddef>
#include <cstdint>

extern "C" const char* __asan_default_options() {
  return "intercept_tls_get_addr=0:clear_shadow_mmap_threshold=1073741824";
}

// Memory a system library loses by itself, which no call of ours can give back, is not
// reported. libdbus, asked for the session bus where none is known (no DBUS_SESSION_BUS_ADDRESS)
// but an X display is, runs dbus-launch for it and loses the buffer it read the answer into:
// 1,032 bytes, at every run on such a display, as SDL's X11 driver asks for the bus when the
// video starts. Neither dbus_shutdown nor anything SDL offers frees it. A leak with any frame
// of libdbus in its allocation's stack is left out; every other leak still fails the run.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

// The sanitizer's allocator maps every large block afresh and unmaps it when it is freed, so
// each of its pages is first touched by a page fault; on a virtual machine a fault costs the
// processor several microseconds, and the pictures, textures and frames these programs make
// took a third of their time in faults. The pages of a block of 64 KB to 64 MB are made
// present by one call as the block is handed out. Larger blocks are left as they come: a test
// may ask for far more than it touches.
#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*allocate)(const volatile void*, std::size_t),
                                                         void (*release)(const volatile void*));

namespace {

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

constexpr std::size_t kPopulatedFrom = std::size_t{64} << 10;
constexpr std::size_t kPopulatedUpTo = std::size_t{64} << 20;
constexpr std::uintptr_t kPage = 4096;

void populateLargeBlock(const volatile void* block, std::size_t size) {
  if (size < kPopulatedFrom || size > kPopulatedUpTo)
    return;
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t first = (start + kPage - 1) & ~(kPage - 1);
  const std::uintptr_t end = (start + size) & ~(kPage - 1);
  // A kernel without the advice says so and the pages fault in as before.
  if (end > first)
    madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
}

// The sanitizer takes hooks only in pairs; a block given back needs nothing.
void onRelease(const volatile void*) {}

const bool g_populating = __sanitizer_install_malloc_and_free_hooks(populateLargeBlock, onRelease) != 0;

} // namespace
#endif
