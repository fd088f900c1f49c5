#pragma once
// The argument records handed to event subscribers. They are built on the stack by the
// code that fires an event and are valid only during the call.
#include <cstdint>

namespace GUI {

class Widget;

// Modifier flags, computed once per frame by the GUI server. Hotkeys compare only the
// three low bits (kHotkeyModifierMask).
enum KeyModifier : std::int32_t {
  kModShift = 1,       // a Shift key is down (left or right)
  kModCtrl = 2,        // a Ctrl key is down (left or right)
  kModAlt = 4,         // an Alt key is down (left or right)
  kModCapsLock = 8,    // Caps Lock is on
  kModScrollLock = 16, // Scroll Lock is on
  kModNumLock = 32,    // Num Lock is on
};
constexpr std::int32_t kHotkeyModifierMask = kModShift | kModCtrl | kModAlt;

// Mouse button numbers of MouseEventArgs::button.
enum MouseButton : std::int32_t {
  kMouseLeft = 0,
  kMouseRight = 1,
  kMouseMiddle = 2,
  kMouseNone = 3,
};

struct EventArgs {
  virtual ~EventArgs() = default;
  // The OR of every subscriber's result (and of its value before the firing).
  bool handled = false;
};

struct WidgetEventArgs : EventArgs {
  WidgetEventArgs() = default;
  explicit WidgetEventArgs(Widget* sender) : widget(sender) {}
  // The widget the event is about (the sender).
  Widget* widget = nullptr;
};

struct MouseEventArgs : WidgetEventArgs {
  std::int32_t modifiers = 0; // KeyModifier flags
  std::int32_t button = kMouseLeft;
  float wheel = 0.f;  // wheel movement of the frame in notches (raw delta / 120)
  std::int32_t x = 0; // relative to the widget's absolute top-left corner
  std::int32_t y = 0;
  std::int32_t dx = 0; // mouse movement of the frame in pixels
  std::int32_t dy = 0;
};

struct KeybEventArgs : WidgetEventArgs {
  std::int32_t modifiers = 0; // KeyModifier flags
  std::int32_t key = 0;       // DirectInput key code 0..255
  // The printable character the key gives on the US-English layout with the current
  // modifiers; 0 when none.
  char character = 0;
};

} // namespace GUI
