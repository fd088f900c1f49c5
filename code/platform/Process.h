#pragma once
// Scheduling priorities, as nice values (-20 highest .. 19 lowest; raising a priority above
// the normal 0 needs privileges the game usually lacks), and the process's use of memory.
#include <string>
#include <string_view>

namespace platform {

// The process's priority (its main thread, and the threads started after the call). True on success.
bool setProcessPriority(int nice);
// The calling thread's priority. True on success.
bool setThreadPriority(int nice);

// Keeps memory the program frees for its own later use rather than giving it back to the
// system at each free: a frame that takes and frees large blocks (the graphics driver's, a
// picture's) then finds them mapped and touched, not new pages to fault in. Heaps grow in
// large steps and the threads share a few of them, so that threads filling fresh memory at
// once (decoding pictures) do not wait on each other's page faults. Call once, at start,
// before other threads run.
void tuneAllocator();

// Adds glibc.malloc.hugetlb=1 to GLIBC_TUNABLES, so that a program started from here on has
// the C library's allocator ask the system for transparent huge pages. Start-up fills about
// 200 MB of fresh memory (the graphics driver, pictures, textures); a 2 MB page faults in once
// where 512 small ones each fault, and on a virtual machine a fault costs some ten
// microseconds. It does nothing (and returns false) when the setting already names
// glibc.malloc.hugetlb (the player's choice stands), when the system's mode is not "madvise"
// (with "always" memory gets huge pages without asking, with "never" it gets none), under a
// sanitizer's own allocator or valgrind (a program started from valgrind runs outside it), or
// when the environment cannot be changed. The setting is read once, when a program starts.
bool askForHugePages();

// Starts the program anew, the same arguments, when askForHugePages() changed the
// environment; otherwise, or when the program cannot be started again, it returns and this
// run goes on as it is. The launcher players start sets the setting before the game starts,
// so only a game started directly starts again. Call first thing in main, before any thread
// starts.
void restartForHugePages(char** argv);

// The path of the running program's file, symbolic links resolved; empty when unknown.
std::string programPath();

// Whether askForHugePages() adds the setting, given GLIBC_TUNABLES (null when unset) and the text of
// /sys/kernel/mm/transparent_hugepage/enabled ("always [madvise] never": the bracketed mode).
bool wantsHugePageRestart(const char* tunables, std::string_view hugePageModes);
// GLIBC_TUNABLES with the huge-page setting added to what it held.
std::string tunablesWithHugePages(const char* tunables);

} // namespace platform
