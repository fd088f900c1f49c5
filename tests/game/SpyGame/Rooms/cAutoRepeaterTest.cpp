#include "game/SpyGame/Rooms/cAutoRepeater.h"

#include "game/SaveLoadEntity.h"
#include "game/SpyGame/Rooms/CItemRefLoader.h"
#include "game/SpyGame/Rooms/KitInputFixture.h"
#include "platform/KeyCodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

using namespace platform;

// 64 frames a second: a step the float countdowns take exactly.
constexpr float kFrame = 1.f / 64.f;

class cAutoRepeaterTest : public test::KitInputTest {
protected:
  // Runs frames with the keys down; returns the frames on which the key fired.
  std::vector<int> run(int frames, std::initializer_list<std::uint8_t> down, int key) {
    std::vector<int> fired;
    for (int i = 0; i < frames; ++i) {
      frame(down);
      repeater.Update(kFrame);
      if (repeater.IsKeyFired(key))
        fired.push_back(i);
    }
    return fired;
  }

  cAutoRepeater repeater;
};

TEST_F(cAutoRepeaterTest, FiresOnThePressThenAfterTheFirstDelayEveryRepeatInterval) {
  // 0.7 s is 44.8 frames; 0.05 s is 3.2 frames, so a repeat comes every fourth frame.
  const std::vector<int> fired = run(60, {KEY_A}, KEY_A);
  EXPECT_EQ(fired, (std::vector<int>{0, 45, 49, 53, 57}));
  EXPECT_EQ(repeater.GetTrackedKey(), KEY_A);
  // Releasing stops it; a new press fires at once and waits again.
  EXPECT_TRUE(run(60, {}, KEY_A).empty());
  EXPECT_EQ(repeater.GetTrackedKey(), -1);
  EXPECT_EQ(run(46, {KEY_A}, KEY_A), (std::vector<int>{0, 45}));
}

// A key pressed and released within each frame reads as down frame after frame; it fires once
// a tap and never repeats. A tap on frames a second long fires once.
TEST_F(cAutoRepeaterTest, OnlyAKeyStillHeldRepeats) {
  std::vector<int> fired;
  for (int i = 0; i < 60; ++i) {
    source.setKey(KEY_A, true);
    source.setKey(KEY_A, false);
    input->update();
    repeater.Update(kFrame);
    if (repeater.IsKeyFired(KEY_A))
      fired.push_back(i);
    EXPECT_EQ(repeater.TakeRepeat(), -1) << i;
  }
  EXPECT_EQ(fired.size(), 60u);

  source.setKey(KEY_B, true);
  source.setKey(KEY_B, false);
  input->update();
  repeater.Update(1.f);
  EXPECT_TRUE(repeater.IsKeyFired(KEY_B));
  for (int i = 0; i < 3; ++i) {
    input->update();
    repeater.Update(1.f);
    EXPECT_FALSE(repeater.IsKeyFired(KEY_B));
  }
  EXPECT_EQ(repeater.GetTrackedKey(), -1);
}

TEST_F(cAutoRepeaterTest, PressingAnotherKeyMovesTheRepeatToIt) {
  run(50, {KEY_A}, KEY_A);
  frame({KEY_A, KEY_B});
  repeater.Update(kFrame);
  EXPECT_TRUE(repeater.IsKeyFired(KEY_B));
  EXPECT_FALSE(repeater.IsKeyFired(KEY_A));
  EXPECT_EQ(repeater.GetTrackedKey(), KEY_B);
}

TEST_F(cAutoRepeaterTest, TheBlinkPhaseRunsBetweenMinusAndPlusTheFirstDelayAndRestartsOnAFire) {
  float lowest = 0.f, highest = 0.f;
  for (int i = 0; i < 200; ++i) {
    repeater.Update(kFrame);
    lowest = std::min(lowest, repeater.GetBlinkPhase());
    highest = std::max(highest, repeater.GetBlinkPhase());
  }
  EXPECT_FLOAT_EQ(lowest, -0.7f);
  EXPECT_GT(highest, 0.68f);
  EXPECT_LE(highest, 0.7f);
  frame({KEY_SPACE});
  EXPECT_TRUE(repeater.IsKeyFired(KEY_SPACE));
  EXPECT_EQ(repeater.GetBlinkPhase(), 0.f);
}

TEST_F(cAutoRepeaterTest, SavesSixteenBytesAndLoadsThemBack) {
  run(47, {KEY_C}, KEY_C); // repeating: every field is set
  std::vector<std::uint8_t> bytes;
  SaveWriter out(bytes, 1024);
  repeater.Save(out, nullptr);
  ASSERT_EQ(bytes.size(), cAutoRepeater::kSaveBytes);
  float fields[3];
  std::int32_t key = 0;
  std::memcpy(fields, bytes.data(), 12);
  std::memcpy(&key, bytes.data() + 12, 4);
  EXPECT_EQ(fields[0], repeater.GetBlinkPhase());
  EXPECT_GT(fields[2], 0.f); // the repeat countdown
  EXPECT_EQ(key, KEY_C);

  cAutoRepeater loaded;
  SaveReader in(bytes.data(), bytes.data() + bytes.size());
  loaded.Load(in, CItemRefLoader(nullptr));
  EXPECT_FALSE(in.failed());
  std::vector<std::uint8_t> again;
  SaveWriter out2(again, 1024);
  loaded.Save(out2, nullptr);
  EXPECT_EQ(again, bytes);
}

TEST_F(cAutoRepeaterTest, ADamagedRecordFailsAndChangesNothing) {
  std::vector<std::uint8_t> good;
  SaveWriter out(good, 1024);
  repeater.Save(out, nullptr);
  const float nan = std::nanf("");
  const std::int32_t farKey = 300;
  std::vector<std::uint8_t> notANumber = good, badKey = good, cut(good.begin(), good.end() - 1);
  std::memcpy(notANumber.data() + 4, &nan, 4);
  std::memcpy(badKey.data() + 12, &farKey, 4);
  run(3, {KEY_D}, KEY_D);
  for (const auto* record : {&notANumber, &badKey, &cut}) {
    SaveReader in(record->data(), record->data() + record->size());
    repeater.Load(in, CItemRefLoader(nullptr));
    EXPECT_TRUE(in.failed());
    EXPECT_EQ(repeater.GetTrackedKey(), KEY_D);
  }
}

} // namespace
