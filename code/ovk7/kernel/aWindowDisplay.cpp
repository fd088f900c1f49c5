/*
 * Ties one platform window to the application object: the constructor registers this display
 * before it opens the window, and the destructor withdraws it. When no window can be created the
 * object stays usable, with the client size falling back to the game size.
 */
#include "kernel/aWindowDisplay.h"

#include "kernel/aApplication.h"
#include "kernel/a_log.h"

aWindowDisplay::aWindowDisplay(int gameWidth, int gameHeight, bool fullscreen, bool vsync)
    : m_gameWidth(gameWidth), m_gameHeight(gameHeight), m_fullscreen(fullscreen), m_vsync(vsync) {
  if (g_application)
    g_application->setGraphServer(this);
  const std::string title = g_application ? g_application->getProductName() : "Unnamed";
  if (!m_window.create(title, gameWidth, gameHeight, fullscreen))
    a_log("aWindowDisplay. No display: running without a window");
}

aWindowDisplay::~aWindowDisplay() {
  // Another display may have registered since; its registration is left alone.
  if (g_application && g_application->getGraphServer() == this)
    g_application->setGraphServer(nullptr);
}

void aWindowDisplay::setFullscreen(bool fullscreen) {
  if (fullscreen == m_fullscreen)
    return;
  m_fullscreen = fullscreen;
  m_window.setFullscreen(fullscreen);
}

// Without a window the client area is the game size, so the mouse maps one to one.
int aWindowDisplay::getClientWidth() const {
  int width = m_gameWidth, height = m_gameHeight;
  // clientSize fills in both values, so the height is fetched too and dropped.
  if (m_window.isOpen())
    m_window.clientSize(width, height);
  return width;
}

int aWindowDisplay::getClientHeight() const {
  int width = m_gameWidth, height = m_gameHeight;
  if (m_window.isOpen())
    m_window.clientSize(width, height);
  return height;
}

void aWindowDisplay::showSystemCursor(bool visible, platform::SystemCursor cursor) {
  platform::showSystemCursor(visible, cursor);
}
