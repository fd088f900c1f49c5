#include "platform/Process.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

// Linux keeps a priority per thread: the process's is its main thread's, which threads
// started afterwards inherit.
bool setProcessPriority(int nice) { return setpriority(PRIO_PROCESS, static_cast<id_t>(getpid()), nice) == 0; }

bool setThreadPriority(int nice) {
  const auto threadId = static_cast<id_t>(syscall(SYS_gettid));
  return setpriority(PRIO_PROCESS, threadId, nice) == 0;
}

// The C library's allocator returns the free top of its heap to the system once it passes
// the trim threshold (128 KB at first), and maps blocks of 128 KB and more apart, unmapping
// them when freed. A frame that frees a large block at the heap's top and takes it again the
// next frame would then pay its page faults every frame, which costs a 300-item frame ten
// times its drawing. Blocks up to 32 MB (the highest this threshold may be) come from the heap, and up
// to 256 MB of free heap stays with the process.
//
// Threads other than the main one take their memory from heaps of their own ("arenas", one
// for each of the twenty-odd threads the renderer, the decoders and the sound start), made
// usable as they grow, a little at a time. Each growth changes the process's memory map,
// which holds back every other thread's page faults meanwhile, and a usable span under 2 MB
// cannot take a huge page, while loading the start-up's pictures fills fresh memory on several
// threads at once. Heaps grow at least 64 MB at a time (a thread's heap, which can hold no
// more, is usable whole at once), so that the threads seldom hold back each other's growth and
// their memory can take huge pages, which take one fault where small pages take 512; what is
// never touched takes no memory. At most four heaps are shared by all threads, which keeps
// what they hold down (fewer heaps each partly used).
void tuneAllocator() {
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  mallopt(M_TOP_PAD, 64 << 20);
  mallopt(M_ARENA_MAX, 4);
#endif
}

namespace {

constexpr const char* kHugePageTunable = "glibc.malloc.hugetlb";

bool namesHugePages(const char* tunables) { return tunables && std::strstr(tunables, kHugePageTunable); }

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kOwnAllocator = true;
#else
constexpr bool kOwnAllocator = false;
#endif

} // namespace

bool wantsHugePageRestart(const char* tunables, std::string_view hugePageModes) {
  if (namesHugePages(tunables))
    return false;
  return hugePageModes.find("[madvise]") != std::string_view::npos;
}

std::string tunablesWithHugePages(const char* tunables) {
  std::string value = tunables ? tunables : "";
  if (!value.empty())
    value += ':';
  return value + kHugePageTunable + "=1";
}

bool askForHugePages() {
#ifdef __GLIBC__
  if (kOwnAllocator)
    return false;
  const char* preload = std::getenv("LD_PRELOAD");
  if (preload && std::strstr(preload, "vgpreload"))
    return false;
  const char* tunables = std::getenv("GLIBC_TUNABLES");
  // Set already (by the launcher, or the player): the system's mode need not be read.
  if (namesHugePages(tunables))
    return false;
  // Read without the stream library, which the launcher does not link.
  char modes[256] = {};
  if (const int file = open("/sys/kernel/mm/transparent_hugepage/enabled", O_RDONLY | O_CLOEXEC); file >= 0) {
    const ssize_t length = read(file, modes, sizeof modes - 1);
    modes[length > 0 ? length : 0] = '\0';
    close(file);
  }
  if (!wantsHugePageRestart(tunables, modes))
    return false;
  return setenv("GLIBC_TUNABLES", tunablesWithHugePages(tunables).c_str(), 1) == 0;
#else
  return false;
#endif
}

std::string programPath() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path - 1)
    return {};
  return std::string(path, static_cast<std::size_t>(length));
}

void restartForHugePages(char** argv) {
  if (!argv)
    return;
  const char* tunables = std::getenv("GLIBC_TUNABLES");
  const std::string before = tunables ? tunables : "";
  const bool wasSet = tunables != nullptr;
  if (!askForHugePages())
    return;
  // The file by its own path, not as /proc/self/exe: a process is named after the file it runs.
  if (const std::string path = programPath(); !path.empty())
    execv(path.c_str(), argv);
  // Not started again: this run goes on as it is, without the setting it did not get.
  if (wasSet)
    setenv("GLIBC_TUNABLES", before.c_str(), 1);
  else
    unsetenv("GLIBC_TUNABLES");
}

} // namespace platform
