#include "kernel/aMusicManager.h"

#include "SoundTestFixture.h"
#include "kernel/aSound.h"
#include "platform/Clock.h"

#include <atomic>
#include <memory>

namespace {

// The application's paused flag as the worker sees it. Tests that step Update themselves
// keep it set, so that the worker makes no step of its own.
std::atomic<bool> g_appPaused{true};
// How often the worker was told the application is paused: once it counts up after the flag
// is set, any step that began before has ended.
std::atomic<int> g_pausedAnswers{0};
bool appPaused() {
  const bool paused = g_appPaused.load();
  if (paused)
    ++g_pausedAnswers;
  return paused;
}

// Half-level tracks: the mix reads 0.5 x the channel volume.
constexpr float kLevel = 0.5f;

} // namespace

class MusicManagerTest : public SoundEngineTest {
protected:
  void SetUp() override {
    SoundEngineTest::SetUp();
    g_appPaused = true;
    aMusicManager::SetApplicationPausedQuery(&appPaused);
    music = std::make_unique<aMusicManager>();
  }
  void TearDown() override {
    music.reset();
    aMusicManager::SetApplicationPausedQuery(nullptr);
    SoundEngineTest::TearDown();
  }

  // A one-second looping-length track at half level, loaded under the list name.
  void addTrack(const std::string& file, const std::string& listName = "", std::int64_t frames = 44100) {
    ASSERT_TRUE(music->AddTrack(writeLevel(file, frames), listName));
  }
  void step(int count) {
    for (int i = 0; i < count; ++i)
      music->Update(aMusicManager::kStepSeconds);
  }
  std::int32_t state(const std::string& name) { return music->GetTrackState(music->FindTrack(name, "")); }
  float fade(const std::string& name) { return music->GetTrackFade(music->FindTrack(name, "")); }
  float level() { return pull(1)[0]; }
  std::string current() {
    std::string listName;
    return music->GetCurrentTrack(listName);
  }

  std::unique_ptr<aMusicManager> music;
};

TEST_F(MusicManagerTest, FadesReverseFromTheirCurrentFactor) {
  addTrack("theme.ogg.wav");
  ASSERT_EQ(music->FindTrack("theme.ogg", ""), 0);
  ASSERT_TRUE(music->PlayTrack("theme.ogg", "", true, true));
  EXPECT_EQ(state("theme.ogg"), aMusicManager::kFadingIn);
  EXPECT_FLOAT_EQ(level(), 0.f);
  step(10);
  EXPECT_NEAR(fade("theme.ogg"), 0.2f, 1e-5);
  EXPECT_NEAR(level(), kLevel * 0.2f, 1e-5);

  // A fade to pause turns back from 0.2, not from 1.0 and not from 0.
  ASSERT_TRUE(music->Pause(true));
  EXPECT_EQ(state("theme.ogg"), aMusicManager::kFadingToPause);
  step(5);
  EXPECT_NEAR(fade("theme.ogg"), 0.1f, 1e-5);
  ASSERT_TRUE(music->PlayTrack("theme.ogg", "", true, true));
  EXPECT_EQ(state("theme.ogg"), aMusicManager::kFadingIn);
  EXPECT_NEAR(fade("theme.ogg"), 0.1f, 1e-5);
  step(44);
  EXPECT_EQ(state("theme.ogg"), aMusicManager::kFadingIn);
  step(2);
  EXPECT_EQ(state("theme.ogg"), aMusicManager::kPlaying);
  EXPECT_FLOAT_EQ(fade("theme.ogg"), 1.f);
  EXPECT_FLOAT_EQ(level(), kLevel);

  // Stopping while fading in starts the fade-out from where the fade-in was.
  music->Stop(false);
  ASSERT_TRUE(music->PlayTrack("theme.ogg", "", true, true));
  step(15);
  ASSERT_TRUE(music->Stop(true));
  EXPECT_EQ(state("theme.ogg"), aMusicManager::kFadingToStop);
  EXPECT_NEAR(fade("theme.ogg"), 0.3f, 1e-5);
  EXPECT_EQ(current(), "");
  step(14);
  EXPECT_EQ(playingChannels(), 1);
  step(2);
  EXPECT_EQ(state("theme.ogg"), aMusicManager::kStopped);
  EXPECT_EQ(playingChannels(), 0);
}

TEST_F(MusicManagerTest, SwitchingTracksCrossFadesAndCurrentTrackIsKept) {
  addTrack("menu.wav");
  addTrack("game.wav");
  music->Play("menu", 0.8f, true, true, "");
  step(51);
  ASSERT_EQ(state("menu"), aMusicManager::kPlaying);
  EXPECT_NEAR(level(), kLevel * 0.8f, 1e-5);

  // Playing the current track again does nothing, even with another volume.
  music->Play("menu", 0.1f, true, true, "");
  EXPECT_EQ(state("menu"), aMusicManager::kPlaying);
  EXPECT_NEAR(level(), kLevel * 0.8f, 1e-5);
  EXPECT_TRUE(music->PlayTrack("menu", "", true, true));
  EXPECT_FLOAT_EQ(fade("menu"), 1.f);

  // The old track fades out on its own while the new one fades in.
  music->Play("game", 0.6f, true, true, "");
  EXPECT_EQ(current(), "game");
  step(25);
  EXPECT_NEAR(fade("menu"), 0.5f, 1e-5);
  EXPECT_NEAR(fade("game"), 0.5f, 1e-5);
  EXPECT_NEAR(level(), kLevel * (0.8f * 0.5f + 0.6f * 0.5f), 1e-5);

  // Taking the old track back before its fade-out ends turns that fade around.
  music->Play("menu", 0.8f, true, true, "");
  EXPECT_EQ(current(), "menu");
  EXPECT_EQ(state("menu"), aMusicManager::kFadingIn);
  step(10);
  EXPECT_NEAR(fade("menu"), 0.7f, 1e-5);
  EXPECT_NEAR(fade("game"), 0.3f, 1e-5);
  EXPECT_EQ(state("game"), aMusicManager::kFadingToStop);

  // Without fades the switch is immediate.
  music->Play("game", 1.f, false, false, "");
  EXPECT_EQ(state("menu"), aMusicManager::kStopped);
  EXPECT_EQ(state("game"), aMusicManager::kPlaying);
  EXPECT_FLOAT_EQ(level(), kLevel);
}

TEST_F(MusicManagerTest, TrackThatEndsStopsAndStaysCurrent) {
  addTrack("jingle.wav", "", 2205);
  ASSERT_TRUE(music->PlayTrack("jingle", "", false, false));
  step(1);
  EXPECT_EQ(state("jingle"), aMusicManager::kPlaying);
  pull(4410);
  step(1);
  EXPECT_EQ(state("jingle"), aMusicManager::kStopped);
  EXPECT_EQ(current(), "jingle");
  // Playing it again starts it over.
  EXPECT_TRUE(music->PlayTrack("jingle", "", false, false));
  EXPECT_EQ(state("jingle"), aMusicManager::kPlaying);
  EXPECT_FLOAT_EQ(level(), kLevel);
}

TEST_F(MusicManagerTest, GlobalPauseHoldsFadesAndPauseResumes) {
  addTrack("theme.wav");
  music->PlayTrack("theme", "", true, true);
  engine().SetGlobalPause(true);
  step(10);
  EXPECT_FLOAT_EQ(fade("theme"), 0.f);
  engine().SetGlobalPause(false);
  step(10);
  EXPECT_NEAR(fade("theme"), 0.2f, 1e-5);

  // A pause without fade holds the channel at once; the track stays current.
  step(41);
  ASSERT_TRUE(music->Pause(false));
  EXPECT_EQ(state("theme"), aMusicManager::kPaused);
  EXPECT_FLOAT_EQ(level(), 0.f);
  EXPECT_EQ(playingChannels(), 1);
  EXPECT_TRUE(music->Pause(true)); // already paused
  step(5);
  EXPECT_EQ(state("theme"), aMusicManager::kPaused);
  EXPECT_EQ(current(), "theme");
  ASSERT_TRUE(music->PlayTrack("theme", "", false, true));
  EXPECT_EQ(state("theme"), aMusicManager::kPlaying);
  EXPECT_FLOAT_EQ(level(), kLevel);

  // A fade to pause ends paused, and a stop of a paused track is immediate.
  music->Pause(true);
  step(51);
  EXPECT_EQ(state("theme"), aMusicManager::kPaused);
  EXPECT_TRUE(music->Stop(true));
  EXPECT_EQ(state("theme"), aMusicManager::kStopped);
  EXPECT_EQ(playingChannels(), 0);
}

TEST_F(MusicManagerTest, VolumeReachesFadingTracksOnlyWhenLower) {
  addTrack("theme.wav");
  struct Case {
    bool fadeIn;
    float newVolume;
    float levelAtOnce;
  } cases[] = {
      {false, 0.5f, kLevel * 0.5f}, // playing: at once
      {false, 1.f, kLevel},
      {true, 0.5f, kLevel * 0.5f}, // fading in from 0.8, quieter: at once
      {true, 1.f, kLevel * 0.16f}, // fading in from 0.8, louder: at the next step (0.8 x 0.2 until then)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fadeIn) + " " + std::to_string(c.newVolume));
    music->Stop(false);
    music->SetVolume(c.fadeIn ? 0.8f : 1.f);
    music->PlayTrack("theme", "", c.fadeIn, true);
    step(c.fadeIn ? 10 : 0);
    music->SetVolume(c.newVolume);
    EXPECT_NEAR(level(), c.levelAtOnce, 1e-5);
    step(1);
    EXPECT_NEAR(level(), kLevel * c.newVolume * (c.fadeIn ? 0.22f : 1.f), 1e-5);
  }
  EXPECT_FALSE(music->SetTrackVolume("missing", 1.f, ""));

  // A volume beyond 1 (a damaged profile) counts as 1, so a fade in still rises from silence.
  for (bool oneTrack : {false, true}) {
    music->Stop(false);
    if (oneTrack)
      music->SetTrackVolume("theme", 4.f, "");
    else
      music->SetVolume(4.f);
    music->PlayTrack("theme", "", true, true);
    step(10);
    EXPECT_NEAR(level(), kLevel * 0.2f, 1e-5);
  }
}

TEST_F(MusicManagerTest, MissingTracksAndNoCurrentTrackChangeNothing) {
  addTrack("theme.wav", "Room1");
  EXPECT_EQ(music->FindTrack("theme", ""), -1);
  EXPECT_EQ(music->FindTrack("Theme", "Room1"), -1); // exact comparison
  EXPECT_FALSE(music->PlayTrack("theme", "", true, true));
  music->Play("missing", 1.f, true, true, "");
  EXPECT_FALSE(music->Stop(true));
  EXPECT_FALSE(music->Pause(true));
  EXPECT_EQ(playingChannels(), 0);

  ASSERT_TRUE(music->PlayTrack("theme", "Room1", false, true));
  std::string listName;
  EXPECT_EQ(music->GetCurrentTrack(listName), "theme");
  EXPECT_EQ(listName, "Room1");
  ASSERT_TRUE(music->Stop(true));
  EXPECT_FALSE(music->Pause(true)); // no current track any more
  EXPECT_EQ(music->GetCurrentTrack(listName), "");
  EXPECT_EQ(listName, "");
}

TEST_F(MusicManagerTest, PlaylistLoadsStreamsIntoTheMusicGroup) {
  writeLevel("music/theme.wav", 44100);
  writeLevel("music/sub/intro.wav", 44100);
  dir.write("music/broken.wav", "not a sound");
  const std::string list = dir.write("music/playlist.txt", "theme.wav\nbroken.wav\nsub/intro.wav\n");
  std::vector<std::string> progress;
  music->SetProgressCallback([&](const std::string& line) { progress.push_back(line); });
  music->AddListToTask(list, "", "");
  music->AddFileToTaskLocked(dir.str() + "music/", "theme.wav", "extra");
  music->LoadAllTasks();
  EXPECT_EQ(progress, (std::vector<std::string>{"theme.wav", "broken.wav", "sub/intro.wav", "theme.wav"}));
  EXPECT_TRUE(log.contains("aMusicManager. Music with name \"" + dir.str() + "music/broken.wav\" is invalid!"));
  EXPECT_EQ(music->FindTrack("theme", ""), 0);
  EXPECT_EQ(music->FindTrack("intro", ""), 1);
  EXPECT_EQ(music->FindTrack("theme", "extra"), 2);
  EXPECT_EQ(music->FindTrack("broken", ""), -1);

  music->PlayTrack("intro", "", false, true);
  aSound::aFmodMainChannelsGroup* group = aSound::GetMainChannelsGroup(aMusicManager::kMainGroup);
  ASSERT_TRUE(group);
  group->SetVolume(0.5f);
  EXPECT_FLOAT_EQ(level(), kLevel * 0.5f);
}

// Effects that fill every channel never take the music's channel.
TEST_F(MusicManagerTest, EffectsDoNotStealTheMusic) {
  addTrack("theme.wav");
  music->PlayTrack("theme", "", false, true);
  aSound effect;
  ASSERT_TRUE(effect.Load(writeLevel("click.wav", 44100), "~SFX~", false));
  for (int i = 0; i < aMixer::kMaxChannels + 8; ++i)
    effect.Play(false, true);
  EXPECT_EQ(playingChannels(), aMixer::kMaxChannels);
  step(1);
  EXPECT_EQ(state("theme"), aMusicManager::kPlaying);
}

TEST_F(MusicManagerTest, UnloadKeepsTheCurrentIndexOnItsTrack) {
  for (const char* file : {"a.wav", "b.wav", "c.wav"})
    addTrack(file);
  music->PlayTrack("c", "", false, true);
  // By list line, then by track name; the current track is still "c".
  EXPECT_TRUE(music->UnloadFile("a.wav", ""));
  EXPECT_EQ(current(), "c");
  EXPECT_FALSE(music->UnloadFile("a", ""));
  EXPECT_TRUE(music->UnloadFile("c", ""));
  EXPECT_EQ(current(), "");
  EXPECT_FALSE(music->Stop(false));
  EXPECT_EQ(playingChannels(), 0);
  EXPECT_EQ(music->FindTrack("b", ""), 0);
}

// The worker thread steps the fades by itself, holds them while the application is paused,
// and is joined before the tracks go however busy it is.
TEST_F(MusicManagerTest, WorkerThreadStepsFadesUntilDestroyed) {
  addTrack("theme.wav");
  g_appPaused = false;
  music->PlayTrack("theme", "", true, true);
  // Up to a minute for what the worker does in a few steps: only a worker that never steps takes that long.
  for (int waitedMs = 0; waitedMs < 60000 && state("theme") != aMusicManager::kPlaying; waitedMs += 10)
    platform::clock().sleepMilliseconds(10);
  EXPECT_EQ(state("theme"), aMusicManager::kPlaying);
  EXPECT_FLOAT_EQ(level(), kLevel);

  g_appPaused = true;
  music->Pause(true);
  const int answers = g_pausedAnswers;
  for (int waitedMs = 0; waitedMs < 60000 && g_pausedAnswers == answers; waitedMs += 5)
    platform::clock().sleepMilliseconds(5); // a step that began before the flag ends
  const float held = fade("theme");
  platform::clock().sleepMilliseconds(100);
  EXPECT_FLOAT_EQ(fade("theme"), held);

  g_appPaused = false;
  for (int i = 0; i < 20; ++i) {
    auto other = std::make_unique<aMusicManager>();
    ASSERT_TRUE(other->AddTrack(dir.str() + "theme.wav", ""));
    other->PlayTrack("theme", "", true, true);
    platform::clock().sleepMilliseconds(i % 3 * 10);
    other.reset();
  }
  EXPECT_EQ(playingChannels(), 1);
}

// With every channel busy, effects of the usual priorities take one another's channels but
// never the music's: a stolen music channel would leave the track stopped for good.
TEST_F(MusicManagerTest, MusicKeepsItsChannelWhenEffectsFillTheMixer) {
  addTrack("theme.wav");
  ASSERT_TRUE(music->PlayTrack("theme", "", false, true));
  aSound effect;
  ASSERT_TRUE(effect.Load(writeLevel("click.wav", 44100), "~SFX~", false));
  for (std::uint8_t priority : {std::uint8_t{128}, std::uint8_t{255}})
    for (int i = 0; i < aMixer::kMaxChannels + 4; ++i) {
      effect.SetPriority(priority);
      effect.Play(false, true);
    }
  EXPECT_EQ(playingChannels(), aMixer::kMaxChannels);
  step(1);
  EXPECT_EQ(state("theme"), aMusicManager::kPlaying);
  EXPECT_EQ(current(), "theme");
}
