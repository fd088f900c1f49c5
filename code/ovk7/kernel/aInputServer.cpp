/*
 * Turns raw keyboard and mouse readings into per-frame states, an ordered list of key presses and
 * a mouse position in game pixels. Each update reads both devices first, then plays the recorded
 * strokes and settles them against the fresh states, then marks Caps Lock on the collected
 * presses. The position is refreshed last, so button presses are judged by where the pointer was
 * at the end of the previous update or where setMousePos put it. Cursor changes are handed to the
 * application object, and without a display client pixels serve as game pixels.
 */
#include "kernel/aInputServer.h"

#include "kernel/aApplication.h"
#include "kernel/aDisplay.h"
#include "kernel/aMouseClaims.h"
#include "kernel/a_log.h"
#include "platform/Clock.h"
#include "platform/KeyCodes.h"
#include "platform/LockKeys.h"

namespace {

// The sprite of the last setCursorImage call, process-wide like the cursor it stands for.
const aSprite* g_lastCursorSprite = nullptr;

// Division rounding towards minus infinity: a point just left of the picture must not
// round into its first column.
std::int64_t floorDiv(std::int64_t numerator, std::int64_t denominator) {
  const std::int64_t quotient = numerator / denominator;
  // Plain division truncates towards zero: -1 / 2 gives 0 with remainder -1, and as the signs
  // differ the result is lowered to -1.
  return (numerator % denominator != 0 && (numerator < 0) != (denominator < 0)) ? quotient - 1 : quotient;
}

bool isDownState(std::int32_t state) { return state == A_KEY_PRESSED || state == A_KEY_HELD; }

// The state after a read: down after down is held, down after up is a press, and so on.
std::int32_t nextState(bool down, std::int32_t old) {
  // Reads of down, down, up, up starting from A_KEY_UP give pressed, held, released, up.
  if (down)
    return isDownState(old) ? A_KEY_HELD : A_KEY_PRESSED;
  return isDownState(old) ? A_KEY_RELEASED : A_KEY_UP;
}

// With no application object the server counts as active, so it can run on its own.
bool isApplicationActive() { return !g_application || g_application->isActive(); }

aDisplay* display() { return g_application ? g_application->getGraphServer() : nullptr; }

void refreshCursor() {
  if (g_application)
    g_application->updateCursor();
}

void setCustomCursor(const aSprite* sprite) {
  if (g_application)
    g_application->setCustomCursor(sprite);
}

bool lostOrUnacquired(platform::InputStatus status) {
  return status == platform::InputStatus::InputLost || status == platform::InputStatus::NotAcquired;
}

} // namespace

// Only a reference to the source is kept, so the source must outlive this object, whose destructor
// still calls it.
aInputServer::aInputServer(platform::InputSource* source)
    : m_source(source ? *source : platform::systemInputSource()) {
  if (!g_application)
    a_log("aInputServer. aApplication object not created!");
  else
    g_application->setInputServer(this);
  if (platform::InputStatus status = m_source.acquireKeyboard(); status != platform::InputStatus::Ok)
    a_log("aInputServer. Keyboard Acquire failed (%s)", platform::inputStatusText(status));
  // Also acquires the mouse and clears the button states.
  setMouseMode(true, true);
  setCustomCursor(nullptr);
  // This variable outlives a server. A sprite left from an earlier one would make the first
  // setCursorImage with it look like a repeat and show the system cursor.
  g_lastCursorSprite = nullptr;
  refreshCursor();
}

aInputServer::~aInputServer() {
  a_forgetMouseClaims(*this);
  // When another server has been registered since, its registration and cursor are left alone.
  if (g_application && g_application->getInputServer() == this) {
    g_application->setInputServer(nullptr);
    g_application->setCustomCursor(nullptr);
  }
  // Never leave the pointer confined to the window.
  m_source.setMouseExclusive(false);
}

void aInputServer::update() {
  // Emptied before the activity check, so an inactive frame does not report the previous frame's
  // presses again.
  m_keyPresses.clear();
  if (isApplicationActive()) {
    // One time serves both devices; it also stands in as the press time of a key or button found
    // down without a stroke.
    m_readTimeNs = platform::clock().nowNanoseconds();
    const bool keyboardRead = readKeyboard();
    const bool mouseRead = readMouse();
    // Needs the states from both reads above, and collects the presses that markCapsLock then
    // completes.
    takeStrokes(keyboardRead, mouseRead);
    markCapsLock();
    a_endMouseClaims(*this);
  }
  // Runs while inactive too. It must follow readMouse, which tests new presses against the
  // position from before this update.
  updatePosition();
}

bool aInputServer::readKeyboard() {
  const platform::InputStatus status = m_source.readKeyboard(m_keyboardRaw);
  if (status != platform::InputStatus::Ok) {
    a_log("aInputServer. Keyboard GetDeviceState failed (%s)", platform::inputStatusText(status));
    // A failed read counts as every key up, so a held key reads as released and then up instead of
    // sticking.
    m_keyboardRaw.fill(0);
    // A device acquired again here is not read until the next update.
    if (lostOrUnacquired(status)) {
      if (platform::InputStatus again = m_source.acquireKeyboard(); again != platform::InputStatus::Ok)
        a_log("aInputServer. Keyboard Acquire failed (%s)", platform::inputStatusText(again));
    }
  }
  // The top bit of a raw byte says that the key is down.
  for (size_t code = 0; code < m_keyStates.size(); ++code)
    m_keyStates[code] = nextState((m_keyboardRaw[code] & 0x80) != 0, m_keyStates[code]);
  return status == platform::InputStatus::Ok;
}

void aInputServer::takeStrokes(bool keyboardRead, bool mouseRead) {
  using namespace platform;
  // Fetched even when a device could not be read; the two flags then keep that device's strokes
  // out of the loop below.
  m_source.takeStrokes(m_strokes);
  std::array<bool, kKeyCount> keyStruck{};
  std::array<bool, kButtonCount> buttonStruck{};
  const auto down = [this](std::uint8_t left, std::uint8_t right) { return m_keyDown[left] || m_keyDown[right]; };
  // Played in order over the keys as the previous read left them, the strokes tell which
  // modifier keys were down at each press.
  for (const InputStroke& stroke : m_strokes) {
    if (stroke.device == InputStroke::Device::Key && keyboardRead) {
      keyStruck[stroke.code] = true;
      // Updated before the modifiers are looked up, so a Shift press is itself listed with shift
      // set. For the strokes Shift down, A down, Shift up, the A press has shift set although
      // Shift is up by the end.
      m_keyDown[stroke.code] = stroke.down;
      // A release leaves the old press time behind, which is why keyHeldSince checks the down flag
      // first.
      if (!stroke.down)
        continue;
      m_keyDownSinceNs[stroke.code] = stroke.timeNs;
      // The false is a placeholder for Caps Lock, which markCapsLock fills in after the strokes
      // are played.
      m_keyPresses.push_back({stroke.code, down(KEY_LSHIFT, KEY_RSHIFT), down(KEY_LCONTROL, KEY_RCONTROL),
                              down(KEY_LMENU, KEY_RMENU), false, stroke.timeNs});
    } else if (stroke.device == InputStroke::Device::Button && mouseRead && stroke.code < kButtonCount) {
      buttonStruck[stroke.code] = true;
      m_buttonDown[stroke.code] = stroke.down;
      if (stroke.down)
        m_buttonDownSinceNs[stroke.code] = stroke.timeNs;
    }
  }
  // The states have the last word: what reads as up (or a press not seen, begun outside the
  // game area) is not held, and what is down without a stroke (past the source's limit) is
  // taken as pressed at the read.
  const auto settle = [this](bool readDown, bool struck, bool& held, std::uint64_t& sinceNs) {
    // After a failed read the states are no longer down, so this also ends the hold of every key
    // or button of that device.
    if (!readDown)
      held = false;
    else if (!struck && !held) {
      // Reached only without a stroke. A key tapped between two reads may read as pressed this
      // frame, but its strokes ended in a release, so it stays not held and keyHeldSince gives
      // nothing for it.
      held = true;
      sinceNs = m_readTimeNs;
    }
  };
  for (size_t code = 0; code < m_keyDown.size(); ++code)
    settle(isDownState(m_keyStates[code]), keyStruck[code], m_keyDown[code], m_keyDownSinceNs[code]);
  for (size_t button = 0; button < m_buttonDown.size(); ++button)
    settle(isDownState(m_buttonStates[button]), buttonStruck[button], m_buttonDown[button],
           m_buttonDownSinceNs[button]);
}

void aInputServer::markCapsLock() {
  // The system tells the lock only as it stands after the frame's keys; walked back from
  // there, each Caps Lock press undoes its toggle for the presses before it.
  bool capsLock = platform::lockKeys().capsLock;
  // With the lock on after the presses A, Caps Lock, B, the walk marks B as on, flips to off at
  // Caps Lock and marks both that press and A as off. A Caps Lock press thus carries the lock as
  // it stood before its own toggle.
  for (auto press = m_keyPresses.rbegin(); press != m_keyPresses.rend(); ++press) {
    if (press->key == platform::KEY_CAPITAL)
      capsLock = !capsLock;
    press->capsLock = capsLock;
  }
}

std::optional<std::uint64_t> aInputServer::keyHeldSince(int code) const {
  // The range test must come first, as it guards the array access after it.
  if (code < 0 || code >= kKeyCount || !m_keyDown[static_cast<size_t>(code)])
    return std::nullopt;
  return m_keyDownSinceNs[static_cast<size_t>(code)];
}

std::optional<std::uint64_t> aInputServer::mouseButtonHeldSince(int button) const {
  if (button < 0 || button >= kButtonCount || !m_buttonDown[static_cast<size_t>(button)])
    return std::nullopt;
  return m_buttonDownSinceNs[static_cast<size_t>(button)];
}

bool aInputServer::readMouse() {
  const platform::InputStatus status = m_source.readMouse(m_mouseRaw);
  if (status != platform::InputStatus::Ok) {
    a_log("aInputServer. Mouse GetDeviceState failed (%s)", platform::inputStatusText(status));
    // Clears movement and wheel too, so a failed read does not repeat the last frame's scrolling.
    m_mouseRaw = {};
    if (lostOrUnacquired(status)) {
      if (platform::InputStatus again = m_source.acquireMouse(); again != platform::InputStatus::Ok)
        a_log("aInputServer. Mouse Acquire failed (%s)", platform::inputStatusText(again));
    }
  }
  // A press that starts outside the game area is not seen, not even once the pointer moves
  // inside with the button still down; releases are always seen.
  const bool outside = !isInsideGameArea(m_mouseX, m_mouseY);
  for (size_t button = 0; button < m_buttonStates.size(); ++button) {
    const bool down = (m_mouseRaw.buttons[button] & 0x80) != 0;
    std::int32_t& state = m_buttonStates[button];
    if (!down) {
      // Going up ends the ignoring, so the next press is judged afresh by its own position.
      m_pressIgnored[button] = false;
      state = nextState(false, state);
    } else if (isDownState(state)) {
      // Tested before the position, so a drag begun inside stays held when the pointer leaves the
      // game area.
      state = A_KEY_HELD;
    } else if (outside || m_pressIgnored[button]) {
      // A press at x = -1 reads as up and sets the flag; on the next read at x = 5 with the button
      // still down, the flag keeps it up.
      m_pressIgnored[button] = true;
      state = A_KEY_UP;
    } else {
      state = A_KEY_PRESSED;
    }
  }
  return status == platform::InputStatus::Ok;
}

void aInputServer::updatePosition() {
  if (!m_source.hasMouse()) {
    // Without a mouse the position is fixed at the game's top left corner.
    m_mouseX = m_mouseY = 0;
    return;
  }
  // A minimised or collapsed window has no client area to map through: the last position
  // stays.
  getCursorGamePos(m_mouseX, m_mouseY);
}

bool aInputServer::getCursorGamePos(int& x, int& y) const {
  int clientX = 0, clientY = 0;
  m_source.cursorPosition(clientX, clientY);
  const aDisplay* screen = display();
  if (!screen) {
    x = clientX;
    y = clientY;
    return true;
  }
  const platform::ScreenArea viewport = screen->getGameViewport();
  // Returns before x and y are written, which is how updatePosition keeps its last position.
  if (viewport.width <= 0 || viewport.height <= 0)
    return false;
  clientToGame(viewport, screen->getGameWidth(), screen->getGameHeight(), clientX, clientY, x, y);
  return true;
}

bool aInputServer::isInsideGameArea(int x, int y) const {
  const aDisplay* screen = display();
  if (!screen)
    return true;
  // The far edges are excluded: a game 800 wide has columns 0 to 799.
  return x >= 0 && y >= 0 && x < screen->getGameWidth() && y < screen->getGameHeight();
}

void aInputServer::clientToGame(const platform::ScreenArea& viewport, int gameWidth, int gameHeight, int clientX,
                                int clientY, int& gameX, int& gameY) {
  // Keeps the divisors below above zero.
  if (viewport.width <= 0 || viewport.height <= 0 || gameWidth <= 0 || gameHeight <= 0)
    return;
  // The product is taken in 64 bits so that large sizes do not overflow int. With an 800 wide game
  // in a viewport at x 100, 1600 wide, client 101 gives 0 and client 99 gives -1, which is outside
  // the game.
  gameX = static_cast<int>(floorDiv(std::int64_t{gameWidth} * (clientX - viewport.x), viewport.width));
  gameY = static_cast<int>(floorDiv(std::int64_t{gameHeight} * (clientY - viewport.y), viewport.height));
}

void aInputServer::gameToClient(const platform::ScreenArea& viewport, int gameWidth, int gameHeight, int gameX,
                                int gameY, int& clientX, int& clientY) {
  if (viewport.width <= 0 || viewport.height <= 0 || gameWidth <= 0 || gameHeight <= 0)
    return;
  // Negating before and after floorDiv rounds up. With an 800 wide game in a viewport at x 100,
  // 1000 wide, game column 1 is 1.25 pixels in and gives client 102; clientToGame maps 102 back to
  // 1, but 101 to 0.
  clientX = viewport.x - static_cast<int>(floorDiv(-std::int64_t{gameX} * viewport.width, gameWidth));
  clientY = viewport.y - static_cast<int>(floorDiv(-std::int64_t{gameY} * viewport.height, gameHeight));
}

bool aInputServer::isKeyDown(int code) const { return isDownState(getKeyState(code)); }

bool aInputServer::isMouseButtonDown(int button) const { return isDownState(getMouseButtonState(button)); }

bool aInputServer::isAnyKeyPressed() const {
  for (std::int32_t state : m_keyStates)
    if (state == A_KEY_PRESSED)
      return true;
  return false;
}

bool aInputServer::isAnyMouseButtonPressed() const {
  for (std::int32_t state : m_buttonStates)
    if (state == A_KEY_PRESSED)
      return true;
  return false;
}

int aInputServer::getKeyState(int code) const {
  return code >= 0 && code < kKeyCount ? m_keyStates[static_cast<size_t>(code)] : A_KEY_UP;
}

int aInputServer::getMouseButtonState(int button) const {
  return button >= 0 && button < kButtonCount ? m_buttonStates[static_cast<size_t>(button)] : A_KEY_UP;
}

void aInputServer::getMousePos(int& x, int& y) const {
  x = m_mouseX;
  y = m_mouseY;
}

void aInputServer::setMousePos(int x, int y) {
  if (!m_source.hasMouse())
    return;
  // Stored at once, so getMousePos answers with the new position in the same frame, even if an
  // empty viewport below keeps the pointer from moving. The next update reads the position from
  // the source again.
  m_mouseX = x;
  m_mouseY = y;
  const aDisplay* screen = display();
  if (!screen) {
    m_source.setCursorPosition(x, y);
    return;
  }
  const platform::ScreenArea viewport = screen->getGameViewport();
  if (viewport.width <= 0 || viewport.height <= 0)
    return;
  int clientX = 0, clientY = 0;
  gameToClient(viewport, screen->getGameWidth(), screen->getGameHeight(), x, y, clientX, clientY);
  m_source.setCursorPosition(clientX, clientY);
}

void aInputServer::setMouseMode(bool shared, bool reset) {
  // Without a mouse this only logs; the reset and the shared flag below still apply.
  if (!m_source.hasMouse()) {
    a_log("aInputServer. Mouse CreateDevice failed (%s)", platform::inputStatusText(platform::InputStatus::Failed));
  } else {
    if (platform::InputStatus status = m_source.setMouseExclusive(!shared); status != platform::InputStatus::Ok)
      a_log("aInputServer. Mouse SetCooperativeLevel failed (%s)", platform::inputStatusText(status));
    if (platform::InputStatus status = m_source.acquireMouse(); status != platform::InputStatus::Ok)
      a_log("aInputServer. Mouse Acquire failed (%s)", platform::inputStatusText(status));
  }
  // Key states are not touched. A button physically down across the reset reads as a new press at
  // the next update if the pointer is inside the game area.
  if (reset) {
    m_mouseRaw = {};
    m_buttonStates.fill(A_KEY_UP);
    m_pressIgnored.fill(false);
    m_buttonDown.fill(false);
  }
  m_shared = shared;
  refreshCursor();
}

void aInputServer::setCursorImage(const aSprite* sprite, int hotX, int hotY) {
  // The calls A, A, null, A show the custom cursor, the system cursor, the system cursor and the
  // custom cursor again. Repeating A does not toggle it back; another value must come between.
  setCustomCursor(sprite && sprite != g_lastCursorSprite ? sprite : nullptr);
  g_lastCursorSprite = sprite;
  refreshCursor();
  // Kept in 16 bits, so a hot spot must lie within -32768 to 32767. It is stored even when the
  // sprite is null.
  m_hotX = static_cast<std::int16_t>(hotX);
  m_hotY = static_cast<std::int16_t>(hotY);
}

void aInputServer::setSystemCursor(platform::SystemCursor cursor) {
  setCustomCursor(nullptr);
  // Forgetting the sprite lets the next setCursorImage show that same sprite again.
  g_lastCursorSprite = nullptr;
  if (g_application)
    g_application->setSystemCursor(cursor);
  refreshCursor();
}
