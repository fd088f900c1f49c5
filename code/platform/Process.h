#pragma once
// Scheduling priorities, as nice values (-20 highest .. 19 lowest; raising a priority above
// the normal 0 needs privileges the game usually lacks), and the process's use of memory.
namespace platform {

// The process's priority (its main thread, and the threads started after the call). True on success.
bool setProcessPriority(int nice);
// The calling thread's priority. True on success.
bool setThreadPriority(int nice);

// Keeps memory the program frees for its own later use rather than giving it back to the
// system at each free: a frame that takes and frees large blocks (the graphics driver's, a
// picture's) then finds them mapped and touched, not new pages to fault in. Call once, at
// start, before other threads run.
void keepFreedMemory();

} // namespace platform
