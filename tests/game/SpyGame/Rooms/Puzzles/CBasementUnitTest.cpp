// The chase rats on plain items of a small test room: start speeds and slowing, waiting and
// running to the curve's end, the eyes under the lit region, and the rat's record.
#include "game/SpyGame/Rooms/Puzzles/CBasementUnit.h"

#include "../KitRoomFixture.h"
#include "game/SaveLoadEntity.h"
#include "kernel/a_rand.h"

#include <algorithm>
#include <cmath>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Each test drives one rat by hand over items and a curve that SetUp builds afresh. A test calls
// setUp with a speed text before StartRun; StartWaiting and Step then move the rat through its
// states, and FollowCurve brings its position up to the curve. The save helper turns a rat into
// bytes, so two rats can be compared whole.
class CBasementUnitTest : public test::KitRoomFixture {
protected:
  void SetUp() override {
    KitRoomFixture::SetUp();
    ratItem = plainItem("RAT", 0.f, 0.f, 16, 16);
    eyesItem = plainItem("#H_EYES", 0.f, 0.f, 4, 4);
    region = plainItem("REGION", 0.f, 0.f, 100, 100);
    // The region spans x 500 to 600, well clear of the curve, which stays between 10 and 210.
    region->SetPosition({500.f, 0.f}, false);
    // Along the top from (10, 20) to (210, 20), then down to (210, 120).
    curve.setType(aTrajectory::TYPE_POLYLINE);
    curve.addNode(10.f, 20.f);
    curve.addNode(210.f, 20.f);
    curve.addNode(210.f, 120.f);
  }
  void setUp(const std::string& speed) {
    aOptionsFile ini;
    // The delta of -8 -8 is half the 16 x 16 rat item, which centres it on its curve point: at x
    // 10 the item stands at 2.
    ini.loadText("[Units]\nMouseRenderDelta=-8 -8\nMouseZoom=1\nMouseSpeed=" + speed + "\n", "room.ini");
    rat.Setup(ini, ratItem, eyesItem, region, &curve);
  }
  static Bytes save(const CBasementUnit& unit) {
    Bytes bytes;
    SaveWriter out(bytes, 1 << 20);
    unit.Save(out);
    return bytes;
  }

  CSpyItem* ratItem = nullptr;
  CSpyItem* eyesItem = nullptr;
  CSpyItem* region = nullptr;
  aCurve curve;
  CBasementUnit rat;
};

TEST_F(CBasementUnitTest, StartsBetweenItsSpeedAndTwiceItAndSlowsTo40) {
  // The curve is now 5180 px long. At 119 px/s or less, the 16 s stepped below cover under 1904
  // px, so the run cannot end early.
  curve.addNode(210.f, 5000.f); // long enough to run out of speed
  setUp("60");
  // A fixed seed repeats the same 400 draws, which keeps the exact lowest and highest values
  // stable.
  a_srand(7);
  float lowest = 1000.f, highest = 0.f;
  for (int run = 0; run < 400; ++run) {
    rat.StartRun();
    lowest = std::min(lowest, rat.GetSpeed());
    highest = std::max(highest, rat.GetSpeed());
    ASSERT_EQ(rat.GetSpeed(), std::floor(rat.GetSpeed())) << "a whole number of px/s";
  }
  EXPECT_EQ(lowest, 60.f);
  // Twice the speed is itself excluded: 60 gives whole numbers from 60 to 119.
  EXPECT_EQ(highest, 119.f);
  EXPECT_EQ(rat.GetState(), CBasementUnit::kIdle);
  EXPECT_EQ(rat.GetX(), 10.f);
  EXPECT_FALSE(ratItem->IsVisible());

  rat.StartWaiting(0.f);
  // A step of no time ends the zero wait before any slowing, so the start speed can be read.
  rat.Step(0.f);
  ASSERT_EQ(rat.GetState(), CBasementUnit::kRunning);
  const float start = rat.GetSpeed();
  rat.Step(1.f);
  EXPECT_FLOAT_EQ(rat.GetSpeed(), std::max(40.f, start - 5.f));
  // These 15 s take off up to 75 px/s more. Even a start of 119 would fall to 39, so every start
  // reaches the floor of 40.
  for (int i = 0; i < 30; ++i)
    rat.Step(0.5f);
  EXPECT_EQ(rat.GetSpeed(), 40.f);
}

TEST_F(CBasementUnitTest, ASpeedBelowOneCountsAsOne) {
  for (const char* speed : {"0", "-3", "0.5"}) {
    setUp(speed);
    rat.StartRun();
    EXPECT_EQ(rat.GetBaseSpeed(), 1.f) << speed;
    // From 1 up to but excluding 2 there is one whole number, so the random start is exact here.
    EXPECT_EQ(rat.GetSpeed(), 1.f) << speed;
  }
}

TEST_F(CBasementUnitTest, WaitsThenRunsItsCurveAndIdlesWithPausedItemsAtTheEnd) {
  setUp("100");
  rat.StartRun();
  rat.StartWaiting(1.5f);
  EXPECT_EQ(rat.GetState(), CBasementUnit::kWaiting);
  EXPECT_TRUE(ratItem->GetMainObject()->IsPaused());
  EXPECT_EQ(ratItem->GetPosition().x, 10.f - 8.f);
  rat.Pause(false);
  EXPECT_TRUE(ratItem->GetMainObject()->IsPaused()) << "a waiting rat is not resumed";
  rat.Step(1.f);
  EXPECT_EQ(rat.GetState(), CBasementUnit::kWaiting);
  // The first step leaves 0.5 s of the wait; this one overshoots it, and the wait reads 0 rather
  // than -0.5.
  rat.Step(1.f);
  EXPECT_EQ(rat.GetState(), CBasementUnit::kRunning);
  EXPECT_EQ(rat.GetWait(), 0.f);
  rat.Pause(false);
  EXPECT_FALSE(ratItem->GetMainObject()->IsPaused());

  // The room reads the curve into the rat while drawing; the items follow on the next step.
  for (int frame = 0; frame < 100 && rat.GetState() == CBasementUnit::kRunning; ++frame) {
    rat.Step(0.1f);
    rat.FollowCurve();
  }
  EXPECT_EQ(rat.GetState(), CBasementUnit::kIdle);
  float x = 0.f, y = 0.f;
  rat.GetCurve().getPosition(x, y);
  EXPECT_EQ(x, 210.f);
  EXPECT_EQ(y, 120.f);
  EXPECT_TRUE(ratItem->GetMainObject()->IsPaused());
  EXPECT_TRUE(eyesItem->GetMainObject()->IsPaused());
  // Turned against its last segment (down): -pi/2 - pi/2.
  EXPECT_FLOAT_EQ(ratItem->GetAngle(), -3.14159265f);
}

TEST_F(CBasementUnitTest, EyesShowExactlyWhereTheRegionCoversTheRat) {
  setUp("100");
  rat.StartRun();
  struct Case {
    float x;
    // The left edge counts as covered and the right edge does not. For 500 the item stands at 490,
    // and 490 + 8 + 2 gives 500.
    bool shown;
  } cases[] = {{400.f, false}, {500.f, true}, {595.f, true}, {600.f, false}};
  for (const Case& c : cases) {
    // The test point: the rat item's position less the render delta plus half the eyes' size.
    ratItem->SetPosition({c.x - 8.f - 2.f, 10.f}, false);
    rat.Step(0.f);
    EXPECT_EQ(eyesItem->IsVisible(), c.shown) << c.x;
  }
  rat.Stop();
  ratItem->SetPosition({400.f, 10.f}, false);
  rat.Step(0.f);
  EXPECT_FALSE(eyesItem->IsVisible()) << "in every state";
}

TEST_F(CBasementUnitTest, ItsRecordComesBackWholeAndACutOneChangesNothing) {
  setUp("100");
  rat.StartRun();
  rat.StartWaiting(0.f);
  rat.Step(0.5f);
  rat.FollowCurve();
  const Bytes saved = save(rat);

  CBasementUnit loaded;
  {
    SaveReader in(saved.data(), saved.data() + saved.size());
    loaded.Load(in, loader);
    ASSERT_FALSE(in.failed());
    EXPECT_EQ(in.remaining(), 0u);
  }
  // Comparing the bytes checks every saved field, including those without a getter.
  EXPECT_EQ(save(loaded), saved);
  EXPECT_EQ(loaded.GetRatItem(), ratItem);
  EXPECT_EQ(loaded.GetEyesItem(), eyesItem);

  CBasementUnit untouched;
  const Bytes before = save(untouched);
  Bytes badState = saved;
  // Eight floats of four bytes fill indices 0 to 31.
  badState[32] = 9; // the state after eight floats
  for (const auto& [bytes, size] : {std::pair{saved, std::size_t{20}}, std::pair{saved, saved.size() - 1},
                                    std::pair{badState, badState.size()}}) {
    SaveReader in(bytes.data(), bytes.data() + size);
    untouched.Load(in, loader);
    EXPECT_TRUE(in.failed()) << size;
    // The cut at 20 bytes comes after five whole floats, so Load may not assign values as it reads
    // them.
    EXPECT_EQ(save(untouched), before) << size;
  }
}

} // namespace
