#pragma once
// What the application object and the input server ask of the graphics server: the game
// window's state, the switch between window and full screen, the cursor over the window
// and screenshots. The graphics server is the one implementation in the game; until it
// exists, aWindowDisplay stands in with a bare window, and tests use their own.
#include "platform/Window.h"

#include <string>

class aDisplay {
public:
  virtual ~aDisplay() = default;

  // The display's refresh rate in Hz; 0 when unknown.
  virtual int getRefreshRate() const = 0;
  virtual bool isFullscreen() const = 0;
  virtual bool isVsync() const = 0;
  // Switches between full screen and a window; nothing when already in that mode.
  virtual void setFullscreen(bool fullscreen) = 0;

  // The configured game size: the coordinate system of all drawing and of the mouse.
  virtual int getGameWidth() const = 0;
  virtual int getGameHeight() const = 0;
  // The window's client area in pixels (the game size, or less in a small desktop).
  virtual int getClientWidth() const = 0;
  virtual int getClientHeight() const = 0;

  // Saves the game's picture into the folder under the first free name prefix + number.
  virtual void saveScreenshot(const std::string& folder, const std::string& prefix) = 0;

  virtual void minimizeWindow() = 0;
  // Restores a minimised window and brings it in front of the others.
  virtual void restoreWindow() = 0;
  // Shows the system cursor of that kind over the window, or hides it.
  virtual void showSystemCursor(bool visible, platform::SystemCursor cursor) = 0;
};
