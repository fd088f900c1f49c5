#include "platform/Process.h"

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
// next frame then pays its page faults every frame: a 300-item frame cost ten times its
// drawing. Blocks up to 32 MB (the highest this threshold may be) come from the heap, and up
// to 256 MB of free heap stays with the process.
void keepFreedMemory() {
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
}

} // namespace platform
