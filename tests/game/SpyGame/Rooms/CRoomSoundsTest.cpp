// Room sound sets on the mixer's own clock (no device: the test pulls the mix to let time
// pass): the series' pauses, the switch that waits for a playing sound, place 0, the record,
// and the section's bad values.
#include "game/SpyGame/Rooms/CRoomSounds.h"

#include "game/SaveLoadEntity.h"
#include "game/ShellFixture.h"
#include "kernel/aSound.h"
#include "util/aOptionsFile.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr const char* kRoom = "Alley";
// Half a second at the fixture's rate.
constexpr std::int64_t kSoundFrames = 11025;

class CRoomSoundsTest : public test::ShellFixture {
protected:
  void SetUp() override {
    ShellFixture::SetUp();
    writeSound("sounds/drip.wav", kSoundFrames);
    writeSound("sounds/creak.wav", kSoundFrames);
    dir.write("sounds/_sounds.list", "drip.wav {Volume = 1}\ncreak.wav {Volume = 1}\n");
    resources->GetSoundManager().AddListToTask("data:sounds/_sounds.list", kRoom, "~SFX~");
    resources->GetSoundManager().LoadAllTasks();
  }
  static aSound::aFModEngine& engine() { return aSound::GetEngine(); }
  // Lets the mixer play on for that long.
  void playFor(float seconds) {
    const auto frames = static_cast<std::uint32_t>(seconds * aMixer::kSampleRate);
    std::vector<float> out(std::size_t{frames} * 2);
    engine().GetSystem()->render(out.data(), frames);
  }
  std::unique_ptr<CRoomSounds> make(const std::string& section) {
    aOptionsFile options;
    options.loadText(section, "room_ext.ini");
    return std::make_unique<CRoomSounds>(kRoom, options, resources->GetSoundManager());
  }
  // Fixed pauses: the first 1 s, the others 1 s.
  static constexpr const char* kTwoPlaces = "[RoomSounds]\nroom1 = drip, creak\nroom3 = creak\n"
                                            "waitBeforeFirstPlay = 2\nwaitDownRange = 1\nwaitUpRange = 2\n";
};

TEST_F(CRoomSoundsTest, ASeriesPausesPlaysEachSoundOnceAndStopsAfterTheLast) {
  auto sounds = make(kTwoPlaces);
  sounds->SwitchToRoom(1);
  const CRoomSound& series = *sounds->GetSeries(1);
  ASSERT_EQ(series.GetSoundCount(), 2u);
  EXPECT_EQ(series.GetCountdown(), 1.f);
  sounds->Update(0.5f);
  EXPECT_FALSE(sounds->IsAnyPlaying());
  sounds->Update(0.5f);
  EXPECT_TRUE(sounds->IsAnyPlaying());
  EXPECT_EQ(series.GetCurrent(), 0);

  sounds->Update(0.25f);
  EXPECT_EQ(series.GetCountdown(), 0.f) << "no pause runs while a sound plays";
  playFor(0.6f);
  sounds->Update(0.f);
  EXPECT_EQ(series.GetCountdown(), 1.f) << "the pause between two sounds";
  sounds->Update(1.f);
  EXPECT_EQ(series.GetCurrent(), 1);
  playFor(0.6f);
  sounds->Update(0.f);
  sounds->Update(1.f);
  EXPECT_TRUE(series.IsStopped()) << "after the last sound and one more pause";
  EXPECT_EQ(series.GetCurrent(), -1);
  EXPECT_FALSE(sounds->IsAnyPlaying());
}

TEST_F(CRoomSoundsTest, ASwitchWaitsForThePlayingSoundToEnd) {
  auto sounds = make(kTwoPlaces);
  sounds->SwitchToRoom(1);
  sounds->Update(1.f);
  ASSERT_TRUE(sounds->IsAnyPlaying());

  sounds->SwitchToRoom(0);
  EXPECT_FALSE(sounds->GetSeries(1)->IsStopped()) << "place 0 while a sound plays changes nothing";
  sounds->SwitchToRoom(3);
  EXPECT_EQ(sounds->GetPendingPlace(), 3);
  sounds->Update(0.1f);
  EXPECT_TRUE(sounds->GetSeries(3)->IsStopped());
  EXPECT_TRUE(sounds->IsAnyPlaying());

  playFor(0.6f);
  sounds->Update(0.1f);
  EXPECT_EQ(sounds->GetPendingPlace(), 0);
  EXPECT_TRUE(sounds->GetSeries(1)->IsStopped());
  EXPECT_FALSE(sounds->GetSeries(3)->IsStopped());
  EXPECT_EQ(sounds->GetSeries(3)->GetCountdown(), 1.f) << "place 3 starts with its first pause";

  sounds->SwitchToRoom(0);
  EXPECT_TRUE(sounds->GetSeries(3)->IsStopped()) << "place 0 while nothing plays stops every series";
}

TEST_F(CRoomSoundsTest, SavesNineBytesPerSeriesAndLoadsThemWithoutRestartingASound) {
  auto sounds = make(kTwoPlaces);
  sounds->SwitchToRoom(1);
  sounds->Update(1.f);
  sounds->SwitchToRoom(3);
  std::vector<std::uint8_t> bytes;
  SaveWriter out(bytes, 1024);
  sounds->Save(out);
  ASSERT_EQ(bytes.size(), 4u + 2u * 9u);
  const std::vector<std::uint8_t> expected{3, 0, 0, 0,                     // pending place
                                           0, 0, 0, 0, 0, 0, 0, 0, 0,      // place 1: 0 s, running, sound 0
                                           0, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF}; // place 3: stopped
  EXPECT_EQ(bytes, expected);

  engine().Stop();
  auto loaded = make(kTwoPlaces);
  SaveReader in(bytes.data(), bytes.data() + bytes.size());
  loaded->Load(in);
  ASSERT_FALSE(in.failed());
  EXPECT_FALSE(loaded->IsAnyPlaying());
  EXPECT_EQ(loaded->GetPendingPlace(), 3);
  EXPECT_EQ(loaded->GetSeries(1)->GetCurrent(), 0);
  loaded->Update(0.f);
  EXPECT_EQ(loaded->GetPendingPlace(), 0) << "the sound is over: the pending place starts";
  EXPECT_FALSE(loaded->GetSeries(3)->IsStopped());

  // A current sound the series does not have, and a cut record, fail the reader.
  for (std::size_t cut : {bytes.size(), bytes.size() - 1}) {
    std::vector<std::uint8_t> damaged(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
    if (cut == bytes.size())
      damaged[9] = 2;
    auto target = make(kTwoPlaces);
    SaveReader bad(damaged.data(), damaged.data() + damaged.size());
    target->Load(bad);
    EXPECT_TRUE(bad.failed()) << cut;
  }
}

TEST_F(CRoomSoundsTest, BadTimingsGiveFixedPausesAndUnknownSoundsAreLeftOut) {
  struct Case {
    const char* section;
    float firstPause;
    bool logged;
  } cases[] = {
      {"[RoomSounds]\nroom2 = drip\nwaitBeforeFirstPlay = 0\n", 1.f, true},
      {"[RoomSounds]\nroom2 = drip\nwaitBeforeFirstPlay = 1\nwaitDownRange = 2\nwaitUpRange = 5\n", 1.f, false},
      {"[RoomSounds]\nroom2 = drip\nwaitDownRange = 4\nwaitUpRange = 4\n", 1.f, true},
  };
  for (const Case& c : cases) {
    log.clear();
    auto sounds = make(c.section);
    EXPECT_EQ(log.contains("waitDownRange should be smaller then waitUpRange"), c.logged) << c.section;
    sounds->SwitchToRoom(2);
    EXPECT_EQ(sounds->GetSeries(2)->GetCountdown(), c.firstPause) << c.section;
    sounds->Update(c.firstPause);
    ASSERT_TRUE(sounds->IsAnyPlaying()) << c.section;
    playFor(0.6f);
    sounds->Update(0.f);
    EXPECT_GT(sounds->GetSeries(2)->GetCountdown(), 0.f) << "an empty pause range still ends: " << c.section;
  }

  auto unknown = make("[RoomSounds]\nroom4 = hiss, nothing\nroom20 = drip\nwaitDownRange = 1\nwaitUpRange = 2\n");
  EXPECT_EQ(unknown->GetSeries(20), nullptr) << "places stop at 19";
  ASSERT_NE(unknown->GetSeries(4), nullptr);
  EXPECT_EQ(unknown->GetSeries(4)->GetSoundCount(), 0u);
  unknown->SwitchToRoom(4);
  unknown->Update(5.f);
  EXPECT_TRUE(unknown->GetSeries(4)->IsStopped()) << "a series without sounds ends at its first sound";

  auto none = make("[Other]\nroom1 = drip\n");
  EXPECT_EQ(none->GetSeries(1), nullptr);
  none->SwitchToRoom(1);
  none->Update(1.f);
  EXPECT_FALSE(none->IsAnyPlaying());
}

} // namespace
