#pragma once
// The keyboard and the mouse, read once per frame: for every key (in the engine's key
// numbering, platform/KeyCodes.h) and for three mouse buttons a state that tells presses
// and releases of this frame from keys held or up, and the mouse position in game pixels.
// A press never goes unseen: one that came and went between two reads reads as pressed in
// one frame and released in the next. Beside the states, the keys pressed since the previous
// read are kept in the order they were typed, and the wall-clock time of each press, for
// readers that need more than one state a frame (typing, auto-repeat).
#include "platform/InputSource.h"
#include "platform/Window.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class aSprite;

// Key and button states.
enum aKeyState : std::int32_t {
  A_KEY_UP = 0,       // up
  A_KEY_RELEASED = 1, // released this frame
  A_KEY_PRESSED = 2,  // pressed this frame
  A_KEY_HELD = 3,     // down in this and the previous frame
};

class aInputServer {
public:
  static constexpr int kKeyCount = 256;
  static constexpr int kButtonCount = 3; // 0 left, 1 right, 2 middle

  // Reads the given source (null: the system's keyboard and mouse). Stores itself in the
  // application object, which owns it from then on (aApplication::deleteInputServer).
  explicit aInputServer(platform::InputSource* source = nullptr);
  // Clears the application's pointer and cursor, and releases the mouse.
  ~aInputServer();
  aInputServer(const aInputServer&) = delete;
  aInputServer& operator=(const aInputServer&) = delete;

  // The per-frame read; devices are not read while the application is inactive.
  void update();

  bool isKeyDown(int code) const;
  bool isMouseButtonDown(int button) const;
  // Some key (button) was pressed this frame.
  bool isAnyKeyPressed() const;
  bool isAnyMouseButtonPressed() const;
  // The state of a key or button (aKeyState); A_KEY_UP outside the valid range.
  int getKeyState(int code) const;
  int getMouseButtonState(int button) const;
  const std::array<std::int32_t, kKeyCount>& getKeyStates() const { return m_keyStates; }
  // The mouse as last read: movement, wheel (120 per notch) and raw buttons.
  const platform::MouseState& getMouseRawState() const { return m_mouseRaw; }
  int getMouseWheel() const { return m_mouseRaw.wheel; }

  // A key press of the last update, with the modifier keys that were down at that moment and
  // Caps Lock as it stood then (the lock as of the read, undone by the Caps Lock presses that
  // came after this one).
  struct KeyPress {
    int key = 0;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool capsLock = false;
    std::uint64_t timeNs = 0; // platform::clock()
  };
  // The keys pressed since the previous update, in the order they were pressed; a key
  // pressed twice is there twice. Empty when the keyboard was not read.
  const std::vector<KeyPress>& getKeyPresses() const { return m_keyPresses; }
  // When the last update read the devices (platform::clock()).
  std::uint64_t getReadTime() const { return m_readTimeNs; }
  // The time a key (button) went down, while it was still down when the last update read
  // it; nothing when it was up then, even if its press reads as this frame's.
  std::optional<std::uint64_t> keyHeldSince(int code) const;
  std::optional<std::uint64_t> mouseButtonHeldSince(int button) const;

  // The mouse position in game pixels as of the last update.
  void getMousePos(int& x, int& y) const;
  // Moves the mouse to a game position (with a mouse only).
  void setMousePos(int x, int y);
  // The pointer in game pixels, as the source reports it now; false (nothing written) when
  // there is no client area to map through.
  bool getCursorGamePos(int& x, int& y) const;
  // Whether a game position lies inside the game area.
  bool isInsideGameArea(int x, int y) const;

  // Client pixels to game pixels and back through the viewport, the part of the client
  // area the game picture fills (aDisplay::getGameViewport). To game pixels rounds down, so
  // a point left of or above the picture always maps outside the game area; to client
  // pixels rounds up, to the first client pixel that maps to the position (where the
  // picture is enlarged it reads back exactly). Nothing is written when the viewport or the
  // game is empty.
  static void clientToGame(const platform::ScreenArea& viewport, int gameWidth, int gameHeight, int clientX,
                           int clientY, int& gameX, int& gameY);
  static void gameToClient(const platform::ScreenArea& viewport, int gameWidth, int gameHeight, int gameX,
                           int gameY, int& clientX, int& clientY);

  // Shared: the pointer moves freely; exclusive: it is confined to the window and the
  // system cursor hidden. With reset the raw mouse state and the button states are cleared.
  void setMouseMode(bool shared, bool reset);
  bool isMouseShared() const { return m_shared; }

  // A sprite other than the one of the previous call becomes the custom cursor; null, or
  // the same sprite again, goes back to the system cursor. The graphics server draws the
  // custom cursor at the mouse position minus the hot spot.
  void setCursorImage(const aSprite* sprite, int hotX, int hotY);
  // Goes back to the system cursor of this kind.
  void setSystemCursor(platform::SystemCursor cursor);
  int getCursorHotX() const { return m_hotX; }
  int getCursorHotY() const { return m_hotY; }

private:
  bool readKeyboard();
  bool readMouse();
  void takeStrokes(bool keyboardRead, bool mouseRead);
  void markCapsLock();
  void updatePosition();

  platform::InputSource& m_source;
  std::array<std::int32_t, kKeyCount> m_keyStates{};
  platform::KeyboardState m_keyboardRaw{};
  platform::MouseState m_mouseRaw;
  std::array<std::int32_t, kButtonCount> m_buttonStates{};
  // Which keys and buttons were really down at the last read, and since when.
  std::array<bool, kKeyCount> m_keyDown{};
  std::array<std::uint64_t, kKeyCount> m_keyDownSinceNs{};
  std::array<bool, kButtonCount> m_buttonDown{};
  std::array<std::uint64_t, kButtonCount> m_buttonDownSinceNs{};
  std::vector<KeyPress> m_keyPresses;
  platform::InputStrokes m_strokes;
  std::uint64_t m_readTimeNs = 0;
  // A button that went down outside the game area, ignored until it is released.
  std::array<bool, kButtonCount> m_pressIgnored{};
  int m_mouseX = 0;
  int m_mouseY = 0;
  bool m_shared = true;
  std::int16_t m_hotX = 0;
  std::int16_t m_hotY = 0;
};
