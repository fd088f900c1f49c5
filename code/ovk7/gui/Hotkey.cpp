#include "gui/Hotkey.h"

#include "gui/EventArgs.h"
#include "util/a_string.h"

#include <iterator>
#include <string_view>

namespace GUI {

namespace {

// clang-format off
// DirectInput key codes (the PC set-1 scan codes, extended keys with bit 0x80).
enum Dik : std::int32_t {
  DIK_ESCAPE = 0x01, DIK_1 = 0x02, DIK_2 = 0x03, DIK_3 = 0x04, DIK_4 = 0x05, DIK_5 = 0x06, DIK_6 = 0x07,
  DIK_7 = 0x08, DIK_8 = 0x09, DIK_9 = 0x0A, DIK_0 = 0x0B, DIK_MINUS = 0x0C, DIK_EQUALS = 0x0D, DIK_BACK = 0x0E,
  DIK_TAB = 0x0F, DIK_Q = 0x10, DIK_W = 0x11, DIK_E = 0x12, DIK_R = 0x13, DIK_T = 0x14, DIK_Y = 0x15,
  DIK_U = 0x16, DIK_I = 0x17, DIK_O = 0x18, DIK_P = 0x19, DIK_LBRACKET = 0x1A, DIK_RBRACKET = 0x1B,
  DIK_RETURN = 0x1C, DIK_LCONTROL = 0x1D, DIK_A = 0x1E, DIK_S = 0x1F, DIK_D = 0x20, DIK_F = 0x21, DIK_G = 0x22,
  DIK_H = 0x23, DIK_J = 0x24, DIK_K = 0x25, DIK_L = 0x26, DIK_SEMICOLON = 0x27, DIK_APOSTROPHE = 0x28,
  DIK_GRAVE = 0x29, DIK_LSHIFT = 0x2A, DIK_BACKSLASH = 0x2B, DIK_Z = 0x2C, DIK_X = 0x2D, DIK_C = 0x2E,
  DIK_V = 0x2F, DIK_B = 0x30, DIK_N = 0x31, DIK_M = 0x32, DIK_PERIOD = 0x34, DIK_SLASH = 0x35,
  DIK_RSHIFT = 0x36, DIK_MULTIPLY = 0x37, DIK_LMENU = 0x38, DIK_SPACE = 0x39, DIK_CAPITAL = 0x3A, DIK_F1 = 0x3B,
  DIK_F2 = 0x3C, DIK_F3 = 0x3D, DIK_F4 = 0x3E, DIK_F5 = 0x3F, DIK_F6 = 0x40, DIK_F7 = 0x41, DIK_F8 = 0x42,
  DIK_F9 = 0x43, DIK_F10 = 0x44, DIK_NUMLOCK = 0x45, DIK_SCROLL = 0x46, DIK_NUMPAD7 = 0x47, DIK_NUMPAD8 = 0x48,
  DIK_NUMPAD9 = 0x49, DIK_SUBTRACT = 0x4A, DIK_NUMPAD4 = 0x4B, DIK_NUMPAD5 = 0x4C, DIK_NUMPAD6 = 0x4D,
  DIK_ADD = 0x4E, DIK_NUMPAD1 = 0x4F, DIK_NUMPAD2 = 0x50, DIK_NUMPAD3 = 0x51, DIK_NUMPAD0 = 0x52,
  DIK_DECIMAL = 0x53, DIK_F11 = 0x57, DIK_F12 = 0x58, DIK_NUMPADENTER = 0x9C, DIK_RCONTROL = 0x9D,
  DIK_DIVIDE = 0xB5, DIK_RMENU = 0xB8, DIK_PAUSE = 0xC5, DIK_HOME = 0xC7, DIK_UP = 0xC8, DIK_PRIOR = 0xC9,
  DIK_LEFT = 0xCB, DIK_RIGHT = 0xCD, DIK_END = 0xCF, DIK_DOWN = 0xD0, DIK_NEXT = 0xD1, DIK_INSERT = 0xD2,
  DIK_DELETE = 0xD3,
};

struct KeyName {
  const char* name;
  std::int32_t code;
};

// The 99 key names of hotkey texts.
constexpr KeyName kKeyNames[] = {
    {"0", DIK_0}, {"1", DIK_1}, {"2", DIK_2}, {"3", DIK_3}, {"4", DIK_4},
    {"5", DIK_5}, {"6", DIK_6}, {"7", DIK_7}, {"8", DIK_8}, {"9", DIK_9},
    {"a", DIK_A}, {"b", DIK_B}, {"c", DIK_C}, {"d", DIK_D}, {"e", DIK_E}, {"f", DIK_F}, {"g", DIK_G},
    {"h", DIK_H}, {"i", DIK_I}, {"j", DIK_J}, {"k", DIK_K}, {"l", DIK_L}, {"m", DIK_M}, {"n", DIK_N},
    {"o", DIK_O}, {"p", DIK_P}, {"q", DIK_Q}, {"r", DIK_R}, {"s", DIK_S}, {"t", DIK_T}, {"u", DIK_U},
    {"v", DIK_V}, {"w", DIK_W}, {"x", DIK_X}, {"y", DIK_Y}, {"z", DIK_Z},
    {"f1", DIK_F1}, {"f2", DIK_F2}, {"f3", DIK_F3}, {"f4", DIK_F4}, {"f5", DIK_F5}, {"f6", DIK_F6},
    {"f7", DIK_F7}, {"f8", DIK_F8}, {"f9", DIK_F9}, {"f10", DIK_F10}, {"f11", DIK_F11}, {"f12", DIK_F12},
    {"num0", DIK_NUMPAD0}, {"num1", DIK_NUMPAD1}, {"num2", DIK_NUMPAD2}, {"num3", DIK_NUMPAD3},
    {"num4", DIK_NUMPAD4}, {"num5", DIK_NUMPAD5}, {"num6", DIK_NUMPAD6}, {"num7", DIK_NUMPAD7},
    {"num8", DIK_NUMPAD8}, {"num9", DIK_NUMPAD9},
    {"numenter", DIK_NUMPADENTER}, {"num+", DIK_ADD}, {"num/", DIK_DIVIDE}, {"num.", DIK_DECIMAL},
    {"num*", DIK_MULTIPLY}, {"num-", DIK_SUBTRACT},
    {"'", DIK_APOSTROPHE}, {"`", DIK_GRAVE}, {"/", DIK_SLASH}, {"\\", DIK_BACKSLASH}, {".", DIK_PERIOD},
    {"-", DIK_MINUS}, {"=", DIK_EQUALS}, {"[", DIK_LBRACKET}, {"]", DIK_RBRACKET}, {";", DIK_SEMICOLON},
    {"backspace", DIK_BACK}, {"capslock", DIK_CAPITAL}, {"scrolllock", DIK_SCROLL}, {"numlock", DIK_NUMLOCK},
    {"insert", DIK_INSERT}, {"delete", DIK_DELETE}, {"left", DIK_LEFT}, {"right", DIK_RIGHT}, {"up", DIK_UP},
    {"down", DIK_DOWN}, {"end", DIK_END}, {"esc", DIK_ESCAPE}, {"home", DIK_HOME}, {"enter", DIK_RETURN},
    {"pageup", DIK_PRIOR}, {"pagedown", DIK_NEXT}, {"pause", DIK_PAUSE},
    {"lctrl", DIK_LCONTROL}, {"rctrl", DIK_RCONTROL}, {"lalt", DIK_LMENU}, {"ralt", DIK_RMENU},
    {"lshift", DIK_LSHIFT}, {"rshift", DIK_RSHIFT}, {"tab", DIK_TAB}, {"space", DIK_SPACE},
};
// clang-format on
static_assert(std::size(kKeyNames) == 99);

struct ModifierWord {
  std::string_view word;
  std::int32_t flag;
};

// Tried in this order; the first word the token begins wins.
constexpr ModifierWord kModifierWords[] = {{"shift", kModShift}, {"alt", kModAlt}, {"ctrl", kModCtrl}};

std::int32_t modifierFromToken(const std::string& token) {
  for (const ModifierWord& candidate : kModifierWords)
    if (token.size() <= candidate.word.size() && a_iequals(token, std::string(candidate.word.substr(0, token.size()))))
      return candidate.flag;
  return 0;
}

} // namespace

std::int32_t KeyCodeFromName(const std::string& name) {
  for (const KeyName& entry : kKeyNames)
    if (a_iequals(name, entry.name))
      return entry.code;
  return 0;
}

Hotkey ParseHotkey(const std::string& text) {
  Hotkey result;
  std::size_t position = 0;
  for (;;) {
    position = text.find_first_not_of(" \t", position);
    if (position == std::string::npos)
      break;
    const std::size_t delimiter = text.find_first_of("| \t", position);
    if (delimiter == std::string::npos) {
      result.key = KeyCodeFromName(text.substr(position));
      break;
    }
    // Modifiers are flags: naming one twice still means that one key.
    result.modifiers |= modifierFromToken(text.substr(position, delimiter - position));
    position = delimiter + 1;
  }
  return result;
}

} // namespace GUI
