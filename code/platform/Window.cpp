#include "platform/Window.h"

#include "platform/SdlInternal.h"

#include <SDL.h>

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
void sdl::setGameWindow(SDL_Window* window) { g_gameWindow = window; }

ScreenArea desktopWorkArea() {
  ScreenArea area;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return area;
  SDL_Rect bounds{};
  if (SDL_GetDisplayUsableBounds(0, &bounds) == 0)
    area = {bounds.x, bounds.y, bounds.w, bounds.h};
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return area;
}

void setScreenSaverAllowed(bool allowed) {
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
    SDL_Cursor*& made = g_cursors[sdlCursor(cursor)];
    if (!made)
      made = SDL_CreateSystemCursor(sdlCursor(cursor));
    if (made)
      SDL_SetCursor(made);
  }
  SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

struct Window::Impl {
  SDL_Window* window = nullptr;
  int width = 0;
  int height = 0;
};

Window::Window() : m_impl(std::make_unique<Impl>()) {}

Window::~Window() { destroy(); }

bool Window::create(const std::string& title, int clientWidth, int clientHeight, bool fullscreen) {
  destroy();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return false;
  const Uint32 flags = fullscreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u;
  m_impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, clientWidth,
                                    clientHeight, flags | SDL_WINDOW_SHOWN);
  if (!m_impl->window) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  m_impl->width = clientWidth;
  m_impl->height = clientHeight;
  sdl::setGameWindow(m_impl->window);
  return true;
}

void Window::destroy() {
  if (!m_impl->window)
    return;
  if (sdl::gameWindow() == m_impl->window) {
    sdl::setGameWindow(nullptr);
    SDL_SetCursor(SDL_GetDefaultCursor());
    freeCursors();
  }
  SDL_DestroyWindow(m_impl->window);
  m_impl->window = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::isOpen() const { return m_impl->window != nullptr; }

bool Window::setFullscreen(bool fullscreen) {
  if (!m_impl->window)
    return false;
  if (SDL_SetWindowFullscreen(m_impl->window, fullscreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u) != 0)
    return false;
  if (!fullscreen)
    SDL_SetWindowSize(m_impl->window, m_impl->width, m_impl->height);
  return true;
}

bool Window::isFullscreen() const {
  return m_impl->window && (SDL_GetWindowFlags(m_impl->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::clientSize(int& width, int& height) const {
  width = height = 0;
  if (m_impl->window)
    SDL_GetWindowSize(m_impl->window, &width, &height);
}

int Window::refreshRate() const {
  if (!m_impl->window)
    return 0;
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(m_impl->window);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0)
    return 0;
  return mode.refresh_rate;
}

void Window::setTitle(const std::string& title) {
  if (m_impl->window)
    SDL_SetWindowTitle(m_impl->window, title.c_str());
}

void Window::minimize() {
  if (m_impl->window)
    SDL_MinimizeWindow(m_impl->window);
}

void Window::restoreAndRaise() {
  if (!m_impl->window)
    return;
  SDL_RestoreWindow(m_impl->window);
  SDL_RaiseWindow(m_impl->window);
}

} // namespace platform
