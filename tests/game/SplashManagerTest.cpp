// The splash screens: the settings file, the fade curve as drawn, the skip modes, splashes
// without times, the sound, and stopping.
#include "game/SplashManager.h"
#include "ShellFixture.h"
#include "kernel/aInputServer.h"
#include "kernel/aSound.h"
#include "platform/InputSource.h"
#include "platform/KeyCodes.h"
#include "ovk7/gfx/GfxFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

// A splash section; times in seconds.
std::string splash(float fadeIn, float show, float fadeOut, int skip, const std::string& extra = "") {
  // std::to_string writes the times with six decimals, so 0.5 becomes "0.500000". What is passed
  // as extra lands inside this section and has to end in a newline, as sections are joined with +
  // and the next "[splash]" needs a line of its own.
  return "[splash]\nimage=white.bmp\nfadeintime=" + std::to_string(fadeIn) + "\nshowtime=" + std::to_string(show) +
         "\nfadeouttime=" + std::to_string(fadeOut) + "\nskip=" + std::to_string(skip) + "\n" + extra;
}

// The tests steer a SplashManager from two sides: dt handed to Update moves its time, and source,
// read through the input server, gives it clicks and keys. The manager is not handed the input
// server, so that has to exist before frames run.
class SplashTest : public test::ShellFixture {
protected:
  void SetUp() override {
    ShellFixture::SetUp();
    input = std::make_unique<aInputServer>(&source);
    // An opaque white picture makes the fade readable from one pixel: over black, each colour
    // channel is simply alpha times 255.
    const std::vector<std::uint32_t> white(16 * 8, 0xFFFFFFFFu);
    const auto bytes = aGraphServer::encodeBmp24(16, 8, white.data());
    dir.write("SplashScr/white.bmp", std::string(bytes.begin(), bytes.end()));
  }
  void TearDown() override {
    // The reverse of SetUp: the input server goes before the application and graphics that the
    // base class takes down.
    input.reset();
    ShellFixture::TearDown();
  }

  // Each call overwrites the same settings.ini, so the file on disk belongs to the latest manager
  // made. The "data:" assign that the base SetUp points at dir must already be in place.
  std::unique_ptr<SplashManager> make(const std::string& settings) {
    dir.write("SplashScr/settings.ini", settings);
    return std::make_unique<SplashManager>("data:SplashScr/settings.ini");
  }
  // One frame of the game loop with the key (or left button) down during it.
  bool frame(SplashManager& splashes, float dt, int key = -1, bool click = false) {
    if (key >= 0)
      source.setKey(static_cast<std::uint8_t>(key), true);
    source.setButton(0, click);
    // The press has to reach the input server before Update runs, or the manager would not see it
    // in this frame.
    input->update();
    const bool running = splashes.Update(dt);
    if (key >= 0)
      source.setKey(static_cast<std::uint8_t>(key), false);
    // Letting go needs an input update of its own; otherwise the server would still hold the
    // button or key as down when the next frame begins.
    source.setButton(0, false);
    input->update();
    return running;
  }
  // Unlike drawFrame, this sets no clear colour: the background is whatever the manager left in
  // the graphics server, which is what the tests check the fades against.
  std::vector<std::uint32_t> rendered(SplashManager& splashes) {
    EXPECT_TRUE(graphics->beginScene());
    splashes.Render();
    graphics->endScene();
    std::vector<std::uint32_t> pixels;
    EXPECT_TRUE(graphics->getDevice()->readTarget(pixels));
    return pixels;
  }
  // Pixels lie row by row in the 1024 x 768 target, so this is column 512 of row 384.
  std::uint32_t renderedCentre(SplashManager& splashes) { return rendered(splashes)[384 * 1024 + 512]; }

  platform::ManualInputSource source;
  std::unique_ptr<aInputServer> input;
};

TEST_F(SplashTest, ReadsOnlySplashSectionsWithPathsInTheSettingsFolderAndInheritedColours) {
  auto splashes = make("[splash]\nimage=a.png\nsound=a.ogg\nvideo=0\ncentered=1\nfadeincolor=FF102030\n"
                       "fadeoutcolor=80FFFFFF\nfadeintime=0.5\nshowtime=2.25\nfadeouttime=1.5\nskip=2\n"
                       "[splash2]\nimage=not_a_splash.png\n"
                       "[Splash]\nimage=not_a_splash.png\n"
                       "[splash]\nimage=b.ogv\nvideo=1\nfadeoutcolor=nonsense\n"
                       "[splash]\nimage=\nfadeincolor=FF0000FF\n");
  const std::vector<SplashInfo>& list = splashes->GetSplashes();
  // Five sections, three splashes: "[splash2]" and "[Splash]" do not count, so the section name
  // has to match exactly, case included.
  ASSERT_EQ(list.size(), 3u);
  const std::string folder = dir.str() + "SplashScr/";
  EXPECT_EQ(list[0].image, folder + "a.png");
  EXPECT_EQ(list[0].sound, folder + "a.ogg");
  EXPECT_EQ(list[0].centered, 1);
  // Colours are written as eight hex digits without a prefix, alpha first.
  EXPECT_EQ(list[0].fadeInColor, 0xFF102030u);
  EXPECT_EQ(list[0].fadeOutColor, 0x80FFFFFFu);
  EXPECT_FLOAT_EQ(list[0].fadeInTime, 0.5f);
  EXPECT_FLOAT_EQ(list[0].showTime, 2.25f);
  EXPECT_FLOAT_EQ(list[0].fadeOutTime, 1.5f);
  EXPECT_EQ(list[0].skip, SplashInfo::kSkipAll);

  EXPECT_EQ(list[1].image, folder + "b.ogv");
  EXPECT_EQ(list[1].sound, "");
  EXPECT_EQ(list[1].video, 1);
  // The colours carry over, but this does not: the first splash had centered=1, and a key left out
  // here falls back to 0. The same goes for the sound, the skip mode and the times.
  EXPECT_EQ(list[1].centered, 0);
  EXPECT_EQ(list[1].fadeInColor, 0xFF102030u) << "absent: the previous splash's";
  EXPECT_EQ(list[1].fadeOutColor, 0x80FFFFFFu) << "unreadable: the previous splash's";
  EXPECT_EQ(list[1].skip, SplashInfo::kNoSkip);
  EXPECT_EQ(list[1].fadeInTime + list[1].showTime + list[1].fadeOutTime, 0.f);

  EXPECT_EQ(list[2].image, "") << "an empty value names no file";
  EXPECT_EQ(list[2].fadeInColor, 0xFF0000FFu);
  // Inheritance chains: the second splash had this colour from the first, and the third takes it
  // from the second.
  EXPECT_EQ(list[2].fadeOutColor, 0x80FFFFFFu);

  auto first = make("[splash]\nimage=a.png\n");
  // The first splash has no predecessor to inherit from, so an absent colour is 0.
  EXPECT_EQ(first->GetSplashes()[0].fadeInColor, 0u);
  EXPECT_EQ(first->GetSplashes()[0].fadeOutColor, 0u);
}

TEST_F(SplashTest, AOneTwoOneSecondSplashFadesInAndOutLinearlyOverItsColours) {
  // Stretched over the screen, fading in from black and out to blue.
  auto splashes = make(splash(1.f, 2.f, 1.f, 0, "fadeincolor=FF000000\nfadeoutcolor=FF0000FF\n"));
  splashes->Start(true);
  ASSERT_EQ(splashes->GetCurrentIndex(), 0);
  // Alpha and the background it is drawn over after each quarter second.
  struct Step {
    // The alpha expected once the quarter second has been added, so the first row is already 0.25
    // and the last is 0.
    float alpha;
    std::uint32_t background;
  } const steps[] = {
      {0.25f, 0xFF000000}, {0.5f, 0xFF000000}, {0.75f, 0xFF000000}, {1.f, 0xFF000000}, // fade-in
      {1.f, 0xFF000000},   {1.f, 0xFF000000},  {1.f, 0xFF000000},   {1.f, 0xFF000000}, // show
      {1.f, 0xFF000000},   {1.f, 0xFF000000},  {1.f, 0xFF000000},   {1.f, 0xFF000000},
      {0.75f, 0xFF0000FF}, {0.5f, 0xFF0000FF}, {0.25f, 0xFF0000FF}, {0.f, 0xFF0000FF}, // fade-out
  };
  int at = 0;
  for (const Step& step : steps) {
    ++at;
    // A quarter is exact in binary, so the steps meet the phase borders without drift: the 4th
    // ends the fade-in, the 12th the show, the 16th the fade-out. That last one still returns
    // true.
    ASSERT_TRUE(splashes->Update(0.25f)) << at;
    EXPECT_FLOAT_EQ(splashes->GetAlpha(), step.alpha) << at;
    const int white = static_cast<int>(std::lround(step.alpha * 255));
    std::uint32_t expected = 0xFF000000;
    for (int shift = 0; shift < 24; shift += 8) {
      const int back = static_cast<int>((step.background >> shift) & 0xFF);
      // White blended over the background, channel by channel. In step 13 alpha is 0.75, so white
      // is 191; over blue, red and green give 191 and blue gives 191 + 255 * 64 / 255 = 255, which
      // makes FFBFBFFF.
      expected |= static_cast<std::uint32_t>(std::lround(white + back * (255 - white) / 255.0)) << shift;
    }
    const std::uint32_t pixel = renderedCentre(*splashes);
    EXPECT_TRUE(test::nearRgb(pixel, expected)) << at << ": " << std::hex << pixel << " not " << expected;
  }
  EXPECT_FALSE(splashes->Update(0.25f)) << "four seconds and one frame later it is over";
  EXPECT_EQ(splashes->GetCurrentIndex(), -1);
  // Finishing puts the clear colour back to opaque black; without that, the blue of the fade-out
  // would stay behind the frames that follow.
  EXPECT_EQ(graphics->getClearColor(), 0xFF000000u);
  EXPECT_TRUE(test::nearRgb(renderedCentre(*splashes), 0xFF000000)) << "nothing is drawn once finished";
}

TEST_F(SplashTest, ACentredPictureKeepsItsOwnSize) {
  // With no fade-in the picture is at full alpha from the first update, so the probes below see
  // pure white or pure black.
  auto splashes = make(splash(0.f, 1.f, 0.f, 0, "centered=1\nfadeincolor=FF000000\n"));
  splashes->Start(true);
  splashes->Update(0.1f);
  const std::vector<std::uint32_t> pixels = rendered(*splashes);
  auto at = [&pixels](int x, int y) { return pixels[static_cast<std::size_t>(y) * 1024 + x]; };
  // 16 x 8 pixels from (504, 380).
  for (auto [x, y] : {std::pair{504, 380}, std::pair{519, 387}})
    EXPECT_TRUE(test::nearRgb(at(x, y), 0xFFFFFFFF)) << x << "," << y;
  // One pixel outside each edge, in the order left, right, top, bottom, so a picture shifted or
  // enlarged by a single pixel is caught.
  for (auto [x, y] : {std::pair{503, 380}, std::pair{520, 387}, std::pair{504, 379}, std::pair{519, 388}})
    EXPECT_TRUE(test::nearRgb(at(x, y), 0xFF000000)) << x << "," << y;
}

TEST_F(SplashTest, SkipThisEndsTheShowOnlyAndTheNextSplashFollows) {
  auto splashes = make(splash(1.f, 2.f, 1.f, 1) + splash(1.f, 1.f, 1.f, 0));
  splashes->Start(true);
  frame(*splashes, 0.5f, -1, true);
  EXPECT_FLOAT_EQ(splashes->GetAlpha(), 0.5f) << "a click during the fade-in does nothing";
  // This completes the one-second fade-in; the next click therefore falls in the show.
  frame(*splashes, 0.5f);
  frame(*splashes, 0.5f, -1, true); // into the show: the click ends it
  EXPECT_FLOAT_EQ(splashes->GetAlpha(), 1.f);
  frame(*splashes, 0.25f);
  EXPECT_FLOAT_EQ(splashes->GetAlpha(), 0.75f) << "the fade-out starts at once";
  EXPECT_EQ(splashes->GetCurrentIndex(), 0);
  // Three more quarters bring alpha from 0.75 to 0, with the first splash still current.
  for (int i = 0; i < 3; ++i)
    frame(*splashes, 0.25f);
  EXPECT_TRUE(frame(*splashes, 0.25f));
  EXPECT_EQ(splashes->GetCurrentIndex(), 1);
  // The update that changes splash spends none of its dt on the new one: a quarter second passed,
  // yet the fade-in stands at 0.
  EXPECT_FLOAT_EQ(splashes->GetAlpha(), 0.f);

  // The second splash is not skippable: Space during its show changes nothing.
  frame(*splashes, 1.f);
  frame(*splashes, 0.5f, platform::KEY_SPACE);
  frame(*splashes, 0.25f);
  // By now 0.75 s of the one-second show has gone. Had Space ended the show, the last quarter
  // second would have brought alpha down to 0.75.
  EXPECT_FLOAT_EQ(splashes->GetAlpha(), 1.f);
}

TEST_F(SplashTest, SkipAllFadesTheCurrentSplashOutOverItsOwnTimeAndEndsTheSequence) {
  // The last splash has a much longer fade-out and the middle one none: neither may
  // stand in for the first splash's own fade-out time.
  auto splashes = make(splash(0.5f, 3.f, 1.f, 2) + splash(1.f, 1.f, 0.f, 0) + splash(1.f, 1.f, 4.f, 0));
  splashes->Start(true);
  frame(*splashes, 0.5f);
  frame(*splashes, 0.5f, platform::KEY_ESCAPE);
  EXPECT_EQ(splashes->GetCurrentIndex(), 2) << "the index jumps to the last splash";
  frame(*splashes, 0.5f);
  // Half of the first splash's one-second fade-out. Using the last splash's 4 s would give 0.875
  // here, although the index already points at that splash.
  EXPECT_FLOAT_EQ(splashes->GetAlpha(), 0.5f);
  EXPECT_EQ(graphics->getClearColor(), 0u) << "the first splash's fade-out colour";
  EXPECT_TRUE(frame(*splashes, 0.5f));
  EXPECT_FLOAT_EQ(splashes->GetAlpha(), 0.f);
  // As at a normal end, the update that reaches alpha 0 still reports running and the one after it
  // finishes. The index being at the last splash leaves none to follow.
  EXPECT_FALSE(frame(*splashes, 0.02f)) << "the other two are never shown";
  EXPECT_EQ(splashes->GetCurrentIndex(), -1);
  EXPECT_EQ(graphics->getClearColor(), 0xFF000000u);
}

TEST_F(SplashTest, SplashesWithoutTimesPassInOneUpdateEach) {
  auto splashes = make(splash(0.f, 0.f, 0.f, 0) + splash(0.f, 0.f, 0.f, 0) + splash(1.f, 1.f, 1.f, 0));
  splashes->Start(true);
  // One update moves on by one splash at most here, even though both the current and the next
  // splash have no time to fill.
  EXPECT_TRUE(splashes->Update(0.01f));
  EXPECT_EQ(splashes->GetCurrentIndex(), 1);
  EXPECT_TRUE(splashes->Update(0.01f));
  EXPECT_EQ(splashes->GetCurrentIndex(), 2);
  EXPECT_TRUE(splashes->Update(0.5f));
  // Exactly half of the one-second fade-in: the two earlier updates of 0.01 s were not carried
  // over into this splash.
  EXPECT_FLOAT_EQ(splashes->GetAlpha(), 0.5f);

  // A zero-time last splash ends the sequence in its first update.
  auto single = make(splash(0.f, 0.f, 0.f, 2));
  single->Start(true);
  EXPECT_FALSE(single->Update(0.01f));
  EXPECT_EQ(single->GetCurrentIndex(), -1);
  // A fade of zero length must not be divided by when alpha is worked out, as 0 / 0 would give
  // NaN.
  EXPECT_TRUE(std::isfinite(single->GetAlpha()));
}

TEST_F(SplashTest, ALongFrameOverrunsTheFadeInIntoTheShow) {
  auto splashes = make(splash(1.f, 2.f, 1.f, 0));
  splashes->Start(true);
  EXPECT_TRUE(splashes->Update(1.5f));
  // The frame is 1.5 times the fade-in, and alpha stops at 1 instead of following that ratio.
  EXPECT_FLOAT_EQ(splashes->GetAlpha(), 1.f);
  // The settings gave a show of 2 s, yet this reads 0.5: the current splash's times are running
  // values, not the configured lengths.
  EXPECT_FLOAT_EQ(splashes->GetCurrentSplash().showTime, 0.5f);
}

TEST_F(SplashTest, NoListOrAStopLeavesNothingRunning) {
  SplashManager missing("data:SplashScr/none.ini");
  // A settings file that does not exist gives an empty list, and starting that leaves the index at
  // -1, the same state as after a finished sequence.
  missing.Start(true);
  EXPECT_EQ(missing.GetCurrentIndex(), -1);
  EXPECT_FALSE(missing.Update(0.1f));

  auto splashes = make(splash(1.f, 1.f, 1.f, 0, "fadeincolor=FF00FF00\n"));
  splashes->Start(true);
  // Start itself sets the fade-in colour, before any update, so a frame drawn straight after it
  // already has the right background.
  EXPECT_EQ(graphics->getClearColor(), 0xFF00FF00u);
  // Start(false) is the way to stop: it clears the index and restores the black clear colour, just
  // as running to the end does.
  splashes->Start(false);
  EXPECT_EQ(splashes->GetCurrentIndex(), -1);
  EXPECT_EQ(graphics->getClearColor(), 0xFF000000u);
  EXPECT_FALSE(splashes->Update(0.1f));
}

TEST_F(SplashTest, AMissingPictureStillRunsItsTimes) {
  auto splashes = make("[splash]\nimage=gone.png\nshowtime=1\n" + splash(0.f, 1.f, 0.f, 0));
  splashes->Start(true);
  // Drawing before the first update, with no picture to draw, has to be harmless.
  renderedCentre(*splashes);
  // A time that is used up exactly still leaves the splash current; the small update below is what
  // moves on.
  EXPECT_TRUE(splashes->Update(1.f));
  EXPECT_TRUE(splashes->Update(0.01f));
  EXPECT_EQ(splashes->GetCurrentIndex(), 1);
}

TEST_F(SplashTest, TheSoundPlaysOnceAtTheManagersVolume) {
  // Sounds run on the fake clock, which this test does not advance, so the sound cannot play out
  // by itself between Start and the checks.
  writeSound("SplashScr/sting.wav", 22050);
  auto splashes = make(splash(0.f, 1.f, 0.f, 0, "sound=sting.wav\n") + splash(0.f, 1.f, 0.f, 0));
  // There is no sound yet at this point: the manager has to keep the volume and give it to the
  // sound that Start makes. The later call must reach the sound already playing.
  splashes->SetVolume(0.25f);
  splashes->Start(true);
  aSound* sound = splashes->GetSound();
  ASSERT_NE(sound, nullptr);
  EXPECT_TRUE(sound->IsPlaying());
  EXPECT_FALSE(sound->IsLooped());
  EXPECT_FLOAT_EQ(sound->GetVolume(), 0.25f);
  splashes->SetVolume(0.5f);
  EXPECT_FLOAT_EQ(sound->GetVolume(), 0.5f);

  splashes->Update(1.f);
  splashes->Update(0.01f);
  EXPECT_EQ(splashes->GetCurrentIndex(), 1);
  EXPECT_EQ(splashes->GetSound(), nullptr) << "the previous splash's sound goes with it";
  // Starting again while the second splash is current goes back to the first, and so its sound is
  // there again.
  splashes->Start(true);
  ASSERT_NE(splashes->GetSound(), nullptr);
  splashes->Start(false);
  EXPECT_EQ(splashes->GetSound(), nullptr) << "stopping silences it";
}

// A video splash decodes as it shows and is drawn in the middle at its own size or over the
// whole screen, over the fade-in colour (blue here, which the demo's video never is).
TEST_F(SplashTest, AVideoSplashPlaysCentredOrStretched) {
  const std::string video = std::string(OVK_PROGRAM_DIR) + "/SplashScr/intro.ogv"; // 640 x 360
  if (!std::filesystem::exists(video))
    GTEST_SKIP() << "the demo data is not built";
  dir.write("SplashScr/intro.ogv", test::readFile(video));
  const std::uint32_t blue = 0xFF0000FF;
  for (const int centered : {1, 0}) {
    auto splashes = make("[splash]\nimage=intro.ogv\nvideo=1\nshowtime=3\nfadeincolor=FF0000FF\ncentered=" +
                         std::to_string(centered) + "\n");
    splashes->Start(true);
    // Half a second into a three-second show without fades, so the video has had time to decode
    // frames and is drawn at full alpha.
    for (int i = 0; i < 10; ++i)
      ASSERT_TRUE(splashes->Update(0.05f));
    const std::vector<std::uint32_t> pixels = rendered(*splashes);
    auto at = [&pixels](int x, int y) { return pixels[static_cast<std::size_t>(y) * 1024 + x]; };
    // Centred: from (192, 204) to (831, 563).
    for (auto [x, y] : {std::pair{512, 384}, std::pair{200, 210}, std::pair{825, 557}})
      EXPECT_FALSE(test::nearRgb(at(x, y), blue)) << centered << ": " << x << "," << y;
    // These points lie outside the centred video, the last two by 7 pixels: 185 against its left
    // edge at 192, and 570 against its bottom row at 563. They are blue when it is centred and
    // covered when it is stretched.
    for (auto [x, y] : {std::pair{5, 5}, std::pair{1018, 762}, std::pair{185, 384}, std::pair{512, 570}})
      EXPECT_EQ(test::nearRgb(at(x, y), blue), centered == 1) << centered << ": " << x << "," << y;
  }
}

// The video object is reused from splash to splash: a video file that cannot be opened
// must not show the last frame of the one before it.
TEST_F(SplashTest, AMissingVideoShowsNothingOfThePreviousOne) {
  const std::string video = std::string(OVK_PROGRAM_DIR) + "/SplashScr/intro.ogv";
  if (!std::filesystem::exists(video))
    GTEST_SKIP() << "the demo data is not built";
  dir.write("SplashScr/intro.ogv", test::readFile(video));
  // The second section names no colour and so inherits the blue, which is what should be seen
  // where its video is missing.
  auto splashes = make("[splash]\nimage=intro.ogv\nvideo=1\nshowtime=0.5\nfadeincolor=FF0000FF\n"
                       "[splash]\nimage=gone.ogv\nvideo=1\nshowtime=1\n");
  splashes->Start(true);
  for (int i = 0; i < 5; ++i)
    splashes->Update(0.05f);
  EXPECT_FALSE(test::nearRgb(renderedCentre(*splashes), 0xFF0000FF)) << "the first video shows";
  // With 0.25 s already gone, this overruns the 0.5 s show; the two short updates then see the
  // change to the second splash through and bring it to full alpha.
  splashes->Update(0.5f);
  splashes->Update(0.05f);
  splashes->Update(0.05f);
  ASSERT_EQ(splashes->GetCurrentIndex(), 1);
  // At full alpha a frame left over from the first video would cover the blue completely, so the
  // pixel check below cannot miss it.
  ASSERT_FLOAT_EQ(splashes->GetAlpha(), 1.f);
  EXPECT_TRUE(test::nearRgb(renderedCentre(*splashes), 0xFF0000FF)) << "only the clear colour";
}

} // namespace

namespace {

// The demo's splashes as the shell plays them: a picture with its sound, then a video,
// each running its times without a complaint.
TEST_F(SplashTest, TheDemoSplashesPlayThroughCleanly) {
  const std::string program = std::string(OVK_PROGRAM_DIR) + "/";
  if (!std::filesystem::exists(program + "SplashScr/settings.ini"))
    GTEST_SKIP() << "the demo data is not built";
  app->getFileServer().setAssign("program", program); // "home" is the test binary's folder
  {
    SplashManager splashes("program:SplashScr/settings.ini");
    ASSERT_EQ(splashes.GetSplashes().size(), 2u);
    splashes.Start(true);
    ASSERT_NE(splashes.GetSound(), nullptr);
    float seconds = 0.f;
    int frames = 0;
    // The cap of 1000 frames, 50 s of splash time, keeps a sequence that does not end from hanging
    // the test.
    while (splashes.Update(0.05f) && frames < 1000) {
      seconds += 0.05f;
      if (++frames % 25 == 0)
        renderedCentre(splashes);
    }
    // The times add up to 11.5 s, or 230 updates. The tolerance of 0.2 s is four updates, room for
    // those that merely move on to the next splash and for rounding in the sum.
    EXPECT_NEAR(seconds, 1.f + 2.5f + 1.f + 0.5f + 5.5f + 1.f, 0.2f);
  }
  // The base SetUp cleared the log as its last step, so a line found here was written after that.
  EXPECT_TRUE(log.lines().empty()) << log.raw();
}

} // namespace
