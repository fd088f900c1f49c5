/*
 * Checks how the platform decides whether the keyboard is a US English one, from the characters
 * its keys give and from a setting that can pin the answer. The first test hands key strings
 * straight to the comparison, so it needs neither SDL nor a real keyboard. The second changes a
 * setting shared by the whole process, and only its last part, on Auto, starts SDL video and reads
 * the live key map.
 */
#include "platform/KeyboardLayout.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using platform::KeyboardLayoutSetting;

// A layout that names only the keys of US q and a, as given.
std::u32string partly(char32_t q, char32_t a) {
  // A key left at U'\0' counts as not named and is skipped, not taken as a difference.
  std::u32string keys(platform::kUsLayoutKeys.size(), U'\0');
  keys[0] = q;
  // The US order starts with the ten keys from q to p, so a has index 10.
  keys[10] = a;
  return keys;
}

TEST(KeyboardLayoutTest, AutoComparesWhatTheKeysGiveWithTheUsLayout) {
  struct Case {
    const char* name;
    std::u32string keys;
    bool us;
  };
  // One named key that differs is enough for false: German gives z at index 5, where the US layout
  // has y.
  const Case cases[] = {
      {"US", U"qwertyuiopasdfghjklzxcvbnm`[];',./", true},
      {"UK (same keys)", U"qwertyuiopasdfghjklzxcvbnm`[];',./", true},
      {"German", U"qwertzuiopasdfghjklyxcvbnm^\u00FC+\u00F6\u00E4,.-", false},
      {"Russian", U"\u0439\u0446\u0443\u043A\u0435\u043D\u0433\u0448\u0449\u0437\u0444\u044B\u0432\u0430\u043F"
                  U"\u0440\u043E\u043B\u0434\u044F\u0447\u0441\u043C\u0438\u0442\u044C\u0451\u0445\u044A\u0436"
                  U"\u044D\u0431\u044E.",
       false},
      {"French", U"azertyuiopqsdfghjklwxcvbn,\u00B2^$m\u00F9;:!", false},
      {"nothing named", std::u32string(34, U'\0'), true},
      {"only q and a named, as on US", partly(U'q', U'a'), true},
      {"only q and a named, q as on French", partly(U'a', U'q'), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::isUsEnglishLayout(c.keys), c.us) << c.name;
}

TEST(KeyboardLayoutTest, TheSettingPinsTheAnswerAndAutoAsksTheWindowSystem) {
  // Starting at Us, each name in turn has to change the value, so a call that left it alone would
  // be noticed.
  KeyboardLayoutSetting setting = KeyboardLayoutSetting::Us;
  const std::pair<const char*, KeyboardLayoutSetting> names[] = {
      {"auto", KeyboardLayoutSetting::Auto}, {"US", KeyboardLayoutSetting::Us}, {"Ru", KeyboardLayoutSetting::Ru}};
  for (const auto& [name, expected] : names) {
    ASSERT_TRUE(platform::keyboardLayoutSettingFromName(name, setting)) << name;
    EXPECT_EQ(setting, expected) << name;
  }
  // Names match whole, though in any case: "US" passes above, while the longer "usa" and the
  // shorter "r" do not.
  for (const char* wrong : {"", "de", "usa", "r"})
    EXPECT_FALSE(platform::keyboardLayoutSettingFromName(wrong, setting)) << wrong;

  platform::setKeyboardLayoutSetting(KeyboardLayoutSetting::Ru);
  EXPECT_FALSE(platform::keyboardLayoutIsUsEnglish());
  platform::setKeyboardLayoutSetting(KeyboardLayoutSetting::Us);
  EXPECT_TRUE(platform::keyboardLayoutIsUsEnglish());

  // The headless video driver keeps SDL's own US key map.
  platform::setKeyboardLayoutSetting(KeyboardLayoutSetting::Auto);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  EXPECT_EQ(platform::layoutKeyCharacters(), platform::kUsLayoutKeys);
  EXPECT_TRUE(platform::keyboardLayoutIsUsEnglish());
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
