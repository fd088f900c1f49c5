/*
 * Implements an input source whose state is set by direct calls: key and button changes go into a
 * latch stamped with the clock's time, while movement and wheel add up in a mouse state until a
 * read hands both over.
 */
#include "platform/InputSource.h"

#include "platform/Clock.h"

namespace platform {

const char* inputStatusText(InputStatus status) {
  switch (status) {
  case InputStatus::Ok: return "ok";
  case InputStatus::InputLost: return "input lost";
  case InputStatus::NotAcquired: return "not acquired";
  case InputStatus::Failed: return "failed";
  }
  // Reached only by a value outside the enumerators.
  return "failed";
}

InputStatus ManualInputSource::readKeyboard(KeyboardState& keys) {
  if (InputStatus failure = m_keyboardFailure; failure != InputStatus::Ok) {
    // Cleared before returning, so a set failure spoils one read; the latch is not read and keeps
    // its presses for the next.
    m_keyboardFailure = InputStatus::Ok;
    return failure;
  }
  m_latch.readKeys(keys);
  return InputStatus::Ok;
}

InputStatus ManualInputSource::readMouse(MouseState& mouse) {
  if (InputStatus failure = m_mouseFailure; failure != InputStatus::Ok) {
    m_mouseFailure = InputStatus::Ok;
    return failure;
  }
  mouse = m_mouse;
  // The order matters: the copy above overwrites the buttons too.
  m_latch.readButtons(mouse.buttons);
  m_mouse.dx = m_mouse.dy = m_mouse.wheel = 0;
  return InputStatus::Ok;
}

void ManualInputSource::setKey(std::uint8_t code, bool down) { m_latch.setKey(code, down, clock().nowNanoseconds()); }

void ManualInputSource::setButton(int button, bool down) {
  // The mask keeps the index within the four buttons: 5 becomes 1.
  m_latch.setButton(button & 3, down, clock().nowNanoseconds());
}

InputStatus ManualInputSource::acquireKeyboard() {
  ++m_keyboardAcquires;
  return InputStatus::Ok;
}

InputStatus ManualInputSource::acquireMouse() {
  // Counts attempts, so it rises even without a mouse.
  ++m_mouseAcquires;
  return m_hasMouse ? InputStatus::Ok : InputStatus::Failed;
}

void ManualInputSource::cursorPosition(int& clientX, int& clientY) const {
  clientX = m_cursorX;
  clientY = m_cursorY;
}

void ManualInputSource::setCursorPosition(int clientX, int clientY) { placeCursor(clientX, clientY); }

InputStatus ManualInputSource::setMouseExclusive(bool exclusive) {
  m_exclusive = exclusive;
  return InputStatus::Ok;
}

} // namespace platform
