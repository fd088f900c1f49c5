#pragma once
// The rooms' and the puzzle kit's only view of the keyboard and the mouse: the running
// application's input server, read here and nowhere else in the rooms. Without an application
// or an input server every key and button is up, the mouse stands at (0, 0) and the system
// cursor counts as shown.
#include <cstdint>
#include <vector>

// ---- the mouse ----
// The state of a mouse button (0 left) as aKeyState (up, released, pressed, held).
int GetMouseButtonState(int button);
// The left button went down in this frame.
bool IsLeftButtonPressed();
// The left button is held down now.
bool IsLeftButtonDown();
// The cursor in whole game pixels; false (and 0, 0) without an input server.
bool GetMousePosition(int& x, int& y);
// Whether the system cursor shows (the mouse in shared mode).
bool IsSystemCursorShown();
// The system cursor shown (shared mode) or hidden, the buttons kept; with keepPlace the
// cursor is put back where it was, as the mode switch may move it.
void ShowSystemCursor(bool shown, bool keepPlace);

// ---- the keyboard ----
// Bits: 1 a Shift key down, 2 a Ctrl key down, 4 an Alt key down (from the input server),
// 8 Caps Lock on, 16 Scroll Lock on, 32 Num Lock on (the lock keys' toggle states as the
// desktop keeps them).
int GetKeyModifiers();
// The state of the key as aKeyState (up, released, pressed, held).
int GetKeyState(int scanCode);
// The key is down: pressed in this frame or held.
bool IsKeyDown(int scanCode);
// A key pressed since the previous frame, with the modifier bits (as GetKeyModifiers gives
// them) of its own press.
struct TypedKey {
  int scanCode = 0;
  int modifiers = 0;
};
// Every key pressed since the previous frame, in the order typed; a key pressed twice is there
// twice. Shift, Ctrl, Alt and Caps Lock are those of each press, Num and Scroll Lock the frame's.
// A key that reads as pressed without a press on record comes last, with the frame's modifiers.
std::vector<TypedKey> GetTypedKeys();
// The key was pressed since the previous frame, however briefly.
bool WasKeyPressed(int scanCode);
// The key is down at the frame's read: held, not only a press that came and went.
bool IsKeyHeld(int scanCode);
// The printable character (32..126) a key gives on the US layout with the Shift (1) and Caps
// Lock (8) bits of the modifiers, or 0. The keypad digits type their digit whatever Num Lock
// says; the other keypad keys type nothing.
std::uint8_t ScanCodeToChar(int scanCode, int modifiers);
