#include "game/SpyGame/Rooms/Puzzles/CPolygraphTrack.h"

#include "game/SpyGame/Rooms/KitRandom.h"
#include "game/SpyGame/Rooms/Puzzles/ISensor.h"
#include "gfx/aGDI.h"
#include "kernel/aApplication.h"
#include "ovk7/gfx/GfxFixture.h"
#include "ovk7/gfx/PixelBox.h"
#include "ovk7/kernel/SoundTestFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// A sensor that gives one value and remembers how it was asked.
class FixedSensor : public ISensor {
public:
  explicit FixedSensor(float value) : m_value(value) {}
  float GetValue(bool active, bool reacting) override {
    calls.emplace_back(active, reacting);
    return m_value;
  }
  std::vector<std::pair<bool, bool>> calls;

private:
  float m_value;
};

// A 100-pixel strip of the default 500-pixel chart: 187 samples, pen column at 375.
CPolygraphTrack makeTrack(ISensor* sensor = nullptr, const aSound* sound = nullptr) {
  return CPolygraphTrack(sensor, 0.f, 0.f, 100.f, 500.f, 0.05f, 0.75f, sound);
}

CPolygraphTrack::SRecord reacting(float seconds, float drift = 0.f) {
  CPolygraphTrack::SRecord record;
  record.reacting = true;
  record.reactionTimer = seconds;
  record.drift = drift;
  return record;
}

class CPolygraphTrackTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (std::size_t i = 0; i < block.size(); ++i)
      block[i] = static_cast<std::uint8_t>(i * 37 + 11);
    SetRotatingSeedBlockForTest(block.data());
  }
  void TearDown() override { SetRotatingSeedBlockForTest(nullptr); }
  std::array<std::uint8_t, kRotatingSeedBlockBytes> block{};
};

TEST_F(CPolygraphTrackTest, BuffersHalfTheWidthLeftOfThePenColumn) {
  CPolygraphTrack track = makeTrack();
  EXPECT_EQ(track.GetSamples().size(), 187u);
  EXPECT_FLOAT_EQ(track.GetPenX(), 375.f);
  for (float sample : track.GetSamples())
    ASSERT_EQ(sample, CPolygraphTrack::kEmptySample);
  // Settings that are no positive number make no buffer, huge ones a bounded one.
  EXPECT_TRUE(CPolygraphTrack(nullptr, 0, 0, 100, 500, 0.05f, -1.f, nullptr).GetSamples().empty());
  EXPECT_TRUE(CPolygraphTrack(nullptr, 0, 0, 100, 500, 0.05f, std::nanf(""), nullptr).GetSamples().empty());
  EXPECT_EQ(CPolygraphTrack(nullptr, 0, 0, 100, 500, 0.05f, 1e30f, nullptr).GetSamples().size(),
            static_cast<std::size_t>(CPolygraphTrack::kMaxSamples));

  track.PushSample(1.f);
  track.PushSample(2.f);
  EXPECT_EQ(track.GetSamples()[0], 2.f);
  EXPECT_EQ(track.GetSamples()[1], 1.f);
  EXPECT_EQ(track.GetSamples()[2], CPolygraphTrack::kEmptySample);
}

TEST_F(CPolygraphTrackTest, ShapingFollowsTheValueWithAlternatingSign) {
  CPolygraphTrack track = makeTrack();
  // srand(5000): the first draw is (5000 x 214013 + 2531011) >> 16 = 16366, out of 32767, of
  // half the strip; the resting drift steps from 0 to 0.1 and back.
  const float half = 16366.f / 32767.f * 50.f;
  EXPECT_NEAR(track.ShapeSample(0.5f), half + 0.1f, 1e-4);
  EXPECT_NEAR(track.ShapeSample(0.5f), -half, 1e-4);

  // The excursion is close to value x half the strip (the first draw is 38.6 + 3.2656 x seed),
  // above and below the centre line in turn.
  float expectedSign = 1.f;
  for (float value : {0.02f, 0.1f, 0.25f, 0.6f, 0.99f, 1.f}) {
    const float drift = track.GetDrift();
    const float shaped = track.ShapeSample(value);
    EXPECT_NEAR((shaped - track.GetDrift()) * expectedSign, value * 50.f, 0.2f) << value << " after drift " << drift;
    expectedSign = -expectedSign;
  }
}

TEST_F(CPolygraphTrackTest, AValueAboveOneCountsAsOne) {
  CPolygraphTrack one = makeTrack(), more = makeTrack(), notANumber = makeTrack(), zero = makeTrack();
  EXPECT_EQ(more.ShapeSample(7.5f), one.ShapeSample(1.f));
  EXPECT_NEAR(one.ShapeSample(1.f), -49.9f, 0.1f);
  EXPECT_EQ(notANumber.ShapeSample(std::nanf("")), zero.ShapeSample(0.f));
  // Hugely negative readings (a negative amplitude setting) still shape to a number.
  EXPECT_TRUE(std::isfinite(zero.ShapeSample(-1e20f)));
}

TEST_F(CPolygraphTrackTest, DriftWandersWhileReactingAndComesBackByATenthAtRest) {
  CPolygraphTrack track = makeTrack();
  track.Restore(reacting(2.f));
  float previous = track.GetDrift();
  bool moved = false;
  for (int i = 0; i < 20; ++i) {
    track.ShapeSample(0.5f);
    EXPECT_LE(std::abs(track.GetDrift() - previous), 1.f);
    moved = moved || track.GetDrift() != previous;
    previous = track.GetDrift();
  }
  EXPECT_TRUE(moved);

  CPolygraphTrack::SRecord rest;
  rest.drift = 0.45f;
  track.Restore(rest);
  const float expected[] = {0.35f, 0.25f, 0.15f, 0.05f, -0.05f, 0.05f, -0.05f};
  for (float drift : expected) {
    track.ShapeSample(0.5f);
    EXPECT_NEAR(track.GetDrift(), drift, 1e-5);
  }
}

TEST_F(CPolygraphTrackTest, TakesASampleOnTheFirstFramePastThePeriod) {
  FixedSensor sensor(0.5f);
  CPolygraphTrack track = makeTrack(&sensor);
  track.Update(0.03f);
  track.Update(0.03f);
  EXPECT_TRUE(sensor.calls.empty());
  EXPECT_EQ(track.GetSamples()[0], CPolygraphTrack::kEmptySample);
  track.Update(0.03f); // 0.06 s had passed before this frame
  ASSERT_EQ(sensor.calls.size(), 1u);
  EXPECT_EQ(sensor.calls[0], std::make_pair(false, false));
  EXPECT_NEAR(track.GetSamples()[0], 16366.f / 32767.f * 50.f + 0.1f, 1e-4);
  EXPECT_EQ(track.GetSampleTimer(), 0.f);

  // The sensor hears whether the reaction time runs and whether the track reacts.
  // Samples on the second and fourth frames: one with 0.02 s of reaction left, one after it.
  track.Restore(reacting(0.12f));
  for (int frame = 0; frame < 4; ++frame)
    track.Update(0.05f);
  ASSERT_EQ(sensor.calls.size(), 3u);
  EXPECT_EQ(sensor.calls[1], std::make_pair(true, true));
  EXPECT_EQ(sensor.calls[2], std::make_pair(false, true));
  EXPECT_EQ(track.GetReactionTimer(), 0.f);
}

TEST_F(CPolygraphTrackTest, AboutHalfTheReactionsTakePartForUpToFourSeconds) {
  CPolygraphTrack track = makeTrack();
  int taking = 0;
  for (int i = 0; i < 400; ++i) {
    const float before = track.GetReactionTimer();
    track.StartReaction();
    if (track.IsReacting()) {
      ++taking;
      EXPECT_GE(track.GetReactionTimer(), 0.f);
      EXPECT_LE(track.GetReactionTimer(), 4.f);
    } else {
      EXPECT_EQ(track.GetReactionTimer(), before);
    }
  }
  EXPECT_GT(taking, 150);
  EXPECT_LT(taking, 250);
}

TEST_F(CPolygraphTrackTest, RestoreTakesWhatTheBufferHolds) {
  CPolygraphTrack track = CPolygraphTrack(nullptr, 0, 0, 40, 40, 0.05f, 0.75f, nullptr); // 15 samples
  CPolygraphTrack::SRecord record;
  record.x = 3.f;
  record.sign = -7;
  record.samples = {1.f, 2.f, 3.f};
  track.Restore(record);
  EXPECT_EQ(track.GetX(), 3.f);
  EXPECT_EQ(track.GetSign(), -1);
  EXPECT_EQ(track.GetSamples()[2], 3.f);
  EXPECT_EQ(track.GetSamples()[3], CPolygraphTrack::kEmptySample);
  record.samples.assign(40, 9.f);
  record.sign = 0;
  track.Restore(record);
  EXPECT_EQ(track.GetSamples(), std::vector<float>(15, 9.f));
  EXPECT_EQ(track.GetSign(), 1);
}

class CPolygraphTrackSoundTest : public SoundEngineTest {
protected:
  void TearDown() override {
    SetRotatingSeedBlockForTest(nullptr);
    SoundEngineTest::TearDown();
  }
};

TEST_F(CPolygraphTrackSoundTest, EachTrackPlaysItsOwnCopyExactlyWhileItsReactionRuns) {
  aSound polygraph;
  ASSERT_TRUE(polygraph.Load(writeLevel("polygraph.wav", 441), "~SFX~", false));
  CPolygraphTrack shortTrack = makeTrack(nullptr, &polygraph), longTrack = makeTrack(nullptr, &polygraph);
  CPolygraphTrack silent = makeTrack();
  ASSERT_NE(shortTrack.GetSound(), nullptr);
  EXPECT_NE(shortTrack.GetSound(), &polygraph);
  EXPECT_EQ(silent.GetSound(), nullptr);

  shortTrack.Restore(reacting(0.25f));
  longTrack.Restore(reacting(0.55f));
  shortTrack.Update(0.1f);
  longTrack.Update(0.1f);
  silent.Update(0.1f);
  EXPECT_EQ(playingChannels(), 2);
  EXPECT_FALSE(polygraph.IsPlaying());

  // A copy that played to its end is started again while its reaction runs.
  pull(1000);
  EXPECT_EQ(playingChannels(), 0);
  for (int i = 0; i < 2; ++i) {
    shortTrack.Update(0.1f);
    longTrack.Update(0.1f);
  }
  EXPECT_EQ(shortTrack.GetReactionTimer(), 0.f);
  EXPECT_EQ(playingChannels(), 1);
  for (int i = 0; i < 3; ++i)
    longTrack.Update(0.1f);
  EXPECT_EQ(playingChannels(), 0);
}

class CPolygraphTrackRenderTest : public test::GfxTest {
protected:
  void TearDown() override {
    SetRotatingSeedBlockForTest(nullptr);
    GfxTest::TearDown();
  }
  // Draws the track in black on white; returns where the ink landed.
  test::PixelBox render(const CPolygraphTrack& track) {
    beginWith(0xFFFFFFFF);
    gdi.setColor(0xFF00FF00);
    track.Render(gdi);
    server->endScene();
    pixels = readTarget();
    return test::findColour(pixels, CPolygraphTrack::kTraceColor);
  }
  bool inked(int x, int y) const { return test::nearRgb(pixels[y * test::kGameWidth + x], CPolygraphTrack::kTraceColor); }
  std::vector<std::uint32_t> pixels;
  aApplication app;
  aGDI gdi;
};

TEST_F(CPolygraphTrackRenderTest, DrawsTheTraceLeftwardsFromThePenColumnInsideTheStrip) {
  // A 40-pixel strip at (2, 4): 15 samples, pen column 32, centre line 24.
  CPolygraphTrack track(nullptr, 2.f, 4.f, 40.f, 40.f, 0.05f, 0.75f, nullptr);
  gdi.setCurrentPoint(60.f, 60.f);
  EXPECT_TRUE(render(track).empty());
  EXPECT_EQ(gdi.getColor(), 0xFF00FF00u);
  EXPECT_EQ(gdi.getCurrentX(), 60.f);

  // Oldest first: 5 below, far above (kept at the top), far below (kept at the bottom), 0.
  for (float sample : {5.f, -100.f, 100.f, 0.f})
    track.PushSample(sample);
  const test::PixelBox ink = render(track);
  EXPECT_EQ(gdi.getColor(), 0xFF00FF00u);
  // The polyline ends at the oldest sample, 2 pixels per sample left of the pen column.
  EXPECT_EQ(gdi.getCurrentX(), 26.f);
  EXPECT_EQ(gdi.getCurrentY(), 29.f);
  EXPECT_EQ(gdi.getLastPrimitive(), aGDI::Primitive::LineList);
  EXPECT_EQ(ink.right, 32);
  EXPECT_TRUE(inked(32, 24)); // the newest sample on the centre line
  EXPECT_FALSE(inked(32, 30));
  EXPECT_GE(ink.left, 26);
  EXPECT_LE(ink.left, 28);
  EXPECT_GE(ink.top, 4);
  EXPECT_LE(ink.top, 5);
  EXPECT_GE(ink.bottom, 42);
  EXPECT_LE(ink.bottom, 44);
}

} // namespace
