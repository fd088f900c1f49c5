/*
 * Turns a hotkey text into a key code and modifier flags. ParseHotkey cuts the text at delimiters
 * from left to right, ORs in a flag for each token that a delimiter ends, and looks up the
 * remainder as the key name. Both lookups are linear searches through constant tables.
 */
#include "gui/Hotkey.h"

#include "gui/EventArgs.h"
#include "platform/KeyCodes.h"
#include "util/a_string.h"

#include <iterator>
#include <string_view>

namespace GUI {

namespace {

using enum platform::KeyCode;

// A name must not contain "|", a blank or a tab, because ParseHotkey would cut it there.
struct KeyName {
  const char* name;
  std::int32_t code;
};

// The 99 key names of hotkey texts, in the key numbering the input server reports.
// clang-format off
constexpr KeyName kKeyNames[] = {
    {"0", KEY_0}, {"1", KEY_1}, {"2", KEY_2}, {"3", KEY_3}, {"4", KEY_4},
    {"5", KEY_5}, {"6", KEY_6}, {"7", KEY_7}, {"8", KEY_8}, {"9", KEY_9},
    {"a", KEY_A}, {"b", KEY_B}, {"c", KEY_C}, {"d", KEY_D}, {"e", KEY_E}, {"f", KEY_F}, {"g", KEY_G},
    {"h", KEY_H}, {"i", KEY_I}, {"j", KEY_J}, {"k", KEY_K}, {"l", KEY_L}, {"m", KEY_M}, {"n", KEY_N},
    {"o", KEY_O}, {"p", KEY_P}, {"q", KEY_Q}, {"r", KEY_R}, {"s", KEY_S}, {"t", KEY_T}, {"u", KEY_U},
    {"v", KEY_V}, {"w", KEY_W}, {"x", KEY_X}, {"y", KEY_Y}, {"z", KEY_Z},
    {"f1", KEY_F1}, {"f2", KEY_F2}, {"f3", KEY_F3}, {"f4", KEY_F4}, {"f5", KEY_F5}, {"f6", KEY_F6},
    {"f7", KEY_F7}, {"f8", KEY_F8}, {"f9", KEY_F9}, {"f10", KEY_F10}, {"f11", KEY_F11}, {"f12", KEY_F12},
    {"num0", KEY_NUMPAD0}, {"num1", KEY_NUMPAD1}, {"num2", KEY_NUMPAD2}, {"num3", KEY_NUMPAD3},
    {"num4", KEY_NUMPAD4}, {"num5", KEY_NUMPAD5}, {"num6", KEY_NUMPAD6}, {"num7", KEY_NUMPAD7},
    {"num8", KEY_NUMPAD8}, {"num9", KEY_NUMPAD9},
    {"numenter", KEY_NUMPADENTER}, {"num+", KEY_ADD}, {"num/", KEY_DIVIDE}, {"num.", KEY_DECIMAL},
    {"num*", KEY_MULTIPLY}, {"num-", KEY_SUBTRACT},
    {"'", KEY_APOSTROPHE}, {"`", KEY_GRAVE}, {"/", KEY_SLASH}, {"\\", KEY_BACKSLASH}, {".", KEY_PERIOD},
    {"-", KEY_MINUS}, {"=", KEY_EQUALS}, {"[", KEY_LBRACKET}, {"]", KEY_RBRACKET}, {";", KEY_SEMICOLON},
    {"backspace", KEY_BACK}, {"capslock", KEY_CAPITAL}, {"scrolllock", KEY_SCROLL}, {"numlock", KEY_NUMLOCK},
    {"insert", KEY_INSERT}, {"delete", KEY_DELETE}, {"left", KEY_LEFT}, {"right", KEY_RIGHT}, {"up", KEY_UP},
    {"down", KEY_DOWN}, {"end", KEY_END}, {"esc", KEY_ESCAPE}, {"home", KEY_HOME}, {"enter", KEY_RETURN},
    {"pageup", KEY_PRIOR}, {"pagedown", KEY_NEXT}, {"pause", KEY_PAUSE},
    {"lctrl", KEY_LCONTROL}, {"rctrl", KEY_RCONTROL}, {"lalt", KEY_LMENU}, {"ralt", KEY_RMENU},
    {"lshift", KEY_LSHIFT}, {"rshift", KEY_RSHIFT}, {"tab", KEY_TAB}, {"space", KEY_SPACE},
};
// clang-format on
static_assert(std::size(kKeyNames) == 99);

struct ModifierWord {
  std::string_view word;
  std::int32_t flag;
};

// Tried in this order; the first word the token begins wins.
constexpr ModifierWord kModifierWords[] = {{"shift", kModShift}, {"alt", kModAlt}, {"ctrl", kModCtrl}};

// A token matches when it is a beginning of a word: "c" and "CTRL" both give kModCtrl, while
// "control" is longer than "ctrl" and gives 0.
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

// For "ctrl|s" the first delimiter is at 4, so "ctrl" sets flag 2 and the scan resumes at 5. No
// delimiter follows, so "s" becomes the key. The key name has to end the text, since anything
// followed by a delimiter is read as a modifier.
Hotkey ParseHotkey(const std::string& text) {
  Hotkey result;
  std::size_t position = 0;
  for (;;) {
    position = text.find_first_not_of(" \t", position);
    // Reached when the text is empty or ends after a delimiter: "ctrl|" keeps modifiers 2 with key
    // 0.
    if (position == std::string::npos)
      break;
    const std::size_t delimiter = text.find_first_of("| \t", position);
    if (delimiter == std::string::npos) {
      // An unknown key name gives key 0 but leaves the modifiers already collected.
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
