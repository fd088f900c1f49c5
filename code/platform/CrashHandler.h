#pragma once
// Catches fatal signals and escaped exceptions and hands them to the engine's handler.
#include <string>

namespace platform {

// What the engine's handler learns of a crash.
struct CrashInfo {
  int signal;               // the signal number, or 0 for an escaped C++ exception
  const void* faultAddress; // the faulting address where the signal has one
  std::string what;         // the exception's text where there is one
};

// The engine's crash handler. It runs on the crashing thread, on an alternate stack.
using CrashCallback = void (*)(const CrashInfo& info);

// Installs handlers for SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT on an alternate stack,
// and a terminate handler. After the callback returns the process ends with the signal.
void installCrashHandler(CrashCallback callback);
void uninstallCrashHandler();

// Writes a text dump of the crash (signal, fault address, backtrace, memory map) to the file.
// True when the file was written.
bool writeCrashDump(const std::string& path, const CrashInfo& info);

// A short name for a signal ("SIGSEGV").
const char* signalName(int signal);

} // namespace platform
