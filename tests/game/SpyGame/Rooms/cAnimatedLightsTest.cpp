// Lamp rows: the plain chase with its 1.6 s pulse, the wave that starts a lamp every period /
// lamps seconds, starting without lamps, and both records with their damaged forms.
#include "game/SpyGame/Rooms/cAnimatedLights.h"

#include "game/SaveLoadEntity.h"
#include "kernel/a_rand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr float kFrame = 0.01f;

// Places the lamps at x = 0, 10, 20 and so on, each at the row's own base level, so litLamps
// counts none before the first pulse. The record test relies on this spacing when it looks for 10
// as the second lamp's x.
template <class Lights> void addLamps(Lights& lights, int count) {
  for (int i = 0; i < count; ++i)
    lights.GetLamps().push_back({static_cast<float>(i * 10), 5.f, lights.GetBaseLevel()});
}

// The comparison is strict and exact: a lamp resting at its base level counts as dark, and the
// smallest rise above it counts as lit.
int litLamps(const cAnimatedLights& lights) {
  int lit = 0;
  for (std::size_t i = 0; i < lights.GetLamps().size(); ++i)
    lit += lights.GetBrightness(i) > lights.GetBaseLevel() ? 1 : 0;
  return lit;
}

template <class Lights> std::vector<std::uint8_t> recordOf(const Lights& lights) {
  std::vector<std::uint8_t> bytes;
  SaveWriter out(bytes, 4096);
  lights.Save(out);
  return bytes;
}

TEST(cAnimatedLightsTest, OneLampPulsesToFullAndBackIn1_6SecondsThenTheNextFollows) {
  cAnimatedLights lights;
  addLamps(lights, 4);
  lights.Update(1.f);
  EXPECT_EQ(litLamps(lights), 0) << "nothing moves before Start";
  a_srand(7);
  lights.Start();
  ASSERT_TRUE(lights.IsRunning());
  // The starting lamp is read back, not assumed, so the checks below hold whichever lamp Start
  // picks.
  const std::uint32_t first = lights.GetCurrentLamp();
  float peak = 0.f;
  int frames = 0;
  // The limit of 500 frames ends the loop if the chase never moves on; the upper bound on frames
  // then fails instead of the test hanging.
  while (lights.GetCurrentLamp() == first && frames < 500) {
    lights.Update(kFrame);
    ++frames;
    peak = std::max(peak, lights.GetBrightness(first));
    EXPECT_LE(litLamps(lights), 1) << "one lamp at a time, frame " << frames;
  }
  // 1.6 s, plus at most the frame that passes the end.
  EXPECT_GE(frames, 160);
  EXPECT_LE(frames, 161);
  // Brightness is only sampled after each update, so the top of the pulse may fall between two
  // samples; the tolerance allows for that.
  EXPECT_NEAR(peak, 1.f, kFrame);
  EXPECT_EQ(lights.GetCurrentLamp(), (first + 1) % 4);
  EXPECT_FLOAT_EQ(lights.GetBrightness(first), 0.2f);
  EXPECT_EQ(lights.GetBrightness(4), 0.f) << "no such lamp";

  // Lamps taken away under a running row: the chase goes on from lamp 0.
  while (lights.GetCurrentLamp() < 2)
    lights.Update(0.5f);
  // The loop above stops on lamp 2 or 3, so a row cut to two lamps leaves the current index past
  // its end.
  lights.GetLamps().resize(2);
  lights.Update(kFrame);
  EXPECT_EQ(lights.GetCurrentLamp(), 0u);
  // The update that falls back to lamp 0 also begins to brighten it, so no frame passes with the
  // whole row dark.
  EXPECT_GT(lights.GetBrightness(0), 0.2f);

  lights.Reset();
  EXPECT_FALSE(lights.IsRunning());
  EXPECT_EQ(lights.GetCurrentLamp(), 0u);
  EXPECT_EQ(litLamps(lights), 0);
}

TEST(cAnimatedLightsTest, StartingARowWithoutLampsDoesNothing) {
  cAnimatedLights plain;
  plain.Start();
  plain.Update(1.f);
  EXPECT_FALSE(plain.IsRunning());
  cAnimatedLightsWave wave;
  wave.Start();
  wave.Update(1.f);
  EXPECT_FALSE(wave.IsRunning());
}

TEST(cAnimatedLightsWaveTest, EightLampsStartOneEveryQuarterSecondWithSixOrSevenLit) {
  cAnimatedLightsWave wave;
  addLamps(wave, 8);
  a_srand(3);
  wave.Start();
  std::vector<int> steps; // the frames at which the current lamp moved on
  std::uint32_t current = wave.GetCurrentLamp();
  for (int frame = 1; frame <= 600; ++frame) {
    wave.Update(kFrame);
    if (wave.GetCurrentLamp() != current) {
      EXPECT_EQ(wave.GetCurrentLamp(), (current + 1) % 8);
      current = wave.GetCurrentLamp();
      steps.push_back(frame);
    }
    // The row begins dark and gains one lamp a step, so the count is only checked after 2.5 s,
    // when the first pulses have ended and the overlap is steady.
    if (frame > 250) {
      const int lit = litLamps(wave);
      EXPECT_TRUE(lit == 6 || lit == 7) << lit << " lit at frame " << frame;
    }
  }
  // 0.25 s, plus at most the frame that passes it; the first lamp too runs its whole step.
  ASSERT_GT(steps.size(), 10u);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // The first step has no earlier entry and is measured from frame 0, the moment of Start.
    const int frames = steps[i] - (i == 0 ? 0 : steps[i - 1]);
    EXPECT_GE(frames, 25) << "step " << i;
    EXPECT_LE(frames, 26) << "step " << i;
  }
}

TEST(cAnimatedLightsWaveTest, RecordsHoldTheLampsAndFlagsAndRejectAMissingCurrentLamp) {
  cAnimatedLightsWave wave;
  addLamps(wave, 3);
  a_srand(1);
  wave.Start();
  wave.Update(0.3f);
  // Set to a value other than the 2 s implied by the eight-lamp timing, so a load that left the
  // period at its default would be noticed.
  wave.SetWavePeriod(1.5f);
  const std::vector<std::uint8_t> bytes = recordOf(wave);
  // The current lamp and the lamp count take 8 bytes and three lamps of 12 bytes take 36, which
  // puts the running flag at offset 44. Three 4-byte values follow at 45, 49 and 53, the last
  // being the wave period, for 57 bytes in all.
  ASSERT_EQ(bytes.size(), 4u + 4u + 3u * 12u + 1u + 4u + 4u + 4u);
  std::int32_t current = 0;
  std::memcpy(&current, bytes.data(), 4);
  EXPECT_EQ(current, static_cast<std::int32_t>(wave.GetCurrentLamp()));
  float secondLampX = 0.f;
  std::memcpy(&secondLampX, bytes.data() + 8 + 12, 4);
  EXPECT_EQ(secondLampX, 10.f);
  EXPECT_EQ(bytes[44], 1) << "running";
  float period = 0.f;
  std::memcpy(&period, bytes.data() + 53, 4);
  EXPECT_EQ(period, 1.5f);

  cAnimatedLightsWave loaded;
  SaveReader in(bytes.data(), bytes.data() + bytes.size());
  loaded.Load(in);
  ASSERT_FALSE(in.failed());
  EXPECT_EQ(in.remaining(), 0u);
  EXPECT_EQ(loaded.GetCurrentLamp(), wave.GetCurrentLamp());
  EXPECT_TRUE(loaded.IsRunning());
  EXPECT_EQ(loaded.GetWavePeriod(), 1.5f);
  ASSERT_EQ(loaded.GetLamps().size(), 3u);
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_EQ(loaded.GetBrightness(i), wave.GetBrightness(i)) << i;

  // The plain record is the wave's without its last two floats.
  cAnimatedLights plain;
  addLamps(plain, 3);
  EXPECT_EQ(recordOf(plain).size(), bytes.size() - 8);

  struct Damage {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } damages[] = {
      {"current lamp 3 of 3", bytes},
      {"cut", std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1)},
      {"lamp count beyond the record", bytes},
  };
  // Byte 0 is the low byte of the current lamp; with three lamps the highest index is 2, so 3 is
  // the first value out of range.
  damages[0].bytes[0] = 3;
  // Byte 4 is the low byte of the lamp count; 200 lamps would need 2400 bytes, far more than the
  // record has left.
  damages[2].bytes[4] = 200;
  for (Damage& damage : damages) {
    // A new row for each damaged record, so any lamp or running flag found afterwards can only
    // have come from the failed load.
    cAnimatedLightsWave untouched;
    SaveReader damagedIn(damage.bytes.data(), damage.bytes.data() + damage.bytes.size());
    untouched.Load(damagedIn);
    EXPECT_TRUE(damagedIn.failed()) << damage.what;
    EXPECT_TRUE(untouched.GetLamps().empty()) << damage.what;
    EXPECT_FALSE(untouched.IsRunning()) << damage.what;
    // Nothing is checked after this call; it has to get through an update on the empty row that a
    // failed load leaves.
    untouched.Update(0.5f);
  }
}

} // namespace
