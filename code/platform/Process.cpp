#include "platform/Process.h"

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

} // namespace platform
