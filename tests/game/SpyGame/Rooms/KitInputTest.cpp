/*
 * Checks how scan codes and modifier bits become characters, and how held keys and lock states
 * become those bits. The character tests call ScanCodeToChar directly with modifiers of their own
 * and need no application. The modifier test runs on the input fixture, because GetKeyModifiers
 * reads the keys of the last input frame and the pinned lock states.
 */
#include "game/SpyGame/Rooms/KitInput.h"

#include "game/SpyGame/Rooms/KitInputFixture.h"
#include "platform/KeyCodes.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace platform;

// These values must match the bits GetKeyModifiers returns, which the last test spells out as 1, 8
// and 32 among others.
constexpr int kShift = 1;
constexpr int kCapsLock = 8;
constexpr int kNumLock = 32;

// What every key types with and without Shift, caps lock off: each printable character
// comes from exactly one key and Shift state.
TEST(KitKeysTest, EveryPrintableCharacterComesFromOneKeyAndShiftState) {
  std::map<int, int> sources; // character -> times typed
  for (int key = 0; key < 256; ++key) {
    for (const int shift : {0, kShift}) {
      const std::uint8_t typed = ScanCodeToChar(key, shift);
      if (typed == 0)
        continue;
      if (key >= KEY_NUMPAD7 && key <= KEY_NUMPAD0)
        continue; // the keypad digits repeat the main row's
      EXPECT_GE(typed, 32);
      EXPECT_LE(typed, 126);
      ++sources[typed];
    }
  }
  // The printable characters run from 32 to 126, which makes 95. With the range checked above,
  // this size means that none is missing, and the counts below show that none is typed twice.
  // Space adds to its count only without Shift.
  EXPECT_EQ(sources.size(), 95u);
  for (const auto& [character, count] : sources)
    EXPECT_EQ(count, 1) << static_cast<char>(character);
}

// Caps Lock swaps the case of the letters, with Shift or without, and of nothing else.
TEST(KitKeysTest, CapsLockSwapsTheCaseOfLettersOnly) {
  // A separate statement of the expected swap; digits, signs and the 0 of a key that types nothing
  // pass through unchanged.
  const auto swapped = [](std::uint8_t c) -> std::uint8_t {
    if (c >= 'a' && c <= 'z')
      return static_cast<std::uint8_t>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z')
      return static_cast<std::uint8_t>(c - 'A' + 'a');
    return c;
  };
  for (int key = 0; key < 256; ++key)
    for (const int shift : {0, kShift})
      EXPECT_EQ(ScanCodeToChar(key, shift | kCapsLock), swapped(ScanCodeToChar(key, shift))) << key << "/" << shift;
}

// A typed value of 0 means that the key gives no character with these modifiers.
struct KeyCase {
  int key;
  int modifiers;
  char typed;
};

TEST(KitKeysTest, TypesTheUsLayoutWithShiftAndCapsLock) {
  const KeyCase cases[] = {
      {KEY_SPACE, 0, ' '},     {KEY_A, 0, 'a'},         {KEY_A, kShift, 'A'},
      {KEY_1, 0, '1'},         {KEY_1, kShift, '!'},    {KEY_MINUS, 0, '-'},
      {KEY_MINUS, kShift, '_'}, {KEY_SEMICOLON, 0, ';'}, {KEY_SEMICOLON, kShift, ':'},
      {KEY_GRAVE, kShift, '~'}, {KEY_Q, kCapsLock, 'Q'}, {KEY_Q, kCapsLock | kShift, 'q'},
      {KEY_1, kCapsLock, '1'}, {KEY_1, kCapsLock | kShift, '!'}, {KEY_SPACE, kCapsLock | kShift, 0},
      {KEY_RETURN, 0, 0},      {KEY_F1, kShift, 0},
  };
  for (const KeyCase& c : cases)
    EXPECT_EQ(ScanCodeToChar(c.key, c.modifiers), static_cast<std::uint8_t>(c.typed)) << c.key << "/" << c.modifiers;
}

TEST(KitKeysTest, KeypadDigitsTypeDigitsWhateverNumLockSaysAndItsSignsNothing) {
  // Indexed by digit, because the keypad's scan codes do not follow the order of the digits.
  const int keypad[10] = {KEY_NUMPAD0, KEY_NUMPAD1, KEY_NUMPAD2, KEY_NUMPAD3, KEY_NUMPAD4,
                          KEY_NUMPAD5, KEY_NUMPAD6, KEY_NUMPAD7, KEY_NUMPAD8, KEY_NUMPAD9};
  for (int digit = 0; digit < 10; ++digit) {
    EXPECT_EQ(ScanCodeToChar(keypad[digit], 0), '0' + digit);
    EXPECT_EQ(ScanCodeToChar(keypad[digit], kNumLock), '0' + digit);
  }
  for (const int sign : {KEY_SUBTRACT, KEY_ADD, KEY_DECIMAL, KEY_MULTIPLY})
    EXPECT_EQ(ScanCodeToChar(sign, kNumLock), 0) << sign;
}

using KitKeysInputTest = test::KitInputTest;

TEST_F(KitKeysInputTest, ModifiersCombineHeldKeysAndLockToggles) {
  frame({});
  EXPECT_EQ(GetKeyModifiers(), 0);
  // Keys from either side of the keyboard count: right Shift gives 1, left Control 2 and right Alt
  // 4.
  frame({KEY_RSHIFT, KEY_LCONTROL, KEY_RMENU});
  EXPECT_EQ(GetKeyModifiers(), 1 | 2 | 4);
  locks.capsLock = locks.scrollLock = locks.numLock = true;
  // This frame releases Control and Alt, so their bits go; Shift and the three lock bits remain,
  // 57 in all.
  frame({KEY_LSHIFT});
  EXPECT_EQ(GetKeyModifiers(), 1 | 8 | 16 | 32);
}

} // namespace
