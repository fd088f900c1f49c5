/*
 * Turns fatal signals and std::terminate into one call of the installed callback, then ends the
 * process by signal. Both routes share a flag that keeps the callback from being entered again
 * while a crash is being handled. The dump writer is separate: nothing here calls it, so a
 * callback that wants a dump passes it the CrashInfo it received. It writes through a raw file
 * descriptor rather than buffered streams.
 */
#include "platform/CrashHandler.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr size_t kAltStackBytes = 64 * 1024;

std::atomic<CrashCallback> g_callback{nullptr};
std::atomic<bool> g_inHandler{false};
std::terminate_handler g_previousTerminate = nullptr;
alignas(16) unsigned char g_altStack[kAltStackBytes];

// Ending by the original signal, not by a plain exit, lets the parent process see the true cause
// of death.
void restoreDefaultAndReraise(int sig) {
  signal(sig, SIG_DFL);
  // The signal is blocked while its handler runs: unblock it so that it ends the process now.
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  // Reached only if raise did not end the process; the status follows the shell's convention, for
  // example 128 + 11 = 139 for SIGSEGV.
  _exit(128 + sig);
}

void onSignal(int sig, siginfo_t* info, void*) {
  // A second fault inside the handler ends the process at once.
  if (g_inHandler.exchange(true))
    restoreDefaultAndReraise(sig);
  if (CrashCallback callback = g_callback.load()) {
    CrashInfo crash{sig, info ? info->si_addr : nullptr, {}};
    callback(crash);
  }
  restoreDefaultAndReraise(sig);
}

void onTerminate() {
  std::string what = "unhandled exception";
  // An exception_ptr reveals nothing by itself, so it is rethrown and caught by type. Anything not
  // derived from std::exception keeps the default text, as does a terminate call with no active
  // exception.
  if (std::exception_ptr current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
  }
  if (!g_inHandler.exchange(true)) {
    if (CrashCallback callback = g_callback.load())
      callback(CrashInfo{0, nullptr, what});
  }
  // abort raises SIGABRT, which would otherwise enter onSignal; the default action ends the
  // process directly.
  signal(SIGABRT, SIG_DFL);
  std::abort();
}

void writeFully(int fd, const char* text, size_t length) {
  // write may take only part of the text, so the loop goes on from the first unwritten byte and
  // gives up on an error.
  while (length > 0) {
    ssize_t written = write(fd, text, length);
    if (written <= 0)
      return;
    text += written;
    length -= static_cast<size_t>(written);
  }
}

void writeText(int fd, const char* text) { writeFully(fd, text, std::strlen(text)); }

} // namespace

const char* signalName(int sig) {
  switch (sig) {
  case 0: return "unhandled exception";
  case SIGSEGV: return "SIGSEGV";
  case SIGBUS: return "SIGBUS";
  case SIGILL: return "SIGILL";
  case SIGFPE: return "SIGFPE";
  case SIGABRT: return "SIGABRT";
  default: return "signal";
  }
}

void installCrashHandler(CrashCallback callback) {
  // Stored before the handlers are registered, so a signal arriving straight after registration
  // already finds its callback.
  g_callback.store(callback);
  g_inHandler.store(false);
  stack_t stack{};
  stack.ss_sp = g_altStack;
  stack.ss_size = sizeof(g_altStack);
  sigaltstack(&stack, nullptr);
  struct sigaction action {};
  action.sa_sigaction = onSignal;
  // SA_ONSTACK moves the handler to the alternate stack, without which a stack overflow would
  // leave it no room to run; SA_SIGINFO supplies the fault address.
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int sig : kSignals)
    sigaction(sig, &action, nullptr);
  std::terminate_handler previous = std::set_terminate(onTerminate);
  // On a repeated install the previous handler is onTerminate itself; saving it would make
  // uninstalling put this handler back.
  if (previous != onTerminate)
    g_previousTerminate = previous;
}

void uninstallCrashHandler() {
  g_callback.store(nullptr);
  for (int sig : kSignals)
    signal(sig, SIG_DFL);
  std::set_terminate(g_previousTerminate);
}

bool writeCrashDump(const std::string& path, const CrashInfo& info) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0)
    return false;
  char line[256];
  std::snprintf(line, sizeof line, "Signal: %d (%s)\nFault address: %p\n", info.signal, signalName(info.signal),
                info.faultAddress);
  writeText(fd, line);
  if (!info.what.empty()) {
    writeText(fd, "Exception: ");
    writeText(fd, info.what.c_str());
    writeText(fd, "\n");
  }
  writeText(fd, "\nBacktrace:\n");
  void* frames[64];
  int count = backtrace(frames, 64);
  // Writes the symbols straight to the descriptor, whereas backtrace_symbols would allocate from a
  // heap the crash may have damaged.
  backtrace_symbols_fd(frames, count, fd);
  writeText(fd, "\nMemory map:\n");
  int maps = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
  if (maps >= 0) {
    char buffer[4096];
    ssize_t got;
    while ((got = read(maps, buffer, sizeof buffer)) > 0)
      writeFully(fd, buffer, static_cast<size_t>(got));
    close(maps);
  }
  close(fd);
  return true;
}

} // namespace platform
