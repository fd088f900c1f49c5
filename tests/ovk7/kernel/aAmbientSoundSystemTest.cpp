#include "kernel/aAmbientSoundSystem.h"

#include "SoundTestFixture.h"
#include "kernel/aSound.h"
#include "kernel/aSoundManager.h"
#include "kernel/a_rand.h"

namespace {

constexpr float kStep = 0.25f; // exact in binary, so elapsed times add up exactly

} // namespace

class AmbientSoundTest : public SoundEngineTest {
protected:
  // Writes the sounds (0.1 s unless given) and the sound list into "amb/", and the ini file.
  std::string writeRoom(const std::string& ini, const std::string& listText,
                        const std::vector<std::pair<std::string, std::int64_t>>& sounds) {
    for (const auto& [file, frames] : sounds)
      writeLevel("amb/" + file, frames);
    list = dir.write("amb/_sounds.list", listText);
    return dir.write("amb/room.ini", ini);
  }
  // Configures, loads, creates the sounds and starts playing.
  void start(aAmbientSoundSystem& system, const std::string& iniPath) {
    system.CreateResLoadingLists(iniPath, list, &manager);
    manager.LoadAllTasks();
    system.CreateSounds();
    system.Play();
  }
  // One ambient entry with one sound file "wind.wav" of the given length.
  const aAmbientSoundSystem::Entry& startWind(const std::string& keys, std::int64_t frames = 4410) {
    start(ambient, writeRoom("[wind]\n" + keys, "wind.wav \n", {{"wind.wav", frames}}));
    EXPECT_EQ(ambient.GetEntries().size(), 1u);
    return ambient.GetEntries().front();
  }

  std::string list;
  aSoundManager manager;
  aAmbientSoundSystem ambient;
};

TEST_F(AmbientSoundTest, LoopedPlayFadesInHoldsFadesOutAndPauses) {
  const auto& wind = startWind("volume 0.8\ndelay 1\npause 1\nloop 1\nplaytime 2\nfade 0.5\n");
  ASSERT_TRUE(wind.sound);
  // After each step: playing, and the volume of the play (0.8 x the envelope).
  struct Expect {
    bool playing;
    float volume;
  };
  const std::vector<Expect> steps = {
      {false, 0.f}, {false, 0.f}, {false, 0.f}, {true, 0.f},  // the delay of 1 s, then a silent start
      {true, 0.4f}, {true, 0.8f}, {true, 0.8f}, {true, 0.8f}, // fade in over 0.5 s, then held
      {true, 0.8f}, {true, 0.8f}, {true, 0.8f}, {true, 0.8f}, //
      {true, 0.8f}, {true, 0.8f}, {true, 0.4f}, {false, 0.f}, // fade out over 0.5 s, stop at 2 + 2 x 0.5 s
      {false, 0.f}, {false, 0.f}, {false, 0.f}, {true, 0.f},  // the pause of 1 s, then the next play
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    ambient.Update(kStep);
    EXPECT_EQ(wind.sound->IsPlaying(), steps[i].playing);
    if (steps[i].playing) {
      EXPECT_FLOAT_EQ(wind.sound->GetVolume(), steps[i].volume);
    }
  }
  // The channel plays at the envelope's volume.
  ambient.Update(kStep);
  EXPECT_FLOAT_EQ(pull(1)[0], 0.5f * 0.4f);
}

TEST_F(AmbientSoundTest, LoopWithoutPlaytimeIsEndlessAndFadeZeroStopsOnTime) {
  {
    const auto& wind = startWind("volume 0.6\nloop 1\nfade 0.5\n");
    for (int i = 0; i < 400; ++i)
      ambient.Update(kStep);
    EXPECT_TRUE(wind.sound->IsPlaying());
    EXPECT_FLOAT_EQ(wind.sound->GetVolume(), 0.6f);
    EXPECT_LT(wind.duration, 0.f);
    ambient.Clear();
  }
  const auto& wind = startWind("volume 0.6\nloop 1\nplaytime 1\nfade 0\npause 5\n");
  ambient.Update(kStep); // starts at full volume, no fade in
  EXPECT_TRUE(wind.sound->IsPlaying());
  EXPECT_FLOAT_EQ(wind.sound->GetVolume(), 0.6f);
  for (int i = 0; i < 3; ++i)
    ambient.Update(kStep);
  EXPECT_FLOAT_EQ(wind.sound->GetVolume(), 0.6f);
  EXPECT_TRUE(wind.sound->IsPlaying());
  ambient.Update(kStep); // elapsed reaches the play time of 1 s
  EXPECT_FALSE(wind.sound->IsPlaying());
  EXPECT_FLOAT_EQ(wind.duration, 5.f);
}

// A volume beyond 1 in the data plays at 1, and the fade in still rises from silence.
TEST_F(AmbientSoundTest, LoopedPlayVolumeIsKeptWithinOne) {
  const auto& wind = startWind("volume 3\nloop 1\nfade 1\n");
  ambient.Update(kStep);
  ambient.Update(kStep);
  EXPECT_FLOAT_EQ(wind.sound->GetVolume(), 0.25f);
  EXPECT_FLOAT_EQ(pull(1)[0], 0.5f * 0.25f);
  for (int i = 0; i < 4; ++i)
    ambient.Update(kStep);
  EXPECT_FLOAT_EQ(wind.sound->GetVolume(), 1.f);
}

TEST_F(AmbientSoundTest, OneShotPauseCountsFromTheEndOfTheSound) {
  const auto& bird = startWind("volume 0.5\npause 2\n", 22050); // half a second
  ambient.Update(kStep);
  ASSERT_TRUE(bird.sound->IsPlaying());
  EXPECT_FALSE(bird.sound->IsLooped());
  ambient.Update(kStep);
  EXPECT_TRUE(bird.playing); // elapsed runs on while it plays
  pull(22050 + 100);
  ambient.Update(kStep); // the sound ended: the pause begins
  EXPECT_FALSE(bird.playing);
  EXPECT_FLOAT_EQ(bird.elapsed, 0.f);
  for (int i = 0; i < 7; ++i)
    ambient.Update(kStep);
  EXPECT_FALSE(bird.sound->IsPlaying());
  ambient.Update(kStep);
  EXPECT_TRUE(bird.sound->IsPlaying());
}

TEST_F(AmbientSoundTest, RangeNumbersThatAreNotFiniteReadAsZeroWithALine) {
  test::LogCapture log;
  aAmbientSoundSystem::Range range{1.f, {}};
  range.Read({"nan/2", "1/inf", "1e39", "-inf"}, "ambient.ini [bird]", "pause");
  EXPECT_EQ(range.pairs, (std::vector<std::pair<float, float>>{{0.f, 2.f}, {1.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}}));
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"ambient.ini [bird]: pause = nan/2 is not a number, 0 used",
                                                   "ambient.ini [bird]: pause = 1/inf is not a number, 0 used",
                                                   "ambient.ini [bird]: pause = 1e39 is not a number, 0 used",
                                                   "ambient.ini [bird]: pause = -inf is not a number, 0 used"}));
}

TEST_F(AmbientSoundTest, RangePicksAPairThenAValueInIt) {
  aAmbientSoundSystem::Range range{1.f, {}};
  EXPECT_FLOAT_EQ(range.Pick(), 1.f); // no pairs: the default, no draw
  range.Read({"0.5/1.0", "2", "word", "3/1"}, "ambient.ini [bird]", "pause");
  ASSERT_EQ(range.pairs.size(), 3u);
  EXPECT_EQ(range.pairs[1], std::make_pair(2.f, 2.f));
  range.pairs.pop_back();

  // Seed 1 draws 41, 18467, 6334, 26500: the pair index comes first.
  a_srand(1);
  EXPECT_FLOAT_EQ(range.Pick(), 2.f);
  EXPECT_FLOAT_EQ(range.Pick(), static_cast<float>(0.5 + 26500 * 0.5 / 32767.0));

  // Each pair with the same chance; values inside their pair.
  a_srand(12345);
  int twos = 0;
  const int picks = 4000;
  for (int i = 0; i < picks; ++i) {
    const float value = range.Pick();
    if (value == 2.f)
      ++twos;
    else
      ASSERT_TRUE(value >= 0.5f && value <= 1.f) << value;
  }
  EXPECT_NEAR(twos, picks / 2, picks / 20);

  // min above max still draws between them.
  aAmbientSoundSystem::Range reversed{0.f, {{3.f, 1.f}}};
  for (int i = 0; i < 100; ++i) {
    const float value = reversed.Pick();
    ASSERT_TRUE(value >= 1.f && value <= 3.f) << value;
  }
}

// Sections match sound-list lines by the file stem, as the sound manager names its sounds.
TEST_F(AmbientSoundTest, SectionsMatchListLinesByStem) {
  const std::string ini =
      writeRoom("[door]\n[door.open]\n[wind]\n[rain]\nvolume 0.3/0.3, 0.3\n[ghost]\n",
                "door.open.wav \ndoor.wav \nwind.wav\nRain.wav {Volume = 0.5}\n",
                {{"door.wav", 4410}, {"door.open.wav", 4410}, {"wind.wav", 4410}, {"Rain.wav", 4410}});
  ambient.CreateResLoadingLists(ini, list, &manager);
  EXPECT_TRUE(log.contains("aAmbientSoundSystem::CreateResLoadingLists(). Sound 'wind' not exist!"));
  EXPECT_TRUE(log.contains("aAmbientSoundSystem::CreateResLoadingLists(). Sound 'ghost' not exist!"));
  const auto& entries = ambient.GetEntries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].file, "door.wav");
  EXPECT_EQ(entries[1].file, "door.open.wav");
  EXPECT_EQ(entries[2].file, "Rain.wav");
  EXPECT_EQ(entries[2].volume.pairs.size(), 2u);
  EXPECT_EQ(ambient.GetState(), aAmbientSoundSystem::kConfigured);

  manager.LoadAllTasks();
  ambient.CreateSounds();
  for (const auto& entry : entries)
    EXPECT_TRUE(entry.sound) << entry.name;
  // The line's own settings come with the sound.
  EXPECT_FLOAT_EQ(entries[2].sound->GetVolume(), 0.5f);
}

// A listed sound whose file does not load leaves its entry silent; the others play on.
TEST_F(AmbientSoundTest, EntryWithoutItsSoundStaysSilent) {
  const std::string ini = writeRoom("[gone]\n[wind]\n", "gone.wav \nwind.wav \n", {{"wind.wav", 44100}});
  ambient.CreateResLoadingLists(ini, list, &manager);
  manager.LoadAllTasks();
  log.clear();
  ambient.CreateSounds();
  EXPECT_TRUE(log.contains("aSoundManager. Cannot find sound \"gone:~Ambients~\""));
  const auto& entries = ambient.GetEntries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_FALSE(entries[0].sound);
  EXPECT_EQ(aAmbientSoundSystem::GetUseCount("gone.wav"), -1);
  ambient.Play();
  ambient.Update(kStep);
  EXPECT_FLOAT_EQ(entries[0].elapsed, kStep);
  EXPECT_TRUE(entries[1].sound->IsPlaying());
  ambient.Clear();
  EXPECT_EQ(ambient.GetState(), aAmbientSoundSystem::kEmpty);
  EXPECT_EQ(aAmbientSoundSystem::GetUseCount("wind.wav"), 0);
  aAmbientSoundSystem::ReleaseUnusedSounds(manager);
}

TEST_F(AmbientSoundTest, CallsInTheWrongStateDoNothing) {
  const std::string ini = writeRoom("[wind]\ndelay 1\n", "wind.wav \n", {{"wind.wav", 4410}});
  ambient.CreateSounds();
  ambient.Play();
  ambient.Stop();
  ambient.Clear();
  EXPECT_EQ(ambient.GetState(), aAmbientSoundSystem::kEmpty);
  ambient.CreateResLoadingLists(ini, list, &manager);
  ambient.CreateResLoadingLists(ini, list, &manager); // refused: no second entry
  EXPECT_EQ(ambient.GetEntries().size(), 1u);
  ambient.Play();
  ambient.Clear();
  EXPECT_EQ(ambient.GetState(), aAmbientSoundSystem::kConfigured);
  manager.LoadAllTasks();
  ambient.CreateSounds();
  ambient.Update(5.f); // not playing yet
  EXPECT_FLOAT_EQ(ambient.GetEntries()[0].elapsed, 0.f);
  ambient.Play();
  ambient.Update(1.f);
  EXPECT_TRUE(ambient.GetEntries()[0].sound->IsPlaying());
  ambient.Stop();
  EXPECT_EQ(ambient.GetState(), aAmbientSoundSystem::kSoundsCreated);
  EXPECT_EQ(playingChannels(), 0);
}

TEST_F(AmbientSoundTest, UseCountsKeepSharedSamplesUntilNoRoomUsesThem) {
  const std::string ini =
      writeRoom("[wind]\n[rain]\n", "wind.wav \nrain.wav \n", {{"wind.wav", 4410}, {"rain.wav", 4410}});
  aAmbientSoundSystem other;
  ambient.CreateResLoadingLists(ini, list, &manager);
  log.clear();
  other.CreateResLoadingLists(ini, list, &manager); // already queued: not queued twice
  EXPECT_FALSE(log.contains("Iterative adding"));
  manager.LoadAllTasks();
  ambient.CreateSounds();
  other.CreateSounds();
  EXPECT_EQ(aAmbientSoundSystem::GetUseCount("wind.wav"), 2);

  // Both play their own copy of the one sample.
  ambient.Play();
  other.Play();
  ambient.Update(kStep);
  other.Update(kStep);
  EXPECT_EQ(playingChannels(), 4);
  aAmbientSoundSystem::SetVolume(0.25f);
  EXPECT_FLOAT_EQ(pull(1)[0], 4 * 0.5f * 0.25f);

  ambient.Clear();
  EXPECT_EQ(aAmbientSoundSystem::GetUseCount("wind.wav"), 1);
  aAmbientSoundSystem::ReleaseUnusedSounds(manager);
  EXPECT_TRUE(manager.IsSoundExist("wind", "~Ambients~"));
  other.Clear();
  EXPECT_EQ(other.GetState(), aAmbientSoundSystem::kEmpty);
  EXPECT_EQ(aAmbientSoundSystem::GetUseCount("wind.wav"), 0);
  aAmbientSoundSystem::ReleaseUnusedSounds(manager);
  EXPECT_FALSE(manager.IsSoundExist("wind", "~Ambients~"));
  EXPECT_FALSE(manager.IsSoundExist("rain", "~Ambients~"));
  EXPECT_EQ(aAmbientSoundSystem::GetUseCount("wind.wav"), -1);
}
