// The comics player: the pages it finds, the buttons each page shows, the cross-fade that
// holds the page buttons, the buttons fading after two quiet seconds, and the music the
// comic borrows.
#include "game/SpyGame/Dialogs/ScenePlayer.h"
#include "GameDialogFixture.h"
#include "support/TestSupport.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace {

// Plays comics through a real ScenePlayer built on the game dialog fixture, and judges them by the
// player's getters, the parts of the "Comics" widget and the shared music manager. Page pictures
// have to be on disk before PlayScene, which counts them; clicks then ask for a page and repeated
// Update calls carry out the fades. Pages are numbered from 1 in file names but from 0 in
// GetShownPage and GetWantedPage. Most checks therefore follow a settle(), while the timing tests
// step Update themselves to catch alphas midway.
class ScenePlayerTest : public test::GameDialogFixture {
protected:
  void SetUp() override {
    GameDialogFixture::SetUp();
    player.Create();
  }
  void writePages(const std::string& folder, const std::string& scene, std::initializer_list<int> numbers) {
    for (int number : numbers)
      writePicture("GameData/Language/English/" + folder + scene + "_p" + std::to_string(number) + ".jpg", 16, 12);
  }
  bool visible(const char* name) const { return part("Comics", name)->IsVisible(true); }
  // Updates until the wanted page is shown and fully faded in.
  void settle() {
    // At most 100 steps of 0.05, five seconds in all, so a player that never settles fails the
    // checks that follow instead of hanging the test.
    for (int i = 0; i < 100 && (player.GetShownPage() != player.GetWantedPage() ||
                                part("Comics", "picture")->GetAlpha(true) < 1.f);
         ++i)
      player.Update(0.05f);
  }

  ScenePlayer player;
};

TEST_F(ScenePlayerTest, PagesCountFromOneUntilTheFirstGapAndEachPageShowsItsButtons) {
  // Page 3 is absent, so page 4 is never reached and the count stops at 2.
  writePages("Comics/", "Nightingale", {1, 2, 4});
  player.PlayScene("language:Comics/", "Nightingale", true, "", "");
  ASSERT_TRUE(player.IsPlaying());
  EXPECT_EQ(player.GetPageCount(), 2);
  EXPECT_TRUE(widget("Comics")->IsVisible(true));
  settle();
  EXPECT_EQ(player.GetShownPage(), 0);
  EXPECT_FALSE(visible("prev"));
  EXPECT_TRUE(visible("next"));
  EXPECT_TRUE(visible("skip"));
  EXPECT_FALSE(visible("finish"));

  clickIn("Comics", "next");
  EXPECT_EQ(player.GetWantedPage(), 1);
  // The picture loses 2 alpha a second, so 0.25 s takes it from 1 to 0.5.
  player.Update(0.25f); // half the fade-out
  EXPECT_NEAR(part("Comics", "picture")->GetAlpha(true), 0.5f, 1e-4f);
  clickIn("Comics", "prev"); // during the cross-fade: nothing
  EXPECT_EQ(player.GetWantedPage(), 1);
  settle();
  EXPECT_EQ(player.GetShownPage(), 1);
  EXPECT_TRUE(visible("finish"));
  EXPECT_FALSE(visible("skip")) << "not on the last page";
  EXPECT_FALSE(visible("next"));
  EXPECT_TRUE(visible("prev"));
  // The tag is the step a button adds to the page: 1 - 5 = -4 lies before page 0.
  part("Comics", "prev")->SetTag(-5); // a step before the first page ends the comic
  clickIn("Comics", "prev");
  settle();
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_FALSE(widget("Comics")->IsVisible(true));

  player.PlayScene("language:Comics/", "Nightingale", true, "", "");
  settle();
  // From page 0 a step of 5 gives 5, which is held to the last index, 1. Unlike a step too far
  // back, it does not end the comic.
  part("Comics", "next")->SetTag(5); // past the last page: the last one
  clickIn("Comics", "next");
  settle();
  EXPECT_EQ(player.GetShownPage(), 1);
  EXPECT_TRUE(visible("finish"));
  clickIn("Comics", "finish");
  EXPECT_FALSE(player.IsPlaying());

  // One page: only "finish"; not skippable: never "skip".
  writePages("Comics/", "Letter", {1});
  // The single page is first and last at once, so "skip" stays hidden even though the scene is
  // skippable.
  player.PlayScene("language:Comics/", "Letter", true, "", "");
  EXPECT_EQ(player.GetPageCount(), 1);
  EXPECT_TRUE(visible("finish"));
  for (const char* name : {"prev", "next", "skip"})
    EXPECT_FALSE(visible(name)) << name;
  // Stopping first keeps the next checks independent of what PlayScene does to a comic still
  // playing.
  player.Stop();
  player.PlayScene("language:Comics/", "Nightingale", false, "", "");
  EXPECT_FALSE(visible("skip"));

  player.Stop();
  player.PlayScene("language:Comics/", "Nobody", true, "", "");
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_TRUE(log.contains("ScenePlayer::PlayScene - scene 'Nobody' has 0 pages!"));
}

TEST_F(ScenePlayerTest, ALongPagePathIsBuiltWhole) {
  // Over 260 characters, in folders whose names the file system allows.
  const std::string folder = std::string(100, 'f') + "/" + std::string(100, 'g') + "/" + std::string(100, 'h');
  // The folder alone has 3 * 100 + 2 = 302 characters, before the prefix and file name are added.
  writePages("Comics/" + folder + "/", "Long", {1, 2});
  player.PlayScene("language:Comics/" + folder + "/", "Long", true, "", "");
  EXPECT_EQ(player.GetPageCount(), 2);
  EXPECT_EQ(player.PagePath(1), "language:Comics/" + folder + "/Long_p2.jpg");
}

TEST_F(ScenePlayerTest, TheButtonsFadeAfterTwoQuietSecondsAndComeBackOnInput) {
  writePages("Comics/", "Nightingale", {1, 2});
  player.PlayScene("language:Comics/", "Nightingale", true, "", "");
  settle();
  readInput();
  // 35 * 0.05 = 1.75 s, still short of the limit, so the alpha must not have moved yet.
  for (int i = 0; i < 35; ++i)
    player.Update(0.05f); // about 1.8 quiet seconds
  EXPECT_FLOAT_EQ(part("Comics", "next")->GetAlpha(true), 1.f);
  // The whole step counts towards the fade: 0.25 * 2 = 0.5 comes off the full alpha.
  player.Update(0.25f); // past two seconds: fading at 2 a second
  EXPECT_NEAR(part("Comics", "next")->GetAlpha(true), 0.5f, 1e-4f);
  moveMouse(3, 0);
  player.Update(0.05f);
  EXPECT_FLOAT_EQ(player.GetIdleTime(), 0.f) << "a move starts the quiet time again";
  readInput();
  // The update that saw the move already raised the alpha by 0.05 * 2 to 0.6; this one adds 0.1 *
  // 2 and gives 0.8.
  player.Update(0.1f);
  EXPECT_NEAR(part("Comics", "next")->GetAlpha(true), 0.8f, 1e-4f) << "back at 2 a second";
}

TEST_F(ScenePlayerTest, TheMusicBeforeTheComicComesBackAfterIt) {
  aMusicManager& music = resources->GetMusicManager();
  ASSERT_TRUE(music.AddTrack("music:warning_vozi.wav", ""));
  ASSERT_TRUE(music.AddTrack("music:my_clue.wav", ""));
  music.PlayTrack("warning_vozi", "", false, true);
  writePages("Comics/", "Nightingale", {1});
  std::string list;

  player.PlayScene("language:Comics/", "Nightingale", true, "", "");
  player.Stop();
  EXPECT_EQ(music.GetCurrentTrack(list), "warning_vozi") << "no music of its own: untouched";
  EXPECT_EQ(music.GetTrackState(music.FindTrack("warning_vozi", "")), aMusicManager::kPlaying);

  player.PlayScene("language:Comics/", "Nightingale", true, "my_clue", "");
  EXPECT_EQ(music.GetCurrentTrack(list), "my_clue");
  // Either state will do, because the old track may still be fading out. What matters is that it
  // is paused rather than stopped, so that it can come back.
  const std::int32_t paused = music.GetTrackState(music.FindTrack("warning_vozi", ""));
  EXPECT_TRUE(paused == aMusicManager::kFadingToPause || paused == aMusicManager::kPaused) << paused;
  clickIn("Comics", "finish");
  EXPECT_EQ(music.GetCurrentTrack(list), "warning_vozi");
}

TEST_F(ScenePlayerTest, TheDemoComicHasThreePagesAndItsOwnTrack) {
  const std::string program = std::string(OVK_PROGRAM_DIR) + "/GameData/";
  // The program's own pages are copied into the test's data folder. The fourth is looked for in
  // the program folder itself, since the player would count only what was copied.
  for (int page = 1; page <= 4; ++page) {
    const std::string file = "Language/English/Comics/Nightingale_p" + std::to_string(page) + ".jpg";
    if (page < 4)
      dir.write("GameData/" + file, test::readFile(program + file));
    else
      EXPECT_FALSE(std::filesystem::exists(program + file)) << "three pages, no fourth";
  }
  dir.write("GameData/Music/comic_nightingale.ogg", test::readFile(program + "Music/comic_nightingale.ogg"));
  aMusicManager& music = resources->GetMusicManager();
  ASSERT_TRUE(music.AddTrack("music:comic_nightingale.ogg", ""));
  player.PlayScene("language:Comics/", "Nightingale", true, "comic_nightingale", "");
  EXPECT_EQ(player.GetPageCount(), 3);
  settle();
  // An exact 1 is right here, as settle() runs on while the alpha is below it; a settle() that
  // gave up at its cap would show here.
  EXPECT_EQ(widget("Comics")->FindChild("picture", true)->GetAlpha(true), 1.f);
  std::string list;
  EXPECT_EQ(music.GetCurrentTrack(list), "comic_nightingale");
}

} // namespace
