// The Flash player over its stand-in video: loading by the movie's name, the frame and
// play controls driven by a fake clock, nested pauses, and what each player draws.
#include "VideoFixture.h"
#include "gfx/aFlashPlayer.h"

namespace test {
namespace {

constexpr float kFrameSeconds = 0.1f; // index.ogv: 5 frames at 10 fps, 50 x 30

// Writes only .ogv files, while the tests load .swf names: the player looks for a video with the
// movie's path and the extension changed.
class FlashPlayerTest : public VideoTest {
protected:
  void SetUp() override {
    VideoTest::SetUp();
    dir.write("Flash/Intro.ogv", fixture("index.ogv"));
    dir.write("Flash/Small.ogv", fixture("audio_first.ogv"));
  }
  // Draws the player at its own size and returns the frame number read from the colour at (x, y).
  // Where the player paints nothing, the result is the index nearest to the grey background, which
  // the tests compare against.
  int shown(aFlashPlayer& player, int x = 10, int y = 10) {
    return frameShown([&] { player.draw(0.f, 0.f, aRect(0, 0, player.getWidth(), player.getHeight())); }, x, y);
  }
  // Moves only the clock. The player gets no update call, so its queries must work out the frame
  // from the time elapsed.
  void wait(double seconds) { clock.advanceSeconds(seconds); }

  // Must stay above useClock, which is initialised from it and has to be destroyed before it.
  platform::FakeClock clock;
  platform::ScopedClock useClock{clock};
};

TEST_F(FlashPlayerTest, WithoutAVideoNamedAfterTheMovieLoadingFails) {
  aFlashPlayer player;
  EXPECT_FALSE(log.contains("aFlashPlayer. Error")) << "the application and the graphics server exist";
  dir.write("Flash/Lonely.swf", "FWS");
  EXPECT_FALSE(player.loadMovie("data:Flash/Lonely.swf", 50, 30));
  EXPECT_TRUE(log.contains("aFlashPlayer::loadMovie(data:Flash/Lonely.swf). No video data:Flash/Lonely.ogv"));
  EXPECT_EQ(player.getTotalFrames(), 0);
  EXPECT_EQ(player.getCurrentFrame(), -1);
  EXPECT_FALSE(player.isPlaying());
  player.play();
  player.gotoAndPlay(2);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(shown(player), nearestIndexColor(0xFF808080)) << "draws nothing";
}

TEST_F(FlashPlayerTest, FrameAndPlayControlsFollowTheClock) {
  aFlashPlayer player;
  // The file was written as Flash/Intro.ogv, so this also checks that letter case in the path does
  // not matter.
  ASSERT_TRUE(player.loadMovie("data:flash/intro.swf", 50, 30));
  EXPECT_EQ(player.getTotalFrames(), 5);
  EXPECT_EQ(player.getCurrentFrame(), 0);
  EXPECT_TRUE(player.isPlaying()) << "a loaded movie plays, looping";

  wait(kFrameSeconds);
  EXPECT_EQ(player.getCurrentFrame(), 1);
  // 1 + 2.5 = 3.5, which shows as frame 3 and keeps the half frame.
  wait(2.5 * kFrameSeconds);
  EXPECT_EQ(player.getCurrentFrame(), 3);
  // 3.5 + 2.7 = 6.2, and whole frame 6 of a 5-frame loop is frame 1.
  wait(2.7 * kFrameSeconds); // with the half frame left over: three frames on
  EXPECT_EQ(player.getCurrentFrame(), 1) << "wraps round";

  player.setLoop(false);
  player.gotoAndPlay(3);
  EXPECT_EQ(player.getCurrentFrame(), 3);
  // Without looping, 3 + 20 is held at the last index, 4, and playing ends.
  wait(20 * kFrameSeconds);
  EXPECT_EQ(player.getCurrentFrame(), 4) << "stops on the last frame";
  EXPECT_FALSE(player.isPlaying());

  player.gotoAndPlay(1);
  EXPECT_TRUE(player.isPlaying());
  EXPECT_EQ(player.getCurrentFrame(), 1);
  player.gotoAndPlay(9); // no such frame: stays, plays on
  player.gotoAndPlay(-1);
  EXPECT_EQ(player.getCurrentFrame(), 1);

  player.setLoop(true);
  // 1 + 1001.5 = 1002.5, and 1002 modulo 5 is 2.
  wait(1001.5 * kFrameSeconds); // whole passes count for nothing
  EXPECT_EQ(player.getCurrentFrame(), 2);
}

TEST_F(FlashPlayerTest, PausesNestAndPlayClearsThem) {
  aFlashPlayer player;
  ASSERT_TRUE(player.loadMovie("data:Flash/Intro.swf", 50, 30));
  player.setPause(true);
  player.setPause(true);
  // Two pauses less one release leave a count of 1, so the movie still stands.
  player.setPause(false);
  wait(2 * kFrameSeconds);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(player.getCurrentFrame(), 0);
  player.setPause(false);
  EXPECT_TRUE(player.isPlaying());
  wait(kFrameSeconds);
  EXPECT_EQ(player.getCurrentFrame(), 1) << "the time paused does not count";

  // The count must not drop below zero, or the next setPause(true) would only bring it back to 0
  // and the movie would play on.
  player.setPause(false); // without a pause: nothing
  EXPECT_EQ(player.getPauseCount(), 0);
  player.setPause(true);
  EXPECT_FALSE(player.isPlaying());
  player.setPause(true);
  // Clears both pauses at once, where setPause(false) would take off one.
  player.play();
  EXPECT_EQ(player.getPauseCount(), 0);
  EXPECT_TRUE(player.isPlaying());
  player.setPause(true);
  EXPECT_FALSE(player.isPlaying()) << "one pause after play stops again";
}

TEST_F(FlashPlayerTest, PauseAllReachesEveryLivePlayer) {
  aFlashPlayer first, second;
  ASSERT_TRUE(first.loadMovie("data:Flash/Intro.swf", 50, 30));
  ASSERT_TRUE(second.loadMovie("data:Flash/Small.swf", 18, 14));
  {
    // Destroyed before pauseAll runs, so a player has to leave the set that pauseAll walks when it
    // dies.
    aFlashPlayer gone;
  }
  second.setPause(true);
  // Adds one to each player's own count: second goes from 1 to 2, and the release below brings it
  // back to 1, not 0.
  aFlashPlayer::pauseAll(true);
  EXPECT_FALSE(first.isPlaying());
  EXPECT_EQ(second.getPauseCount(), 2);
  aFlashPlayer::pauseAll(false);
  EXPECT_TRUE(first.isPlaying());
  EXPECT_FALSE(second.isPlaying()) << "its own pause still holds";
}

TEST_F(FlashPlayerTest, EachPlayerRefreshesItsOwnFrame) {
  aFlashPlayer first;
  ASSERT_TRUE(first.loadMovie("data:Flash/Intro.swf", 50, 30));
  EXPECT_EQ(shown(first), 0);
  wait(kFrameSeconds);
  EXPECT_EQ(shown(first), 1);

  // A later player at the frame number the first one drew shows its own picture.
  aFlashPlayer second;
  ASSERT_TRUE(second.loadMovie("data:Flash/Intro.swf", 50, 30));
  second.gotoAndPlay(1);
  EXPECT_EQ(shown(second), 1);
  // Drawing second in between must not have replaced the picture first shows.
  EXPECT_EQ(shown(first), 1);

  // Loading another movie shows it, though its frame number is the one drawn before:
  // 18 x 14 fits a 50 x 30 area at 39 x 30, with the sides left transparent.
  first.gotoAndPlay(0);
  // Column 2 is painted by this movie, so the grey expected there below also proves that the old
  // picture was cleared.
  EXPECT_EQ(shown(first, 2, 10), 0);
  ASSERT_TRUE(first.loadMovie("data:Flash/Small.swf", 50, 30));
  // The scale is 30 / 14, so 18 becomes about 39 and leaves some 5 columns free on each side: x =
  // 25 is inside the picture, x = 2 beside it.
  EXPECT_EQ(shown(first, 25, 10), 0);
  EXPECT_EQ(pixelAt(2, 10) & 0xFFFFFF, 0x808080u);
}

TEST_F(FlashPlayerTest, AMovieInAnArchivePlaysFromItsExtractedVideo) {
  // The archive stands in for a folder of the same name: Cuts/Chase is found inside Cuts.zip.
  dir.write("Cuts.zip", makeZip({{"Chase.ogv", fixture("index.ogv"), true}}));
  aFlashPlayer player;
  ASSERT_TRUE(player.loadMovie("data:Cuts/Chase.swf", 50, 30));
  EXPECT_EQ(player.getTotalFrames(), 5);
  EXPECT_EQ(shown(player), 0);
}

TEST_F(FlashPlayerTest, SixteenBitModeCutsFramesToFiveBitsAChannel) {
  // Set before the player exists, so it is created and loaded in this mode.
  server->setDisplayMode(false, false, false);
  aFlashPlayer player;
  ASSERT_TRUE(player.loadMovie("data:Flash/Intro.swf", 50, 30));
  EXPECT_FALSE(player.isTrueColor());
  wait(6 * kFrameSeconds); // frame 1: green
  EXPECT_EQ(shown(player), 1);
  // Five bits a channel leave the low three bits of each byte zero, which the mask 07 picks out.
  EXPECT_EQ(pixelAt(10, 10) & 0x070707, 0u);
}

TEST_F(FlashPlayerTest, AnAreaThatCannotBeBufferedIsLoggedAndDrawsNothing) {
  aFlashPlayer player;
  // Loading still succeeds because the video itself opens; only the drawing surface is lacking. A
  // width of 0 fails at the bitmap, 40000 at the texture, each with its own message.
  ASSERT_TRUE(player.loadMovie("data:Flash/Intro.swf", 0, 30));
  EXPECT_TRUE(log.contains("Flashplayer:Failed create bitmap buffer 0x30"));
  EXPECT_TRUE(player.loadMovie("data:Flash/Intro.swf", 40000, 30));
  EXPECT_TRUE(log.contains("Flashplayer:Failed create empty texture 40000x30"));
  EXPECT_EQ(shown(player), nearestIndexColor(0xFF808080));
  // A usable size is enough to make the player draw again, without another loadMovie.
  player.resize(50, 30);
  EXPECT_EQ(shown(player), 0);
}

} // namespace
} // namespace test
