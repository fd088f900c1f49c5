// The investigation-complete overlay: its duration from the sting's whole seconds, the phase
// changes, the silenced music and sounds, the caption it picks, the particles at the centre,
// and what it draws at points of its timeline, read back from the screen.
#include "game/SpyGame/CInvestigationCompleteEffect.h"
#include "Dialogs/GameDialogFixture.h"

#include "game/CParticleManager.h"
#include "gfx/aParticleSystem.h"
#include "kernel/aSound.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Known sizes let the timeline test work out where the scaled caption's edges must be.
constexpr int kCaptionWidth = 100;
constexpr int kCaptionHeight = 50;

class CInvestigationCompleteEffectTest : public test::GameDialogFixture {
protected:
  // The sting lasting that many milliseconds at the sound's 22,050 frames a second, loaded
  // through a list of its own (the manager keeps the last list it read).
  std::string addSting(std::int64_t ms) {
    // The division rounds down, so one frame is added to keep the sting from falling short: 2999
    // ms gives 66127 + 1 frames.
    writeSound("GameData/Sounds/investigation_completed.wav", ms * 22050 / 1000 + 1);
    // The duration is part of the list's name, so each length is read as a new list although the
    // sound file keeps its name.
    const std::string list = "GameData/Sounds/sting" + std::to_string(ms) + ".list";
    dir.write(list, "investigation_completed.wav {Volume = 1}\n");
    resources->GetSoundManager().LoadList("data:" + list, "");
    return "data:" + list;
  }
  // Both captions, plain red pictures of 100 x 50.
  void addCaptions() {
    // Pure red separates the two effects on the white screen: green and blue show how far the
    // screen is darkened, red shows the caption.
    const std::vector<std::uint32_t> red(kCaptionWidth * kCaptionHeight, 0xFFFF0000u);
    const auto bytes = aGraphServer::encodeBmp24(kCaptionWidth, kCaptionHeight, red.data());
    for (const char* name : {"The_end", "Investigation_complete"})
      dir.write(std::string("GameData/Images/Captions/") + name + ".bmp", std::string(bytes.begin(), bytes.end()));
    dir.write("GameData/Images/Captions/_images.list", "The_end.bmp 0565 8888\nInvestigation_complete.bmp 0565 8888\n");
    resources->GetImageManager().AddListToTask("images:Captions/_images.list", "", "");
    // The list was just put in a task; it is loaded here so that the captions can be found before
    // the effect starts.
    resources->GetImageManager().LoadAllTasks();
  }
  // Updates in steps of 0.05 s until that much time has passed.
  void run(float seconds) {
    // The tolerance absorbs the rounding of repeated 0.05 steps, which could otherwise run one
    // step too many.
    for (float t = 0.f; t < seconds - 1e-4f; t += 0.05f)
      effect.Update(0.05f);
  }
  // Draws the effect alone, without updating it, so a picture belongs to exactly the elapsed time
  // reached before the call.
  std::vector<std::uint32_t> drawOnWhite() {
    graphics->setClearColor(0xFFFFFFFF);
    EXPECT_TRUE(graphics->beginScene());
    effect.Render();
    graphics->endScene();
    std::vector<std::uint32_t> pixels;
    EXPECT_TRUE(graphics->getDevice()->readTarget(pixels));
    return pixels;
  }

  // Not created yet: a test sets up its sounds and pictures first, as Create reads the sting's
  // length.
  CInvestigationCompleteEffect effect;
};

// Whole seconds are cut, not rounded: 2999 ms gives 2. At 999 ms nothing is left, so the default
// of 7 applies although the sound exists and is still returned.
TEST_F(CInvestigationCompleteEffectTest, TheDurationIsTheStingsWholeSecondsOrSevenWithoutAUsableSting) {
  const struct {
    std::int64_t ms; // 0: no sting at all
    float duration;
  } cases[] = {{2999, 2.f}, {7900, 7.f}, {1000, 1.f}, {999, 7.f}, {0, 7.f}};
  for (const auto& c : cases) {
    const std::string list = c.ms > 0 ? addSting(c.ms) : "";
    // Each case needs its own effect, created after its sting is loaded. The list is unloaded
    // afterwards because the next case loads another sound under the same name.
    CInvestigationCompleteEffect created;
    created.Create();
    if (!list.empty())
      resources->GetSoundManager().UnloadList(list, "");
    EXPECT_EQ(created.GetState(), CInvestigationCompleteEffect::Idle) << c.ms;
    EXPECT_FLOAT_EQ(created.GetDuration(), c.duration) << c.ms;
    EXPECT_EQ(created.GetSound() != nullptr, c.ms > 0) << c.ms;
  }

  // The demo's own sting lasts five whole seconds.
  dir.write("GameData/Sounds/investigation_completed.ogg",
            test::readFile(std::string(OVK_PROGRAM_DIR) + "/GameData/Sounds/investigation_completed.ogg"));
  dir.write("GameData/Sounds/demo.list", "investigation_completed.ogg {Volume = 1}\n");
  resources->GetSoundManager().LoadList("gamedata:Sounds/demo.list", "");
  CInvestigationCompleteEffect demo;
  demo.Create();
  EXPECT_FLOAT_EQ(demo.GetDuration(), 5.f);
}

// The sting of 2999 ms gives a duration of 2 seconds. Growing and holding take half of it each and
// fading lasts one more second, so the effect ends at 3 seconds, later than GetDuration says.
TEST_F(CInvestigationCompleteEffectTest, AThreeSecondStingGrowsHoldsAndFadesOneSecondEach) {
  addSting(2999);
  // Start before Create must change nothing, not even the state.
  effect.Start(false);
  EXPECT_FALSE(effect.IsActive()) << "not created: nothing";
  EXPECT_EQ(effect.GetState(), CInvestigationCompleteEffect::NotCreated);

  effect.Create();
  effect.Start(false);
  ASSERT_TRUE(effect.IsActive());
  // Each phase change is sampled 0.05 seconds before and after it, which keeps float rounding away
  // from the borders.
  const struct {
    float until; // elapsed seconds
    std::int32_t state;
  } timeline[] = {{0.95f, CInvestigationCompleteEffect::Growing}, {1.05f, CInvestigationCompleteEffect::Holding},
                  {1.95f, CInvestigationCompleteEffect::Holding}, {2.05f, CInvestigationCompleteEffect::Fading},
                  {2.95f, CInvestigationCompleteEffect::Fading},  {3.05f, CInvestigationCompleteEffect::Idle}};
  for (const auto& step : timeline) {
    // Elapsed time runs on across the phases, so the difference is what is left to the next
    // sample.
    run(step.until - effect.GetElapsed());
    EXPECT_EQ(effect.GetState(), step.state) << step.until;
  }
  EXPECT_FALSE(effect.IsActive());

  // One change a frame, however long the frame.
  effect.Start(true);
  // Ten seconds is beyond the whole timeline, but one update makes one change. The time is already
  // past the later borders, so updates of 0 seconds go through the remaining phases.
  effect.Update(10.f);
  EXPECT_EQ(effect.GetState(), CInvestigationCompleteEffect::Holding);
  effect.Update(0.f);
  EXPECT_EQ(effect.GetState(), CInvestigationCompleteEffect::Fading);
  effect.Update(0.f);
  EXPECT_EQ(effect.GetState(), CInvestigationCompleteEffect::Idle);
}

// Start is checked against things that are really playing, since silence would prove nothing if
// the music and the door were not running before.
TEST_F(CInvestigationCompleteEffectTest, StartSilencesMusicAndSoundsPlaysTheStingAndFiresParticlesAtTheCentre) {
  writeSound("GameData/Sounds/investigation_completed.wav", 22050 * 3);
  // Three seconds long, so the door can't simply have ended by the time it is checked.
  writeSound("GameData/Sounds/door.wav", 22050 * 3);
  dir.write("GameData/Sounds/_sounds.list", "investigation_completed.wav {Volume = 1}\ndoor.wav {Volume = 1}\n");
  resources->GetSoundManager().LoadList("gamedata:Sounds/_sounds.list", "");
  addCaptions();
  dir.write("fx/InvestigationComplete.psys", "max_particles 200\nfps 30\nemitter_type 1\nemitter_life 2\n"
                                             "emit_per_sec 50\nparticle_life 2 3\nvelocity 5 5\nsize 1 2 0.5\n");
  resources->GetParticleManager().LoadFile("data:fx/", "InvestigationComplete", "");
  aMusicManager& music = resources->GetMusicManager();
  ASSERT_TRUE(music.AddTrack("music:warning_vozi.wav", ""));
  music.PlayTrack("warning_vozi", "", false, true);
  aSound* door = resources->GetSoundManager().GetSound("door", "");
  ASSERT_NE(door, nullptr);
  door->Play(false, false);

  effect.Create();
  effect.Start(false);
  std::string list;
  // Two outcomes count as silence: no current track at all, or a current track that is no longer
  // playing.
  EXPECT_TRUE(music.GetCurrentTrack(list).empty() ||
              music.GetTrackState(music.FindTrack("warning_vozi", "")) != aMusicManager::kPlaying)
      << "the music stops at once";
  EXPECT_FALSE(door->IsPlaying());
  ASSERT_NE(effect.GetSound(), nullptr);
  EXPECT_TRUE(effect.GetSound()->IsPlaying());
  EXPECT_FALSE(effect.GetSound()->IsLooped());
  EXPECT_EQ(effect.GetCaption(), resources->GetImageManager().GetImage("Investigation_complete", ""));
  const aParticleSystem* particles = effect.GetParticles();
  ASSERT_NE(particles, nullptr);
  // The centre of the 1024 x 768 screen.
  EXPECT_FLOAT_EQ(particles->getPosition().x, 512.f);
  EXPECT_FLOAT_EQ(particles->getPosition().y, 384.f);
  // The particle system has already been run forward when Start returns, so particles are alive
  // before the first Update.
  EXPECT_NEAR(particles->getTime(), CInvestigationCompleteEffect::kParticlesWarmUp, 1e-4f);
  EXPECT_GT(particles->getLiveCount(), 0u);

  // Started while still active: the argument picks the other caption and the time goes back to 0.
  effect.Start(true);
  EXPECT_EQ(effect.GetCaption(), resources->GetImageManager().GetImage("The_end", ""));
  EXPECT_EQ(effect.GetElapsed(), 0.f) << "started again from the beginning";
}

// Reads the screen at one moment of each phase and compares the darkening, the caption's colour
// and its scaled edges.
TEST_F(CInvestigationCompleteEffectTest, TheOverlayAndTheCaptionFollowTheTimeline) {
  addSting(2999); // halves of one second
  addCaptions();
  effect.Create();
  EXPECT_EQ(drawOnWhite()[384 * 1024 + 512], 0xFFFFFFFFu) << "idle: nothing drawn";
  effect.Start(false);

  // The expected colours follow from blending. At 0.5 s the screen is grey 128 and the caption 0.8
  // opaque: red is 0.8 * 255 + 0.2 * 128 = 230, green 0.2 * 128 = 26.
  struct Point {
    float elapsed;
    float scale;
    int background; // grey level left of the white screen
    int captionRed;
    int captionGreen;
  };
  // Growing at t = 0.5: scale 1.15, caption 0.8 (alpha 204) over a half-dark screen (127);
  // holding: scale 1.8, opaque red on black; fading 0.25 s in: alpha 191 on black.
  const Point points[] = {{0.5f, 1.15f, 128, 230, 26}, {1.5f, 1.8f, 0, 255, 0}, {2.25f, 1.8f, 0, 191, 0}};
  for (const Point& p : points) {
    // Time only moves forward here, so the points must stay in rising order.
    run(p.elapsed - effect.GetElapsed());
    ASSERT_NEAR(effect.GetElapsed(), p.elapsed, 1e-3f);
    const std::vector<std::uint32_t> pixels = drawOnWhite();
    auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * 1024 + x]; };
    // Two levels of tolerance a channel allow for rounding in the blending.
    auto near = [](std::uint32_t pixel, int r, int g, int b) {
      return std::abs(static_cast<int>((pixel >> 16) & 0xFF) - r) <= 2 &&
             std::abs(static_cast<int>((pixel >> 8) & 0xFF) - g) <= 2 && std::abs(static_cast<int>(pixel & 0xFF) - b) <= 2;
    };
    // At scale 1.15 the halves are 57 and 28 after the cut, at 1.8 they are 90 and 45. The checks
    // stay 2 pixels away from each edge, so that the cut fraction and the filtering there don't
    // matter.
    const int halfWidth = static_cast<int>(kCaptionWidth * p.scale / 2);
    const int halfHeight = static_cast<int>(kCaptionHeight * p.scale / 2);
    // The point (10, 10) is far outside the caption even at full scale, so it shows the darkened
    // screen alone.
    EXPECT_TRUE(near(at(10, 10), p.background, p.background, p.background)) << p.elapsed << " " << std::hex << at(10, 10);
    EXPECT_TRUE(near(at(512, 384), p.captionRed, p.captionGreen, p.captionGreen))
        << p.elapsed << " " << std::hex << at(512, 384);
    // The caption's edges: scaled about the centre of the screen.
    EXPECT_TRUE(near(at(512 - halfWidth + 2, 384), p.captionRed, p.captionGreen, p.captionGreen)) << p.elapsed;
    EXPECT_TRUE(near(at(512 + halfWidth + 2, 384), p.background, p.background, p.background)) << p.elapsed;
    EXPECT_TRUE(near(at(512, 384 - halfHeight - 2), p.background, p.background, p.background)) << p.elapsed;
    EXPECT_TRUE(near(at(512, 384 - halfHeight + 2), p.captionRed, p.captionGreen, p.captionGreen)) << p.elapsed;
  }
}

} // namespace
