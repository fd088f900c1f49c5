#include "gui/Server.h"

#include "gui/Widget.h"
#include "kernel/aSoundManager.h"
#include "ovk7/kernel/SoundTestFixture.h"

#include <memory>

namespace {

using ServerSoundTest = SoundEngineTest;

TEST_F(ServerSoundTest, WidgetsOwnCopiesOfLoadedSoundsAndPlayThemOnClick) {
  aSoundManager sounds;
  writeLevel("click.wav", 4410);
  sounds.LoadFile(dir.str(), "click.wav ", "");
  GUI::Server server(nullptr, &sounds);
  server.load(dir.write("sounds.agui", "Widget button\n{\nSoundClick CLICK\nSoundMove none\n}\n"));
  EXPECT_TRUE(log.contains("Server::NewSound - sound 'none' not found!"));

  GUI::Widget* button = server.GetRoot()->FindChild("button", false);
  ASSERT_NE(button, nullptr);
  aSound* click = button->GetClickSound();
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(button->GetMoveSound(), nullptr);
  // A copy of its own: playing it leaves the manager's sound alone.
  EXPECT_NE(click, sounds.GetSound("click", ""));
  GUI::MouseEventArgs args;
  button->OnClick(args);
  EXPECT_TRUE(click->IsPlaying());
  EXPECT_FALSE(sounds.GetSound("click", "")->IsPlaying());
  EXPECT_FLOAT_EQ(pull(1)[0], 0.5f);
}

} // namespace
