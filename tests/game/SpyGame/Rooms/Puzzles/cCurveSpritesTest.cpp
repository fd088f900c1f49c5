/*
 * Drives a swarm of sprites from its random build through zones that dim it, turning, clearing,
 * saving and drawing. Most tests build first, since sprites and zone members come from that step,
 * then place the swarm with SetPosition and advance it with Update, whose result tells whether
 * clearing has ended. Zones are added before the build so that it can gather their members. Exact
 * expectations rest on a reseeded generator, which makes each build with the same arguments give
 * the same sprites. Records serve both as the thing under test and as a way to compare two states
 * byte by byte.
 */
#include "game/SpyGame/Rooms/Puzzles/cCurveSprites.h"

#include "game/SaveLoadEntity.h"
#include "gfx/a_image.h"
#include "kernel/aApplication.h"
#include "kernel/a_rand.h"
#include "ovk7/gfx/GfxFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr float kPi = 3.14159265f;

class cCurveSpritesTest : public ::testing::Test {
protected:
  // Two sprites in each cell of 10 x 10 over 25 x 15: three columns, two rows, the last
  // column and row cut to 5 pixels. The generator starts from seed 1.
  void build(cCurveSprites& swarm, int count = 2) {
    // Seeding belongs here and not in the fixture's setup: a test that builds twice, or builds two
    // swarms, gets the same draws each time.
    a_srand(1);
    swarm.Build(10, 10, aRect(0, 0, 25, 15), count, nullptr);
  }
  static Bytes save(const cCurveSprites& swarm) {
    Bytes bytes;
    SaveWriter out(bytes, 1 << 22);
    swarm.Save(out);
    return bytes;
  }
  // True when the reader took the bytes whole.
  static bool load(cCurveSprites& swarm, const Bytes& bytes, std::size_t size) {
    // size may be smaller than the vector, which makes the reader end early as on a cut record.
    SaveReader in(bytes.data(), bytes.data() + size);
    swarm.Load(in, nullptr);
    return !in.failed() && in.remaining() == 0;
  }
  // Updates until the swarm reports it has cleared; the frames taken, or -1 after max frames.
  static int clearFrames(cCurveSprites& swarm, int max = 400) {
    // Frames count from 1, so any positive result means cleared. The default limit of 400 frames
    // is 20 s of swarm time.
    for (int frame = 1; frame <= max; ++frame)
      if (swarm.Update(0.05f))
        return frame;
    return -1;
  }
  test::LogCapture log;
};

TEST_F(cCurveSpritesTest, BuildsSpritesFromTheGeneratorInTheGivenOrder) {
  cCurveSprites swarm;
  build(swarm);
  // srand(1) draws 41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, then 24464,
  // 5705, 28145, 23281, 16827, 9961, 491 for the second sprite.
  const cCurveSprites::SSprite& first = swarm.GetSprites().at(0);
  // Draws run from 0 to 32767 and are scaled to a range: the angle to 0..pi, the scale to 1..2,
  // the alpha to 0.5..1 and the brightness to 0.7..1. For this sprite the scale is about 1.56 and
  // the alpha about 0.597.
  EXPECT_FLOAT_EQ(first.baseAngle, 41.f * kPi / 32767.f);
  EXPECT_FLOAT_EQ(first.baseScale, 18467.f / 32767.f + 1.f);
  EXPECT_FLOAT_EQ(first.baseAlpha, 6334.f * 0.5f / 32767.f + 0.5f);
  EXPECT_FLOAT_EQ(first.baseBrightness, 26500.f * 0.3f / 32767.f + 0.7f);
  EXPECT_EQ(first.startX, 9.f);  // 19169 mod 10
  EXPECT_EQ(first.startY, 4.f);  // 15724 mod 10
  EXPECT_TRUE(first.turning);    // 11478 is even
  // The speed lies between pi/16 and pi/8 radians per second; here it is about 0.372.
  EXPECT_FLOAT_EQ(first.turnSpeed, 29358.f * (kPi / 16.f) / 32767.f + kPi / 16.f);
  EXPECT_EQ(first.turnDirection, 1.f); // 26962 is even
  const cCurveSprites::SSprite& second = swarm.GetSprites().at(1);
  EXPECT_FLOAT_EQ(second.baseAngle, 24464.f * kPi / 32767.f);
  EXPECT_EQ(second.startX, 7.f);
  EXPECT_EQ(second.startY, 1.f);
  // An odd draw leaves the sprite still, with speed and direction at 0. The order of the draws
  // matters: one draw more or less for the first sprite would shift every value of the second.
  EXPECT_FALSE(second.turning); // 491 is odd
  EXPECT_EQ(second.turnSpeed, 0.f);
  EXPECT_EQ(second.turnDirection, 0.f);

  // count sprites per cell, row by row, each inside its cell as cut to the area.
  ASSERT_EQ(swarm.GetSprites().size(), 12u);
  int turning = 0;
  for (std::size_t i = 0; i < 12; ++i) {
    const cCurveSprites::SSprite& s = swarm.GetSprites()[i];
    // Two sprites share a cell, and cells run left to right, then down. Sprite 11 is in cell 5, so
    // left is 20 and top is 10; the cut cell then allows x from 20 to 24 and y from 10 to 14.
    const int cell = static_cast<int>(i) / 2, left = cell % 3 * 10, top = cell / 3 * 10;
    EXPECT_GE(s.startX, left) << i;
    EXPECT_LT(s.startX, std::min(left + 10, 25)) << i;
    EXPECT_GE(s.startY, top) << i;
    EXPECT_LT(s.startY, std::min(top + 10, 15)) << i;
    EXPECT_GE(s.baseScale, 1.f);
    EXPECT_LE(s.baseScale, 2.f);
    turning += s.turning ? 1 : 0;
  }
  // Both outcomes must occur among the twelve, so that the parity draw is seen to go each way.
  EXPECT_GT(turning, 0);
  EXPECT_LT(turning, 12);
}

TEST_F(cCurveSpritesTest, ASpriteAtExactlyTheRadiusJoinsTheZone) {
  cCurveSprites swarm;
  // The first sprite starts at (9, 4): 5 pixels from (12, 8).
  swarm.AddZone(12.f, 8.f, 5.f, 1.f, 1.f, 1.f);
  // The same centre with a radius just short of the distance must leave sprite 0 out.
  swarm.AddZone(12.f, 8.f, 4.99f, 1.f, 1.f, 1.f);
  swarm.AddZone(100.f, 100.f, 1.f, 1.f, 1.f, 1.f);
  build(swarm);
  const auto& zones = swarm.GetZones();
  ASSERT_EQ(zones.size(), 3u);
  ASSERT_FALSE(zones[0].members.empty());
  EXPECT_EQ(zones[0].members.front(), 0);
  // Only the front is looked at, which rules out sprite 0 as long as members are listed in
  // ascending sprite order.
  EXPECT_TRUE(zones[1].members.empty() || zones[1].members.front() != 0);
  EXPECT_TRUE(zones[2].members.empty());
  for (std::size_t z = 0; z < 2; ++z)
    for (std::int32_t member : zones[z].members) {
      const cCurveSprites::SSprite& s = swarm.GetSprites()[static_cast<std::size_t>(member)];
      EXPECT_LE(std::hypot(s.startX - 12.f, s.startY - 8.f), zones[z].configuredRadius);
    }
  // Building again replaces sprites and members.
  build(swarm);
  EXPECT_EQ(swarm.GetSprites().size(), 12u);
  EXPECT_EQ(zones[0].members.front(), 0);
  // Exactly one entry: if the second build added to the old members instead of replacing them,
  // sprite 0 would be counted twice.
  EXPECT_EQ(std::count(zones[0].members.begin(), zones[0].members.end(), 0), 1);
}

TEST_F(cCurveSpritesTest, ACellBelowOnePixelOrTooManySpritesMakeNoGas) {
  struct Case {
    int width, height, count;
    // Null where no message is expected: a count of 0 is a valid request for no sprites, unlike
    // the other cases.
    const char* logged;
  };
  // The third case asks for 845 x 768 cells of 1000 sprites, 648,960,000 in all, so it has to be
  // refused before anything is created.
  const Case cases[] = {{0, 48, 2, "is below one pixel"},
                        {48, -1, 2, "is below one pixel"},
                        {1, 1, 1000, "too many"},
                        {48, 48, 0, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    // Messages gathered by an earlier case would otherwise still be there for the last one, which
    // expects none.
    log.clear();
    cCurveSprites swarm;
    swarm.AddZone(10.f, 10.f, 100.f, 1.f, 1.f, 1.f);
    swarm.Build(c.width, c.height, aRect(0, 0, 845, 768), c.count, nullptr);
    EXPECT_TRUE(swarm.GetSprites().empty());
    EXPECT_TRUE(swarm.GetZones()[0].members.empty());
    EXPECT_EQ(log.contains("cCurveSprites::Build()"), c.logged != nullptr);
    if (c.logged) {
      EXPECT_TRUE(log.contains(c.logged));
    }
  }
}

TEST_F(cCurveSpritesTest, AZoneHoldsFallsRisesAndPausesAtItsOwnPace) {
  cCurveSprites swarm;
  // Holds 1 s, then 0.5 per second down and up again, then pauses 2 s. Two equal zones
  // multiply their members twice.
  swarm.AddZone(9.f, 4.f, 0.5f, 2.f, 1.f, 0.5f);
  swarm.AddZone(9.f, 4.f, 0.5f, 2.f, 1.f, 0.5f);
  build(swarm, 1);
  swarm.SetPosition(100.f, 50.f);
  // References into the swarm's own list, so each check below reads the sprite as the latest
  // Update left it.
  const cCurveSprites::SSprite& member = swarm.GetSprites()[0];
  const cCurveSprites::SSprite& other = swarm.GetSprites()[1];
  // The radius of 0.5 around (9, 4) takes in sprite 0 alone; the next cell starts at x = 10,
  // already a full pixel away.
  ASSERT_EQ(swarm.GetZones()[0].members, std::vector<std::int32_t>{0});
  struct Step {
    int frame; // of 0.25 s
    float level;
  };
  // A frame moves the level by 0.25 * 0.5 = 0.125. Four frames of holding, eight down to 0 at
  // frame 12, one spent at the bottom, then eight up to 1 at frame 21. The eight frames of pause
  // end at 29 and the next fall begins at once: the 1 s hold comes only before the first fall.
  const Step steps[] = {{3, 1.f},   {4, 1.f},     {5, 0.875f}, {12, 0.f}, {13, 0.f},
                        {14, 0.125f}, {20, 0.875f}, {21, 1.f},   {29, 1.f}, {30, 0.875f}};
  int frame = 0;
  for (const Step& step : steps) {
    while (frame < step.frame) {
      EXPECT_FALSE(swarm.Update(0.25f));
      ++frame;
    }
    EXPECT_FLOAT_EQ(swarm.GetZones()[0].level, step.level) << "frame " << step.frame;
    // Squared because both zones hold this sprite and run in step: at level 0.875 its alpha is
    // 0.765625 of the base.
    EXPECT_FLOAT_EQ(member.alpha, member.baseAlpha * step.level * step.level) << "frame " << step.frame;
    EXPECT_EQ(other.alpha, other.baseAlpha);
  }
  // The zone sits at the room position.
  EXPECT_EQ(swarm.GetZones()[0].x, 109.f);
  EXPECT_EQ(member.x, 109.f);
}

TEST_F(cCurveSpritesTest, TurningSpritesWrapTheirAngle) {
  cCurveSprites swarm;
  build(swarm);
  swarm.SetPosition(0.f, 0.f);
  const cCurveSprites::SSprite& first = swarm.GetSprites()[0];
  const float start = first.angle;
  swarm.Update(1.f);
  EXPECT_FLOAT_EQ(first.angle, start + first.turnSpeed);
  // With the update above this makes 41 s. Even the slowest turner, at pi/16 per second, covers
  // about 8.05 radians, more than a full turn, so each one has to wrap whichever way it goes.
  for (int i = 0; i < 40; ++i)
    swarm.Update(1.f);
  for (const auto& s : swarm.GetSprites()) {
    EXPECT_GE(s.angle, 0.f);
    EXPECT_LE(s.angle, 2.f * kPi);
    if (!s.turning) {
      EXPECT_EQ(s.angle, s.baseAngle);
    }
  }
}

TEST_F(cCurveSpritesTest, ClearingFadesTheLargeSpritesAndFliesTheOthersToThePoint) {
  cCurveSprites swarm;
  build(swarm);
  // Far enough that every flyer is still on its way once the longest delay has passed.
  swarm.SetClearPoint(600.f, 40.f);
  swarm.SetPosition(10.f, 20.f);
  // The clear point is given relative to the room position: 600 + 10 across, and 40 + 20 = 60
  // down.
  EXPECT_EQ(swarm.GetClearX(), 610.f);
  swarm.StartClearing();
  ASSERT_TRUE(swarm.IsClearing());
  const auto& sprites = swarm.GetSprites();
  // The split follows the base scale: above 1.2 a sprite fades where it is, otherwise it flies.
  ASSERT_EQ(swarm.GetFadeList().size() + swarm.GetFlyList().size(), sprites.size());
  ASSERT_FALSE(swarm.GetFadeList().empty());
  ASSERT_FALSE(swarm.GetFlyList().empty());
  float longestPath = 0.f;
  for (std::int32_t i : swarm.GetFadeList()) {
    EXPECT_GT(sprites[i].baseScale, 1.2f);
    EXPECT_LE(sprites[i].delay, 0.3f);
  }
  for (std::int32_t i : swarm.GetFlyList()) {
    const cCurveSprites::SSprite& s = sprites[i];
    EXPECT_LE(s.baseScale, 1.2f);
    EXPECT_LE(s.delay, 0.6f);
    EXPECT_FLOAT_EQ(s.pathLength, std::hypot(610.f - s.x, 60.f - s.y));
    longestPath = std::max(longestPath, s.pathLength);
  }

  // Mid-flight a flyer stands on its straight line, its size and alpha shrinking with the way left.
  const std::int32_t flyer = swarm.GetFlyList().front();
  // Copied before the updates, because the sprite's own x and y change in flight.
  const float fromX = sprites[flyer].x, fromY = sprites[flyer].y;
  for (int i = 0; i < 14; ++i) // 0.7 s: past the longest delay
    EXPECT_FALSE(swarm.Update(0.05f));
  const cCurveSprites::SSprite& f = sprites[flyer];
  ASSERT_FALSE(f.done);
  // The share of the path still ahead. At 300 pixels per second a flyer covers at most 210 of its
  // roughly 600 pixels in 0.7 s, so it cannot have arrived.
  const float left = std::hypot(610.f - f.x, 60.f - f.y) / f.pathLength;
  EXPECT_GT(left, 0.f);
  EXPECT_LT(left, 1.f);
  // The cross product of the way flown and the whole path, divided by the path's length, is the
  // distance in pixels from the straight line.
  const float offLine = ((f.x - fromX) * (60.f - fromY) - (f.y - fromY) * (610.f - fromX)) / f.pathLength;
  EXPECT_NEAR(offLine, 0.f, 0.01f);
  // The factor 1.5 means the size passes its base value when two thirds of the way is left, and
  // reaches 0 at the point.
  EXPECT_NEAR(f.scale, f.baseScale * left * 1.5f, 1e-4);
  EXPECT_NEAR(f.alpha, f.baseAlpha * left, 1e-4);
  // A fader loses its base alpha per second once started.
  const cCurveSprites::SSprite& fader = sprites[swarm.GetFadeList().front()];
  EXPECT_TRUE(fader.started);
  // A fader waits at most 0.3 s, so by now it has been fading for at least 0.4 s.
  EXPECT_LT(fader.alpha, fader.baseAlpha);

  const int frames = clearFrames(swarm);
  ASSERT_GT(frames, 0);
  // The last flyer: the longest delay and the longest way at 300 pixels per second.
  EXPECT_LE(14 + frames, static_cast<int>((0.6f + longestPath / 300.f) / 0.05f) + 2);
  for (const auto& s : sprites) {
    EXPECT_TRUE(s.done);
    EXPECT_EQ(s.alpha, 0.f);
  }
  for (std::int32_t i : swarm.GetFlyList())
    EXPECT_EQ(sprites[i].scale, 0.f);
  // The report is not a single event: a cleared swarm goes on returning true.
  EXPECT_TRUE(swarm.Update(0.05f));
}

TEST_F(cCurveSpritesTest, WithoutSpritesOnlyClearingReportsCleared) {
  cCurveSprites swarm;
  swarm.AddZone(1.f, 1.f, 5.f, 0.f, 0.f, 1.f);
  swarm.SetPosition(0.f, 0.f);
  for (int i = 0; i < 10; ++i)
    EXPECT_FALSE(swarm.Update(0.5f));
  swarm.StartClearing();
  // With nothing to fade or fly, clearing is complete on the first update, even one of zero
  // length.
  EXPECT_TRUE(swarm.Update(0.f));
}

TEST_F(cCurveSpritesTest, ASecondStartChangesNothingAndSetPositionBringsTheGasBack) {
  cCurveSprites swarm;
  build(swarm);
  swarm.SetPosition(5.f, 5.f);
  swarm.StartClearing();
  for (int i = 0; i < 10; ++i)
    swarm.Update(0.05f);
  // Comparing records covers everything Save writes, so delays drawn anew or lists filled twice by
  // the second start would show.
  const Bytes during = save(swarm);
  swarm.StartClearing();
  EXPECT_EQ(save(swarm), during);

  for (bool finished : {false, true}) {
    SCOPED_TRACE(finished ? "after clearing" : "during clearing");
    if (finished) {
      ASSERT_GT(clearFrames(swarm), 0);
    }
    swarm.SetPosition(5.f, 5.f);
    EXPECT_FALSE(swarm.IsClearing());
    for (const auto& s : swarm.GetSprites()) {
      EXPECT_FALSE(s.done);
      EXPECT_EQ(s.x, s.startX + 5.f);
      EXPECT_EQ(s.scale, s.baseScale);
      EXPECT_EQ(s.alpha, s.baseAlpha);
    }
    EXPECT_FALSE(swarm.Update(0.05f));
    // Leaves the swarm clearing again for the second pass, which runs it to the end before calling
    // SetPosition.
    swarm.StartClearing();
  }
}

TEST_F(cCurveSpritesTest, ARoundTripWhileClearingGoesOnTheSameWay) {
  cCurveSprites swarm;
  swarm.AddZone(9.f, 4.f, 8.f, 2.f, 1.f, 0.5f);
  build(swarm);
  swarm.SetClearPoint(60.f, 10.f);
  swarm.SetPosition(3.f, 4.f);
  for (int i = 0; i < 30; ++i)
    swarm.Update(0.1f);
  // After 3 s the zone is well into its cycle, and the 0.4 s of clearing that follow are shorter
  // than the longest delay of 0.6 s. The record is thus taken from a swarm in motion, not from one
  // at rest.
  swarm.StartClearing();
  for (int i = 0; i < 8; ++i)
    swarm.Update(0.05f);
  const Bytes bytes = save(swarm);

  // Neither built nor given a zone: all it needs to go on must come from the record.
  cCurveSprites loaded;
  ASSERT_TRUE(load(loaded, bytes, bytes.size()));
  EXPECT_EQ(save(loaded), bytes);
  EXPECT_TRUE(loaded.IsClearing());
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(loaded.Update(0.05f), swarm.Update(0.05f));
  }
  EXPECT_EQ(save(loaded), save(swarm));
  EXPECT_EQ(clearFrames(loaded), clearFrames(swarm));
}

TEST_F(cCurveSpritesTest, ACutRecordOrAnIndexPastTheSpritesFailsAndChangesNothing) {
  cCurveSprites source;
  source.AddZone(9.f, 4.f, 8.f, 2.f, 1.f, 0.5f);
  build(source, 1);
  source.SetPosition(0.f, 0.f);
  source.StartClearing();
  const Bytes good = save(source);
  const std::size_t sprites = source.GetSprites().size();
  cCurveSprites target;
  // Two sprites per cell against the source's one, so a load that gave up halfway would leave a
  // visible difference.
  build(target, 2);
  const Bytes before = save(target);
  for (std::size_t size = 0; size < good.size(); ++size) {
    ASSERT_FALSE(load(target, good, size)) << size;
    ASSERT_EQ(save(target), before) << size;
  }

  // The lists stand at the end: fly list, fade list, zone tail before them.
  const std::size_t flyCount = source.GetFlyList().size(), fadeCount = source.GetFadeList().size();
  // Counted back from the end: one closing byte, 4 bytes per index, and a 4-byte field ahead of
  // each list. With 2 flyers and 4 faders, flyAt is size - 9 and fadeAt is size - 29. A change to
  // what Save writes moves these offsets.
  const std::size_t flyAt = good.size() - 1 - 4 * flyCount, fadeAt = flyAt - 4 - 4 * fadeCount;
  const std::size_t membersAt = fadeAt - 4 - 16 - 2 - 16 * 4 - 4 * source.GetZones()[0].members.size();
  // With an empty fly list flyAt would be the closing byte, and the four bytes written below would
  // run past the vector.
  ASSERT_GT(flyCount, 0u);
  ASSERT_GT(fadeCount, 0u);
  ASSERT_FALSE(source.GetZones()[0].members.empty());
  struct Damage {
    const char* name;
    std::size_t offset;
    std::int32_t value;
  };
  // The first value is the smallest invalid index: with 6 sprites the last valid one is 5, so 6
  // must already be refused.
  const Damage damages[] = {{"fly index past the sprites", flyAt, static_cast<std::int32_t>(sprites)},
                            {"negative fade index", fadeAt, -1},
                            {"zone member past the sprites", membersAt, static_cast<std::int32_t>(sprites) + 5},
                            {"sprite count past the record", 0, 1 << 20},
                            {"path state size past the record", 4 + 8 + 3, 1 << 20}};
  for (const Damage& d : damages) {
    Bytes bad = good;
    // Writes the value lowest byte first: 6 becomes 06 00 00 00, and -1 becomes four bytes of FF.
    for (int i = 0; i < 4; ++i)
      bad[d.offset + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(d.value) >> (8 * i));
    EXPECT_FALSE(load(target, bad, bad.size())) << d.name;
    EXPECT_EQ(save(target), before) << d.name;
  }
}

class cCurveSpritesRenderTest : public test::GfxTest {
protected:
  aApplication app;
};

TEST_F(cCurveSpritesRenderTest, DrawsEachSpriteCentredInItsAlphaAndBrightness) {
  aImage puff(8, 8);
  aImage::LockInfo info;
  ASSERT_TRUE(puff.lock(info, nullptr, false));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      info.SetColorAt(x, y, 0xFFFFFFFF);
  puff.unlock();

  cCurveSprites swarm;
  a_srand(1);
  // A single 4 x 4 cell takes the position draws mod 4: 19169 gives 1 and 15724 gives 0, added to
  // the area's corner at (10, 10).
  swarm.Build(4, 4, aRect(10, 10, 4, 4), 1, &puff); // one sprite at (11, 10) of the room
  swarm.SetPosition(20.f, 10.f);
  const cCurveSprites::SSprite& s = swarm.GetSprites().at(0);
  ASSERT_EQ(s.x, 31.f);
  ASSERT_EQ(s.y, 20.f);
  EXPECT_EQ(s.centreX, 4.f);

  beginWith(0xFF000000);
  swarm.Render();
  server->endScene();
  const std::vector<std::uint32_t> pixels = readTarget();
  const auto grey = [&](int x, int y) { return static_cast<int>(pixels[y * test::kGameWidth + x] & 0xFF); };
  // White over black leaves brightness times alpha: 255 * 0.943 * 0.597 is about 143. The image is
  // grey, so reading the lowest colour byte is enough.
  const int expected = static_cast<int>(255.f * s.baseBrightness * s.baseAlpha);
  EXPECT_NEAR(grey(31, 20), expected, 3);
  // 8 pixels at a scale of 1.56: about 6 pixels each way from the centre, nothing past 7.
  EXPECT_NEAR(grey(31 + 4, 20), expected, 3);
  // Eight pixels out is black only because the angle is near 0 (about 0.004 radians). Turned by 45
  // degrees, a corner of this sprite would reach about 8.8 pixels.
  EXPECT_EQ(grey(31 + 8, 20), 0);
  EXPECT_EQ(grey(31, 20 - 8), 0);

  // A sprite cleared away is not drawn.
  swarm.StartClearing();
  // At a scale of 1.56 this sprite fades, which takes at most 0.3 s of delay and 1 s of fading;
  // the 100 frames only keep a failure from looping forever.
  for (int frame = 0; frame < 100 && !swarm.Update(0.1f); ++frame) {
  }
  ASSERT_TRUE(swarm.GetSprites()[0].done);
  // The target is cleared once more, or the sprite drawn earlier would still be in the pixels
  // read.
  beginWith(0xFF000000);
  swarm.Render();
  server->endScene();
  EXPECT_EQ(readTarget()[20 * test::kGameWidth + 31] & 0xFFFFFF, 0u);
}

} // namespace
