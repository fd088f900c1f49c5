#pragma once
// Scheduling priorities, as nice values (-20 highest .. 19 lowest; raising a priority above
// the normal 0 needs privileges the game usually lacks).
namespace platform {

// The process's priority (its main thread, and the threads started after the call). True on success.
bool setProcessPriority(int nice);
// The calling thread's priority. True on success.
bool setThreadPriority(int nice);

} // namespace platform
