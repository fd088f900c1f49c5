// The Flash dialog on a generated 250-frame stand-in video: key frames from the key-frame
// file, "skip" jumping through them, the end of the movie, pausing, and the music swap.
#include "game/SpyGame/Dialogs/CDlgFlashPlayer.h"
#include "GameDialogFixture.h"
#include "gfx/aFlashPlayer.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Turns a count of frames into clock time: 200 frames are 200 * 0.04 = 8 seconds.
constexpr double kFrameSeconds = 0.04; // 25 frames a second

// The movie lies on disk as arrest.ogv while the tests ask for "arrest.swf", so they also rely on
// the dialog finding the video whatever extension the caller gives.
class CDlgFlashPlayerTest : public test::GameDialogFixture {
protected:
  // The base goes first: it sets the flash: folder and loads the GUI script with the FlashPlayer
  // window whose buttons the tests click.
  void SetUp() override {
    GameDialogFixture::SetUp();
    dir.write("GameData/Language/English/Flash/arrest.ogv",
              test::readFile(std::string(OVK_GAME_FIXTURES) + "/frames250.ogv"));
    dialog.Create();
  }
  // Replaces the whole file, so lines of an earlier call are gone. PlayFlash reads it anew for
  // each movie, so call this before playing.
  void keyFrames(const std::string& lines) {
    dir.write("GameData/Language/English/Flash/key_frames.ini", "[KeyFrames]\n" + lines);
  }
  bool skipShown() const { return part("FlashPlayer", "skip")->IsVisible(true); }
  bool finishShown() const { return part("FlashPlayer", "finish")->IsVisible(true); }

  CDlgFlashPlayer dialog;
};

TEST_F(CDlgFlashPlayerTest, SkipJumpsToTheNextKeyFrameLogsOneBeyondTheMovieAndTheEndHides) {
  // The line of other.swf must not leak into the list. 300 stays in it although the movie has 250
  // frames; only the jump finds that out.
  keyFrames("arrest.swf = 120, 300\nother.swf = 5\n");
  ASSERT_TRUE(dialog.PlayFlash("arrest.swf", "", ""));
  EXPECT_TRUE(dialog.IsShown());
  EXPECT_EQ(dialog.GetKeyFrames(), (std::vector<std::int32_t>{120, 300}));
  EXPECT_TRUE(skipShown());
  ASSERT_EQ(dialog.GetPlayer()->getTotalFrames(), 250);
  clickIn("FlashPlayer", "skip");
  EXPECT_EQ(dialog.GetPlayer()->getCurrentFrame(), 120);
  // From 120 the next key frame is 300, past the end: the jump is logged and the movie stays where
  // it is instead of closing.
  clickIn("FlashPlayer", "skip");
  EXPECT_TRUE(log.contains("Error jump to non-existent frame 300 in flash!"));
  EXPECT_EQ(dialog.GetPlayer()->getCurrentFrame(), 120) << "plays on";
  EXPECT_TRUE(dialog.IsShown());
  // From frame 120 only 130 frames are left, 5.2 seconds, so 8 seconds pass the end. The movie
  // follows the clock, not the 0.02 given to Update, which notices the end and hides the dialog.
  clock.advanceSeconds(200 * kFrameSeconds);
  dialog.Update(0.02f);
  EXPECT_FALSE(dialog.IsShown()) << "ended by itself";
  EXPECT_EQ(dialog.GetPlayer(), nullptr) << "released";
}

TEST_F(CDlgFlashPlayerTest, SkipPastTheLastKeyFrameEndsTheMovieAndAPausedMovieKeepsTheDialog) {
  keyFrames("arrest.swf = 50 100\n");
  ASSERT_TRUE(dialog.PlayFlash("arrest.swf", "", ""));
  // Standing on the last key frame itself: 100 does not count as ahead of 100, so one skip ends
  // the movie.
  dialog.GetPlayer()->gotoAndPlay(100);
  clickIn("FlashPlayer", "skip");
  EXPECT_FALSE(dialog.IsShown()) << "no key frame after 100";

  ASSERT_TRUE(dialog.PlayFlash("arrest.swf", "", ""));
  dialog.SetPaused(true);
  EXPECT_FALSE(dialog.GetPlayer()->isPlaying());
  // A paused player reports that it is not playing, just as an ended one would, so Update must
  // tell the two apart.
  dialog.Update(0.02f);
  EXPECT_TRUE(dialog.IsShown()) << "paused, not ended";
  dialog.SetPaused(false);
  EXPECT_TRUE(dialog.GetPlayer()->isPlaying());
  // The click is fired at the widget itself, so it ends the movie even here at its start, where
  // key frames lie ahead and "finish" is hidden.
  clickIn("FlashPlayer", "finish");
  EXPECT_FALSE(dialog.IsShown());
}

TEST_F(CDlgFlashPlayerTest, WithoutKeyFramesThereIsNoSkipAndAMissingMovieChangesNothing) {
  aMusicManager& music = resources->GetMusicManager();
  ASSERT_TRUE(music.AddTrack("music:warning_vozi.wav", ""));
  ASSERT_TRUE(music.AddTrack("music:my_clue.wav", ""));
  music.PlayTrack("warning_vozi", "", false, true);
  std::string list;

  // The second argument is the music for the movie. The switch may only happen once the movie is
  // known to play, or a missing file would leave the wrong track on.
  EXPECT_FALSE(dialog.PlayFlash("missing.swf", "my_clue", ""));
  EXPECT_TRUE(log.contains("CDlgFlashPlayer::PlayFlash(). Error play flash 'flash:missing.swf'!"));
  EXPECT_FALSE(dialog.IsShown());
  EXPECT_EQ(music.GetCurrentTrack(list), "warning_vozi") << "the music is not touched";

  ASSERT_TRUE(dialog.PlayFlash("arrest.swf", "my_clue", "")); // no key-frame file at all
  EXPECT_FALSE(skipShown());
  EXPECT_EQ(music.GetCurrentTrack(list), "my_clue");
  clickIn("FlashPlayer", "finish");
  EXPECT_EQ(music.GetCurrentTrack(list), "warning_vozi") << "the music before the movie comes back";

  keyFrames("Arrest.swf = 10\n"); // names compare exactly
  ASSERT_TRUE(dialog.PlayFlash("arrest.swf", "", ""));
  EXPECT_FALSE(skipShown());
}

// "skip" and "finish" never show together: "skip" while a key frame inside the movie lies
// ahead of the frame it stands at, "finish" from the last act on (or from the start of a movie
// that has no key frames).
TEST_F(CDlgFlashPlayerTest, OnlyTheButtonThatAppliesShows) {
  struct Case {
    const char* keyFrames;
    int frame; // where the movie stands when the buttons are looked at
    bool skip;
  };
  // The comparison is strict: at 30 the frame 60 is still ahead, at 60 nothing is. At 119 the
  // frame 120 still counts, one later only 300 remains.
  const Case cases[] = {
      {"arrest.swf = 30, 60\n", 0, true},      {"arrest.swf = 30, 60\n", 30, true},
      {"arrest.swf = 30, 60\n", 60, false},    {"arrest.swf = 30, 60\n", 200, false},
      {"other.swf = 30\n", 0, false},          {"arrest.swf = 120, 300\n", 119, true},
      {"arrest.swf = 120, 300\n", 120, false}, // 300 lies past the movie's 250 frames
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.keyFrames) + " at frame " + std::to_string(test.frame));
    keyFrames(test.keyFrames);
    ASSERT_TRUE(dialog.PlayFlash("arrest.swf", "", ""));
    // Checked before any Update, so PlayFlash itself must set the buttons.
    EXPECT_NE(skipShown(), finishShown()) << "from its first frame";
    dialog.GetPlayer()->gotoAndPlay(test.frame);
    // Moving the player does not touch the buttons; Update brings them in line with the new frame.
    dialog.Update(0.02f);
    EXPECT_EQ(skipShown(), test.skip);
    EXPECT_EQ(finishShown(), !test.skip);
    dialog.Hide();
  }
}

TEST_F(CDlgFlashPlayerTest, TheMovieIsDrawnScaledIntoTheRenderArea) {
  ASSERT_TRUE(dialog.PlayFlash("arrest.swf", "", ""));
  // Green marks each pixel the movie leaves alone; at() drops the alpha before comparing.
  graphics->setClearColor(0xFF00FF00);
  renderGui();
  std::vector<std::uint32_t> pixels;
  ASSERT_TRUE(graphics->getDevice()->readTarget(pixels));
  // "FlashRender" is 400 x 300 at the window's 112, 84: half the movie's 800 x 600.
  auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * 1024 + x] & 0xFFFFFF; };
  // The area spans x 112 to 511. The points are its centre, 312; then 522, right of it but still
  // inside the window; and 100, left of both.
  EXPECT_NE(at(112 + 200, 84 + 150), 0x00FF00u);
  EXPECT_EQ(at(112 + 410, 84 + 150), 0x00FF00u);
  EXPECT_EQ(at(100, 84 + 150), 0x00FF00u);
}

TEST_F(CDlgFlashPlayerTest, TheDemoArrestSkipsThroughItsThreeActs) {
  const std::string flash = std::string(OVK_PROGRAM_DIR) + "/GameData/Language/English/Flash/";
  for (const char* file : {"Nightingale_arrest.ogv", "key_frames.ini"})
    dir.write(std::string("GameData/Language/English/Flash/") + file, test::readFile(flash + file));
  // No extension at all this time, and the key frames are still found.
  ASSERT_TRUE(dialog.PlayFlash("Nightingale_arrest", "", ""));
  EXPECT_EQ(dialog.GetKeyFrames(), (std::vector<std::int32_t>{30, 60}));
  EXPECT_EQ(dialog.GetPlayer()->getTotalFrames(), 90);
  clickIn("FlashPlayer", "skip");
  EXPECT_EQ(dialog.GetPlayer()->getCurrentFrame(), 30);
  EXPECT_TRUE(skipShown() && !finishShown());
  clickIn("FlashPlayer", "skip");
  EXPECT_EQ(dialog.GetPlayer()->getCurrentFrame(), 60);
  EXPECT_TRUE(finishShown() && !skipShown()) << "the last act: Done alone";
  clickIn("FlashPlayer", "finish");
  EXPECT_FALSE(dialog.IsShown());
  // Both key frames lie within the 90 frames, so neither skip may log a failed jump.
  EXPECT_FALSE(log.contains("Error jump")) << log.raw();
}

} // namespace
