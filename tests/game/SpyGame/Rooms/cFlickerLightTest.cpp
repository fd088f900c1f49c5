// The flickering light: its ramps with exact inner turning points, the fade after the last
// level, the pause with its sound, the single-level and step-0 cases, pauses reduced, no
// patterns, and its record.
#include "game/SpyGame/Rooms/cFlickerLight.h"

#include "game/SaveLoadEntity.h"
#include "kernel/a_rand.h"
#include "ovk7/kernel/SoundTestFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Steps of an eighth of a second and levels in sixteenths keep every sum exact.
constexpr float kFrame = 0.125f;

cFlickerLight lightOf(std::vector<cFlickerLight::SPattern> patterns, float step = 1.f) {
  cFlickerLight light;
  for (const auto& pattern : patterns)
    light.AddPattern(pattern);
  light.SetSpeed(1.f);
  light.SetStep(step);
  light.Reset();
  return light;
}

std::vector<float> run(cFlickerLight& light, int frames) {
  std::vector<float> levels;
  for (int i = 0; i < frames; ++i)
    levels.push_back(light.Update(kFrame));
  return levels;
}

TEST(cFlickerLightTest, RampsThroughItsLevelsSettingInnerTurnsExactlyThenFadesAndStartsAgain) {
  cFlickerLight light = lightOf({{{0.4375f, 0.25f, 0.5625f}, 0.f}});
  // Up past 7/16 (set back to it), down past 1/4 (set to it), up past 9/16 (kept one step
  // past it), the fade to 0, and the new pattern's 0.
  const std::vector<float> expected{0.125f, 0.25f,  0.375f, 0.4375f, 0.3125f, 0.25f, 0.375f,
                                    0.5f,   0.625f, 0.5f,   0.375f,  0.25f,   0.125f, 0.f};
  EXPECT_EQ(run(light, 14), expected);
  EXPECT_FALSE(light.IsFadingOut());
  EXPECT_LT(light.GetStep(), 0.f) << "the new pattern starts with the fade's step";
  // The new pattern's first level counts as reached from 0 at once: it heads for the second.
  EXPECT_EQ(run(light, 2), (std::vector<float>{0.f, 0.125f}));
  EXPECT_GT(light.GetStep(), 0.f);
}

TEST(cFlickerLightTest, ASingleLevelPatternFadesAtOnceAndStaysDarkWhenItComesAgain) {
  cFlickerLight light = lightOf({{{0.5f}, 0.f}});
  EXPECT_EQ(run(light, 8), (std::vector<float>{0.125f, 0.25f, 0.375f, 0.5f, 0.375f, 0.25f, 0.125f, 0.f}));
  for (const float level : run(light, 20))
    EXPECT_LE(level, 0.f);

  // With step 0 the first ramp never ends.
  cFlickerLight still = lightOf({{{0.5f}, 0.f}}, 0.f);
  EXPECT_EQ(run(still, 10), std::vector<float>(10, 0.f));
}

TEST(cFlickerLightTest, ReducedPausesStopAtAFixedShortPauseOnlyWhenTheyWouldTurnNegative) {
  struct Case {
    float amount;
    float pause;
  } cases[] = {{0.25f, 0.75f}, {1.f, 0.f}, {2.f, cFlickerLight::kShortestReducedPause}};
  for (const Case& c : cases) {
    cFlickerLight light = lightOf({{{0.5f}, 1.f}});
    light.ReducePauses(c.amount);
    EXPECT_EQ(light.GetPatterns()[0].pauseSeconds, c.pause) << c.amount;
  }
}

TEST(cFlickerLightTest, WithoutPatternsResetDoesNothingAndTheLevelIsZero) {
  cFlickerLight light;
  light.SetSpeed(1.f);
  light.SetStep(1.f);
  light.Reset();
  EXPECT_EQ(run(light, 3), std::vector<float>(3, 0.f));
}

class cFlickerLightSoundTest : public SoundEngineTest {};

TEST_F(cFlickerLightSoundTest, HoldsItsLevelThroughThePauseAndSoundsOnceAtItsEnd) {
  aSound sound;
  ASSERT_TRUE(sound.Load(writeLevel("flash.wav", aMixer::kSampleRate), "~SFX~", false));
  cFlickerLight light = lightOf({{{0.5f}, 0.25f}});
  light.SetSound(&sound);
  EXPECT_EQ(light.Update(kFrame), 0.f);
  EXPECT_FALSE(sound.IsPlaying());
  EXPECT_EQ(light.Update(kFrame), 0.f) << "the frame that ends the pause";
  EXPECT_TRUE(sound.IsPlaying());
  sound.Stop();
  EXPECT_EQ(light.Update(kFrame), 0.125f);
  EXPECT_FALSE(sound.IsPlaying()) << "once per pause";
}

std::vector<std::uint8_t> saved(const cFlickerLight& light) {
  std::vector<std::uint8_t> bytes;
  SaveWriter out(bytes, 4096);
  light.Save(out);
  return bytes;
}

TEST(cFlickerLightTest, SavesItsPatternsAndStateAndLoadsThemBack) {
  cFlickerLight light = lightOf({{{0.4375f, 0.25f}, 0.f}, {{0.5f}, 1.5f}});
  light.SetPauseRange(0.5f, 2.f);
  run(light, 5);
  const std::vector<std::uint8_t> bytes = saved(light);
  // Two patterns (4 + 2 x 4 + 4 and 4 + 4 + 4), current, six floats, two ints, two floats, a
  // byte, and the sound-state record of no sound (one byte 0).
  ASSERT_EQ(bytes.size(), 4u + 16u + 12u + 4u + 24u + 8u + 8u + 1u + 1u);
  EXPECT_EQ(bytes.back(), 0);
  std::int32_t count = 0, firstLevels = 0;
  std::memcpy(&count, bytes.data(), 4);
  std::memcpy(&firstLevels, bytes.data() + 4, 4);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(firstLevels, 2);

  cFlickerLight loaded;
  loaded.AddPattern({{0.9f}, 9.f});
  SaveReader in(bytes.data(), bytes.data() + bytes.size());
  loaded.Load(in);
  ASSERT_FALSE(in.failed());
  EXPECT_EQ(in.remaining(), 0u);
  ASSERT_EQ(loaded.GetPatterns().size(), 2u) << "the patterns are replaced, not added to";
  EXPECT_EQ(loaded.GetPatterns()[1].pauseSeconds, 1.5f);
  EXPECT_EQ(loaded.GetPauseMax(), 2.f);
  // The loaded light goes on like the saved one, new pattern draws included.
  a_srand(7);
  const std::vector<float> fromLoaded = run(loaded, 6);
  a_srand(7);
  EXPECT_EQ(fromLoaded, run(light, 6));
}

TEST(cFlickerLightTest, ARecordPointingPastItsPatternsFailsAndChangesNothing) {
  cFlickerLight light = lightOf({{{0.4375f, 0.25f}, 0.f}});
  const std::vector<std::uint8_t> good = saved(light);
  // Offsets: current at 20, step count at 48, step index at 52.
  struct Case {
    const char* what;
    std::size_t offset;
    std::int32_t value;
  } cases[] = {{"current past the patterns", 20, 1},
               {"negative current", 20, -1},
               {"more steps than levels", 48, 3},
               {"negative step index", 52, -2},
               {"pattern count the record cannot hold", 0, 1000}};
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes = good;
    std::memcpy(bytes.data() + c.offset, &c.value, 4);
    cFlickerLight loaded = lightOf({{{0.75f}, 3.f}});
    SaveReader in(bytes.data(), bytes.data() + bytes.size());
    loaded.Load(in);
    EXPECT_TRUE(in.failed()) << c.what;
    ASSERT_EQ(loaded.GetPatterns().size(), 1u) << c.what;
    EXPECT_EQ(loaded.GetPatterns()[0].pauseSeconds, 3.f) << c.what;
  }
  std::vector<std::uint8_t> cut(good.begin(), good.end() - 2);
  cFlickerLight loaded;
  SaveReader in(cut.data(), cut.data() + cut.size());
  loaded.Load(in);
  EXPECT_TRUE(in.failed());
  EXPECT_TRUE(loaded.GetPatterns().empty());
}

} // namespace
