#include "platform/Clipboard.h"
#include "platform/KeyboardLayout.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(ClipboardTest, DesktopClipboardKeepsUtf8TextWhileVideoRuns) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  platform::Clipboard& desktop = platform::clipboard();
  EXPECT_TRUE(desktop.setText("caf\xC3\xA9 \xD0\x96"));
  EXPECT_EQ(desktop.getText(), "caf\xC3\xA9 \xD0\x96");
  SDL_QuitSubSystem(SDL_INIT_VIDEO);

  // An installed clipboard stands in for the desktop's until it is removed.
  platform::FakeClipboard fake;
  {
    platform::ScopedClipboard scoped(fake);
    EXPECT_EQ(&platform::clipboard(), &fake);
    platform::clipboard().setText("x");
  }
  EXPECT_EQ(fake.text, "x");
  EXPECT_NE(&platform::clipboard(), &fake);
}

TEST(KeyboardLayoutTest, FollowsTheLocaleLanguageUnlessPinned) {
  const char* saved[] = {std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG")};
  const std::string keep[] = {saved[0] ? saved[0] : "", saved[1] ? saved[1] : "", saved[2] ? saved[2] : ""};
  const char* names[] = {"LC_ALL", "LC_CTYPE", "LANG"};
  unsetenv("LC_ALL");
  unsetenv("LC_CTYPE");
  const std::pair<const char*, bool> cases[] = {
      {"en_US.UTF-8", true}, {"C.UTF-8", true}, {"POSIX", true}, {"ru_RU.UTF-8", false}, {"de_DE.UTF-8", false}};
  for (const auto& [locale, us] : cases) {
    setenv("LANG", locale, 1);
    EXPECT_EQ(platform::keyboardLayoutIsUsEnglish(), us) << locale;
  }
  setenv("LC_ALL", "de_DE", 1);
  setenv("LANG", "en_US", 1);
  EXPECT_FALSE(platform::keyboardLayoutIsUsEnglish()) << "LC_ALL comes first";
  const bool pinned = true;
  platform::setKeyboardLayoutIsUsEnglish(&pinned);
  EXPECT_TRUE(platform::keyboardLayoutIsUsEnglish());
  platform::setKeyboardLayoutIsUsEnglish(nullptr);
  for (int i = 0; i < 3; ++i) {
    if (saved[i])
      setenv(names[i], keep[i].c_str(), 1);
    else
      unsetenv(names[i]);
  }
}

} // namespace
