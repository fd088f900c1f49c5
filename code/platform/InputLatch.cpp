/*
 * Keeps two records of each key and button change: the present state with a press latch, which a
 * read merges and then clears, and an ordered stroke list handed over separately, so that taking
 * one leaves the other untouched.
 */
#include "platform/InputLatch.h"

namespace platform {
namespace {

constexpr std::uint8_t kDown = 0x80;

// Marks the change; false when the key or button already was so.
bool change(std::uint8_t& now, std::uint8_t& latched, bool down) {
  if ((now != 0) == down)
    return false;
  now = down ? kDown : 0;
  if (down)
    latched = kDown;
  return true;
}

} // namespace

void InputLatch::setKey(std::uint8_t code, bool down, std::uint64_t timeNs) {
  // The change is applied before the length is tested, so a full stroke list still leaves the
  // state and the latch up to date.
  if (change(m_keys[code], m_keysLatched[code], down) && m_strokes.size() < kMaxStrokes)
    m_strokes.push_back({InputStroke::Device::Key, code, down, timeNs});
}

void InputLatch::setButton(int button, bool down, std::uint64_t timeNs) {
  if (button < 0 || button >= static_cast<int>(m_buttons.size()))
    return;
  const auto index = static_cast<std::size_t>(button);
  if (change(m_buttons[index], m_buttonsLatched[index], down) && m_strokes.size() < kMaxStrokes)
    m_strokes.push_back({InputStroke::Device::Button, static_cast<std::uint8_t>(button), down, timeNs});
}

void InputLatch::readKeys(KeyboardState& keys) {
  for (std::size_t code = 0; code < keys.size(); ++code)
    keys[code] = m_keys[code] | m_keysLatched[code];
  m_keysLatched.fill(0);
}

void InputLatch::readButtons(std::array<std::uint8_t, 4>& buttons) {
  for (std::size_t button = 0; button < buttons.size(); ++button)
    buttons[button] = m_buttons[button] | m_buttonsLatched[button];
  m_buttonsLatched.fill(0);
}

void InputLatch::takeStrokes(InputStrokes& strokes) {
  strokes.clear();
  // The caller's emptied vector becomes the new stroke list, so its capacity is used again.
  strokes.swap(m_strokes);
}

} // namespace platform
