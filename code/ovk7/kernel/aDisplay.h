#pragma once
// What the application object and the input server ask of the graphics server: the game
// window's state, the switch between window and full screen, the cursor over the window
// and screenshots. The graphics server is the one implementation in the game; tests use
// their own.
#include "platform/Window.h"

#include <string>

class aDisplay {
public:
  virtual ~aDisplay() = default;

  // The display's refresh rate in Hz; 0 when unknown.
  virtual int getRefreshRate() const = 0;
  virtual bool isFullscreen() const = 0;
  virtual bool isVsync() const = 0;
  // True when presenting a frame waits for the display's refresh (full screen with vsync on
  // a renderer that gives it); the main loop then needs no pacing of its own.
  virtual bool presentsWaitForDisplay() const = 0;
  // True when the renderer's presents wait for the display's refresh while vsync is on;
  // false without vsync and on video drivers that show nothing (a virtual display).
  virtual bool rendererHasVsync() const = 0;
  // Switches between full screen and a window; nothing when already in that mode.
  virtual void setFullscreen(bool fullscreen) = 0;

  // The configured game size: the coordinate system of all drawing and of the mouse.
  virtual int getGameWidth() const = 0;
  virtual int getGameHeight() const = 0;
  // The window's client area in pixels as it is now: the game size, less in a small
  // desktop, the whole display in full screen, or whatever size the desktop gave it.
  virtual int getClientWidth() const = 0;
  virtual int getClientHeight() const = 0;
  // Where the game picture shows in the client area, in the pointer's units: scaled
  // uniformly to fit and centred, as it is presented (black bars fill the rest). Mouse
  // positions map through it.
  virtual platform::ScreenArea getGameViewport() const {
    return platform::letterbox(getGameWidth(), getGameHeight(), getClientWidth(), getClientHeight());
  }

  // Saves the game's picture into the folder under the first free name prefix + number.
  virtual void saveScreenshot(const std::string& folder, const std::string& prefix) = 0;
  // Whether the frames from the next one on are read by nobody but a screenshot (an
  // unattended run); where the window shows nothing either, they need not be drawn.
  virtual void setFramesUnread(bool /*unread*/) {}

  virtual void minimizeWindow() = 0;
  // Restores a minimised window and brings it in front of the others.
  virtual void restoreWindow() = 0;
  // Shows the system cursor of that kind over the window, or hides it.
  virtual void showSystemCursor(bool visible, platform::SystemCursor cursor) = 0;
};
