/*
 * Answers the rooms' questions about mouse and keyboard from the application's input server, which
 * is looked up at each call, so no pointer to it is kept. Button reads pass through the mouse
 * claims, while key reads go straight to the server. Typed keys are put together from two sources,
 * the recorded presses and the key states, because either may hold a press the other does not
 * show.
 */
#include "game/SpyGame/Rooms/KitInput.h"
#include "game/SpyGame/Rooms/KitClaims.h"

#include "gui/Server.h"
#include "kernel/aApplication.h"
#include "kernel/aInputServer.h"
#include "kernel/aMouseClaims.h"
#include "platform/KeyCodes.h"

#include <algorithm>
#include <array>

namespace {

using enum platform::KeyCode;

constexpr int kLeftButton = 0;
// The bits of GetKeyModifiers that each press carries of its own.
constexpr int kPressModifiers = GUI::kModShift | GUI::kModCtrl | GUI::kModAlt | GUI::kModCapsLock;

// The keypad digits 0..9 stand for the main row's.
constexpr std::uint8_t kKeypadDigits[10][2] = {
    {KEY_NUMPAD0, KEY_0}, {KEY_NUMPAD1, KEY_1}, {KEY_NUMPAD2, KEY_2}, {KEY_NUMPAD3, KEY_3}, {KEY_NUMPAD4, KEY_4},
    {KEY_NUMPAD5, KEY_5}, {KEY_NUMPAD6, KEY_6}, {KEY_NUMPAD7, KEY_7}, {KEY_NUMPAD8, KEY_8}, {KEY_NUMPAD9, KEY_9},
};

aInputServer* Input() { return g_application ? g_application->getInputServer() : nullptr; }

} // namespace

int GetMouseButtonState(int button) {
  const aInputServer* input = Input();
  // A press the GUI has taken, or one begun before the room had the screen, is not the room's.
  return input ? a_unclaimedMouseButtonState(*input, button) : A_KEY_UP;
}

// Goes through GetMouseButtonState, so a claimed press never counts as a click here or in
// IsLeftButtonDown.
bool IsLeftButtonPressed() { return GetMouseButtonState(kLeftButton) == A_KEY_PRESSED; }

bool IsLeftButtonDown() {
  const int state = GetMouseButtonState(kLeftButton);
  return state == A_KEY_PRESSED || state == A_KEY_HELD;
}

void ClaimMouseButtonsDown() {
  if (const aInputServer* input = Input())
    a_claimMouseButtonsDown(*input);
}

bool GetMousePosition(int& x, int& y) {
  x = 0;
  y = 0;
  const aInputServer* input = Input();
  if (!input)
    return false;
  input->getMousePos(x, y);
  return true;
}

bool IsSystemCursorShown() {
  const aInputServer* input = Input();
  return !input || input->isMouseShared();
}

void ShowSystemCursor(bool shown, bool keepPlace) {
  aInputServer* input = Input();
  if (!input)
    return;
  int x = 0;
  int y = 0;
  // Read before the mode switch, as afterwards the old place could already be lost.
  input->getMousePos(x, y);
  input->setMouseMode(shown, false);
  if (keepPlace)
    input->setMousePos(x, y);
}

int GetKeyModifiers() { return GUI::Server::KeyModifiersOf(Input()); }

int GetKeyState(int scanCode) {
  const aInputServer* input = Input();
  return input ? input->getKeyState(scanCode) : A_KEY_UP;
}

bool IsKeyDown(int scanCode) {
  const aInputServer* input = Input();
  return input && input->isKeyDown(scanCode);
}

std::vector<TypedKey> GetTypedKeys() {
  std::vector<TypedKey> typed;
  const aInputServer* input = Input();
  if (!input)
    return typed;
  // Supplies the lock bits that a press does not carry, and all the bits for keys without a
  // recorded press.
  const int frameModifiers = GetKeyModifiers();
  std::array<bool, aInputServer::kKeyCount> listed{};
  for (const aInputServer::KeyPress& press : input->getKeyPresses()) {
    // The frame's Shift, Ctrl, Alt and Caps Lock bits are replaced by the press's own. With Shift
    // (1) and Num Lock (32) in the frame, 33, a key typed before Shift went down gets 32.
    const int modifiers = (frameModifiers & ~kPressModifiers) | (press.shift ? GUI::kModShift : 0) |
                          (press.ctrl ? GUI::kModCtrl : 0) | (press.alt ? GUI::kModAlt : 0) |
                          (press.capsLock ? GUI::kModCapsLock : 0);
    typed.push_back({press.key, modifiers});
    listed[static_cast<std::size_t>(press.key)] = true;
  }
  // Keys already listed are skipped so that no press is reported twice; the rest follow in key
  // code order, as their typing order is unknown.
  for (int key = 0; key < aInputServer::kKeyCount; ++key)
    if (!listed[static_cast<std::size_t>(key)] && input->getKeyState(key) == A_KEY_PRESSED)
      typed.push_back({key, frameModifiers});
  return typed;
}

bool WasKeyPressed(int scanCode) {
  const aInputServer* input = Input();
  if (!input)
    return false;
  const auto& presses = input->getKeyPresses();
  // The state alone would miss a key pressed and let go between two frames, so the recorded
  // presses are searched too.
  return input->getKeyState(scanCode) == A_KEY_PRESSED ||
         std::any_of(presses.begin(), presses.end(), [scanCode](const auto& press) { return press.key == scanCode; });
}

bool IsKeyHeld(int scanCode) {
  const aInputServer* input = Input();
  return input && input->keyHeldSince(scanCode).has_value();
}

std::uint8_t ScanCodeToChar(int scanCode, int modifiers) {
  // A keypad digit is swapped for its main row key before the lookup, so keypad 7 is looked up as
  // KEY_7, with the modifiers passed on unchanged.
  for (const auto& pair : kKeypadDigits) {
    if (scanCode == pair[0]) {
      scanCode = pair[1];
      break;
    }
  }
  return static_cast<std::uint8_t>(GUI::Server::KeyToChar(scanCode, modifiers));
}
