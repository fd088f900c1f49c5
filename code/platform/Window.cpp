/*
 * Ties the engine's desktop requests to SDL's video subsystem and the one registered game window.
 * setGameWindow records that window, and showSystemCursor acts only while there is one, filling
 * g_cursors on demand. The cached cursors belong to the current window and are dropped when it is
 * replaced or cleared, so a window must be unregistered before SDL's video subsystem stops.
 */
#include "platform/Window.h"

#include "platform/SdlInternal.h"

#include <SDL.h>

#include <algorithm>
#include <array>

namespace platform {
namespace {

SDL_Window* g_gameWindow = nullptr;
// System cursors made while a window exists; freed with the window, since SDL frees every
// cursor when its video subsystem stops.
std::array<SDL_Cursor*, SDL_NUM_SYSTEM_CURSORS> g_cursors{};

void freeCursors() {
  for (SDL_Cursor*& cursor : g_cursors) {
    if (cursor)
      SDL_FreeCursor(cursor);
    // The slot must be emptied, or showSystemCursor would reuse a freed cursor for the next
    // window.
    cursor = nullptr;
  }
}

SDL_SystemCursor sdlCursor(SystemCursor cursor) {
  switch (cursor) {
  case SystemCursor::Arrow: return SDL_SYSTEM_CURSOR_ARROW;
  case SystemCursor::IBeam: return SDL_SYSTEM_CURSOR_IBEAM;
  case SystemCursor::Wait: return SDL_SYSTEM_CURSOR_WAIT;
  case SystemCursor::Crosshair: return SDL_SYSTEM_CURSOR_CROSSHAIR;
  case SystemCursor::Hand: return SDL_SYSTEM_CURSOR_HAND;
  case SystemCursor::SizeAll: return SDL_SYSTEM_CURSOR_SIZEALL;
  case SystemCursor::No: return SDL_SYSTEM_CURSOR_NO;
  }
  return SDL_SYSTEM_CURSOR_ARROW;
}

} // namespace

SDL_Window* sdl::gameWindow() { return g_gameWindow; }
void sdl::setGameWindow(SDL_Window* window) {
  // The cursors go with the window that used them: SDL frees them all when its video
  // subsystem stops, which may follow.
  if (g_gameWindow && g_gameWindow != window) {
    // Switches to the default first, so that no cursor about to be freed is still the active one.
    SDL_SetCursor(SDL_GetDefaultCursor());
    freeCursors();
  }
  g_gameWindow = window;
}

ScreenArea letterbox(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0 || areaWidth <= 0 || areaHeight <= 0)
    return {};
  // The smaller ratio makes both sides fit: 640x480 in 1920x1080 has ratios 3 and 2.25, so it
  // becomes 1440x1080 at x 240, y 0.
  const double scale = std::min(static_cast<double>(areaWidth) / pictureWidth,
                                static_cast<double>(areaHeight) / pictureHeight);
  const int width = static_cast<int>(pictureWidth * scale), height = static_cast<int>(pictureHeight * scale);
  return {(areaWidth - width) / 2, (areaHeight - height) / 2, width, height};
}

ScreenArea desktopWorkArea() {
  ScreenArea area;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return area;
  SDL_Rect bounds{};
  if (SDL_GetDisplayUsableBounds(0, &bounds) == 0)
    area = {bounds.x, bounds.y, bounds.w, bounds.h};
  // SDL counts subsystem starts, so this undoes only the start above and leaves video running for
  // an existing window.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return area;
}

void setScreenSaverAllowed(bool allowed) {
  // Without video the request is dropped, not remembered; it has to be made again once a window
  // exists.
  if (!SDL_WasInit(SDL_INIT_VIDEO))
    return;
  if (allowed)
    SDL_EnableScreenSaver();
  else
    SDL_DisableScreenSaver();
}

void showSystemCursor(bool visible, SystemCursor cursor) {
  if (!g_gameWindow)
    return;
  if (visible) {
    // A reference into the cache, so a cursor made here is kept for later calls. If making it
    // fails, the previous cursor stays and the next call tries again.
    SDL_Cursor*& made = g_cursors[sdlCursor(cursor)];
    if (!made)
      made = SDL_CreateSystemCursor(sdlCursor(cursor));
    if (made)
      SDL_SetCursor(made);
  }
  SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

} // namespace platform
