/*
 * Turns a crash reported by the platform layer into a dump, log lines and a message to the user.
 * onCrash first adds the text of an escaped aException, then a_handleCrash does the rest with the
 * folder and hooks set earlier, both guarded by g_configMutex. The table of fatal error texts is
 * separate and takes no part in this.
 */
#include "kernel/a_crash.h"

#include "kernel/a_log.h"
#include "platform/Clock.h"
#include "platform/CrashHandler.h"
#include "platform/MessageBox.h"

#include <cstdio>
#include <exception>
#include <mutex>

namespace {

const char kSeparator[] = "== !!! == !!! == !!! == !!! == !!! == !!! == !!! == !!! == !!! ==";

std::mutex g_configMutex;
std::string g_dumpFolder;
aCrashHooks g_hooks;

const char kNoGraphics[] =
    "Could not open the game's window.\nTo solve this problem you may want to check that a display\n"
    "is available, that the screen size in Game.ini fits it, and that\nthe latest drivers "
    "for your video card are correctly installed.";

struct FatalError {
  std::uint32_t code;
  const char* text;
};

constexpr FatalError kFatalErrors[] = {
    {0x80070002u, "Could not load required media."},
    {0x8A76000Bu, "Could not load required media."},
    {0x88760827u, "A serious problem occurred with the display driver.\nPlease install latest drivers."},
    // No display to open a window on, or no window or renderer of the game's size: here there
    // is no Direct3D or DirectX to name.
    {0x8A760001u, kNoGraphics},
    {0x8A760003u, kNoGraphics},
    {0x8A760002u, "Game error. Please reinstall."},
};
const char kUnknownError[] = "Unknown error. Please reinstall or contact user support.";

// The text of an escaped aException, so that the dump names the failed assertion.
std::string escapedExceptionText() {
  // An exception_ptr can only be examined by rethrowing it. The catch-all keeps other exception
  // types from escaping, and they end in an empty text.
  if (std::exception_ptr current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const aException& e) {
      return e.text();
    } catch (...) {
    }
  }
  return {};
}

void onCrash(const platform::CrashInfo& info) {
  platform::CrashInfo described = info;
  // With a signal, or without an aException text, the platform's own description stays.
  if (info.signal == 0) {
    if (std::string text = escapedExceptionText(); !text.empty())
      described.what = text;
  }
  a_handleCrash(described);
}

} // namespace

void a_setCrashDumpFolder(const std::string& dumpFolder) {
  std::lock_guard<std::mutex> lock(g_configMutex);
  g_dumpFolder = dumpFolder;
}

void a_installCrashHandler(const std::string& dumpFolder) {
  // The folder is set before the handler goes in, so even an immediate crash finds it.
  a_setCrashDumpFolder(dumpFolder);
  platform::installCrashHandler(onCrash);
}

void a_setCrashHooks(const aCrashHooks& hooks) {
  std::lock_guard<std::mutex> lock(g_configMutex);
  g_hooks = hooks;
}

std::string a_crashDumpName(const platform::LocalTime& when) {
  char name[64];
  // 7 March 2024 gives "crash_2024.03.07.dmp", so crashes on one day share a name.
  std::snprintf(name, sizeof name, "crash_%.4u.%.2u.%.2u.dmp", when.year, when.month, when.day);
  return name;
}

std::string a_handleCrash(const platform::CrashInfo& info) {
  std::string folder;
  aCrashHooks hooks;
  {
    // Copies are taken so that the lock is free again before the hooks run; a hook that calls
    // a_setCrashHooks would otherwise deadlock.
    std::lock_guard<std::mutex> lock(g_configMutex);
    folder = g_dumpFolder;
    hooks = g_hooks;
  }
  std::string message = "Critical error!";
  const std::string name = a_crashDumpName(platform::localTime());
  // Without a folder, or when the dump fails, the message stays "Critical error!" and names no
  // file.
  if (!folder.empty() && platform::writeCrashDump(folder + name, info))
    message += " File \"" + name + "\" has been saved to\n" + folder;
  a_logText(kSeparator);
  a_logText(message);
  a_logText(kSeparator);
  if (hooks.releaseInput)
    hooks.releaseInput();
  if (hooks.showError)
    hooks.showError(message);
  else
    platform::showMessageBox("Error!", message, platform::MessageBoxKind::Error);
  return message;
}

const char* a_fatalErrorText(std::uint32_t code) {
  for (const FatalError& error : kFatalErrors)
    if (error.code == code)
      return error.text;
  return kUnknownError;
}
