#include "gui/Hotkey.h"

#include "gui/EventArgs.h"

#include <gtest/gtest.h>

namespace {

using namespace GUI;

TEST(HotkeyTest, GrammarTable) {
  struct Case {
    const char* text;
    std::int32_t key;
    std::int32_t modifiers;
  };
  const Case cases[] = {
      {"ctrl|s", 0x1F, kModCtrl},
      {"shift|alt|f4", 0x3E, kModShift | kModAlt},
      {"CTRL|Enter", 0x1C, kModCtrl},
      {"a", 0x1E, 0},
      {"  \tesc", 0x01, 0},
      {"alt\tx", 0x2D, kModAlt},
      {"ctrl shift num+", 0x4E, kModCtrl | kModShift},
      // Words are compared over the token's own length: prefixes match, in the order
      // shift, alt, ctrl; longer words and unknown words are ignored.
      {"sh|a|c|z", 0x2C, kModShift | kModAlt | kModCtrl},
      {"shifty|control|q", 0x10, 0},
      {"foo|pagedown", 0xD1, 0},
      // An empty token, between a blank and a bar, reads as shift.
      {"ctrl | s", 0x1F, kModCtrl | kModShift},
      // Naming a modifier twice still means that one key.
      {"shift|shift|tab", 0x0F, kModShift},
      // Without a key name the modifiers stay but the key is none.
      {"ctrl|", 0, kModCtrl},
      {"ctrl|s ", 0, kModCtrl | kModShift},
      {"ctrl|,", 0, kModCtrl},
      {"", 0, 0},
      {"   ", 0, 0},
      {"nokey", 0, 0},
  };
  for (const Case& c : cases) {
    const Hotkey hotkey = ParseHotkey(c.text);
    EXPECT_EQ(hotkey.key, c.key) << '"' << c.text << '"';
    EXPECT_EQ(hotkey.modifiers, c.modifiers) << '"' << c.text << '"';
  }
}

TEST(HotkeyTest, KeyNames) {
  struct Case {
    const char* name;
    std::int32_t code;
  };
  // clang-format off
  const Case cases[] = {
      {"0", 0x0B},        {"9", 0x0A},        {"Z", 0x2C},          {"f12", 0x58},       {"num0", 0x52},
      {"num7", 0x47},     {"NumEnter", 0x9C}, {"num/", 0xB5},       {"num.", 0x53},      {"num*", 0x37},
      {"num-", 0x4A},     {"'", 0x28},        {"`", 0x29},          {"\\", 0x2B},        {";", 0x27},
      {"backspace", 0x0E}, {"capslock", 0x3A}, {"scrolllock", 0x46}, {"numlock", 0x45},   {"insert", 0xD2},
      {"delete", 0xD3},   {"left", 0xCB},     {"up", 0xC8},         {"pageup", 0xC9},    {"pause", 0xC5},
      {"home", 0xC7},     {"end", 0xCF},      {"rctrl", 0x9D},      {"ralt", 0xB8},      {"lshift", 0x2A},
      {"rshift", 0x36},   {"space", 0x39},    {",", 0},             {"f13", 0},          {"", 0},
  };
  // clang-format on
  for (const Case& c : cases)
    EXPECT_EQ(KeyCodeFromName(c.name), c.code) << c.name;
}

} // namespace
