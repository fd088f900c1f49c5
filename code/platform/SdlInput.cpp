// The system input source: SDL keyboard and mouse events kept in the engine's key numbering.
#include "platform/Clock.h"
#include "platform/InputSource.h"
#include "platform/KeyCodes.h"
#include "platform/SdlInternal.h"

#include <SDL.h>

#include <mutex>

namespace platform {
namespace {

struct ScancodeKey {
  SDL_Scancode scancode;
  std::uint8_t key;
};

// Every scancode the classic key numbering has a place for.
constexpr ScancodeKey kScancodeKeys[] = {
    {SDL_SCANCODE_ESCAPE, KEY_ESCAPE},
    {SDL_SCANCODE_1, KEY_1},
    {SDL_SCANCODE_2, KEY_2},
    {SDL_SCANCODE_3, KEY_3},
    {SDL_SCANCODE_4, KEY_4},
    {SDL_SCANCODE_5, KEY_5},
    {SDL_SCANCODE_6, KEY_6},
    {SDL_SCANCODE_7, KEY_7},
    {SDL_SCANCODE_8, KEY_8},
    {SDL_SCANCODE_9, KEY_9},
    {SDL_SCANCODE_0, KEY_0},
    {SDL_SCANCODE_MINUS, KEY_MINUS},
    {SDL_SCANCODE_EQUALS, KEY_EQUALS},
    {SDL_SCANCODE_BACKSPACE, KEY_BACK},
    {SDL_SCANCODE_TAB, KEY_TAB},
    {SDL_SCANCODE_Q, KEY_Q},
    {SDL_SCANCODE_W, KEY_W},
    {SDL_SCANCODE_E, KEY_E},
    {SDL_SCANCODE_R, KEY_R},
    {SDL_SCANCODE_T, KEY_T},
    {SDL_SCANCODE_Y, KEY_Y},
    {SDL_SCANCODE_U, KEY_U},
    {SDL_SCANCODE_I, KEY_I},
    {SDL_SCANCODE_O, KEY_O},
    {SDL_SCANCODE_P, KEY_P},
    {SDL_SCANCODE_LEFTBRACKET, KEY_LBRACKET},
    {SDL_SCANCODE_RIGHTBRACKET, KEY_RBRACKET},
    {SDL_SCANCODE_RETURN, KEY_RETURN},
    {SDL_SCANCODE_LCTRL, KEY_LCONTROL},
    {SDL_SCANCODE_A, KEY_A},
    {SDL_SCANCODE_S, KEY_S},
    {SDL_SCANCODE_D, KEY_D},
    {SDL_SCANCODE_F, KEY_F},
    {SDL_SCANCODE_G, KEY_G},
    {SDL_SCANCODE_H, KEY_H},
    {SDL_SCANCODE_J, KEY_J},
    {SDL_SCANCODE_K, KEY_K},
    {SDL_SCANCODE_L, KEY_L},
    {SDL_SCANCODE_SEMICOLON, KEY_SEMICOLON},
    {SDL_SCANCODE_APOSTROPHE, KEY_APOSTROPHE},
    {SDL_SCANCODE_GRAVE, KEY_GRAVE},
    {SDL_SCANCODE_LSHIFT, KEY_LSHIFT},
    {SDL_SCANCODE_BACKSLASH, KEY_BACKSLASH},
    {SDL_SCANCODE_NONUSHASH, KEY_BACKSLASH},
    {SDL_SCANCODE_Z, KEY_Z},
    {SDL_SCANCODE_X, KEY_X},
    {SDL_SCANCODE_C, KEY_C},
    {SDL_SCANCODE_V, KEY_V},
    {SDL_SCANCODE_B, KEY_B},
    {SDL_SCANCODE_N, KEY_N},
    {SDL_SCANCODE_M, KEY_M},
    {SDL_SCANCODE_COMMA, KEY_COMMA},
    {SDL_SCANCODE_PERIOD, KEY_PERIOD},
    {SDL_SCANCODE_SLASH, KEY_SLASH},
    {SDL_SCANCODE_RSHIFT, KEY_RSHIFT},
    {SDL_SCANCODE_KP_MULTIPLY, KEY_MULTIPLY},
    {SDL_SCANCODE_LALT, KEY_LMENU},
    {SDL_SCANCODE_SPACE, KEY_SPACE},
    {SDL_SCANCODE_CAPSLOCK, KEY_CAPITAL},
    {SDL_SCANCODE_F1, KEY_F1},
    {SDL_SCANCODE_F2, KEY_F2},
    {SDL_SCANCODE_F3, KEY_F3},
    {SDL_SCANCODE_F4, KEY_F4},
    {SDL_SCANCODE_F5, KEY_F5},
    {SDL_SCANCODE_F6, KEY_F6},
    {SDL_SCANCODE_F7, KEY_F7},
    {SDL_SCANCODE_F8, KEY_F8},
    {SDL_SCANCODE_F9, KEY_F9},
    {SDL_SCANCODE_F10, KEY_F10},
    {SDL_SCANCODE_NUMLOCKCLEAR, KEY_NUMLOCK},
    {SDL_SCANCODE_SCROLLLOCK, KEY_SCROLL},
    {SDL_SCANCODE_KP_7, KEY_NUMPAD7},
    {SDL_SCANCODE_KP_8, KEY_NUMPAD8},
    {SDL_SCANCODE_KP_9, KEY_NUMPAD9},
    {SDL_SCANCODE_KP_MINUS, KEY_SUBTRACT},
    {SDL_SCANCODE_KP_4, KEY_NUMPAD4},
    {SDL_SCANCODE_KP_5, KEY_NUMPAD5},
    {SDL_SCANCODE_KP_6, KEY_NUMPAD6},
    {SDL_SCANCODE_KP_PLUS, KEY_ADD},
    {SDL_SCANCODE_KP_1, KEY_NUMPAD1},
    {SDL_SCANCODE_KP_2, KEY_NUMPAD2},
    {SDL_SCANCODE_KP_3, KEY_NUMPAD3},
    {SDL_SCANCODE_KP_0, KEY_NUMPAD0},
    {SDL_SCANCODE_KP_PERIOD, KEY_DECIMAL},
    {SDL_SCANCODE_NONUSBACKSLASH, KEY_OEM_102},
    {SDL_SCANCODE_F11, KEY_F11},
    {SDL_SCANCODE_F12, KEY_F12},
    {SDL_SCANCODE_F13, KEY_F13},
    {SDL_SCANCODE_F14, KEY_F14},
    {SDL_SCANCODE_F15, KEY_F15},
    {SDL_SCANCODE_LANG3, KEY_KANA},
    {SDL_SCANCODE_INTERNATIONAL1, KEY_ABNT_C1},
    {SDL_SCANCODE_INTERNATIONAL4, KEY_CONVERT},
    {SDL_SCANCODE_INTERNATIONAL5, KEY_NOCONVERT},
    {SDL_SCANCODE_INTERNATIONAL3, KEY_YEN},
    {SDL_SCANCODE_KP_EQUALS, KEY_NUMPADEQUALS},
    {SDL_SCANCODE_AUDIOPREV, KEY_PREVTRACK},
    {SDL_SCANCODE_AUDIONEXT, KEY_NEXTTRACK},
    {SDL_SCANCODE_KP_ENTER, KEY_NUMPADENTER},
    {SDL_SCANCODE_RCTRL, KEY_RCONTROL},
    {SDL_SCANCODE_AUDIOMUTE, KEY_MUTE},
    {SDL_SCANCODE_MUTE, KEY_MUTE},
    {SDL_SCANCODE_CALCULATOR, KEY_CALCULATOR},
    {SDL_SCANCODE_AUDIOPLAY, KEY_PLAYPAUSE},
    {SDL_SCANCODE_AUDIOSTOP, KEY_MEDIASTOP},
    {SDL_SCANCODE_VOLUMEDOWN, KEY_VOLUMEDOWN},
    {SDL_SCANCODE_VOLUMEUP, KEY_VOLUMEUP},
    {SDL_SCANCODE_AC_HOME, KEY_WEBHOME},
    {SDL_SCANCODE_KP_COMMA, KEY_NUMPADCOMMA},
    {SDL_SCANCODE_KP_DIVIDE, KEY_DIVIDE},
    {SDL_SCANCODE_PRINTSCREEN, KEY_SYSRQ},
    {SDL_SCANCODE_SYSREQ, KEY_SYSRQ},
    {SDL_SCANCODE_RALT, KEY_RMENU},
    {SDL_SCANCODE_PAUSE, KEY_PAUSE},
    {SDL_SCANCODE_HOME, KEY_HOME},
    {SDL_SCANCODE_UP, KEY_UP},
    {SDL_SCANCODE_PAGEUP, KEY_PRIOR},
    {SDL_SCANCODE_LEFT, KEY_LEFT},
    {SDL_SCANCODE_RIGHT, KEY_RIGHT},
    {SDL_SCANCODE_END, KEY_END},
    {SDL_SCANCODE_DOWN, KEY_DOWN},
    {SDL_SCANCODE_PAGEDOWN, KEY_NEXT},
    {SDL_SCANCODE_INSERT, KEY_INSERT},
    {SDL_SCANCODE_DELETE, KEY_DELETE},
    {SDL_SCANCODE_LGUI, KEY_LWIN},
    {SDL_SCANCODE_RGUI, KEY_RWIN},
    {SDL_SCANCODE_APPLICATION, KEY_APPS},
    {SDL_SCANCODE_POWER, KEY_POWER},
    {SDL_SCANCODE_SLEEP, KEY_SLEEP},
    {SDL_SCANCODE_AC_SEARCH, KEY_WEBSEARCH},
    {SDL_SCANCODE_AC_BOOKMARKS, KEY_WEBFAVORITES},
    {SDL_SCANCODE_AC_REFRESH, KEY_WEBREFRESH},
    {SDL_SCANCODE_AC_STOP, KEY_WEBSTOP},
    {SDL_SCANCODE_AC_FORWARD, KEY_WEBFORWARD},
    {SDL_SCANCODE_AC_BACK, KEY_WEBBACK},
    {SDL_SCANCODE_COMPUTER, KEY_MYCOMPUTER},
    {SDL_SCANCODE_MAIL, KEY_MAIL},
    {SDL_SCANCODE_MEDIASELECT, KEY_MEDIASELECT},
};

// The table above as a lookup by scancode, built once.
struct ScancodeMap {
  std::uint8_t keys[SDL_NUM_SCANCODES] = {};
  ScancodeMap() {
    for (const ScancodeKey& entry : kScancodeKeys)
      keys[entry.scancode] = entry.key;
  }
};

// SDL button numbers (1 left, 2 middle, 3 right, 4 first extra) to the engine's order.
int buttonIndex(std::uint8_t sdlButton) {
  switch (sdlButton) {
  case SDL_BUTTON_LEFT: return 0;
  case SDL_BUTTON_RIGHT: return 1;
  case SDL_BUTTON_MIDDLE: return 2;
  case SDL_BUTTON_X1: return 3;
  default: return -1;
  }
}

constexpr std::int32_t kWheelPerNotch = 120;

// Where the pointer is taken to be while it is outside the window and the system cannot say
// where: far outside, so that neither the game nor its drawn cursor sees it at an edge.
constexpr int kFarOutside = -32768;

// The pointer in client pixels while it is outside the game window (no motion is reported
// there): the system's pointer position when it has one that lies outside the window,
// otherwise far outside.
void positionOutside(int& clientX, int& clientY) {
  clientX = clientY = kFarOutside;
  SDL_Window* window = sdl::gameWindow();
  if (!window)
    return;
  int globalX = 0, globalY = 0, windowX = 0, windowY = 0, width = 0, height = 0;
  SDL_GetGlobalMouseState(&globalX, &globalY);
  SDL_GetWindowPosition(window, &windowX, &windowY);
  SDL_GetWindowSize(window, &width, &height);
  const int x = globalX - windowX, y = globalY - windowY;
  if (x < 0 || y < 0 || x >= width || y >= height) {
    clientX = x;
    clientY = y;
  }
}

// Events arrive on the main thread; the lock only guards against a test that pushes
// input from another thread while the loop reads.
class SdlInputSource final : public InputSource {
public:
  InputStatus readKeyboard(KeyboardState& keys) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_latch.readKeys(keys);
    return InputStatus::Ok;
  }
  InputStatus readMouse(MouseState& mouse) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    mouse = m_mouse;
    m_latch.readButtons(mouse.buttons);
    m_mouse.dx = m_mouse.dy = m_mouse.wheel = 0;
    return InputStatus::Ok;
  }
  void takeStrokes(InputStrokes& strokes) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_latch.takeStrokes(strokes);
  }
  InputStatus acquireKeyboard() override { return InputStatus::Ok; }
  InputStatus acquireMouse() override { return InputStatus::Ok; }
  bool hasMouse() const override { return true; }
  void cursorPosition(int& clientX, int& clientY) const override {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_outside) {
      positionOutside(clientX, clientY);
      return;
    }
    clientX = m_cursorX;
    clientY = m_cursorY;
  }
  void setCursorPosition(int clientX, int clientY) override {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_cursorX = clientX;
      m_cursorY = clientY;
      m_outside = false;
    }
    if (SDL_Window* window = sdl::gameWindow())
      SDL_WarpMouseInWindow(window, clientX, clientY);
  }
  InputStatus setMouseExclusive(bool exclusive) override {
    SDL_Window* window = sdl::gameWindow();
    if (!window)
      return InputStatus::Ok; // nothing to confine yet; the window starts shared
    SDL_SetWindowGrab(window, exclusive ? SDL_TRUE : SDL_FALSE);
    if (exclusive)
      SDL_ShowCursor(SDL_DISABLE);
    return InputStatus::Ok;
  }

  void feed(const SDL_Event& event) {
    static const ScancodeMap map;
    // Events are fed as the loop takes them, between frames: the time they are taken is as
    // close to when they happened as the loop can tell.
    const std::uint64_t nowNs = clock().nowNanoseconds();
    std::lock_guard<std::mutex> lock(m_mutex);
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const int scancode = event.key.keysym.scancode;
      if (scancode <= 0 || scancode >= SDL_NUM_SCANCODES)
        return;
      // The system's own repeats of a held key are no new presses: the latch ignores them.
      if (std::uint8_t key = map.keys[scancode])
        m_latch.setKey(key, event.type == SDL_KEYDOWN, nowNs);
      return;
    }
    case SDL_MOUSEMOTION:
      m_outside = false;
      m_mouse.dx += event.motion.xrel;
      m_mouse.dy += event.motion.yrel;
      m_cursorX = event.motion.x;
      m_cursorY = event.motion.y;
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      m_outside = false;
      m_cursorX = event.button.x;
      m_cursorY = event.button.y;
      m_latch.setButton(buttonIndex(event.button.button), event.type == SDL_MOUSEBUTTONDOWN, nowNs);
      return;
    }
    case SDL_WINDOWEVENT:
      // Motion is reported only inside the window (or while a button holds the pointer),
      // so the last position would otherwise stay at the edge it crossed. Until the next
      // motion the position is asked of the system at each read.
      if (event.window.event == SDL_WINDOWEVENT_LEAVE)
        m_outside = true;
      return;
    case SDL_MOUSEWHEEL: {
      const std::int32_t notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      m_mouse.wheel += notches * kWheelPerNotch;
      return;
    }
    default: return;
    }
  }

private:
  mutable std::mutex m_mutex;
  InputLatch m_latch;
  MouseState m_mouse; // movement and wheel; the buttons are in the latch
  int m_cursorX = 0;
  int m_cursorY = 0;
  bool m_outside = false; // the pointer left the window and has not moved inside since
};

SdlInputSource& sdlInputSource() {
  static SdlInputSource source;
  return source;
}

} // namespace

std::uint8_t keyFromScancode(int scancode) {
  for (const ScancodeKey& entry : kScancodeKeys)
    if (entry.scancode == scancode)
      return entry.key;
  return 0;
}

InputSource& systemInputSource() { return sdlInputSource(); }

void sdl::feedInput(const SDL_Event& event) { sdlInputSource().feed(event); }

} // namespace platform
