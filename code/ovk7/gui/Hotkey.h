#pragma once
// The text form of widget hotkeys: modifier words and a key name, e.g. "ctrl|s" or
// "shift|alt|f4".
#include <cstdint>
#include <string>

namespace GUI {

struct Hotkey {
  std::int32_t key = 0;       // key code (platform/KeyCodes.h); 0 = none
  std::int32_t modifiers = 0; // kModShift | kModCtrl | kModAlt
};

// Reads a hotkey text. Tokens before a "|", blank or tab are modifier words, compared
// without regard to case over the token's own length with "shift", "alt" and "ctrl" in
// that order (so "sh" is Shift and an empty token is Shift too); a token matching none is
// ignored. The rest of the text after the last delimiter is the key name. Nothing
// recognised gives key 0 and modifiers 0.
Hotkey ParseHotkey(const std::string& text);

// The key code (platform/KeyCodes.h) of a key name ("a", "f4", "num+", "pagedown" ...), compared
// without regard to case; 0 for an unknown name. There is no name for the comma key.
std::int32_t KeyCodeFromName(const std::string& name);

} // namespace GUI
