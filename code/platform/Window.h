#pragma once
// The game window and what the engine asks of the desktop around it. The graphics server
// owns the one game window; nothing here draws.
#include <memory>
#include <string>

namespace platform {

// The cursors the system draws when the game draws none of its own.
enum class SystemCursor { Arrow, IBeam, Wait, Crosshair, Hand, SizeAll, No };

struct ScreenArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The part of the main display that windows may cover (without panels and docks);
// all zero when no display can be reached.
ScreenArea desktopWorkArea();

// While not allowed, the screen saver and display power-off stay away.
void setScreenSaverAllowed(bool allowed);

// Shows the system cursor of that kind over the game window, or hides it.
void showSystemCursor(bool visible, SystemCursor cursor);

class Window {
public:
  Window();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens the window with this client size, centred, or covering the display in full
  // screen. False when no display can be reached (the object then stays closed).
  bool create(const std::string& title, int clientWidth, int clientHeight, bool fullscreen);
  void destroy();
  bool isOpen() const;

  // Switches between full screen and a window of the created client size.
  bool setFullscreen(bool fullscreen);
  bool isFullscreen() const;
  // The client area in pixels; (0, 0) while closed.
  void clientSize(int& width, int& height) const;
  // The refresh rate of the display the window is on, in Hz; 0 when unknown.
  int refreshRate() const;
  void setTitle(const std::string& title);

  void minimize();
  // Restores a minimised window and brings it in front of the others.
  void restoreAndRaise();

private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

} // namespace platform
