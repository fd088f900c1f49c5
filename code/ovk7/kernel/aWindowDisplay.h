#pragma once
// A stand-in for the graphics server until it exists: a bare game window (or none, when no
// display can be reached) that answers what the application object and the input server
// ask. It draws nothing and saves no screenshots. The graphics server replaces it whole.
#include "kernel/aDisplay.h"
#include "platform/Window.h"

class aWindowDisplay final : public aDisplay {
public:
  // Opens the window with the game size (the application's product name as title) and
  // registers as the application's graphics server.
  aWindowDisplay(int gameWidth, int gameHeight, bool fullscreen, bool vsync);
  ~aWindowDisplay() override;

  bool hasWindow() const { return m_window.isOpen(); }

  int getRefreshRate() const override { return m_window.refreshRate(); }
  bool isFullscreen() const override { return m_fullscreen; }
  bool isVsync() const override { return m_vsync; }
  void setFullscreen(bool fullscreen) override;
  int getGameWidth() const override { return m_gameWidth; }
  int getGameHeight() const override { return m_gameHeight; }
  int getClientWidth() const override;
  int getClientHeight() const override;
  void saveScreenshot(const std::string& folder, const std::string& prefix) override {}
  void minimizeWindow() override { m_window.minimize(); }
  void restoreWindow() override { m_window.restoreAndRaise(); }
  void showSystemCursor(bool visible, platform::SystemCursor cursor) override;

private:
  platform::Window m_window;
  int m_gameWidth;
  int m_gameHeight;
  bool m_fullscreen;
  bool m_vsync;
};
