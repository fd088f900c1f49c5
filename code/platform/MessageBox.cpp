/*
 * Hands a message to the hook when one is set; otherwise writes it to standard error and, given a
 * display, also shows it in an SDL box.
 */
#include "platform/MessageBox.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace platform {
namespace {
std::mutex g_hookMutex;
MessageBoxHook g_hook;

bool displayAvailable() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy"))
    return false;
  // Being set is enough, even to an empty value.
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}
} // namespace

void setMessageBoxHook(MessageBoxHook hook) {
  std::lock_guard<std::mutex> lock(g_hookMutex);
  g_hook = std::move(hook);
}

void showMessageBox(const std::string& title, const std::string& text, MessageBoxKind kind) {
  {
    std::lock_guard<std::mutex> lock(g_hookMutex);
    if (g_hook) {
      // Runs under the lock, so a hook must not call showMessageBox or setMessageBoxHook: the
      // mutex is not recursive.
      g_hook(title, text, kind);
      return;
    }
  }
  std::fprintf(stderr, "%s %s\n", title.c_str(), text.c_str());
  if (!displayAvailable())
    return;
  Uint32 flags = kind == MessageBoxKind::Error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_WARNING;
  SDL_ShowSimpleMessageBox(flags, title.c_str(), text.c_str(), nullptr);
}

} // namespace platform
