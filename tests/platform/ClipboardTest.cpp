/*
 * Checks that two-byte UTF-8 characters survive a set and a get on the desktop clipboard, and that
 * a scoped replacement is what platform::clipboard() returns while it lasts.
 */
#include "platform/Clipboard.h"

#include <SDL.h>
#include <gtest/gtest.h>


namespace {

TEST(ClipboardTest, DesktopClipboardKeepsUtf8TextWhileVideoRuns) {
  // SDL's clipboard calls need the video subsystem running.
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

} // namespace
