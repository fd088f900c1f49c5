/*
 * Reads the lock keys from SDL's modifier state, unless a pinned set replaces it.
 */
#include "platform/LockKeys.h"

#include <SDL.h>

namespace platform {

namespace {
// Must stay valid while pinned: lockKeys reads through it.
const LockKeys* g_pinned = nullptr;
} // namespace

LockKeys lockKeys() {
  if (g_pinned)
    return *g_pinned;
  const SDL_Keymod mod = SDL_GetModState();
  LockKeys keys;
  keys.capsLock = (mod & KMOD_CAPS) != 0;
  keys.numLock = (mod & KMOD_NUM) != 0;
  keys.scrollLock = (mod & KMOD_SCROLL) != 0;
  return keys;
}

void setLockKeysForTest(const LockKeys* keys) { g_pinned = keys; }

} // namespace platform
