#pragma once
// The puzzle kit's keyboard: modifier flags and the character a key types.
#include <cstdint>

// Bits: 1 a Shift key down, 2 a Ctrl key down, 4 an Alt key down (from the application's
// input server), 8 Caps Lock on, 16 Scroll Lock on, 32 Num Lock on (the lock keys' toggle
// states as the desktop keeps them).
int GetKeyModifiers();

// The running application's input-server state of the key (aKeyState: up, released,
// pressed, held); up without an application or an input server.
int GetKeyState(int scanCode);

// The printable character (32..126) a key gives on the US layout with the Shift (1) and Caps
// Lock (8) bits of the modifiers, or 0. The keypad digits type their digit whatever Num Lock
// says; the other keypad keys type nothing.
std::uint8_t ScanCodeToChar(int scanCode, int modifiers);
