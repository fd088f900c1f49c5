#include "platform/KeyboardLayout.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace platform {

namespace {

const bool* g_pinned = nullptr;

// The first locale variable that is set and not empty, as the C library chooses.
const char* localeName() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value)
      return value;
  }
  return nullptr;
}

} // namespace

bool keyboardLayoutIsUsEnglish() {
  if (g_pinned)
    return *g_pinned;
  const char* name = localeName();
  if (!name)
    return true;
  return std::strncmp(name, "en", 2) == 0 || std::strcmp(name, "C") == 0 || std::strncmp(name, "C.", 2) == 0 ||
         std::strcmp(name, "POSIX") == 0;
}

void setKeyboardLayoutIsUsEnglish(const bool* pinned) { g_pinned = pinned; }

} // namespace platform
