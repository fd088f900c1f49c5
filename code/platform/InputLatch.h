#pragma once
// What the keyboard and the mouse buttons did between two reads of the input server. A press
// is kept until a read has seen it, so a key or button pressed and released between two reads
// reads as down in one and up in the next; and every change is kept in order with its time, so
// that keys typed faster than the frames come can still be told apart and put in order. Both
// input sources keep their keys and buttons in one.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// The keyboard as 256 bytes indexed by KeyCode; bit 7 set = the key is down.
using KeyboardState = std::array<std::uint8_t, 256>;

// A key or button going down or up.
struct InputStroke {
  enum class Device : std::uint8_t { Key, Button };
  Device device = Device::Key;
  std::uint8_t code = 0; // KeyCode, or the button: 0 left, 1 right, 2 middle, 3 the first extra
  bool down = false;
  std::uint64_t timeNs = 0; // clock() when the source learnt of it
};
using InputStrokes = std::vector<InputStroke>;

class InputLatch {
public:
  // More changes than this between two takes are not kept as strokes (the reads still see
  // their presses); no hand types that fast.
  static constexpr std::size_t kMaxStrokes = 4096;

  // The key or button went down or up at timeNs (clock()); nothing when it already was so.
  void setKey(std::uint8_t code, bool down, std::uint64_t timeNs);
  void setButton(int button, bool down, std::uint64_t timeNs);
  bool isKeyDown(std::uint8_t code) const { return m_keys[code] != 0; }

  // The keys as a read sees them (bit 7: down now, or pressed since the previous keyboard
  // read); the read ends the keys' latches.
  void readKeys(KeyboardState& keys);
  // The same for the buttons of a mouse read.
  void readButtons(std::array<std::uint8_t, 4>& buttons);
  // The changes since the previous take, oldest first.
  void takeStrokes(InputStrokes& strokes);

private:
  KeyboardState m_keys{};
  KeyboardState m_keysLatched{};
  std::array<std::uint8_t, 4> m_buttons{};
  std::array<std::uint8_t, 4> m_buttonsLatched{};
  InputStrokes m_strokes;
};

} // namespace platform
