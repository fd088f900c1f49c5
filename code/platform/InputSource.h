#pragma once
// Where the input server reads the keyboard and the mouse. The system source is fed by the
// event pump; tests drive a ManualInputSource instead.
#include "platform/InputLatch.h"

#include <array>
#include <cstdint>

namespace platform {

// The result of a device call. Anything but Ok leaves the device's data unread.
enum class InputStatus {
  Ok,
  InputLost,   // the device was taken away (focus lost); acquiring it again brings it back
  NotAcquired, // the device was never acquired or was released
  Failed,      // any other failure
};
// A short text naming the status, for log lines.
const char* inputStatusText(InputStatus status);

// The mouse since the previous read: movement, wheel (120 per notch) and four buttons
// (bit 7 set = down; 0 left, 1 right, 2 middle, 3 the first extra button).
struct MouseState {
  std::int32_t dx = 0;
  std::int32_t dy = 0;
  std::int32_t wheel = 0;
  std::array<std::uint8_t, 4> buttons{};
};

class InputSource {
public:
  virtual ~InputSource() = default;

  // Fills the keyboard bytes: a key reads as down while it is down and also when it was
  // pressed since the previous read, however briefly (the next read then sees it up). On
  // failure the bytes are unspecified.
  virtual InputStatus readKeyboard(KeyboardState& keys) = 0;
  // Fills the mouse state and starts a new movement interval; buttons read as keys do.
  virtual InputStatus readMouse(MouseState& mouse) = 0;
  // The keys and buttons that went down or up since the previous call, oldest first, each
  // with the time the source learnt of it. The input server takes them after its reads.
  virtual void takeStrokes(InputStrokes& strokes) = 0;
  virtual InputStatus acquireKeyboard() = 0;
  virtual InputStatus acquireMouse() = 0;

  // False when there is no mouse at all: positions then stay (0, 0).
  virtual bool hasMouse() const = 0;
  // The pointer in the game window's client pixels; may lie outside the client area.
  virtual void cursorPosition(int& clientX, int& clientY) const = 0;
  // Moves the pointer to client pixels of the game window.
  virtual void setCursorPosition(int clientX, int clientY) = 0;
  // Exclusive: the pointer is confined to the window and the system cursor hidden.
  // Shared: the pointer moves freely and the cursor shows as the application chooses.
  virtual InputStatus setMouseExclusive(bool exclusive) = 0;
};

// The source the event pump feeds from the system's keyboard and mouse events.
InputSource& systemInputSource();

// A source whose devices a test sets directly, at the time clock() tells. Movement and wheel
// add up until the next read.
class ManualInputSource : public InputSource {
public:
  InputStatus readKeyboard(KeyboardState& keys) override;
  InputStatus readMouse(MouseState& mouse) override;
  void takeStrokes(InputStrokes& strokes) override { m_latch.takeStrokes(strokes); }
  InputStatus acquireKeyboard() override;
  InputStatus acquireMouse() override;
  bool hasMouse() const override { return m_hasMouse; }
  void cursorPosition(int& clientX, int& clientY) const override;
  void setCursorPosition(int clientX, int clientY) override;
  InputStatus setMouseExclusive(bool exclusive) override;

  void setKey(std::uint8_t code, bool down);
  void setButton(int button, bool down);
  void moveMouse(int dx, int dy) { m_mouse.dx += dx, m_mouse.dy += dy; }
  void turnWheel(int amount) { m_mouse.wheel += amount; }
  void placeCursor(int clientX, int clientY) { m_cursorX = clientX, m_cursorY = clientY; }
  void setHasMouse(bool present) { m_hasMouse = present; }
  // The next keyboard (or mouse) read fails with this status; the device then counts as
  // unacquired until acquired again.
  void failNextKeyboardRead(InputStatus status) { m_keyboardFailure = status; }
  void failNextMouseRead(InputStatus status) { m_mouseFailure = status; }

  bool isExclusive() const { return m_exclusive; }
  int keyboardAcquireCount() const { return m_keyboardAcquires; }
  int mouseAcquireCount() const { return m_mouseAcquires; }

private:
  InputLatch m_latch;
  MouseState m_mouse;
  int m_cursorX = 0;
  int m_cursorY = 0;
  bool m_hasMouse = true;
  bool m_exclusive = false;
  InputStatus m_keyboardFailure = InputStatus::Ok;
  InputStatus m_mouseFailure = InputStatus::Ok;
  int m_keyboardAcquires = 0;
  int m_mouseAcquires = 0;
};

} // namespace platform
