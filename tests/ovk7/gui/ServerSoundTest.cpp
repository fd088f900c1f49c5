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
  writeLevel("tick.wav", 4410);
  sounds.LoadFile(dir.str(), "click.wav ", "");
  sounds.LoadFile(dir.str(), "tick.wav ", "");
  GUI::Server server(nullptr, &sounds);
  server.load(dir.write("sounds.agui", "Widget button\n{\nAreaRect 0 0 10 10\nSoundClick CLICK\nSoundMove tick\n"
                                       "Hotkey ctrl|s\n}\nWidget mute\n{\nSoundClick none\n}\n"));
  EXPECT_TRUE(log.contains("Server::NewSound - sound 'none' not found!"));
  EXPECT_EQ(server.GetRoot()->FindChild("mute", false)->GetClickSound(), nullptr);

  GUI::Widget* button = server.GetRoot()->FindChild("button", false);
  ASSERT_NE(button, nullptr);
  aSound* click = button->GetClickSound();
  aSound* move = button->GetMoveSound();
  ASSERT_TRUE(click && move);
  // Copies of their own: playing them leaves the manager's sounds alone.
  EXPECT_NE(click, sounds.GetSound("click", ""));
  EXPECT_NE(move, sounds.GetSound("tick", ""));

  // The move sound is kept but never played by a plain widget.
  GUI::MouseEventArgs args;
  args.dx = 3;
  button->OnMouseMove(args);
  EXPECT_FALSE(move->IsPlaying());
  EXPECT_EQ(playingChannels(), 0);

  button->OnClick(args);
  EXPECT_TRUE(click->IsPlaying());
  EXPECT_FALSE(sounds.GetSound("click", "")->IsPlaying());
  EXPECT_FLOAT_EQ(pull(1)[0], 0.5f);
  // Once, on one channel: a second click restarts the sound rather than adding a voice.
  button->OnClick(args);
  EXPECT_EQ(playingChannels(), 1);
  EXPECT_FLOAT_EQ(pull(1)[0], 0.5f);
  EXPECT_FALSE(click->IsLooped());

  // A hotkey click sounds like a mouse click.
  click->Stop();
  EXPECT_TRUE(server.GetRoot()->ProcessHotkey(button->GetHotkeyKey(), GUI::kModCtrl));
  EXPECT_TRUE(click->IsPlaying());

  // Deleting the widget deletes its copies; the loaded sounds stay usable.
  button->SetParent(nullptr);
  delete button;
  EXPECT_EQ(playingChannels(), 0);
  sounds.PlaySound("click", "", false);
  EXPECT_EQ(playingChannels(), 1);
}

} // namespace
